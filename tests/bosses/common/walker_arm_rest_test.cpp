// The walker arm gun's aim with the robot behind it: straight back along
// its own side, down-back (384 facing left, 128 facing right) when the robot
// is below the gun, level (512 facing left, 0 facing right) otherwise.
#include <gtest/gtest.h>

#include <string>

#include "bosses/common/walker_midboss.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

struct ArmRestCase {
    const char* name;
    short facing;
    double robot_x, robot_y;
    double aim;
};

// the gun at (300, 100)
const ArmRestCase arm_rest_cases[] = {
    {"LeftRobotBehindBelow", 0, 400, 150, 384},
    {"LeftRobotBehindAbove", 0, 400, 50, 512},
    {"LeftRobotBehindLevel", 0, 400, 100, 512},
    {"RightRobotBehindBelow", 255, 200, 150, 128},
    {"RightRobotBehindAbove", 255, 200, 50, 0},
    {"RightRobotBehindLevel", 255, 200, 100, 0},
};

class WalkerArmRest : public OppositionTest, public ::testing::WithParamInterface<ArmRestCase> {
protected:
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(WalkerArmRest, TurnsBackAlongItsSide)
{
    const ArmRestCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 1000);
    EnemyPart& gun = enemy_part_table[spawn_enemy_part(4, 31, 0, 0, 0, &o, nullptr, 4)];
    gun.x = 300;
    gun.y = 100;
    gun.facing = c.facing;
    player.decoy_active = 1;
    player.decoy_x = c.robot_x;
    player.decoy_y = c.robot_y;
    // the aim toward the robot does not count while it is behind
    EXPECT_DOUBLE_EQ(aim_walker_arm(gun, 700), c.aim);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerArmRest, ::testing::ValuesIn(arm_rest_cases),
                         [](const ::testing::TestParamInfo<ArmRestCase>& i) { return std::string(i.param.name); });

}  // namespace
