// What putting a robot into play and destroying it set: every field named
// by the rules is spoiled first, so each must come from the step itself.
#include <gtest/gtest.h>

#include "core/world/player_state.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "player/robots.h"
#include "support/player_world.h"

namespace {

class RobotResetTest : public PlayerWorld {
protected:
    // Every field that the reset and destruction rules name gets a value none of them expects (1,
    // 7, 99 and so on). An expectation then passes only if the step under test writes that field
    // itself. The function is static because it touches only the global player and pilot_*
    // variables.
    static void spoil()
    {
        PlayerState& p = player;
        p.boosting = 1;
        p.flame_frame = 3;
        p.flame_step = -1;
        p.recoil = 5;
        p.air_time = 9;
        p.landing_bob = 4;
        p.fire_cooldown[0] = p.fire_cooldown[1] = 6;
        p.live_omega_count = 2;
        p.decoy_active = 1;
        p.omega_active = 7;
        p.omega_lock = 7;
        p.shot_hold_timer = 7;
        p.decoy_x = p.decoy_y = 7;
        p.fan_spread = 7;
        p.fan_spread_step = 7;
        p.energy_field_timer = p.arrival_field_timer = 7;
        p.energy_field_slot = p.arrival_field_slot = 7;
        p.item_picked = 1;
        p.hit_recovery_timer = 7;
        p.last_hit_damage = 7;
        p.energy_empty_frames = 7;
        p.last_player_x = p.last_player_y = 7;
        p.weapon_type[0] = p.weapon_type[1] = 99;
        p.pilot_index = 99;
        pilot_expression = 99;
        pilot_expression_hold = 99;
        pilot_blink_timer = 99;
    }
};

// A robot entering play: its weapons 2r and 2r + 1, and the robot column of
// the player state.
TEST_F(RobotResetTest, ARobotEnteringPlayStartsClean)
{
    // Robots 0, 5 and 11 cover the first, a middle and the last index. For example, robot 5 must
    // get weapons 10 and 11.
    for (int robot : {0, 5, 11}) {
        SCOPED_TRACE(robot);
        // Spoiling inside the loop makes each robot start from spoiled values, not from the clean
        // ones the previous robot left.
        spoil();
        run.current_robot = robot;
        reset_robot_state();
        const PlayerState& p = player;
        EXPECT_EQ(p.weapon_type[0], 2 * robot);
        EXPECT_EQ(p.weapon_type[1], 2 * robot + 1);
        EXPECT_EQ(p.pilot_index, pilot_index_of(robot));
        EXPECT_EQ(p.boosting, 0);
        EXPECT_EQ(p.flame_frame, -1);
        EXPECT_EQ(p.flame_step, 1);
        EXPECT_EQ(p.recoil, 0);
        EXPECT_EQ(p.air_time, 0);
        EXPECT_EQ(p.landing_bob, 0);
        EXPECT_EQ(p.fire_cooldown[0], 0);
        EXPECT_EQ(p.fire_cooldown[1], 0);
        EXPECT_EQ(p.live_omega_count, 0);
        EXPECT_EQ(p.decoy_active, 0);
        EXPECT_EQ(p.omega_active, 0);
        EXPECT_EQ(p.omega_lock, 0);
        EXPECT_EQ(p.shot_hold_timer, 0);
        EXPECT_EQ(p.decoy_x, 0);
        EXPECT_EQ(p.decoy_y, 0);
        EXPECT_EQ(p.fan_spread, 0);
        // Not every field starts at zero: fan_spread_step starts at 16, flame_step at 1, and
        // flame_frame and both field slots at -1.
        EXPECT_EQ(p.fan_spread_step, 16);
        EXPECT_EQ(p.energy_field_timer, 0);
        EXPECT_EQ(p.arrival_field_timer, 0);
        EXPECT_EQ(p.energy_field_slot, -1);
        EXPECT_EQ(p.arrival_field_slot, -1);
        EXPECT_EQ(p.item_picked, 0);
        EXPECT_EQ(p.hit_recovery_timer, 0);
        EXPECT_EQ(p.last_hit_damage, 0);
        EXPECT_EQ(p.energy_empty_frames, 0);
        EXPECT_EQ(p.last_player_x, 0);
        EXPECT_EQ(p.last_player_y, 0);
        EXPECT_EQ(pilot_expression, 8);
        EXPECT_EQ(pilot_expression_hold, 64);
        EXPECT_EQ(pilot_blink_timer, 0);
    }
}

// The laser timer is cut to -30 only when above 30.
TEST_F(RobotResetTest, ARobotEnteringPlayCutsALongLaserTimer)
{
    // Each pair is an input and its expected result. 31 and 100 are cut to -30, while 30 (the
    // boundary), 0 and -12 pass through unchanged.
    const int cases[][2] = {{31, -30}, {100, -30}, {30, 30}, {0, 0}, {-12, -12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        player.laser_timer = static_cast<short>(c[0]);
        reset_robot_state();
        EXPECT_EQ(player.laser_timer, c[1]);
    }
}

// A robot out of hit points is destroyed: where it stood becomes the next
// robot's entry point, and the destruction clears the robot's fields.
TEST_F(RobotResetTest, ARobotOutOfHitPointsIsDestroyed)
{
    // quiet is passed to destroy_robot_if_dead. A facing of 128 or more ends as 255 and anything
    // lower as 0, so 128 gives 255 and 127 gives 0. wreck_timer ends as -1 for a quiet destruction
    // and 0 otherwise.
    const struct {
        int facing;
        int facing_after;
        int quiet;
        int wreck;
    } cases[] = {{255, 255, 0, 0}, {128, 255, 1, -1}, {127, 0, 0, 0}, {0, 0, 1, -1}, {40, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        // SetUp and TearDown are called by hand around each case, so every facing starts from a
        // fresh world rather than the previous case's destroyed robot.
        SetUp();
        PlayerState& p = player;
        spoil();
        p.body_facing = static_cast<short>(c.facing);
        p.player_x = 150;
        p.player_y = 90;
        p.air_state = 0;
        p.wreck_timer = 5;
        p.shake_offset_x = p.shake_offset_y = 3;
        p.switching = 4;
        p.change_hold_counter = 9;
        p.destroyed_timer = 0;
        emp_active = 1;
        run.robots_remaining = 3;
        // The current robot has 0 hit points, so destruction happens and robots_remaining must
        // drop from 3 to 2.
        run.robot_hp[run.current_robot] = 0;
        destroy_robot_if_dead(c.quiet);
        EXPECT_EQ(p.respawn_point[0], 150);
        EXPECT_EQ(p.respawn_point[1], 90);
        EXPECT_EQ(pilot_expression, 12);
        EXPECT_EQ(pilot_expression_hold, 0);
        EXPECT_EQ(pilot_blink_timer, 0);
        EXPECT_EQ(p.air_time, 0);
        EXPECT_EQ(run.robots_remaining, 2);
        EXPECT_EQ(p.destroyed_timer, 1);
        EXPECT_EQ(p.air_state, 2);
        EXPECT_EQ(p.energy_field_slot, -1);
        EXPECT_EQ(p.arrival_field_slot, -1);
        EXPECT_EQ(p.wreck_timer, c.wreck);
        EXPECT_EQ(p.energy_field_timer, 0);
        EXPECT_EQ(p.arrival_field_timer, 0);
        EXPECT_EQ(p.item_picked, 0);
        EXPECT_EQ(p.shake_offset_x, 0);
        EXPECT_EQ(p.shake_offset_y, 0);
        EXPECT_EQ(p.hit_recovery_timer, 0);
        EXPECT_EQ(p.last_hit_damage, 0);
        EXPECT_EQ(p.switching, 0);
        EXPECT_EQ(p.change_hold_counter, 0);
        EXPECT_EQ(emp_active, 0);
        EXPECT_EQ(p.body_facing, c.facing_after);
        EXPECT_EQ(p.omega_active, 0);
        TearDown();
    }
}

// A robot with hit points left, or no robot in play, is left alone.
TEST_F(RobotResetTest, OnlyARobotOutOfHitPointsIsDestroyed)
{
    // Each pair is a current robot and its hit points. Values 1 and 50 keep robot 0 alive. Indices
    // -1 and robot_count lie outside 0..robot_count-1, so no hit points are written and nothing
    // may change.
    const int cases[][2] = {{0, 1}, {0, 50}, {-1, 0}, {robot_count, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
        SetUp();
        run.current_robot = c[0];
        if (c[0] >= 0 && c[0] < robot_count)
            run.robot_hp[c[0]] = c[1];
        run.robots_remaining = 3;
        player.destroyed_timer = 0;
        player.switching = 4;
        destroy_robot_if_dead(0);
        EXPECT_EQ(run.robots_remaining, 3);
        EXPECT_EQ(player.destroyed_timer, 0);
        EXPECT_EQ(player.switching, 4);
        // current_robot goes back to 0 before TearDown, so an out-of-range index is not left in
        // run.
        run.current_robot = 0;
        TearDown();
    }
}

}  // namespace
