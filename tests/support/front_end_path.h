#pragma once

#include <string>

#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "platform/kit_inp.h"
#include "support/selection_hands.h"
#include "support/temp_folder.h"

// The way a player takes from a fresh start to stage 1 through the real
// front end: RETURN on every fourth frame skips both logos, waits out the
// title's intro, takes NEW GAME and the difficulty under the cursor (HARD),
// then goes through the screens before the stage.
// The options make the title show its full menu and skip the conversation
// before stage 1, which tests of the stages do not want.
inline void write_new_game_options(const TempWorkFolder& folder)
{
    folder.write("Option/tutorial.dat", "1\n");
    folder.write("Option/story.dat", "0\n");
}

struct FrontEndPath {
    int stage_frame = -1;   // the first frame on which a stage was running
    bool selection_seen = false;
    // Presses RETURN until a stage runs; true once it does.
    bool step(int frame, unsigned char keys[256])
    {
        if (stage_frame < 0 && selection_screen_open != 0) {
            selection_seen = true;
            press_through_selection(keys);
            return false;
        }
        if (stage_frame < 0 && selection_seen && stage_id >= 1) stage_frame = frame;
        if (stage_frame >= 0) return true;
        if (frame % 4 == 0) keys[KEY_RETURN] = 1;
        return false;
    }
};
