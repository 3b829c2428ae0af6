/*
 * Checks that SDL scan codes map to set-1 key codes, that stick axes scale to ±1000 around a dead
 * zone, and that reads fail or return zero when no pad is present. It also checks the input
 * script. A script installed with test_set_input_script is called once per input_on_frame with the
 * frame number, and its key array and pad bits stand in for the devices until the next frame.
 * Setting a script also calls it immediately for the current frame. ScriptGuard removes the script
 * so that later tests read the devices again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "platform/internal.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"

namespace {

// Clears the script when a test's scope ends, including when an ASSERT returns early.
struct ScriptGuard {
    ~ScriptGuard() { test_set_input_script(nullptr); }
};

// Walks every SDL scan code from 0 to input_sdl_scan_code_count - 1 and keeps each non-zero set-1
// code; 0 means the scan code has no set-1 key.
std::set<int> reachable_scan_codes()
{
    std::set<int> codes;
    for (int s = 0; s < input_sdl_scan_code_count; ++s) {
        if (int code = input_scan_code_of(s)) codes.insert(code);
    }
    return codes;
}

}  // namespace

TEST(InputKeys, SdlScanCodesBecomeSetOneCodes)
{
    // keys by the names SDL gives them
    struct Case {
        const char* sdl_name;
        int set1;   // -1: SDL has no key of that name
    } cases[] = {
        {"Escape", KEY_ESCAPE}, {"Return", KEY_RETURN}, {"Up", KEY_UP}, {"Left", KEY_LEFT}, {"Right", KEY_RIGHT},
        {"Down", KEY_DOWN}, {"A", KEY_A}, {"Q", KEY_Q}, {"M", KEY_M}, {"Z", KEY_Z}, {"1", KEY_1}, {"0", KEY_0},
        {"F1", KEY_F1}, {"F10", KEY_F10}, {"F11", KEY_F11}, {"F12", KEY_F12}, {"Keypad 1", KEY_NUMPAD1},
        {"Keypad 0", KEY_NUMPAD0}, {"Keypad 7", KEY_NUMPAD7}, {"Keypad Enter", KEY_NUMPADENTER},
        {"Left Ctrl", KEY_LCONTROL}, {"Right Ctrl", KEY_RCONTROL}, {"Left Shift", KEY_LSHIFT},
        {"Right Shift", KEY_RSHIFT}, {"Left Alt", KEY_LALT}, {"Right Alt", KEY_RALT}, {"Space", KEY_SPACE},
        {"Backspace", KEY_BACK}, {"Home", KEY_HOME}, {"PageDown", KEY_PGDN}, {"Delete", KEY_DELETE},
        {"Keypad /", 0xB5}, {"Keypad *", 0x37}, {"Keypad .", 0x53}, {"PrintScreen", 0xB7}, {"Pause", 0xC5},
        {"#", 0x2B},   // the ISO key left of Enter
        {"`", 0x29},
        {"F16", 0},   // a key with no set-1 code
        {"No Such Key", -1}, {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(input_scan_code_of_name(c.sdl_name), c.set1) << "SDL key " << c.sdl_name;

    // Numbers where SDL gives no name: its scan codes are the USB key usages,
    // 137 the Japanese yen key and 0 "unknown"; -1 and 512 lie outside them.
    struct NumberCase {
        int sdl;
        int set1;
    } numbers[] = {
        {137, 0x7D}, {0, 0}, {-1, 0}, {input_sdl_scan_code_count, 0},
    };
    // Out-of-range input such as -1 or input_sdl_scan_code_count maps to 0, the same as the
    // unknown scan code.
    for (const NumberCase& c : numbers) EXPECT_EQ(input_scan_code_of(c.sdl), c.set1) << "SDL scan code " << c.sdl;
}

// Each code in the list must be produced by at least one SDL scan code, or that key could never be
// pressed.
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

// Pad 0 and pad 5 are refused, so pads are numbered from 1. NaN is refused, and 5.0 is accepted.
TEST(InputPads, DeadZoneSetterRefusesBadPadsAndNotANumber)
{
    EXPECT_EQ(inp_set_pad_dead_zone(1, 0.2), 0);
    EXPECT_EQ(inp_set_pad_dead_zone(1, 5.0), 0);   // clamped to the whole range
    EXPECT_EQ(inp_set_pad_dead_zone(0, 0.2), -1);
    EXPECT_EQ(inp_set_pad_dead_zone(5, 0.2), -1);
    EXPECT_EQ(inp_set_pad_dead_zone(1, std::nan("")), -1);
    // Restores 0.35 so that later tests start from the usual dead zone.
    EXPECT_EQ(inp_set_pad_dead_zone(1, 0.35), 0);
}

TEST(InputPads, WithoutAPadEveryReadFailsAndBitsAreZero)
{
    // Called before test_real_pad_count so that SDL's pad support is up when the real pads are
    // counted.
    int count = inp_get_pad_count();   // brings up SDL's pad support
    if (test_real_pad_count() > 0) GTEST_SKIP() << "a real pad is connected";
    PadRawState raw;
    PadXInputState xinput;
    int x = 7, y = 7;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(inp_get_pad_bits(1), 0);
    EXPECT_EQ(inp_get_pad_raw_state(1, &raw), -1);
    EXPECT_EQ(inp_get_pad_xinput_state(1, &xinput), -1);
    EXPECT_EQ(inp_get_pad_stick(1, &x, &y), -1);
    unsigned char keys[256];
    // 0xAA shows any key byte left unwritten; every key must read as 0.
    std::memset(keys, 0xAA, sizeof keys);
    EXPECT_EQ(inp_get_key_states(keys), 0);
    for (int k = 0; k < 256; ++k) ASSERT_EQ(keys[k], 0) << k;
}

namespace {

// Only frame 3 sets anything. KEY_RETURN is set to 0x80, but reads report it as 1. The trigger bit
// shows up as right_trigger 255 and not among the pad bits.
void script_z_and_pad_on_frame_3(int frame, unsigned char keys[256], int* pad_bits)
{
    if (frame != 3) return;
    keys[KEY_Z] = 1;
    keys[KEY_RETURN] = 0x80;
    *pad_bits = PAD_LEFT | (PAD_BUTTON0 << 1) | PAD_SCRIPT_RIGHT_TRIGGER;
}

// Records the frame numbers of the first 8 calls; script_calls counts every call, including those
// past 8.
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
    // Frame 2 is current when the script is set, so the script runs at once for frame 2 and sets
    // nothing.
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

    // Frame 4 sets nothing, so Z and the pad bits reading 0 show that each frame starts from
    // released keys and no pad bits.
    input_on_frame(4);
    inp_get_key_states(keys);
    EXPECT_EQ(keys[KEY_Z], 0);
    EXPECT_EQ(inp_get_pad_bits(1), 0);
}

// Setting the script runs it at once for frame 10, then once each for 11 and 12, giving 3 calls.
// Frame 13 runs after the script is removed and adds no call.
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
// Read by script_pad_bits on every frame, so each case changes it before calling input_on_frame.
int scripted_bits_now = 0;
void script_pad_bits(int, unsigned char*, int* pad_bits) { *pad_bits = scripted_bits_now; }
}  // namespace

// The hat reads in hundredths of a degree clockwise from up, so up-right is 4500, and 0xFFFFFFFF
// means centred. The stick reads ±1000 with y growing downward.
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
        // Re-running the frame calls the script again, so the case's bits take effect.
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
        // For y = -1000 (up) this gives 32767, because XInput's y is inverted and scaled to 32767.
        EXPECT_EQ(xinput.thumb_ly, -c.stick_y * 32767 / 1000) << c.bits;   // XInput's y points up
    }
}
