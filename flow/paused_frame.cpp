/*
 * Draws the paused frame: world, borders, texts, then overlays.
 */
#include "core/drawing/frame.h"
#include "frontend/strip/status_strip.h"

void draw_paused_frame()
{
    draw_paused_world();
    draw_shake_borders();
    draw_stage_texts();
    draw_paused_overlays();
}
