// The first set's walker main guns (frame 2 of kinds 0, 4 and 5) hold their
// fire while their centre is outside the view, with no margin: on the play
// field's right edge they still fire, one pixel past the edge they wait.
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
    int kind;
    int past_right_edge;   // screen pixels
    bool triggers;
};

const ViewEdgeCase view_edge_cases[] = {
    {"InsideByOne", 0, -1, true},
    {"OnTheEdge", 0, 0, true},
    {"PastTheEdgeByOne", 0, 1, false},
    {"PastTheEdgeByTwo", 0, 2, false},
    {"Kind4OnTheEdge", 4, 0, true},
    {"Kind4PastTheEdgeByOne", 4, 1, false},
    {"Kind5OnTheEdge", 5, 0, true},
    {"Kind5PastTheEdgeByOne", 5, 1, false},
};

class WalkerGunViewEdge : public OppositionTest, public ::testing::WithParamInterface<ViewEdgeCase> {};

TEST_P(WalkerGunViewEdge, FiresOnlyInsideTheView)
{
    const ViewEdgeCase& c = GetParam();
    stage_id = 1;
    double x = playfield_width + c.past_right_edge - scroll_x;
    Enemy& owner = live_enemy(x, player.player_y, 100);
    owner.facing = 0;   // the robot is to its left, in front of it
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &owner, nullptr, 2);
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
