// The popper's pictures, frame by frame: hidden it shows picture 1; on its
// first rising frame picture 2, then on every state timer divisible by 3
// the next, through 2-9.
#include <gtest/gtest.h>

#include "support/picture_loop.h"
#include "area5_world.h"

namespace {

TEST_F(Area5World, PopperPictureLoopsEveryThirdFrameOnceRising)
{
    Enemy& e = *spawn_enemy(154, 0, 13 * 16 + 8, 10 * 16 + 8, 13, 10, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, 1);
    int hidden = 0;
    for (; hidden < 200 && e.phase == 0; ++hidden) {
        update_enemy(e, 0);
        if (e.phase == 0) {
            EXPECT_EQ(e.frame, 1);
        }
    }
    ASSERT_EQ(e.phase, 1);
    EXPECT_EQ(e.frame, 2);
    int lived = 0;
    int wraps = run_picture_steps(e, {3, 2, 9}, 60, &lived);
    EXPECT_EQ(lived, 60);
    EXPECT_GE(wraps, 2);
}

}  // namespace
