// One pad's whole state as the kit reports it, read either from a device or
// from the test input script. Shared by input.cpp and input_pads.cpp only.
#pragma once

#include "platform/kit_inp.h"

constexpr int max_pads = 4;

// Pad bit order of a game controller's buttons (button i = PAD_BUTTON0 << i),
// the XInput order the game's default bindings assume: A, B, X, Y, LB, RB,
// BACK, START, left stick press, right stick press, then GUIDE, MISC and the
// four paddles.
constexpr int pad_controller_button_count = 16;

// A pressed button in PadRawState::buttons, as DirectInput reports it.
constexpr unsigned char pad_raw_button_down = 0x80;

struct PadSnapshot {
    bool is_controller;            // has an XInput-style layout (triggers, named buttons)
    int bits;                      // PAD_ direction bits and PAD_BUTTON0 << i
    int stick_x, stick_y;          // -1000..1000 after the dead zone, y down
    PadRawState raw;
    PadXInputState xinput;
};

// false when no device is open as that pad (pad 1 = the first).
bool pad_read_device(int pad, double dead_zone, PadSnapshot* out);
int pad_device_count();
void pad_device_event(const union SDL_Event* event);
