#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <set>

#include "platform/internal.h"
#include "platform/kit.h"

namespace {

struct ScriptGuard {
    ~ScriptGuard() { test_set_input_script(nullptr); }
};

std::set<int> reachable_scan_codes()
{
    std::set<int> codes;
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        if (int code = input_scan_code_of(s)) codes.insert(code);
    }
    return codes;
}

}  // namespace

TEST(InputKeys, SdlScanCodesBecomeSetOneCodes)
{
    struct Case {
        int sdl;
        int set1;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_RETURN, KEY_RETURN}, {SDL_SCANCODE_UP, KEY_UP},
        {SDL_SCANCODE_LEFT, KEY_LEFT}, {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_DOWN, KEY_DOWN},
        {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_M, KEY_M}, {SDL_SCANCODE_Z, KEY_Z},
        {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_0, KEY_0}, {SDL_SCANCODE_F1, KEY_F1}, {SDL_SCANCODE_F10, KEY_F10},
        {SDL_SCANCODE_F11, KEY_F11}, {SDL_SCANCODE_F12, KEY_F12}, {SDL_SCANCODE_KP_1, KEY_NUMPAD1},
        {SDL_SCANCODE_KP_0, KEY_NUMPAD0}, {SDL_SCANCODE_KP_7, KEY_NUMPAD7}, {SDL_SCANCODE_KP_ENTER, KEY_NUMPADENTER},
        {SDL_SCANCODE_LCTRL, KEY_LCONTROL}, {SDL_SCANCODE_RCTRL, KEY_RCONTROL}, {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
        {SDL_SCANCODE_RSHIFT, KEY_RSHIFT}, {SDL_SCANCODE_LALT, KEY_LALT}, {SDL_SCANCODE_RALT, KEY_RALT},
        {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_BACKSPACE, KEY_BACK}, {SDL_SCANCODE_HOME, KEY_HOME},
        {SDL_SCANCODE_PAGEDOWN, KEY_PGDN}, {SDL_SCANCODE_DELETE, KEY_DELETE},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_KP_PERIOD, 0x53},
        {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_PAUSE, 0xC5},
        {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_GRAVE, 0x29},
        // no set-1 code, or not a scan code at all
        {SDL_SCANCODE_F16, 0}, {SDL_SCANCODE_UNKNOWN, 0}, {-1, 0}, {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(input_scan_code_of(c.sdl), c.set1) << "SDL scan code " << c.sdl;
}

TEST(InputKeys, EveryKeyTheGameCapturesOrNamesCanBePressed)
{
    std::set<int> codes = reachable_scan_codes();
    // the key capture list of the configuration menu, without AT (145) and
    // COLON (146): a JIS board sends those from the US '[' and '\'' positions
    const int capture_list[] = {
        14, 15, 28, 42, 54, 29, 157, 199, 207, 211, 209, 201, 57, 210, 12, 125, 144, 52, 53, 70, 39, 26, 27,
        43, 51, 183, 197, 82, 79, 80, 81, 75, 76, 77, 71, 72, 73, 55, 78, 74, 83, 181, 156, 30, 48, 46, 32, 18,
        33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44, 11, 2, 3, 4, 5,
        6, 7, 8, 9, 10,
        // and the keys that only back out, move or take screenshots
        KEY_ESCAPE, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_F1, KEY_F12, KEY_LALT, KEY_RALT, 58,
    };
    for (int code : capture_list) EXPECT_TRUE(codes.count(code)) << "set-1 code " << code;
}

TEST(InputPads, StickAxisLosesTheDeadZoneAndStillReachesFullScale)
{
    struct Case {
        int raw;
        double dead_zone;
        int expected;
    } cases[] = {
        {0, 0.35, 0}, {11468, 0.35, 0}, {-11468, 0.35, 0}, {16384, 0.35, 230}, {-16384, 0.35, -230},
        {32767, 0.35, 1000}, {-32768, 0.35, -1000}, {16384, 0, 500}, {-32767, 0, -1000}, {100, 0, 3},
        // a dead zone of the whole range turns the stick off instead of dividing by zero
        {32767, 1.0, 0}, {-32768, 1.0, 0}, {16384, -0.5, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(input_scale_stick_axis(c.raw, c.dead_zone), c.expected) << c.raw << " dz " << c.dead_zone;
    }
}

TEST(InputPads, DeadZoneSetterRefusesBadPadsAndNotANumber)
{
    EXPECT_EQ(inp_set_pad_dead_zone(1, 0.2), 0);
    EXPECT_EQ(inp_set_pad_dead_zone(1, 5.0), 0);   // clamped to the whole range
    EXPECT_EQ(inp_set_pad_dead_zone(0, 0.2), -1);
    EXPECT_EQ(inp_set_pad_dead_zone(5, 0.2), -1);
    EXPECT_EQ(inp_set_pad_dead_zone(1, std::nan("")), -1);
    EXPECT_EQ(inp_set_pad_dead_zone(1, 0.35), 0);
}

TEST(InputPads, WithoutAPadEveryReadFailsAndBitsAreZero)
{
    int count = inp_get_pad_count();   // brings up SDL's pad support
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real pad is connected";
    PadRawState raw;
    PadXInputState xinput;
    int x = 7, y = 7;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(inp_get_pad_bits(1), 0);
    EXPECT_EQ(inp_get_pad_raw_state(1, &raw), -1);
    EXPECT_EQ(inp_get_pad_xinput_state(1, &xinput), -1);
    EXPECT_EQ(inp_get_pad_stick(1, &x, &y), -1);
    unsigned char keys[256];
    std::memset(keys, 0xAA, sizeof keys);
    EXPECT_EQ(inp_get_key_states(keys), 0);
    for (int k = 0; k < 256; ++k) ASSERT_EQ(keys[k], 0) << k;
}

namespace {

void script_z_and_pad_on_frame_3(int frame, unsigned char keys[256], int* pad_bits)
{
    if (frame != 3) return;
    keys[KEY_Z] = 1;
    keys[KEY_RETURN] = 0x80;
    *pad_bits = PAD_LEFT | (PAD_BUTTON0 << 1) | PAD_SCRIPT_RIGHT_TRIGGER;
}

int script_frames_seen[8];
int script_calls = 0;
void script_count_frames(int frame, unsigned char*, int*)
{
    if (script_calls < 8) script_frames_seen[script_calls] = frame;
    ++script_calls;
}

}  // namespace

TEST(InputScript, ScriptedFrameReplacesTheDevicesUntilTheNextFrame)
{
    ScriptGuard guard;
    input_on_frame(2);
    test_set_input_script(script_z_and_pad_on_frame_3);
    unsigned char keys[256];

    EXPECT_EQ(inp_get_pad_count(), 1);   // the scripted pad is connected even when idle
    EXPECT_EQ(inp_get_pad_bits(1), 0);
    inp_get_key_states(keys);
    EXPECT_EQ(keys[KEY_Z], 0);

    input_on_frame(3);
    inp_get_key_states(keys);
    EXPECT_EQ(keys[KEY_Z], 1);
    EXPECT_EQ(keys[KEY_RETURN], 1);
    EXPECT_EQ(keys[KEY_X], 0);
    EXPECT_EQ(inp_get_pad_bits(1), PAD_LEFT | (PAD_BUTTON0 << 1));
    EXPECT_EQ(inp_get_pad_bits(2), 0);
    PadXInputState x;
    ASSERT_EQ(inp_get_pad_xinput_state(1, &x), 0);
    EXPECT_EQ(x.buttons[XINPUT_B], 1);
    EXPECT_EQ(x.buttons[XINPUT_A], 0);
    EXPECT_EQ(x.buttons[XINPUT_DPAD_LEFT], 1);
    EXPECT_EQ(x.left_trigger, 0);
    EXPECT_EQ(x.right_trigger, 255);

    input_on_frame(4);
    inp_get_key_states(keys);
    EXPECT_EQ(keys[KEY_Z], 0);
    EXPECT_EQ(inp_get_pad_bits(1), 0);
}

TEST(InputScript, ScriptRunsForTheCurrentFrameWhenSetAndOncePerFrame)
{
    ScriptGuard guard;
    script_calls = 0;
    input_on_frame(10);
    test_set_input_script(script_count_frames);
    input_on_frame(11);
    input_on_frame(12);
    ASSERT_EQ(script_calls, 3);
    EXPECT_EQ(script_frames_seen[0], 10);
    EXPECT_EQ(script_frames_seen[1], 11);
    EXPECT_EQ(script_frames_seen[2], 12);
    test_set_input_script(nullptr);
    input_on_frame(13);
    EXPECT_EQ(script_calls, 3);
}

namespace {
int scripted_bits_now = 0;
void script_pad_bits(int, unsigned char*, int* pad_bits) { *pad_bits = scripted_bits_now; }
}  // namespace

TEST(InputScript, ScriptedDirectionsShowOnHatStickAndXInputThumb)
{
    ScriptGuard guard;
    struct Case {
        int bits;
        unsigned int pov;
        int stick_x, stick_y;
    } cases[] = {
        {0, 0xFFFFFFFFu, 0, 0},
        {PAD_UP, 0, 0, -1000},
        {PAD_UP | PAD_RIGHT, 4500, 1000, -1000},
        {PAD_RIGHT, 9000, 1000, 0},
        {PAD_DOWN | PAD_RIGHT, 13500, 1000, 1000},
        {PAD_DOWN, 18000, 0, 1000},
        {PAD_DOWN | PAD_LEFT, 22500, -1000, 1000},
        {PAD_LEFT, 27000, -1000, 0},
        {PAD_UP | PAD_LEFT, 31500, -1000, -1000},
        {PAD_LEFT | PAD_RIGHT, 0xFFFFFFFFu, 0, 0},   // opposite directions cancel
    };
    test_set_input_script(script_pad_bits);
    for (const Case& c : cases) {
        scripted_bits_now = c.bits;
        input_on_frame(1);
        PadRawState raw;
        ASSERT_EQ(inp_get_pad_raw_state(1, &raw), 0);
        EXPECT_EQ(raw.pov[0], c.pov) << c.bits;
        EXPECT_EQ(raw.pov[1], 0xFFFFFFFFu);
        int x = 0, y = 0;
        ASSERT_EQ(inp_get_pad_stick(1, &x, &y), 0);
        EXPECT_EQ(x, c.stick_x) << c.bits;
        EXPECT_EQ(y, c.stick_y) << c.bits;
        PadXInputState xinput;
        ASSERT_EQ(inp_get_pad_xinput_state(1, &xinput), 0);
        EXPECT_EQ(xinput.thumb_ly, -c.stick_y * 32767 / 1000) << c.bits;   // XInput's y points up
    }
}
