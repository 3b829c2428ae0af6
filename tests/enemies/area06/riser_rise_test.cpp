// The riser's rise to its placed height y0 (phase -1): while its base is
// less than 32 px from y0 it rises at left x 1.6 / 32, but never slower
// than 0.1; once the base is at or above y0 it settles there (phase 0,
// still). During the stage's first 96 frames the base does not move, so
// the frame's rule shows alone.
#include <gtest/gtest.h>

#include "area6_world.h"

namespace {

constexpr double placed_y = 6 * 16 + 8;

struct RiseCase {
    double left;        // base below y0
    double vy;          // after the frame
    short phase;
};

TEST_F(Area6World, RiserSlowsOverItsLastThirtyTwoPixelsAndSettles)
{
    const RiseCase cases[] = {
        {32, -1.6, -1},
        {31, -31 * 1.6 / 32, -1},
        {2, -0.1, -1},
        {1, -0.1, -1},
        {0, 0, 0},
        {-1, 0, 0},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.left);
        Enemy& e = *spawn_enemy(154, 0, 200, placed_y, 12, 6, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.work_d2, placed_y);
        e.phase = -1;
        e.work_d0 = placed_y + c.left;
        e.vy = -1.6;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.vy, c.vy);
        EXPECT_EQ(e.phase, c.phase);
        EXPECT_DOUBLE_EQ(e.work_d0, c.phase == 0 ? placed_y : placed_y + c.left);
        remove_enemy(e);
    }
}

}  // namespace
