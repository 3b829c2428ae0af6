// The parts the area-5 hover pod makes at its set-up: its turret behind it
// and its three guns in front, each as its table names it.
#include <gtest/gtest.h>

#include "support/enemy_body.h"
#include "area5_world.h"

namespace {

using enemy_body::PartSpec;

TEST_F(Area5World, HoverPodMakesItsTurretAndThreeGuns)
{
    const PartSpec parts[] = {
        {1, 0, 21, 0, 32, 256, 0, 0, 1},
        {2, 0, 21, 0, 24, 256, 0, 0, 0},
        {2, 1, 21, -13, 24, 416, 0, 0, 0},
        {2, 2, 21, 13, 24, 96, 0, 0, 0},
    };
    Enemy& e = *spawn_enemy(149, 0, 14 * 16 + 8, 3 * 16 + 8, 14, 3, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, parts, 4, 1, 3);
    enemy_body::expect_body(e, {250, 48, 80, 80, 2, {{22, 0, -16}, {16, 0, 16}}, {16, 32, 32}});
    EXPECT_EQ(e.score_value, 1200);   // 600 x (difficulty 1 + 1)
    EXPECT_DOUBLE_EQ(e.work_d2, 3 * 16 + 8);
    EXPECT_DOUBLE_EQ(e.y, -48);
    EXPECT_DOUBLE_EQ(e.work_d0, -48);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    EXPECT_DOUBLE_EQ(e.vy, 0.8);
    EXPECT_EQ(e.phase, -1);
}

}  // namespace
