// What the area-3 boss's gunner release writes on the record it spawns: a
// gunner (kind 33) in the first free slot of its band, pointing and heading
// where the releasing piece points, with no picture flags, no map cell, no
// spawn flag and spawn value 0, waiting for its first update.
#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy.h"

inline int first_free_enemy_slot(int from, int to)
{
    for (int i = from; i < to; ++i)
        if (enemy_table[static_cast<size_t>(i)].state == enemy_free && enemy_table[static_cast<size_t>(i)].kind < 0)
            return i;
    return -1;
}

inline void expect_released_gunner(const Enemy& g, int slot, short angle)
{
    EXPECT_EQ(g.slot, slot);
    EXPECT_EQ(g.kind, 33);
    EXPECT_EQ(g.state, enemy_spawned);
    EXPECT_EQ(g.angle, angle);
    EXPECT_EQ(g.heading, angle);
    EXPECT_EQ(g.frame, 0);
    EXPECT_EQ(g.cell_column, -1);
    EXPECT_EQ(g.cell_row, -1);
    EXPECT_EQ(g.spawn_flag, 0);
    EXPECT_EQ(g.spawn_value, 0);
}
