#include "support/headless_kit.h"

#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "support/headless.h"

namespace {
bool kit_started;
}

void HeadlessKit::SetUpTestSuite()
{
    if (kit_started) return;
    use_headless_kit();
    sys_set_window_mode(1);
    ASSERT_EQ(sys_init(), 0);
    gfx_set_screen_mode(896, 504, 32, 60);
    kit_started = true;
}

void HeadlessKit::next_frame()
{
    gfx_present();
}
