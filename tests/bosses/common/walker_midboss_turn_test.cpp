// The walker mid-boss on the ground turns toward the robot, and leaves the
// ground on its jump request, only while both its weapons are idle (phase 0
// or below) and it stands on the ground. A stand-in area-1 mid-boss with its
// loadout holder pointing at a launcher (list 2 place 3) and an arm gun
// (place 4).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "bosses/common/walker_midboss.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class WalkerMidbossLoadout : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 1;
        scroll_x = 0;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static EnemyPart& listed(Enemy& e, int list, short index, int frame)
    {
        int slot = spawn_enemy_part(index, 31, 0, 0, 0, &e, nullptr, frame);
        EnemyPart& p = enemy_part_table[slot];
        p.state = 2;
        if (list == 1) {
            e.part_list_1[index] = static_cast<short>(slot);
            if (e.part_count_1 < index + 1) e.part_count_1 = static_cast<short>(index + 1);
        } else {
            e.part_list_2[index] = static_cast<short>(slot);
            if (e.part_count_2 < index + 1) e.part_count_2 = static_cast<short>(index + 1);
        }
        return p;
    }
    // The holder, the launcher (type 0) and the arm gun (type 0) at the given phases.
    static void give_loadout(Enemy& e, short launcher_phase, short arm_phase)
    {
        EnemyPart& holder = listed(e, 1, midboss_holder_index, midboss_holder_frame);
        holder.work_i[0] = 3;
        holder.work_i[1] = 4;
        listed(e, 2, 3, 0).phase = launcher_phase;
        listed(e, 2, 4, 4).phase = arm_phase;
        ASSERT_EQ(midboss_weapon(e, 0), &enemy_part_table[e.part_list_2[3]]);
        ASSERT_EQ(midboss_weapon(e, 1), &enemy_part_table[e.part_list_2[4]]);
    }
};

struct TurnCase {
    const char* name;
    short launcher_phase, arm_phase;
    unsigned char airborne;
    short facing_target, facing, frame;
};

// facing 0 looks left; the robot on the right: a turn aims at 255 and
// steps 32 a frame, shown by the turning view 1 + 3 x launcher type + arm
// type (both 0 here)
const TurnCase turn_cases[] = {
    {"BothIdleTurns", 0, 0, 0, 255, 32, 1},
    {"IdleBelowZeroTurns", -1, 0, 0, 255, 32, 1},
    {"LauncherFiringKeepsItsSide", 1, 0, 0, 0, 0, 0},
    {"ArmGunFiringKeepsItsSide", 0, 1, 0, 0, 0, 0},
    {"InTheAirKeepsItsSide", 0, 0, 1, 0, 0, 0},
};

class WalkerMidbossTurn : public WalkerMidbossLoadout, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WalkerMidbossTurn, TurnsTowardTheRobotOnlyWithItsWeaponsIdleOnTheGround)
{
    const TurnCase& c = GetParam();
    player.decoy_active = 1;
    player.decoy_x = 400;
    Enemy& e = live_enemy(220, 200, 1000);
    e.phase = walker_on_ground;
    e.facing = 0;
    e.facing_target = 0;
    e.frame = 0;
    e.airborne = c.airborne;
    give_loadout(e, c.launcher_phase, c.arm_phase);

    update_midboss_k31_area1(e);
    EXPECT_EQ(e.facing_target, c.facing_target);
    EXPECT_EQ(e.facing, c.facing);
    EXPECT_EQ(e.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerMidbossTurn, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With its jump requested (192) and the robot in front, so that it stands
// square, the mid-boss leaves the ground only with both weapons idle and
// its feet on the ground: a firing weapon holds the jump, and so does the
// air (here over a gap, where it keeps falling).
struct JumpHoldCase {
    const char* name;
    short launcher_phase, arm_phase;
    bool floor;
    bool jumps;
};

const JumpHoldCase jump_hold_cases[] = {
    {"IdleOnTheGroundJumps", 0, 0, true, true},
    {"LauncherFiringHolds", 1, 0, true, false},
    {"ArmGunFiringHolds", 0, 1, true, false},
    {"FallingHolds", 0, 0, false, false},
};

class WalkerMidbossJumpHold : public WalkerMidbossLoadout, public ::testing::WithParamInterface<JumpHoldCase> {};

TEST_P(WalkerMidbossJumpHold, JumpsOnlyIdleOnTheGround)
{
    const JumpHoldCase& c = GetParam();
    constexpr int floor_row = 10;   // solid from y 160
    if (c.floor)
        for (int col = 0; col < map_width; ++col) tile_collision[floor_row][col] = 1;
    player.decoy_active = 1;
    player.decoy_x = 100;
    player.decoy_y = 100;
    Enemy& e = live_enemy(220, 160 - 39, 1000);
    e.phase = walker_on_ground;
    e.box_half_width = 12;
    e.box_top = 28;
    e.box_bottom = 39;
    e.facing = 0;
    e.facing_target = 0;
    e.airborne = c.floor ? 0 : 1;
    e.counter = 192;
    e.vx = 0;
    give_loadout(e, c.launcher_phase, c.arm_phase);

    update_midboss_k31_area1(e);
    EXPECT_EQ(e.phase, c.jumps ? walker_rising : walker_on_ground);
    EXPECT_EQ(e.counter, c.jumps ? 0 : 192);
    EXPECT_EQ(e.airborne, c.jumps || !c.floor ? 1 : 0) << "jumping, or still falling";
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerMidbossJumpHold, ::testing::ValuesIn(jump_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
