/*
 * Globals for the world scroll and the view anchor.
 */
#include "core/camera.h"

double scroll_x;
double scroll_y;
double view_anchor_x;
double view_anchor_y;
