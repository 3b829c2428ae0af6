#pragma once

// A recorded run's stage frames as keys: each frame of a stage records two
// entries, one bit per action held. Holding those keys on the same frames of
// a live run records the same entries again.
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
    for (int bit = 0; bit < 7; ++bit)
        if ((first >> bit) & 1) hold_binding(keys, binding_of_replay_bit(0, bit));
    for (int bit = 0; bit < 2; ++bit)
        if ((second >> bit) & 1) hold_binding(keys, binding_of_replay_bit(1, bit));
}
