// The lightning emitter's descent to 24 below its placed y (spawn value
// -1): within 32 px of that line it sinks at left x 1.6 / 32, never slower
// than 0.1; once its base reaches the line it stops there (spawn value 0,
// still). The base then moves by the frame's speed.
#include <gtest/gtest.h>

#include "core/world/enemy_bullet.h"
#include "area4_world.h"

namespace {

constexpr double placed_y = 56, line_y = placed_y + 24;

struct DescentCase {
    double left;        // base above the line
    double vy;          // after the frame
    short spawn_value;
};

TEST_F(Area4World, EmitterSlowsOverItsLastThirtyTwoPixelsAndStops)
{
    const DescentCase cases[] = {
        {32, 1.6, -1},
        {31, 31 * 1.6 / 32, -1},
        {2, 0.1, -1},
        {1, 0.1, -1},
        {0, 0, 0},
        {-1, 0, 0},
    };
    for (const DescentCase& c : cases) {
        SCOPED_TRACE(c.left);
        Enemy& e = *spawn_enemy(88, 0, 224, placed_y, 14, 3, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.work_d2, placed_y);
        e.work_d0 = line_y - c.left;
        e.vy = 1.6;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.vy, c.vy);
        EXPECT_EQ(e.spawn_value, c.spawn_value);
        EXPECT_DOUBLE_EQ(e.work_d0, c.spawn_value == 0 ? line_y : line_y - c.left + c.vy);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The strike (phase 64) is one bullet of kind 17 from the upper half of the
// pool first, 400 below the emitter's centre at the start of that frame,
// speed 0 pointing down (256), its slot as the parameter, margin 512,
// spawn value 0.
TEST_F(Area4World, EmitterStrikeBulletIsPlacedAsItsRulesSay)
{
    Enemy& e = *spawn_enemy(88, 0, 224, placed_y, 14, 3, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.phase = 63;
    const double x = e.x, y = e.y;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 64);
    int strikes = 0;
    for (int s = 0; s < enemy_bullet_capacity; ++s) {
        const EnemyBullet& b = enemy_bullet_table[s];
        if (b.state == 0) continue;
        ++strikes;
        EXPECT_EQ(b.kind, 17);
        EXPECT_GE(s, enemy_bullet_half);
        EXPECT_DOUBLE_EQ(b.x, x);
        EXPECT_DOUBLE_EQ(b.y, y + 400);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 0);
        EXPECT_EQ(b.angle, 256);
        EXPECT_EQ(b.param, e.slot);
        EXPECT_DOUBLE_EQ(b.view_margin, 512);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
    }
    EXPECT_EQ(strikes, 1);
}

}  // namespace
