// Keyboard and pads as the game reads them once a frame, and the test input
// script that stands in for both when the game runs headless.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "platform/input_pads.h"
#include "platform/internal.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"

namespace {

double pad_dead_zone[max_pads] = {0.35, 0.35, 0.35, 0.35};

// Presses the message pump saw, by set-1 code. A key pressed and released
// between two frames never shows in the keyboard state the frame reads, so
// its press is held here until a read has reported it and the next pump has
// come: every tap counts as held for at least one frame.
unsigned char key_latched[256];
bool key_latch_reported[256];

TestInputScript input_script = nullptr;
int last_frame = 0;
unsigned char scripted_keys[256];
int scripted_pad_bits = 0;

void run_input_script(int frame)
{
    std::memset(scripted_keys, 0, sizeof scripted_keys);
    scripted_pad_bits = 0;
    input_script(frame, scripted_keys, &scripted_pad_bits);
}

int direction_of(int bits, int negative, int positive, int full)
{
    bool neg = (bits & negative) != 0;
    bool pos = (bits & positive) != 0;
    if (neg == pos) return 0;
    return pos ? full : -full;
}

unsigned int pov_of_directions(int bits)
{
    // hundredths of a degree clockwise from up; opposite directions cancel
    int dx = direction_of(bits, PAD_LEFT, PAD_RIGHT, 1);
    int dy = direction_of(bits, PAD_UP, PAD_DOWN, 1);
    static const unsigned int pov_by_offset[3][3] = {
        {31500, 0, 4500},            // up-left, up, up-right
        {27000, 0xFFFFFFFFu, 9000},  // left, centred, right
        {22500, 18000, 13500},       // down-left, down, down-right
    };
    return pov_by_offset[dy + 1][dx + 1];
}

// The scripted pad is a game controller whose buttons follow the pad bit
// order; bits 20 and 21 pull its triggers.
void snapshot_scripted_pad(int script_bits, PadSnapshot* out)
{
    static const int xinput_of_button[10] = {
        XINPUT_A, XINPUT_B, XINPUT_X, XINPUT_Y, XINPUT_LEFT_SHOULDER, XINPUT_RIGHT_SHOULDER,
        XINPUT_BACK, XINPUT_START, XINPUT_LEFT_THUMB, XINPUT_RIGHT_THUMB,
    };
    *out = {};
    out->is_controller = true;
    out->bits = script_bits & 0xFFFFF;
    out->stick_x = direction_of(out->bits, PAD_LEFT, PAD_RIGHT, 1000);
    out->stick_y = direction_of(out->bits, PAD_UP, PAD_DOWN, 1000);

    out->raw.x = out->stick_x;
    out->raw.y = out->stick_y;
    for (unsigned int& pov : out->raw.pov) pov = 0xFFFFFFFFu;
    out->raw.pov[0] = pov_of_directions(out->bits);
    for (int i = 0; i < 16; ++i) {
        if (out->bits & (PAD_BUTTON0 << i)) out->raw.buttons[i] = pad_raw_button_down;
    }

    PadXInputState& x = out->xinput;
    x.buttons[XINPUT_DPAD_UP] = (out->bits & PAD_UP) != 0;
    x.buttons[XINPUT_DPAD_DOWN] = (out->bits & PAD_DOWN) != 0;
    x.buttons[XINPUT_DPAD_LEFT] = (out->bits & PAD_LEFT) != 0;
    x.buttons[XINPUT_DPAD_RIGHT] = (out->bits & PAD_RIGHT) != 0;
    for (int i = 0; i < 10; ++i) {
        if (out->bits & (PAD_BUTTON0 << i)) x.buttons[xinput_of_button[i]] = 1;
    }
    x.left_trigger = (script_bits & PAD_SCRIPT_LEFT_TRIGGER) ? 255 : 0;
    x.right_trigger = (script_bits & PAD_SCRIPT_RIGHT_TRIGGER) ? 255 : 0;
    x.thumb_lx = static_cast<short>(out->stick_x * 32767 / 1000);
    x.thumb_ly = static_cast<short>(-out->stick_y * 32767 / 1000);   // XInput's y points up
}

bool read_pad(int pad, PadSnapshot* out)
{
    if (pad < 1 || pad > max_pads) return false;
    if (input_script) {
        if (pad != 1) return false;
        snapshot_scripted_pad(scripted_pad_bits, out);
        return true;
    }
    return pad_read_device(pad, pad_dead_zone[pad - 1], out);
}

}  // namespace

