#include "frontend/common/screen_frame.h"

#include "core/drawing/frame.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"

bool end_screen_frame()
{
    flush_sound_requests();
    if (present_frame()) return true;
    leave_stage = 1;
    stage_id = 0;
    return false;
}
