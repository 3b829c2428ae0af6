// Pads read from SDL's virtual joysticks, plugged in and out through the
// same events the window's message pump forwards.
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"

namespace {

constexpr int game_controller = 0;
constexpr int plain_joystick = 1;

// The virtual controller's fixed layout: a b x y back guide start
// leftstick rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright
// on buttons 0-14; left x/y, right x/y, left and right trigger on axes 0-5.
enum : int {
    V_A, V_B, V_X, V_Y, V_BACK, V_GUIDE, V_START, V_LEFTSTICK, V_RIGHTSTICK, V_LEFTSHOULDER,
    V_RIGHTSHOULDER, V_DPUP, V_DPDOWN, V_DPLEFT, V_DPRIGHT,
};

class VirtualPad : public ::testing::Test {
protected:
    int pad = -1;

    void SetUp() override
    {
        test_set_input_script(nullptr);
        int before = inp_get_pad_count();   // brings up SDL's pad support
        if (test_real_pad_count() > 0 || before > 0) GTEST_SKIP() << "a real pad is connected";
        inp_set_pad_dead_zone(1, 0.35);
    }

    void TearDown() override
    {
        if (pad >= 0) test_detach_virtual_pad(pad);
    }

    void plug(int kind, int axes, int buttons, int hats)
    {
        pad = test_attach_virtual_pad(kind, buttons, axes, hats);
        ASSERT_GE(pad, 0);
        ASSERT_EQ(inp_get_pad_count(), 1);
    }

    void set_button(int button, int down) { ASSERT_EQ(test_set_virtual_pad_button(pad, button, down), 0); }

    void set_axis(int axis, int value) { ASSERT_EQ(test_set_virtual_pad_axis(pad, axis, value), 0); }
};

}  // namespace

TEST_F(VirtualPad, PluggingAndUnpluggingChangesTheCountAndTheReads)
{
    plug(game_controller, 6, 15, 0);
    PadXInputState xinput;
    EXPECT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
    EXPECT_EQ(inp_get_pad_xinput_state(2, &xinput), -1);

    ASSERT_EQ(test_detach_virtual_pad(pad), 0);
    pad = -1;
    EXPECT_EQ(inp_get_pad_count(), 0);
    EXPECT_EQ(inp_get_pad_bits(1), 0);
    EXPECT_EQ(inp_get_pad_xinput_state(1, &xinput), -1);
}

TEST_F(VirtualPad, ControllerButtonsFollowTheXInputOrder)
{
    plug(game_controller, 6, 15, 0);
    struct Case {
        int button;
        int bits;
        int xinput;   // -1: no XInput button
    } cases[] = {
        {V_A, PAD_BUTTON0 << 0, XINPUT_A},
        {V_B, PAD_BUTTON0 << 1, XINPUT_B},
        {V_X, PAD_BUTTON0 << 2, XINPUT_X},
        {V_Y, PAD_BUTTON0 << 3, XINPUT_Y},
        {V_LEFTSHOULDER, PAD_BUTTON0 << 4, XINPUT_LEFT_SHOULDER},
        {V_RIGHTSHOULDER, PAD_BUTTON0 << 5, XINPUT_RIGHT_SHOULDER},
        {V_BACK, PAD_BUTTON0 << 6, XINPUT_BACK},
        {V_START, PAD_BUTTON0 << 7, XINPUT_START},
        {V_LEFTSTICK, PAD_BUTTON0 << 8, XINPUT_LEFT_THUMB},
        {V_RIGHTSTICK, PAD_BUTTON0 << 9, XINPUT_RIGHT_THUMB},
        {V_GUIDE, PAD_BUTTON0 << 10, -1},
        {V_DPUP, PAD_UP, XINPUT_DPAD_UP},
        {V_DPDOWN, PAD_DOWN, XINPUT_DPAD_DOWN},
        {V_DPLEFT, PAD_LEFT, XINPUT_DPAD_LEFT},
        {V_DPRIGHT, PAD_RIGHT, XINPUT_DPAD_RIGHT},
    };
    for (const Case& c : cases) {
        set_button(c.button, 1);
        EXPECT_EQ(inp_get_pad_bits(1), c.bits) << "button " << c.button;
        PadXInputState xinput;
        ASSERT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
        int pressed = 0;
        for (int i = 0; i < 16; ++i) pressed += xinput.buttons[i];
        EXPECT_EQ(pressed, c.xinput >= 0 ? 1 : 0) << "button " << c.button;
        if (c.xinput >= 0) {
            EXPECT_EQ(xinput.buttons[c.xinput], 1) << "button " << c.button;
        }
        set_button(c.button, 0);
    }
    set_button(V_DPUP, 1);
    set_button(V_DPRIGHT, 1);
    PadRawState raw;
    ASSERT_EQ(inp_get_pad_raw_state(1, &raw), 0);
    EXPECT_EQ(raw.pov[0], 4500u);
    EXPECT_EQ(raw.pov[1], 0xFFFFFFFFu);
}

