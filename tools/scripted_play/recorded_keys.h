#pragma once

// A recorded run's stage frames as keys: each frame of a stage records two
// entries, one bit per action held (the first: UP, RIGHT, DOWN, LEFT, SHOT,
// OMEGA, TURN; the second: CHANGE LEFT, CHANGE RIGHT). Holding those keys on
// the same frames of a live run records the same entries again.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "tools/scripted_play/whole_run_hands.h"

// A replay file's entries, one byte each, sign-extended as the loader reads them.
inline std::vector<int> read_replay_entries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> entries;
    entries.reserve(bytes.size());
    for (char b : bytes) entries.push_back(static_cast<signed char>(b));
    return entries;
}

inline void hold_recorded_entries(int first, int second, unsigned char keys[256])
{
    static constexpr int first_bindings[7] = {BIND_UP,   BIND_RIGHT,        BIND_DOWN, BIND_LEFT,
                                              BIND_SHOT, BIND_OMEGA_WEAPON, BIND_TURN};
    static constexpr int second_bindings[2] = {BIND_CHANGE_LEFT, BIND_CHANGE_RIGHT};
    for (int bit = 0; bit < 7; ++bit)
        if ((first >> bit) & 1) hold_binding(keys, first_bindings[bit]);
    for (int bit = 0; bit < 2; ++bit)
        if ((second >> bit) & 1) hold_binding(keys, second_bindings[bit]);
}
