// A twin standing on the ground turns toward the robot only while none of
// its weapons fires (shoulder gun, missile box, launcher, arm gun: phase
// above 0) and it is on the ground; otherwise it keeps the side it faces.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_twin.h"
#include "core/world/scene_state.h"
#include "twin_boss_fixture.h"

namespace {

enum Weapon { none, shoulder_gun, missile_box, launcher, arm_gun };

struct TwinTurnCase {
    const char* name;
    Weapon firing;
    short firing_phase;
    unsigned char airborne;
    short facing_target, facing;
};

// twin 0 lands left of the robot, facing right (255); the robot then goes
// behind it, far left: a turn aims at 0 and steps 32
const TwinTurnCase twin_turn_cases[] = {
    {"AllIdleTurns", none, 0, 0, 0, 223},
    {"ShoulderGunAtZeroTurns", shoulder_gun, 0, 0, 0, 223},
    {"ShoulderGunFiring", shoulder_gun, 1, 0, 255, 255},
    {"MissileBoxFiring", missile_box, 1, 0, 255, 255},
    {"LauncherFiring", launcher, 1, 0, 255, 255},
    {"ArmGunFiring", arm_gun, 1, 0, 255, 255},
    {"InTheAir", none, 0, 1, 255, 255},
};

class TwinTurn : public Twins, public ::testing::WithParamInterface<TwinTurnCase> {
protected:
    void TearDown() override
    {
        player.decoy_active = 0;
        Twins::TearDown();
    }
};

TEST_P(TwinTurn, TurnsTowardTheRobotOnlyWithEveryWeaponIdleOnTheGround)
{
    const TwinTurnCase& c = GetParam();
    bring_director();
    boss_script_state = 2;
    boss_count = 2;
    player.player_x = robot_x;
    Enemy& e = bring_twin(0, -128);
    ASSERT_TRUE(land_all({&e}));
    ASSERT_EQ(e.facing, 255);
    ASSERT_EQ(e.facing_target, 255);

    EnemyPart* weapons[] = {nullptr, part(e, 1, twins::shoulder_gun_index), part(e, 1, twins::missile_box_index),
                            twins::launcher_of(e), twins::arm_gun_of(e)};
    for (int w = 1; w <= arm_gun; ++w) {
        ASSERT_NE(weapons[w], nullptr) << w;
        weapons[w]->phase = 0;
    }
    if (c.firing != none) weapons[c.firing]->phase = c.firing_phase;
    e.airborne = c.airborne;
    e.counter = 0;
    player.decoy_active = 1;
    player.decoy_x = 0;
    player.decoy_y = e.y;

    update_boss_k31_area2(e);
    EXPECT_EQ(e.facing_target, c.facing_target);
    EXPECT_EQ(e.facing, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinTurn, ::testing::ValuesIn(twin_turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
