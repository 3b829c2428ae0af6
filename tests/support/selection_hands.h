#pragma once

#include "core/world/scene_state.h"
#include "platform/kit_inp.h"

// A player's way through the mode select, the upgrade screen and the
// sortie: from each screen's own frame count (frame_counter, which each of
// them starts at 0), one press every fourth frame from frame 2: RETURN,
// RIGHT, RETURN, DOWN, ... The mode select takes digital control, the
// upgrade screen spends a point on its first track, and an unrepaired sortie
// picks from its first cell the robots 0, 5 and 8 (RETURN on robot 6 is
// refused: its pair partner 0 is in the party).
inline void press_through_selection(unsigned char keys[256])
{
    if (frame_counter % 4 != 2) return;
    int step = frame_counter / 4;
    if (step % 2 == 0) keys[KEY_RETURN] = 1;
    else keys[step % 4 == 1 ? KEY_RIGHT : KEY_DOWN] = 1;
}
