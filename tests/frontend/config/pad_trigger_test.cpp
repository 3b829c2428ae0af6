// PAD CONFIG's capture from a plugged pad: the first of its sixteen buttons
// that is down, else a trigger pressed to 64 or more (left before right).
#include <gtest/gtest.h>

#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"

namespace {

// Plugs in a virtual pad once no real pad is connected, then runs each case on it: both trigger
// axes are set, at most one button is held, the trigger bytes the kit reports are checked, and
// only then is capture_pad_input compared with the expected code. In these cases button n captures
// 4 + n, the left trigger 20 and the right 21, and no input captures 0.
constexpr int game_controller = 0;
constexpr int left_trigger_axis = 4, right_trigger_axis = 5;
// raw axis values the kit reads as trigger bytes 0, 63, 64 and 255
constexpr int byte_0 = -32768, byte_63 = -16450, byte_64 = -16194, byte_255 = 32767;

}  // namespace

TEST_F(FrontEnd, APadCaptureTakesAButtonElseATriggerFromSixtyFour)
{
    open_program();
    test_set_input_script(nullptr);
    // Only the virtual pad may be plugged in, so its inputs are the only ones the capture can see.
    if (test_real_pad_count() > 0 || inp_get_pad_count() > 0) GTEST_SKIP() << "a real pad is connected";
    int pad = test_attach_virtual_pad(game_controller, 15, 6, 0);
    ASSERT_GE(pad, 0);
    struct Case {
        const char* name;
        int left, right;
        int left_byte, right_byte;
        int button;   // -1 none
        int captured;
    };
    const Case cases[] = {
        {"nothing", byte_0, byte_0, 0, 0, -1, 0},
        {"left at 63", byte_63, byte_0, 63, 0, -1, 0},
        {"left at 64", byte_64, byte_0, 64, 0, -1, 20},
        {"right at 63", byte_0, byte_63, 0, 63, -1, 0},
        {"right at 64", byte_0, byte_64, 0, 64, -1, 21},
        {"both: the left one", byte_255, byte_255, 255, 255, -1, 20},
        {"a button before a trigger", byte_255, byte_0, 255, 0, 0, 4},
        {"button 2", byte_0, byte_0, 0, 0, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(test_set_virtual_pad_axis(pad, left_trigger_axis, c.left), 0);
        ASSERT_EQ(test_set_virtual_pad_axis(pad, right_trigger_axis, c.right), 0);
        if (c.button >= 0) {
            ASSERT_EQ(test_set_virtual_pad_button(pad, c.button, 1), 0);
        }
        PadXInputState xinput;
        // Checking the bytes first means a failed capture points at the capture itself and not at
        // the axis conversion. For example, 63 must capture 0 and 64 must capture a trigger.
        ASSERT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
        ASSERT_EQ(xinput.left_trigger, c.left_byte);
        ASSERT_EQ(xinput.right_trigger, c.right_byte);
        EXPECT_EQ(capture_pad_input(), c.captured);
        // The button is released so the next case starts with none held.
        if (c.button >= 0) {
            ASSERT_EQ(test_set_virtual_pad_button(pad, c.button, 0), 0);
        }
    }
    test_detach_virtual_pad(pad);
}
