// The kit's keyboard and first-pad state, by set-1 scan codes and pad bits.
#pragma once

#include <cstddef>
#include <cstdint>

int inp_get_key_states(unsigned char keys[256]);   // by set-1 scan code (see key_codes below)

enum : int { PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 4, PAD_UP = 8, PAD_BUTTON0 = 0x10 };
int inp_get_pad_bits(int pad);                   // pad 1 = the first pad
int inp_get_pad_stick(int pad, int* x, int* y);  // -1000..1000 after the dead zone; 0 ok, -1 none

struct PadRawState {
    int x, y, z;
    int rx, ry, rz;
    int slider[2];
    unsigned int pov[4];          // hundredths of a degree, 0xFFFFFFFF (-1) centred
    unsigned char buttons[32];
};
int inp_get_pad_raw_state(int pad, PadRawState* out);   // 0 ok, -1 no pad

enum : int {
    XINPUT_DPAD_UP = 0, XINPUT_DPAD_DOWN = 1, XINPUT_DPAD_LEFT = 2, XINPUT_DPAD_RIGHT = 3,
    XINPUT_START = 4, XINPUT_BACK = 5, XINPUT_LEFT_THUMB = 6, XINPUT_RIGHT_THUMB = 7,
    XINPUT_LEFT_SHOULDER = 8, XINPUT_RIGHT_SHOULDER = 9, XINPUT_A = 12, XINPUT_B = 13,
    XINPUT_X = 14, XINPUT_Y = 15,
};
struct PadXInputState {
    unsigned char buttons[16];    // indexed by the XINPUT_ values
    unsigned char left_trigger;   // 0-255
    unsigned char right_trigger;
    short thumb_lx, thumb_ly, thumb_rx, thumb_ry;
};
int inp_get_pad_xinput_state(int pad, PadXInputState* out);   // 0 for a game controller, -1 otherwise
int inp_get_pad_count();
int inp_set_pad_dead_zone(int pad, double fraction);

// Set-1 scan codes of the keys the game's tables name.
enum : int {
    KEY_ESCAPE = 0x01, KEY_1 = 0x02, KEY_0 = 0x0B, KEY_BACK = 0x0E, KEY_TAB = 0x0F,
    KEY_Q = 0x10, KEY_W = 0x11, KEY_E = 0x12, KEY_R = 0x13, KEY_T = 0x14, KEY_Y = 0x15, KEY_U = 0x16,
    KEY_I = 0x17, KEY_O = 0x18, KEY_P = 0x19, KEY_RETURN = 0x1C, KEY_LCONTROL = 0x1D,
    KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20, KEY_F = 0x21, KEY_G = 0x22, KEY_H = 0x23, KEY_J = 0x24,
    KEY_K = 0x25, KEY_L = 0x26, KEY_LSHIFT = 0x2A, KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E,
    KEY_V = 0x2F, KEY_B = 0x30, KEY_N = 0x31, KEY_M = 0x32, KEY_RSHIFT = 0x36, KEY_LALT = 0x38,
    KEY_SPACE = 0x39, KEY_F1 = 0x3B, KEY_F10 = 0x44, KEY_F11 = 0x57, KEY_F12 = 0x58,
    KEY_NUMPAD7 = 0x47, KEY_NUMPAD8 = 0x48, KEY_NUMPAD9 = 0x49, KEY_NUMPAD4 = 0x4B, KEY_NUMPAD5 = 0x4C,
    KEY_NUMPAD6 = 0x4D, KEY_NUMPAD1 = 0x4F, KEY_NUMPAD2 = 0x50, KEY_NUMPAD3 = 0x51, KEY_NUMPAD0 = 0x52,
    KEY_NUMPADENTER = 0x9C, KEY_RCONTROL = 0x9D, KEY_RALT = 0xB8,
    KEY_HOME = 0xC7, KEY_UP = 0xC8, KEY_PGUP = 0xC9, KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD, KEY_END = 0xCF,
    KEY_DOWN = 0xD0, KEY_PGDN = 0xD1, KEY_INSERT = 0xD2, KEY_DELETE = 0xD3,
};
