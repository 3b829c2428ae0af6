// The first set's swarm flier (kind 12 with spawn flags of 8 or more) loops
// its pictures 8-15, a step every 4 frames. Made leaving its hatch upward in
// the air above the robot, it is run 100 live frames; made with its state
// timer at 0, it reads 1 to 100 in them: 25 multiples of 4, so 25 steps from
// picture 8: 3 turns of the eight pictures, ending on 9.
#include <gtest/gtest.h>

#include "support/picture_loop.h"
#include "support/standard_world.h"

namespace {

class SwarmFlierPicture : public StandardKindWorld {};

TEST_F(SwarmFlierPicture, AdvancesEveryFourFramesFromFifteenBackToEight)
{
    Enemy& e = spawn_kind(12, spawn_x, 64, 9, -1, -1, 768);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.frame, 8);
    int lived = 0;
    int wraps = run_picture_loop(e, {8, 15}, 100, &lived);
    ASSERT_EQ(lived, 100);
    EXPECT_EQ(wraps, 3);
    EXPECT_EQ(e.frame, 9);
}

}  // namespace
