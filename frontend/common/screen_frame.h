#pragma once

// The end of every frame of a selection screen (load, save, replay list,
// mode select, sortie, upgrade): the frame's sounds are played and the frame
// shown; a window gone (closed or lost) ends the screen and leaves for the
// title's stage 0, as a reset does. True when the frame was shown.
bool end_screen_frame();

// The RESET binding held, on any frame of the hold: the selection, story and
// results screens, and the stage's play and paused frames, leave for the
// title on it. Only the key counts (RESET has no pad button), and a key code
// from an edited option file outside the key table reads as never held.
bool reset_held();
