// The extra-area spinner's picture, frame by frame: it steps on every state
// timer divisible by 4 through columns 0-7.
#include <gtest/gtest.h>

#include "support/picture_loop.h"
#include "area8_world.h"

namespace {

TEST_F(Area8World, SpinnerPictureLoopsEveryFourthFrame)
{
    Enemy& e = *spawn_enemy(64 + 21, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.frame, 0);
    int lived = 0;
    int wraps = run_picture_steps(e, {4, 0, 7}, 70, &lived);
    EXPECT_EQ(lived, 70);
    EXPECT_GE(wraps, 2);
}

}  // namespace
