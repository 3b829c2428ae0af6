#include "support/headless.h"

#include <cstdlib>

#include "platform/testing/test_hooks.h"

void use_headless_kit()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    // sounds then run on the virtual clock too, so whether one still plays
    // depends on frames, not on how fast the machine is
    test_sound_set_output(2);
    // nobody looks at the pictures of a headless run: the draws are checked
    // but make no pixels, which takes most of a whole-program test's time.
    // Tests that read pixels back turn the raster on (test_use_raster(1)).
    test_use_raster(0);
}
