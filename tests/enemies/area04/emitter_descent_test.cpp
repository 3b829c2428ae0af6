// The lightning emitter's descent to 24 below its placed y (spawn value
// -1): within 32 px of that line it sinks at left x 1.6 / 32, never slower
// than 0.1; once its base reaches the line it stops there (spawn value 0,
// still). The base then moves by the frame's speed.
#include <gtest/gtest.h>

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
