/*
 * Holds the world scroll, the view anchor and the background layer scrolls. follow_point computes
 * the scroll that puts a point at the anchor without showing beyond the map.
 */
#include "core/stage/camera.h"

#include "core/drawing/frame.h"
#include "core/geometry/terrain.h"

double scroll_x;
double scroll_y;
double view_anchor_x;
double view_anchor_y;
double background_scroll_x[3];
double background_scroll_y[3];

void follow_point(double x, double y)
{
    double sx = playfield_width - x - view_anchor_x;
    // The scroll is clamped between 0 and playfield_width - 16 * map_width, where the map's right
    // edge meets the field's right edge.
    scroll_x = sx > 0 ? 0 : (sx > playfield_width - 16.0 * map_width ? sx : playfield_width - 16.0 * map_width);
    double sy = playfield_height - y - view_anchor_y;
    scroll_y = sy > 0 ? 0 : (sy > 16.0 * (14 - map_height) ? sy : 16.0 * (14 - map_height));
}
