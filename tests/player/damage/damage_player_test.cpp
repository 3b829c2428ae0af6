// Armour and the 32-frame hit window, worked out from the damage rules.
#include <gtest/gtest.h>

#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "player/player_damage.h"
#include "support/player_world.h"

namespace {

struct Hit {
    int frames_before;   // update_player frames run before the hit
    int amount;
    int expected_loss;
};

struct HitCase {
    const char* name;
    int armour;
    Hit hits[3];
};

// 30 then 20 within the window: 30, then 20 / 4 = 5. 30 then 40: 30, then
// 40 - 30 + 30 / 4 = 17. After the window a hit counts whole again. Armour 1:
// trunc(x 8 / 9), so 1 becomes 0 and then 1, and 90 becomes 80. Armour 2:
// trunc(x 7 / 9) less 1 when unchanged: 90 -> 70, 2 -> 1, 1 -> 0 -> 1.
// Armour 3: x 6 / 9: 90 -> 60, 1 -> 1. Above 258 nothing is taken off (259
// would be 172 with armour), so it takes all 258 hit points.
const HitCase hit_cases[] = {
    {"weaker_within_window", 0, {{0, 30, 30}, {10, 20, 5}, {0, 0, 0}}},
    {"stronger_within_window", 0, {{0, 30, 30}, {10, 40, 17}, {0, 0, 0}}},
    {"window_keeps_the_stronger_hit", 0, {{0, 30, 30}, {5, 40, 17}, {5, 40, 10}}},
    {"after_the_window", 0, {{0, 30, 30}, {33, 20, 20}, {0, 0, 0}}},
    {"armour1_one_point", 1, {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
    {"armour1_ninety", 1, {{0, 90, 80}, {0, 0, 0}, {0, 0, 0}}},
    {"armour2_ninety", 2, {{0, 90, 70}, {0, 0, 0}, {0, 0, 0}}},
    {"armour2_two_points", 2, {{0, 2, 1}, {0, 0, 0}, {0, 0, 0}}},
    {"armour2_one_point", 2, {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
    {"armour3_ninety", 3, {{0, 90, 60}, {0, 0, 0}, {0, 0, 0}}},
    {"armour3_one_point", 3, {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}},
    {"armour3_above_the_largest_robot", 3, {{0, 259, 258}, {0, 0, 0}, {0, 0, 0}}},
};

}  // namespace

class DamagePlayer : public PlayerWorld {};

TEST_F(DamagePlayer, ArmourAndTheHitWindowGiveTheWorkedOutLosses)
{
    for (const HitCase& c : hit_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        run.current_robot = 9;   // 258 hit points: no case destroys it
        run.robot_hp[9] = 258;
        run.upgrade_level[2] = c.armour;
        for (const Hit& h : c.hits) {
            if (h.amount == 0) break;
            run_player_frames(h.frames_before);
            int before = run.robot_hp[9];
            damage_player(h.amount, 0);
            EXPECT_EQ(before - run.robot_hp[9], h.expected_loss) << h.amount;
        }
        TearDown();
    }
}

TEST_F(DamagePlayer, AHitShowsTheFaceShakesAndOpensTheWindow)
{
    damage_player(12, 0);
    EXPECT_EQ(run.robot_hp[0], 176 - 12);
    EXPECT_EQ(player.hit_recovery_timer, 32);
    EXPECT_EQ(player.last_hit_damage, 12);
    EXPECT_EQ(pilot_expression, 10);
    EXPECT_EQ(pilot_expression_hold, 64);
    EXPECT_EQ(screen_shake.active, 1);
    EXPECT_EQ(screen_shake.duration, 16);
}

TEST_F(DamagePlayer, NothingHurtsDuringAChangeUnlessTheTimeIsUp)
{
    player.switching = 40;
    damage_player(50, 0);
    EXPECT_EQ(run.robot_hp[0], 176);
    player.time_limit = 0;
    damage_player(50, 0);
    EXPECT_EQ(run.robot_hp[0], 126);

    player.switching = 0;
    player.hit_recovery_timer = 0;
    stage_clear_state = 1;
    damage_player(50, 0);
    EXPECT_EQ(run.robot_hp[0], 126);
    stage_clear_state = 0;
}

TEST_F(DamagePlayer, TheLastHitPointsDestroyTheRobotWithAWreck)
{
    run.robot_hp[0] = 20;
    damage_player(25, 0);
    EXPECT_EQ(run.robot_hp[0], 0);
    EXPECT_EQ(player.destroyed_timer, 1);
    EXPECT_EQ(player.wreck_timer, 0);
    EXPECT_EQ(run.robots_remaining, 2);
    // a destroyed robot takes nothing more
    damage_player(25, 0);
    EXPECT_EQ(run.robots_remaining, 2);
}