TEST_F(VirtualPad, LeftStickPassesTheDeadZoneIntoStickAndDirections)
{
    plug(game_controller, 6, 15, 0);
    struct Case {
        int x, y;
        double dead_zone;
        int bits;
    } cases[] = {
        {0, 0, 0.35, 0},
        {10000, -10000, 0.35, 0},              // inside the dead zone
        {-20000, 0, 0.35, PAD_LEFT},
        {0, 32767, 0.35, PAD_DOWN},
        {20000, -32768, 0.35, PAD_RIGHT | PAD_UP},
        {10000, 0, 0.0, PAD_RIGHT},            // no dead zone: any deflection counts
        {32767, 32767, 1.0, 0},                // a full dead zone switches the stick off
    };
    for (const Case& c : cases) {
        inp_set_pad_dead_zone(1, c.dead_zone);
        set_axis(0, c.x);
        set_axis(1, c.y);
        int x = 0, y = 0;
        ASSERT_EQ(inp_get_pad_stick(1, &x, &y), 0);
        EXPECT_EQ(x, input_scale_stick_axis(c.x, c.dead_zone)) << c.x << "," << c.y;
        EXPECT_EQ(y, input_scale_stick_axis(c.y, c.dead_zone)) << c.x << "," << c.y;
        EXPECT_EQ(inp_get_pad_bits(1), c.bits) << c.x << "," << c.y;
        PadXInputState xinput;
        ASSERT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
        EXPECT_EQ(xinput.thumb_lx, c.x);
        EXPECT_EQ(xinput.thumb_ly, c.y == -32768 ? 32767 : -c.y);   // XInput's y points up
    }
    inp_set_pad_dead_zone(1, 0.35);
}

TEST_F(VirtualPad, TriggersReadAsBytes)
{
    plug(game_controller, 6, 15, 0);
    // a trigger's raw axis runs over the whole range; SDL gives it as 0..32767
    struct Case {
        int axis_value;
        int byte;
    } cases[] = {{-32768, 0}, {0, 127}, {32767, 255}};
    for (const Case& c : cases) {
        set_axis(4, c.axis_value);
        set_axis(5, c.axis_value);
        PadXInputState xinput;
        ASSERT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
        EXPECT_EQ(xinput.left_trigger, c.byte) << c.axis_value;
        EXPECT_EQ(xinput.right_trigger, c.byte) << c.axis_value;
        EXPECT_EQ(inp_get_pad_bits(1), 0);   // triggers are no pad buttons
    }
}

TEST_F(VirtualPad, PlainJoystickReportsButtonsAndHatButNoXInput)
{
    plug(plain_joystick, 2, 20, 2);
    PadXInputState xinput;
    EXPECT_EQ(inp_get_pad_xinput_state(1, &xinput), -1);

    set_button(3, 1);
    set_button(17, 1);   // beyond the 16 pad bits, still in the raw state
    ASSERT_EQ(test_set_virtual_pad_hat(pad, 0, TEST_HAT_LEFT | TEST_HAT_DOWN), 0);
    EXPECT_EQ(inp_get_pad_bits(1), (PAD_BUTTON0 << 3) | PAD_LEFT | PAD_DOWN);
    PadRawState raw;
    ASSERT_EQ(inp_get_pad_raw_state(1, &raw), 0);
    EXPECT_EQ(raw.buttons[3], 0x80);
    EXPECT_EQ(raw.buttons[17], 0x80);
    EXPECT_EQ(raw.buttons[0], 0);
    EXPECT_EQ(raw.pov[0], 22500u);
    EXPECT_EQ(raw.pov[1], 0xFFFFFFFFu);
    EXPECT_EQ(raw.pov[2], 0xFFFFFFFFu);   // the joystick has only two hats

    set_axis(0, 32767);
    int x = 0, y = 0;
    ASSERT_EQ(inp_get_pad_stick(1, &x, &y), 0);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(raw.x, 0);
    ASSERT_EQ(inp_get_pad_raw_state(1, &raw), 0);
    EXPECT_EQ(raw.x, 1000);
}

// A headless window never has the keyboard focus, which a real program's
// window has while it is played: a virtual pad must still be read under it,
// as the game's own tests run with their window open.
TEST_F(VirtualPad, ButtonsReadWhileTheWindowIsOpen)
{
    use_headless_kit();
    ASSERT_EQ(sys_init(), 0);
    plug(game_controller, 6, 15, 0);
    for (int frame = 0; frame < 3; ++frame) {
        set_button(V_A, frame < 2);
        sys_process_messages();
        EXPECT_EQ(inp_get_pad_bits(1), frame < 2 ? PAD_BUTTON0 : 0) << "frame " << frame;
    }
    ASSERT_EQ(test_detach_virtual_pad(pad), 0);
    pad = -1;
    sys_shutdown();
}
