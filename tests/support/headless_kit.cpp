#include "support/headless_kit.h"

#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/game_state.h"
#include "support/headless.h"

void HeadlessKit::SetUpTestSuite()
{
    // every suite starts the kit anew: a whole-program test that ran before
    // it shut the kit down on its way out (sys_init keeps a running kit)
    use_headless_kit();
    sys_set_window_mode(1);
    ASSERT_EQ(sys_init(), 0);
    gfx_set_screen_mode(896, 504, 32, 60);
}

void HeadlessKit::SetUp()
{
    reset_game_state();
    // each test starts without the raster; one that reads pixels turns it on
    test_use_raster(0);
}

void HeadlessKit::next_frame()
{
    gfx_present();
}
