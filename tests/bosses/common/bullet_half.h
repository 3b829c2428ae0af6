#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy_bullet.h"

inline constexpr int debris_bullet_kind = 15;

// Every bullet a boss fires prefers the upper half of the bullet table (the
// lower half is the debris's) and takes the lower one only with that full.
inline bool upper_half_full()
{
    for (int i = enemy_bullet_half; i < enemy_bullet_capacity; ++i)
        if (enemy_bullet_table[i].state == 0) return false;
    return true;
}

inline void expect_upper_half(int slot, int kind)
{
    if (kind != debris_bullet_kind && !upper_half_full()) {
        EXPECT_GE(slot, enemy_bullet_half) << "a kind-" << kind << " bullet in slot " << slot;
    }
}
