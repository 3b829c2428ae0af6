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
    // 258 itself is still softened: 258 x 6 / 9 = 172, x 8 / 9 = 229
    {"armour3_at_the_ceiling", 3, {{0, 258, 172}, {0, 0, 0}, {0, 0, 0}}},
    {"armour1_at_the_ceiling", 1, {{0, 258, 229}, {0, 0, 0}, {0, 0, 0}}},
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

// What shuts the robot off from harm: none of it takes a point, opens the
// window, shakes the screen or shows the face.
TEST_F(DamagePlayer, ARobotOutOfPlayTakesNoHarm)
{
    const struct {
        const char* name;
        int robot;
        int hp;
        int destroyed;
        int clear;
        int time_limit;
        int switching;
        bool hurt;
    } cases[] = {
        {"in play", 0, 176, 0, 0, 100, 0, true},
        {"already down to 0", 0, 0, 0, 0, 100, 0, false},
        {"being destroyed", 0, 176, 1, 0, 100, 0, false},
        {"stage cleared", 0, 176, 0, 1, 100, 0, false},
        {"stage clear 2", 0, 176, 0, 2, 100, 0, false},
        {"changing with time left", 0, 176, 0, 0, 1, 1, false},
        {"changing with the time up", 0, 176, 0, 0, 0, 1, true},
        {"time left, not changing", 0, 176, 0, 0, 1, 0, true},
        {"no robot", -1, 176, 0, 0, 100, 0, false},
        {"a robot past the table", robot_count, 176, 0, 0, 100, 0, false},
        {"the last robot of the table", robot_count - 1, 176, 0, 0, 100, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        int r = c.robot >= 0 && c.robot < robot_count ? c.robot : 0;
        run.current_robot = c.robot;
        run.robot_hp[r] = c.hp;
        player.destroyed_timer = c.destroyed;
        stage_clear_state = c.clear;
        player.time_limit = c.time_limit;
        player.switching = c.switching;
        pilot_expression = 0;
        damage_player(30, 0);
        EXPECT_EQ(run.robot_hp[r], c.hurt ? c.hp - 30 : c.hp);
        EXPECT_EQ(player.hit_recovery_timer, c.hurt ? 32 : 0);
        EXPECT_EQ(screen_shake.active, c.hurt ? 1 : 0);
        EXPECT_EQ(pilot_expression, c.hurt ? 10 : 0);
        stage_clear_state = 0;
        run.current_robot = 0;
        TearDown();
    }
}
