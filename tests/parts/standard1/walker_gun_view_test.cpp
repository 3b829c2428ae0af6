// The first set's kind-0 walker gun (frame 2) holds its fire while its
// centre is outside the view, with no margin: on the play field's right
// edge it still fires, one pixel past the edge it waits.
#include <gtest/gtest.h>

#include <string>

#include "core/drawing/frame.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

struct ViewEdgeCase {
    const char* name;
    int past_right_edge;   // screen pixels
    bool triggers;
};

const ViewEdgeCase view_edge_cases[] = {
    {"InsideByOne", -1, true},
    {"OnTheEdge", 0, true},
    {"PastTheEdgeByOne", 1, false},
    {"PastTheEdgeByTwo", 2, false},
};

class WalkerGunViewEdge : public OppositionTest, public ::testing::WithParamInterface<ViewEdgeCase> {};

TEST_P(WalkerGunViewEdge, FiresOnlyInsideTheView)
{
    const ViewEdgeCase& c = GetParam();
    stage_id = 1;
    double x = playfield_width + c.past_right_edge - scroll_x;
    Enemy& owner = live_enemy(x, player.player_y, 100);
    owner.facing = 0;   // the robot is to its left, in front of it
    int slot = spawn_enemy_part(0, 0, 0, 0, 0, &owner, nullptr, 2);
    ASSERT_GE(slot, 0);
    owner.part_list_1[0] = static_cast<short>(slot);
    owner.part_count_1 = 1;
    EnemyPart& gun = enemy_part_table[slot];
    update_enemy_part(gun, 0);
    ASSERT_EQ(gun.state, 2);
    ASSERT_DOUBLE_EQ(gun.x, x);
    gun.base_angle = 512;   // already on the robot
    gun.countdown = gun.interval;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase > 0, c.triggers);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerGunViewEdge, ::testing::ValuesIn(view_edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
