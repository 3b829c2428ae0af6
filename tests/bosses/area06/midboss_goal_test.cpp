// The area-6 mid-boss picking the goal of a short leg once it stands still:
// beside the robot's aim point on the body's own side, (rand() % 3 + 10)
// tiles off it and (rand() % 5 - 2) tiles above or below it, or 80 px off it
// and level with it while the escort launchers are out and attacking.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/angles.h"
#include "midboss_world.h"
#include "support/runtime_rand.h"

namespace {

using namespace area6_midboss;

struct GoalCase {
    const char* name;
    int skipped_draws;   // 6: random guns, 0: escort launchers
    bool launchers_attacking;
    double body_dx;      // the body's x from the aim point
    int tiles, rows;     // the draws' outcomes (unused with the launchers out)
    double goal_dx, goal_dy;
};

const GoalCase goal_cases[] = {
    {"right of the robot, near", 6, false, 40, 10, -2, 160, -32},
    {"right of the robot, far", 6, false, 1, 12, 2, 192, 32},
    {"left of the robot", 6, false, -40, 11, 0, -176, 0},
    {"just left of the robot", 6, false, -1, 10, 1, -160, 16},
    {"launchers out, right of the robot", 0, true, 40, 0, 0, 80, 0},
    {"launchers out, left of the robot", 0, true, -40, 0, 0, -80, 0},
    {"launchers idle, left of the robot", 0, false, -40, 12, -1, -192, -16},
};

TEST_F(Area6Midboss, AShortLegsGoalLiesBesideTheRobotOnTheBodysSide)
{
    player.hit_offset_y = 0;
    player.player_x = 320;
    player.player_y = 120;
    for (const GoalCase& c : goal_cases) {
        SCOPED_TRACE(c.name);
        unsigned int seed = 1;
        if (!c.launchers_attacking) {
            for (;; ++seed) {
                sys_srand(seed);
                int tiles = sys_rand() % 3 + 10;
                int rows = sys_rand() % 5 - 2;
                if (tiles == c.tiles && rows == c.rows) break;
            }
        }
        hold_the_clock();
        Enemy& e = appear(c.skipped_draws);
        if (c.launchers_attacking) part(e, 2, 5)->phase = 1;
        double tx = player_target_x(), ty = player_target_y();
        ASSERT_LT(tx + c.goal_dx, map_width * 16.0 - 16);
        ASSERT_LT(ty + c.goal_dy, map_height * 16.0 - 32);
        e.x = tx + c.body_dx;
        e.y = ty;
        e.spawn_value = 0;
        e.work_d4 = 0;
        e.work_d2 = 55;   // left from the last leg
        sys_srand(seed);
        double bx = e.x, by = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 1);
        EXPECT_EQ(e.target_x, tx + c.goal_dx);
        EXPECT_EQ(e.target_y, ty + c.goal_dy);
        EXPECT_EQ(e.work_d2, 0) << "a fresh leg";
        EXPECT_DOUBLE_EQ(e.work_d3, std::hypot(c.goal_dx - c.body_dx, c.goal_dy));
        EXPECT_EQ(e.heading, angle_to_point(bx, by, tx + c.goal_dx, ty + c.goal_dy));
        remove_enemy(e);
    }
}

}  // namespace
