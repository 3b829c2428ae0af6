#pragma once

// What every area-5 boss weapon gives the spawn of its bullets besides the
// shot itself: the upper half of the table, the speed scaled by its speed
// class (never taken as it is), no spawn value, and its view margin.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/bullet_half.h"

inline void expect_area5_bullet_spawn(const EnemyBullet& b, short speed_class, double margin)
{
    expect_upper_half(b.slot, b.kind);
    // the classes differ at the levels these tests play, so a wrong class shows
    EXPECT_NE(scaled_speed(speed_class, b.spawn_speed), b.spawn_speed);
    EXPECT_DOUBLE_EQ(b.speed, scaled_speed(speed_class, b.spawn_speed)) << "speed class " << speed_class;
    EXPECT_EQ(b.spawn_value, 0.0);
    EXPECT_EQ(b.view_margin, margin);
}
