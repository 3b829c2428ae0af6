#pragma once

// The runtime's generator worked beside the game's, for tests whose
// expected draws come from its rule (state x 214013 + 2531011 mod 2^32,
// the result bits 16-30), never from a run of the game.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/kit_sys.h"

struct RuntimeRand {
    uint32_t state;
    int next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

// The draws a frame took: the game's next draw is the runtime's next after
// exactly `taken` of them.
inline void expect_draws_taken(RuntimeRand r, int taken, const char* what)
{
    for (int i = 0; i < taken; ++i) r.next();
    EXPECT_EQ(sys_rand(), r.next()) << what << " takes " << taken << " draws";
}

struct SeedRow {
    const char* name;
    unsigned int seed;
};

// a few of the seeds the stages load with (0-59)
inline constexpr SeedRow draw_seeds[] = {{"Seed1", 1}, {"Seed7", 7}, {"Seed31", 31}, {"Seed59", 59}};
