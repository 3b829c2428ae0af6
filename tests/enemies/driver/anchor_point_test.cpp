// The driver keeps an enemy's anchor point: on the frame its member makes it
// live (its state was 1 on entry), the anchor takes the position the member
// left, and no later frame moves it. The second set's wall hatch and large
// wall pod both move off their map cell as they are set up.
#include <gtest/gtest.h>

#include <string>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct AnchorCase {
    const char* name;
    int kind;
    double dx, dy;   // the set-up's move off the cell's centre
};

const AnchorCase anchor_cases[] = {
    {"WallHatch", 12, 8, -8},   // half a tile along the floor, its rough radius less 16 up
    {"LargeWallPod", 6, 8, 8},  // half a tile along the floor, half a tile down onto it
};

class AnchorPoint : public SecondSetFlyerWorld, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorPoint, TakesThePositionTheSetUpLeft)
{
    const AnchorCase& c = GetParam();
    const double x = hatch_column * 16 + 8, y = hatch_row * 16 + 8;
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, x, y, hatch_column, hatch_row, 0, 0, 0, 0, 0);
    e.anchor_x = -1;
    e.anchor_y = -1;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.anchor_x, x + c.dx);
    EXPECT_DOUBLE_EQ(e.anchor_y, y + c.dy);
    e.x += 30;
    e.y -= 20;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.anchor_x, x + c.dx);
    EXPECT_DOUBLE_EQ(e.anchor_y, y + c.dy);
}

INSTANTIATE_TEST_SUITE_P(Table, AnchorPoint, ::testing::ValuesIn(anchor_cases),
                         [](const ::testing::TestParamInfo<AnchorCase>& i) { return std::string(i.param.name); });

// A placed small flyer refused by its kind's limit never goes live: its
// anchor is left as it was.
TEST_F(SecondSetFlyerWorld, AnEnemyRefusedAtItsSetUpKeepsItsAnchor)
{
    live_kind_counts[7].live_last = 12;
    Enemy& e = *spawn_enemy(standard_id_base + 7, 0, spawn_x, player_target_y(), -1, -1, 0, 1, 0, 0, 0);
    e.anchor_x = -1;
    e.anchor_y = -1;
    update_enemy(e, 0);
    live_kind_counts[7] = {};
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_DOUBLE_EQ(e.anchor_x, -1);
    EXPECT_DOUBLE_EQ(e.anchor_y, -1);
}

}  // namespace
