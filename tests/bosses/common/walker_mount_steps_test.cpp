// The walker mid-boss's twin-barrel mount one frame at a time (the area-2
// member): its first update, the countdown held at 0 while it fires, the
// idle frame that resets the spread goal to 128 and opens the spread toward
// it by 8, and the sweep that fires both barrels each time the spread meets
// its goal, lowers the goal by 32 and ends the salvo once the goal would go
// below 0. The robot stands behind the mount, so its aim is the rest angle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "support/opposition_fixture.h"

namespace {

class WalkerMountSteps : public OppositionTest {
protected:
    struct Rig {
        Enemy* owner;
        EnemyPart* mount;
        EnemyPart* barrels[2];
    };
    // A walker with the mount at list-2 place 5 and its two barrels
    // (places 3 and 4) on it, all started.
    static Rig make_rig(short facing = 0)
    {
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        Enemy& o = live_enemy(300, 100, 5500);
        o.facing = facing;
        Rig r{&o, nullptr, {nullptr, nullptr}};
        int mount_slot = spawn_enemy_part(5, 32, 0, -16, 0, &o, nullptr, 8);
        r.mount = &enemy_part_table[mount_slot];
        o.part_list_2[5] = static_cast<short>(mount_slot);
        for (short i = 3; i <= 4; ++i) {
            int s = spawn_enemy_part(i, 32, -7, i == 3 ? -5 : 5, 0, &o, r.mount, 9);
            o.part_list_2[i] = static_cast<short>(s);
            enemy_part_table[s].state = 2;
            r.barrels[i - 3] = &enemy_part_table[s];
        }
        o.part_count_2 = 6;
        // behind the mount: right of it facing left, left of it facing right
        player.player_x = facing == 0 ? 600 : 0;
        player.player_y = 100;
        return r;
    }
};

TEST_F(WalkerMountSteps, TheFirstUpdateStartsTheMountClosed)
{
    Rig r = make_rig();
    EnemyPart& m = *r.mount;
    m.countdown = 9;
    m.work_d[0] = 50;
    m.work_d[1] = 70;
    m.base_angle = 512;
    update_midboss_part_k32_area2(m);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.rough_radius, 32);
    EXPECT_EQ(m.countdown, 0);
    // spread and goal start at 0; the idle frame then sets the goal to 128
    // and opens the spread toward it by 8
    EXPECT_EQ(m.work_d[1], 128);
    EXPECT_EQ(m.work_d[0], 8);
}

struct MountStep {
    const char* name;
    short facing;
    short phase;
    double spread, goal, base;
    short to_phase;
    double to_spread, to_goal, to_base;   // to_spread < 0: the goal's spread less one sweep step
    int countdown_after;                  // from 5
    bool fires;
};

void PrintTo(const MountStep& c, std::ostream* os) { *os << c.name; }

const MountStep mount_steps[] = {
    {"IdleOpensTowardTheFullSpread", 0, 0, 100, 40, 400, 0, 108, 128, 408, 5, false},
    {"IdleAtTheFullSpread", 0, 0, 124, 0, 508, 0, 128, 128, 512, 5, false},
    {"IdleFacingRightRestsAtZero", 255, 0, 100, 40, 100, 0, 108, 128, 92, 5, false},
    {"AimingTurnsToTheAim", 0, 10, 50, 128, 400, 11, 50, 128, 408, 0, false},
    {"AimingFacingRight", 255, 10, 50, 128, 1000, 11, 50, 128, 1008, 0, false},
    {"LastAimFrameTakesTheGoal", 0, 32, 50, 96, 512, 33, -1, 64, 512, 0, true},
    {"SpreadMeetsTheGoal", 0, 40, 64, 64, 512, 41, -1, 32, 512, 0, true},
    {"SpreadShortOfTheGoal", 0, 40, 33, 32, 512, 41, 32, 32, 512, 0, false},
    {"GoalReachesZero", 0, 40, 32, 32, 512, 41, -1, 0, 512, 0, true},
    {"GoalBelowZeroEndsTheSalvo", 0, 40, 0, 0, 512, 0, 0, 0, 512, 0, true},
};

class WalkerMountStepTable : public WalkerMountSteps, public ::testing::WithParamInterface<MountStep> {};

TEST_P(WalkerMountStepTable, OneFrame)
{
    const MountStep& c = GetParam();
    Rig r = make_rig(c.facing);
    EnemyPart& m = *r.mount;
    update_midboss_part_k32_area2(m);   // started and placed
    m.phase = c.phase;
    m.work_d[0] = c.spread;
    m.work_d[1] = c.goal;
    m.base_angle = c.base;
    m.countdown = 5;
    for (EnemyPart* b : r.barrels) b->phase = 0;
    update_midboss_part_k32_area2(m);
    const double step = unscale_by_balance(3.2);
    EXPECT_EQ(m.phase, c.to_phase);
    EXPECT_DOUBLE_EQ(m.work_d[1], c.to_goal);
    EXPECT_DOUBLE_EQ(m.work_d[0], c.to_spread < 0 ? c.to_goal + 32 - step : c.to_spread);
    EXPECT_DOUBLE_EQ(m.base_angle, c.to_base);
    EXPECT_EQ(m.facing, c.facing);
    // drawn turned round while it faces left
    EXPECT_DOUBLE_EQ(m.angle, c.facing == 0 ? reduce_angle_double(c.to_base + 512) : c.to_base);
    EXPECT_EQ(m.countdown, c.countdown_after);
    for (EnemyPart* b : r.barrels) EXPECT_EQ(b->phase, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, WalkerMountStepTable, ::testing::ValuesIn(mount_steps),
                         [](const ::testing::TestParamInfo<MountStep>& i) { return std::string(i.param.name); });

}  // namespace
