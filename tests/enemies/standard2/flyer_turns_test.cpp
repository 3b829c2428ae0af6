// The second-set flyers that turn to face the robot (the finned flyer while
// its gun is quiet, the ring flyer between volleys): with the robot moved
// behind them the turn starts, 32 a frame; busy, they keep their facing.
#include <gtest/gtest.h>

#include <string>

#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct TurnCase {
    const char* name;
    int kind;
    bool busy;
    short facing_after;
};

const TurnCase turn_cases[] = {
    {"FinnedFlyerQuiet", 10, false, 32}, {"FinnedFlyerFiring", 10, true, 0},
    {"RingFlyerBetweenVolleys", 17, false, 32}, {"RingFlyerInAVolley", 17, true, 0},
};

class FlyerTurns : public SecondSetFlyerWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FlyerTurns, TurnsTowardTheRobotOnlyWhenNotBusy)
{
    const TurnCase& c = GetParam();
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y() - 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.facing, 0);   // the robot on its left
    if (c.kind == 10) {
        EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
        gun.countdown = -100000;
        gun.phase = c.busy ? 5 : 0;
    } else {
        e.counter = 0;
        e.work_i1 = 0;
        e.work_i2 = c.busy ? 4 : 0;
    }
    player.player_x = 600;    // now behind it, on its right
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, c.facing_after);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerTurns, ::testing::ValuesIn(turn_cases),
                         [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

}  // namespace
