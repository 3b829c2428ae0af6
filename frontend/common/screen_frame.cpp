/*
 * Ends each frame of a selection screen and reads the RESET key. A failed present sets leave_stage
 * and stage_id 0 for the caller to act on.
 */
#include "frontend/common/screen_frame.h"

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"

bool end_screen_frame()
{
    // The sounds are flushed before the present so that this frame's requests play with it.
    flush_sound_requests();
    if (present_frame()) return true;
    leave_stage = 1;
    stage_id = 0;
    return false;
}

bool reset_held()
{
    int key = key_config[BIND_RESET];
    return key >= 0 && key < 256 && key_held_frames[key] > 0;
}
