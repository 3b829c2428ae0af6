// The walker mid-boss on the ground turns toward the robot only while both
// its weapons are idle (phase 0 or below) and it stands on the ground;
// otherwise it keeps the side it faces. A stand-in area-1 mid-boss with its
// loadout holder pointing at a launcher (list 2 place 3) and an arm gun
// (place 4), the robot's target point behind it on the right.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "bosses/common/walker_midboss.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

struct TurnCase {
    const char* name;
    short launcher_phase, arm_phase;
    unsigned char airborne;
    short facing_target, facing, frame;
};

// facing 0 looks left; the robot on the right: a turn aims at 255 and
// steps 32 a frame, shown by the turning view (frame 1)
const TurnCase turn_cases[] = {
    {"BothIdleTurns", 0, 0, 0, 255, 32, 1},
    {"IdleBelowZeroTurns", -1, 0, 0, 255, 32, 1},
    {"LauncherFiringKeepsItsSide", 1, 0, 0, 0, 0, 0},
    {"ArmGunFiringKeepsItsSide", 0, 1, 0, 0, 0, 0},
    {"InTheAirKeepsItsSide", 0, 0, 1, 0, 0, 0},
};

class WalkerMidbossTurn : public OppositionTest, public ::testing::WithParamInterface<TurnCase> {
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
};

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
    EnemyPart& holder = listed(e, 1, midboss_holder_index, midboss_holder_frame);
    holder.work_i[0] = 3;
    holder.work_i[1] = 4;
    listed(e, 2, 3, 0).phase = c.launcher_phase;
    listed(e, 2, 4, 4).phase = c.arm_phase;
    ASSERT_EQ(midboss_weapon(e, 0), &enemy_part_table[e.part_list_2[3]]);
    ASSERT_EQ(midboss_weapon(e, 1), &enemy_part_table[e.part_list_2[4]]);

    update_midboss_k31_area1(e);
    EXPECT_EQ(e.facing_target, c.facing_target);
    EXPECT_EQ(e.facing, c.facing);
    // the turning view of the loadout: 1 + 3 x launcher type + arm type (both 0 here)
    EXPECT_EQ(e.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerMidbossTurn, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
