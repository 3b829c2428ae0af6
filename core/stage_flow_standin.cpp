// Until stage loading, the world step and the stage events are built: an
// empty stage that clears itself after a while. A later change replaces this file.
#include "core/stage_flow.h"
#include "core/stage_state.h"
#include "core/frame.h"
#include "core/scene_state.h"
#include "platform/kit.h"

namespace {
int frames_in_stage;
}

bool load_stage()
{
    frames_in_stage = 0;
    stage_clear_state = 0;
    resuming_run = 0;
    return true;
}

void start_stage_at_checkpoint() {}

void step_stage_frame()
{
    gfx_draw_box(0, 0, playfield_width, playfield_height, gfx_make_color(20, 30, 60), 1);
    if (++frames_in_stage > 600) stage_clear_state = 2;
}

void update_stage_events()
{
    if (fade_alpha > 0) fade_alpha = static_cast<short>(fade_alpha > 8 ? fade_alpha - 8 : 0);
}

void update_scroll_and_spawns() {}
