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
