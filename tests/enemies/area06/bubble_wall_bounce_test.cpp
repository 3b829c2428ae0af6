// A bubble (kind 22) or a drone still in its bubble (kind 27) that meets a
// wall pops there when its spawn value is 4; any other spawn value bounces
// it: the wanted point starts over where it stands, the wobble amplitude
// drops to 0, the wobble angle goes back to 256, the wobble step turns round,
// and both the rise speed and its deceleration are halved.
#include <gtest/gtest.h>

#include <string>

#include "area6_world.h"

namespace {

constexpr int ceiling_row = 4;   // y 64-79: the top edge of a bubble at y 87 (81) moves to 79.08

struct WallCase {
    const char* name;
    int id;
    short spawn_value;
    bool pops;
};

const WallCase wall_cases[] = {
    {"BubbleValue4Pops", 86, 4, true},     {"BubbleValue3Bounces", 86, 3, false},
    {"BubbleValue5Bounces", 86, 5, false}, {"DroneValue4Pops", 91, 4, true},
    {"DroneValue3Bounces", 91, 3, false},  {"DroneValue5Bounces", 91, 5, false},
};

class BubbleAtAWall : public Area6World, public ::testing::WithParamInterface<WallCase> {};

TEST_P(BubbleAtAWall, PopsOnlyWithSpawnValueFourAndOtherwiseBouncesWithHalvedSpeeds)
{
    const WallCase& c = GetParam();
    for (int col = 0; col < map_width; ++col) tile_collision[ceiling_row][col] = 1;
    Enemy& e = *spawn_enemy(c.id, 0, 200, 87, -1, -1, 0, 0, 0, c.spawn_value, 0);
    update_enemy(e, 0);   // set-up: rise speed 1.92, deceleration 0.06
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.spawn_value, c.spawn_value);
    e.heading = 768;      // straight up, no wobble: the wanted point is 1.92 above
    e.target_y = 4;       // wobble step
    update_enemy(e, 0);
    if (c.pops) {
        EXPECT_EQ(e.state, enemy_dying);
        return;
    }
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.work_d0, e.x);          // wanted point = where it stands
    EXPECT_DOUBLE_EQ(e.work_d1, e.y);
    EXPECT_DOUBLE_EQ(e.work_d2, 0);            // amplitude (0.05 after step 2) back to 0
    EXPECT_DOUBLE_EQ(e.target_x, 256);         // wobble angle (260 after step 3) back to 256
    EXPECT_DOUBLE_EQ(e.target_y, -4);          // wobble step turned round
    EXPECT_DOUBLE_EQ(e.work_d4, 1.92 * 0.5);   // rise speed halved
    EXPECT_DOUBLE_EQ(e.work_d3, 0.06 * 0.5);   // deceleration halved
}

INSTANTIATE_TEST_SUITE_P(Area6, BubbleAtAWall, ::testing::ValuesIn(wall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
