#pragma once

// Sounds are asked for only when they are loaded and effects are on: while
// one of these lives, every slot holds a stand-in handle at volume 50, and
// the requests start empty, so a test can read which sounds a frame asked
// for. The slots are given back as they were.
#include <gtest/gtest.h>

#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"

class StandInSounds {
public:
    StandInSounds()
    {
        kept_volume_ = se_volume;
        se_volume = 50;
        for (int s = 0; s < se_slot_count; ++s) kept_handles_[s] = se_handle[s];
        for (int s = 0; s < se_slot_count; ++s) se_handle[s] = 1;
        clear();
    }
    ~StandInSounds()
    {
        se_volume = kept_volume_;
        for (int s = 0; s < se_slot_count; ++s) se_handle[s] = kept_handles_[s];
        clear();
    }
    StandInSounds(const StandInSounds&) = delete;
    StandInSounds& operator=(const StandInSounds&) = delete;

    static void clear()
    {
        for (int s = 0; s < se_slot_count; ++s) {
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    // Exactly the sound (-1: none) asked for since the last clear.
    static void expect_only(int sound)
    {
        for (int s = 0; s < se_slot_count; ++s) EXPECT_EQ(se_request[s] != 0, s == sound) << "sound " << s;
    }

private:
    short kept_volume_ = 0;
    int kept_handles_[se_slot_count] = {};
};
