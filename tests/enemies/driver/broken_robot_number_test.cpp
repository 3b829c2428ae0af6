// A body touching the robot while the robot number in play is broken (below
// 0 or past the last robot): that robot reads as one without hit points, so
// the touch hurts nothing and a body with negative contact damage does not
// die of it; the touch itself still costs the body its 75.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct NumberRow {
    const char* name;
    int robot;
    bool dies;
};

const NumberRow number_rows[] = {
    {"Below0", -1, false},
    {"PastTheLast", robot_count, false},
    {"TheLast", robot_count - 1, true},
    {"TheFirst", 0, true},
};

class BrokenRobotNumber : public OppositionTest, public ::testing::WithParamInterface<NumberRow> {
protected:
    void TearDown() override
    {
        run.current_robot = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(BrokenRobotNumber, ReadsAsARobotWithoutHitPoints)
{
    const NumberRow& r = GetParam();
    for (int i = 0; i < robot_count; ++i) run.robot_hp[i] = 100;
    Enemy& e = live_enemy(224, 112, 1000);
    e.contact_damage = -20;
    run.current_robot = r.robot;
    update_enemy_band(enemy_band_start[1], enemy_band_high_water[1]);
    EXPECT_EQ(e.hp, 925);
    EXPECT_EQ(e.state, r.dies ? enemy_dying : enemy_live);
    for (int i = 0; i < robot_count; ++i) {
        EXPECT_EQ(run.robot_hp[i] < 100, r.dies && i == r.robot) << "robot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenRobotNumber, ::testing::ValuesIn(number_rows),
                         [](const ::testing::TestParamInfo<NumberRow>& i) { return std::string(i.param.name); });

}  // namespace