int input_scale_stick_axis(int raw, double dead_zone)
{
    double n = raw / 32767.0;
    if (n > 1) n = 1;
    if (n < -1) n = -1;
    double a = std::fabs(n);
    // a dead zone of the whole range would divide by zero below; the stick is simply off
    if (!(dead_zone < 1) || a <= dead_zone) return 0;
    if (dead_zone < 0) dead_zone = 0;
    int v = static_cast<int>((a - dead_zone) / (1 - dead_zone) * 1000);
    return n < 0 ? -v : v;
}

void test_set_input_script(TestInputScript script)
{
    input_script = script;
    // the frame already running sees the script too, not only the next one
    if (input_script) run_input_script(last_frame);
}

void input_on_frame(int frame)
{
    last_frame = frame;
    if (input_script) run_input_script(frame);
}

void input_forget_taps()
{
    // the frame count starts again with the window: a script set before its
    // first frame is on frame 0, not on the last run's final frame
    last_frame = 0;
    std::memset(key_latched, 0, sizeof key_latched);
    std::memset(key_latch_reported, 0, sizeof key_latch_reported);
}

void input_on_pump()
{
    for (int k = 0; k < 256; ++k) {
        if (!key_latch_reported[k]) continue;
        key_latched[k] = 0;
        key_latch_reported[k] = false;
    }
}

void input_on_event(const SDL_Event* event)
{
    if (!event) return;
    if (event->type == SDL_KEYDOWN && !event->key.repeat) {
        int code = input_scan_code_of(event->key.keysym.scancode);
        if (code != 0) key_latched[code] = 1;
    }
    pad_device_event(event);
}

int inp_get_key_states(unsigned char keys[256])
{
    if (!keys) return -1;
    if (input_script) {
        for (int k = 0; k < 256; ++k) keys[k] = scripted_keys[k] != 0;
        return 0;
    }
    std::memset(keys, 0, 256);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) count = 0;
    for (int s = 0; s < count; ++s) {
        if (!state[s]) continue;
        int code = input_scan_code_of(s);
        if (code != 0) keys[code] = 1;
    }
    for (int k = 0; k < 256; ++k) {
        if (!key_latched[k]) continue;
        keys[k] = 1;
        key_latch_reported[k] = true;
    }
    return 0;
}

int inp_get_pad_bits(int pad)
{
    PadSnapshot snap;
    return read_pad(pad, &snap) ? snap.bits : 0;
}

int inp_get_pad_stick(int pad, int* x, int* y)
{
    PadSnapshot snap;
    if (!read_pad(pad, &snap)) return -1;
    if (x) *x = snap.stick_x;
    if (y) *y = snap.stick_y;
    return 0;
}

int inp_get_pad_raw_state(int pad, PadRawState* out)
{
    PadSnapshot snap;
    if (!read_pad(pad, &snap)) return -1;
    if (out) *out = snap.raw;
    return 0;
}

int inp_get_pad_xinput_state(int pad, PadXInputState* out)
{
    PadSnapshot snap;
    if (!read_pad(pad, &snap) || !snap.is_controller) return -1;
    if (out) *out = snap.xinput;
    return 0;
}

int inp_get_pad_count()
{
    if (input_script) return 1;
    return pad_device_count();
}

int inp_set_pad_dead_zone(int pad, double fraction)
{
    if (pad < 1 || pad > max_pads || std::isnan(fraction)) return -1;
    if (fraction < 0) fraction = 0;
    if (fraction > 1) fraction = 1;
    pad_dead_zone[pad - 1] = fraction;
    return 0;
}
