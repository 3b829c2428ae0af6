// A twin standing on the ground turns toward the robot, and leaves the
// ground on its jump request, only while none of its weapons fires
// (shoulder gun, missile box, launcher, arm gun: phase above 0) and it is on
// the ground; otherwise it keeps the side it faces and stands.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "bosses/common/walker_twin.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

enum Weapon { none, shoulder_gun, missile_box, launcher, arm_gun };

class TwinLanded : public Twins {
protected:
    void TearDown() override
    {
        player.decoy_active = 0;
        Twins::TearDown();
    }
    static std::array<EnemyPart*, 4> weapons_of(const Enemy& e)
    {
        return {part(e, 1, twins::shoulder_gun_index), part(e, 1, twins::missile_box_index), twins::launcher_of(e),
                twins::arm_gun_of(e)};
    }
    // Twin 0 landed left of the robot, facing it (255), with every weapon
    // at phase 0 and one of them, if any, at the given phase.
    static Enemy& landed_twin(Weapon firing, short phase)
    {
        bring_director();
        boss_script_state = 2;
        boss_count = 2;
        player.player_x = robot_x;
        Enemy& e = bring_twin(0, -128);
        EXPECT_TRUE(land_all({&e}));
        EXPECT_EQ(e.facing, 255);
        EXPECT_EQ(e.facing_target, 255);
        std::array<EnemyPart*, 4> weapons = weapons_of(e);
        for (EnemyPart* w : weapons) {
            EXPECT_NE(w, nullptr);
            if (w) w->phase = 0;
        }
        EnemyPart* w = firing == none ? nullptr : weapons[static_cast<size_t>(firing - 1)];
        if (w) w->phase = phase;
        return e;
    }
};

struct TwinTurnCase {
    const char* name;
    Weapon firing;
    short firing_phase;
    unsigned char airborne;
    short facing_target, facing;
};

// the robot then goes behind it, far left: a turn aims at 0 and steps 32
const TwinTurnCase twin_turn_cases[] = {
    {"AllIdleTurns", none, 0, 0, 0, 223},
    {"ShoulderGunAtZeroTurns", shoulder_gun, 0, 0, 0, 223},
    {"ShoulderGunFiring", shoulder_gun, 1, 0, 255, 255},
    {"MissileBoxFiring", missile_box, 1, 0, 255, 255},
    {"LauncherFiring", launcher, 1, 0, 255, 255},
    {"ArmGunFiring", arm_gun, 1, 0, 255, 255},
    {"InTheAir", none, 0, 1, 255, 255},
};

class TwinTurn : public TwinLanded, public ::testing::WithParamInterface<TwinTurnCase> {};

TEST_P(TwinTurn, TurnsTowardTheRobotOnlyWithEveryWeaponIdleOnTheGround)
{
    const TwinTurnCase& c = GetParam();
    Enemy& e = landed_twin(c.firing, c.firing_phase);
    ASSERT_FALSE(HasFailure());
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

// With its jump requested (1024) and the robot in front, the twin leaves
// the ground only with every weapon idle, its feet on the ground and no
// speed left.
struct TwinJumpHoldCase {
    const char* name;
    Weapon firing;
    double vx;
    bool jumps;
};

const TwinJumpHoldCase twin_jump_hold_cases[] = {
    {"AllIdleJumps", none, 0, true},
    {"ShoulderGunHolds", shoulder_gun, 0, false},
    {"MissileBoxHolds", missile_box, 0, false},
    {"LauncherHolds", launcher, 0, false},
    {"ArmGunHolds", arm_gun, 0, false},
    {"SlidingHolds", none, 1.0, false},
};

class TwinJumpHold : public TwinLanded, public ::testing::WithParamInterface<TwinJumpHoldCase> {};

TEST_P(TwinJumpHold, JumpsOnlyIdleOnTheGroundAndAtRest)
{
    const TwinJumpHoldCase& c = GetParam();
    Enemy& e = landed_twin(c.firing, 1);
    ASSERT_FALSE(HasFailure());
    e.counter = 1024;
    e.vx = c.vx;
    player.decoy_active = 1;
    player.decoy_x = 400;
    player.decoy_y = e.y;

    update_boss_k31_area2(e);
    EXPECT_EQ(e.phase, c.jumps ? walker_rising : walker_on_ground);
    EXPECT_EQ(e.airborne, c.jumps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinJumpHold, ::testing::ValuesIn(twin_jump_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A jump turns the twin to face its landing: away from x 0 (255) unless it
// stands right of the landing column. Standing exactly on it, it faces 255.
TEST_F(TwinLanded, AJumpOntoItsOwnColumnFacesRight)
{
    Enemy& e = landed_twin(none, 0);
    ASSERT_FALSE(HasFailure());
    Enemy* d = twins::director();
    ASSERT_NE(d, nullptr);
    // the other twin left of the robot (224): the landing is 112 right of
    // it, the centre of column 21 (x 344), where this twin stands facing the robot
    const struct {
        double x;
        short facing_target;
    } cases[] = {{344, 255}, {345, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        d->work_d1 = 100;
        e.x = c.x;
        e.vx = 0;
        e.phase = walker_on_ground;
        e.airborne = 0;
        e.facing = 0;
        e.facing_target = 0;
        e.counter = 1024;
        update_boss_k31_area2(e);
        ASSERT_EQ(e.phase, walker_rising);
        EXPECT_DOUBLE_EQ(e.target_x, 344);
        EXPECT_EQ(e.facing_target, c.facing_target);
    }
}

}  // namespace
