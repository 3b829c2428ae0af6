// The heavy walker's three arms (part kind 11, first set): the main arm
// alone keeps the fire timer, and it starts its pause before the next
// trigger only once the burst it handed to arm A (the launcher, list 1
// entry 3) or arm B (the gun, list 1 entry 4) has ended; and, on a walker
// spawned and walking as in play, the arms ride its step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"
#include "support/standard_world.h"

namespace {

struct ArmCase {
    const char* name;
    int busy_entry;        // list-1 entry of the arm in its burst; -1 none
    bool timer_held;       // the main arm's countdown set back to 0
};

const ArmCase arm_cases[] = {
    {"LauncherBursting", 3, true},
    {"GunBursting", 4, true},
    {"BothIdle", -1, false},
};

class HeavyWalkerArms : public StandardSetWorld, public ::testing::WithParamInterface<ArmCase> {
protected:
    static EnemyPart& attach(Enemy& owner, int list, short entry, int kind, int frame, double angle)
    {
        int slot = spawn_enemy_part(entry, kind, 0, -16, angle, &owner, nullptr, frame);
        EXPECT_GE(slot, 0);
        if (list == 1) {
            owner.part_list_1[entry] = static_cast<short>(slot);
            if (owner.part_count_1 < entry + 1) owner.part_count_1 = static_cast<short>(entry + 1);
        } else {
            owner.part_list_2[entry] = static_cast<short>(slot);
            if (owner.part_count_2 < entry + 1) owner.part_count_2 = static_cast<short>(entry + 1);
        }
        return enemy_part_table[slot];
    }
};

TEST_P(HeavyWalkerArms, TheMainArmsPauseWaitsForTheHandedBurstToEnd)
{
    const ArmCase& c = GetParam();
    player.destroyed_timer = 1;  // the main arm never triggers: its timer only counts or holds
    Enemy& e = live_enemy(player.player_x + 96, player.player_y, 100);
    e.facing = 0;
    EnemyPart& launcher = attach(e, 1, 3, 11, 6, 0);
    EnemyPart& gun = attach(e, 1, 4, 11, 5, 0);
    attach(e, 1, 5, 14, 90, 256);  // the jump flame after the arms in list 1
    EnemyPart& main_arm = attach(e, 2, 3, 11, 4, 0);
    update_enemy(e, 0);
    ASSERT_EQ(main_arm.state, 2);
    main_arm.countdown = 10;
    launcher.phase = c.busy_entry == 3 ? 1 : 0;
    gun.phase = c.busy_entry == 4 ? 1 : 0;
    update_enemy(e, 0);
    // held: set to 0, then the driver's step of 1; idle: the gates hold it where it was
    EXPECT_EQ(main_arm.countdown, c.timer_held ? 1 : 10);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkerArms, ::testing::ValuesIn(arm_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The arms ride the walker's step (every arm: its place on the body, then
// the bob about the body angle with radius 2): spawned as the map spawns
// it, the walker walks off to keep its distance from the robot, its back
// foot tilting the body angle a and lifting it by the bob b; every arm then
// stands at its place (0, y) on the body moved by (1.5 x 2 x cos a',
// b + 2 - 2 x 2 x |sin a'|), a' = a + 512 (facing left) + 256: arm A at
// y -19, arm B and the main arm at -16, A and B as the main arm places them
// again at the end of the frame. Frames where an arm's recoil draws it back
// are left out.
class HeavyWalkerArmsInPlay : public StandardKindWorld {};

TEST_F(HeavyWalkerArmsInPlay, TheArmsRideTheWalkersStep)
{
    struct Arm {
        const char* name;
        int list, entry;
        double y;
    };
    const Arm arms[] = {{"A", 1, 3, -19}, {"B", 1, 4, -16}, {"main", 2, 3, -16}};
    Enemy& e = spawn_kind(11);
    double recoil_before[3] = {};
    int checked = 0;
    double walked = 0;
    for (int f = 0; f < 120; ++f) {
        double x = e.x;
        update_enemy(e, 0);
        walked += std::fabs(e.x - x);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.angle, 0) << "the body is never turned";
        ASSERT_EQ(e.facing, 0) << "it faces the robot on its left";
        int a = reduce_angle(e.heading_copy + 512 + 256);
        for (int i = 0; i < 3; ++i) {
            const EnemyPart& arm = part_of(e, arms[i].list, arms[i].entry);
            bool still = recoil_before[i] == 0 && arm.recoil == 0;
            recoil_before[i] = arm.recoil;
            if (!still) continue;
            SCOPED_TRACE(arms[i].name);
            SCOPED_TRACE(f);
            EXPECT_NEAR(arm.x, e.x + 1.5 * 2 * cos_table[a], 1e-9);
            EXPECT_NEAR(arm.y, e.y + arms[i].y + e.hit_y_offset + 2 - 2 * 2 * std::fabs(sin_table[a]), 1e-9);
            ++checked;
        }
    }
    EXPECT_GT(walked, 32) << "it walked";
    EXPECT_GT(checked, 200);
}

}  // namespace
