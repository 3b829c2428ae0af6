// Area 6's looping pictures, frame by frame: the orb steps its picture on
// every state timer divisible by 3, through columns 0-7 once and then 4-7;
// the riser on every one divisible by 4 through 0-7.
#include <gtest/gtest.h>

#include "support/picture_loop.h"
#include "area6_world.h"

namespace {

TEST_F(Area6World, OrbPictureRunsOnceThroughAllColumnsThenLoopsTheLastFour)
{
    Enemy& spinner = *spawn_enemy(85, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(spinner, 0);
    ASSERT_EQ(spinner.state, enemy_live);
    Enemy& orb = *spawn_enemy(215, 0, spinner.x + 16, spinner.y, -1, -1, 0, 0, 0, 0, 0);
    orb.parent = &spinner;
    update_enemy(orb, 0);
    ASSERT_EQ(orb.state, enemy_live);
    ASSERT_EQ(orb.frame, 0);
    int lived = 0;
    int wraps = run_picture_steps(orb, {3, 4, 7}, 40, &lived);
    EXPECT_EQ(lived, 40);
    EXPECT_GE(wraps, 1);
}

TEST_F(Area6World, RiserPictureLoopsEveryFourthFrame)
{
    Enemy& e = *spawn_enemy(154, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.frame, 0);
    int lived = 0;
    int wraps = run_picture_steps(e, {4, 0, 7}, 70, &lived);
    EXPECT_EQ(lived, 70);
    EXPECT_GE(wraps, 2);
}

}  // namespace

namespace {

// The orb's radius grows by its radial speed; only once it is beyond 56
// does the radial speed ease off toward 0 by 0.14 a frame (at exactly 56 it
// keeps it).
TEST_F(Area6World, OrbRadialSpeedEasesOffOnlyBeyondFiftySix)
{
    struct Case {
        double radius, speed;
        double speed_after;
    };
    const Case cases[] = {{54.5, 1.5, 1.5}, {54.625, 1.5, 1.5 - 0.14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        Enemy& spinner = *spawn_enemy(85, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(spinner, 0);
        Enemy& orb = *spawn_enemy(215, 0, spinner.x + 16, spinner.y, -1, -1, 0, 0, 0, 0, 0);
        orb.parent = &spinner;
        update_enemy(orb, 0);
        ASSERT_EQ(orb.state, enemy_live);
        orb.work_d0 = c.radius;
        orb.work_d1 = c.speed;
        update_enemy(orb, 0);
        EXPECT_DOUBLE_EQ(orb.work_d0, c.radius + c.speed);
        EXPECT_DOUBLE_EQ(orb.work_d1, c.speed_after);
        remove_enemy(orb);
        remove_enemy(spinner);
    }
}

}  // namespace
