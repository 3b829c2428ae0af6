// A stage start, or a restart at a checkpoint, gives the robot in play its
// per-stage starting values, whatever the stage before left behind.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/geometry/terrain.h"
#include "core/sound/music.h"
#include "core/stage/stage_map.h"
#include "core/stage/camera.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/robots.h"
#include "player/weapons/weapons.h"
#include "flow/stage_steps.h"
#include "support/stage_suite.h"

namespace {

struct StageFieldCase {
    const char* name;
    double start;
    double (*get)();
    void (*set)(double value);
};

#define STAGE_FIELD(field, start)                                                                   \
    StageFieldCase                                                                                  \
    {                                                                                               \
        #field, start, [] { return static_cast<double>(player.field); },                            \
            [](double v) { player.field = static_cast<decltype(+player.field)>(v); }               \
    }

const StageFieldCase stage_field_cases[] = {
    STAGE_FIELD(player_vx, 0),          STAGE_FIELD(player_vy, 0),        STAGE_FIELD(air_state, 0),
    STAGE_FIELD(energy_full_flash, 0),  STAGE_FIELD(boosting, 0),         STAGE_FIELD(flame_frame, -1),
    STAGE_FIELD(flame_step, 1),         STAGE_FIELD(ride_slot, -1),       STAGE_FIELD(body_contact, 0),
    STAGE_FIELD(facing_angle, 0),       STAGE_FIELD(knockback_speed, 0),  STAGE_FIELD(knockback_angle, 0),
    STAGE_FIELD(wreck_timer, 0),        STAGE_FIELD(time_limit, 54000),   STAGE_FIELD(wheel_angle, 0),
    STAGE_FIELD(flight_pose, 0),        STAGE_FIELD(body_bounce, 0),      STAGE_FIELD(body_facing, 255),
    STAGE_FIELD(recoil, 0),             STAGE_FIELD(air_time, 0),         STAGE_FIELD(landing_bob, 0),
    STAGE_FIELD(live_omega_count, 0),   STAGE_FIELD(decoy_active, 0),     STAGE_FIELD(omega_active, 0),
    STAGE_FIELD(shot_hold_timer, 0),    STAGE_FIELD(decoy_x, 0),          STAGE_FIELD(arm_x, 0),
    STAGE_FIELD(arm_pivot_x, 0),        STAGE_FIELD(laser_timer, 0),      STAGE_FIELD(laser_angle, 0),
    STAGE_FIELD(homing_cycle, 0),       STAGE_FIELD(fan_spread, 0),       STAGE_FIELD(fan_spread_step, 16),
    STAGE_FIELD(drill_active, 0),       STAGE_FIELD(drill_active_last, 0), STAGE_FIELD(energy_field_timer, 0),
    STAGE_FIELD(arrival_field_timer, 0), STAGE_FIELD(energy_field_slot, -1), STAGE_FIELD(arrival_field_slot, -1),
    STAGE_FIELD(item_picked, 0),        STAGE_FIELD(hit_recovery_timer, 0), STAGE_FIELD(last_hit_damage, 0),
    STAGE_FIELD(energy_empty_frames, 0), STAGE_FIELD(last_player_x, 0), STAGE_FIELD(last_player_y, 0),
    STAGE_FIELD(destroyed_timer, 0),    STAGE_FIELD(fire_cooldown[0], 0), STAGE_FIELD(fire_cooldown[1], 0),
    STAGE_FIELD(decoy_y, 0),            STAGE_FIELD(arm_y, 0),            STAGE_FIELD(arm_pivot_y, 0),
};

class StageStartFields : public StageTest {};

TEST_F(StageStartFields, EveryPerStageFieldOfTheRobotStartsAfresh)
{
    ASSERT_TRUE(start_stage({5, 2}, 7));
    for (const StageFieldCase& c : stage_field_cases) c.set(c.start == 7 ? 8 : 7);
    fade_alpha = 3;
    start_stage_at_checkpoint();
    for (const StageFieldCase& c : stage_field_cases) EXPECT_EQ(c.get(), c.start) << c.name;
    EXPECT_EQ(fade_alpha, 255);   // a restart at a checkpoint fades in from black too
}

// The stage around the robot: every robot's energy full, the screen dark
// for the fade-in, the music at full level with none fading, the view's
// anchor, the BOOST level's energy use and regain (level 2: 16 and 40 a
// frame), and a new stage neither finished nor the end of a replay.
TEST_F(StageStartFields, TheStageAroundTheRobotStartsAfresh)
{
    ASSERT_TRUE(start_stage({5, 2}, 7));
    for (int r = 0; r < robot_count; ++r) player.robot_energy[r] = 1;
    fade_alpha = 3;
    for (short& level : music_fade_level) level = 4;
    music_fading_slot = 1;
    view_anchor_x = view_anchor_y = 0;
    run.upgrade_level[3] = 2;
    stage_finished = 1;
    replay_ended = 1;
    energy_alarm_level = 2;
    player.wreck_timer = 30;
    banner_event = 3;
    pause_locked = 1;
    staff_roll_enemy = 5;
    resuming_run = 1;
    ASSERT_TRUE(open_stage());
    EXPECT_EQ(banner_event, -1);
    EXPECT_EQ(pause_locked, 0);
    EXPECT_EQ(staff_roll_enemy, -1);
    EXPECT_EQ(resuming_run, 0);
    EXPECT_EQ(checkpoints[1].run.random_seed, run.random_seed);
    for (int r = 0; r < robot_count; ++r) EXPECT_EQ(player.robot_energy[r], robot_max_energy[r]) << "robot " << r;
    EXPECT_EQ(fade_alpha, 255);
    for (short level : music_fade_level) EXPECT_EQ(level, 255);
    EXPECT_EQ(music_fading_slot, -1);
    EXPECT_EQ(view_anchor_x, 224);
    EXPECT_EQ(view_anchor_y, 112);
    EXPECT_EQ(player.energy_use, 16);
    EXPECT_EQ(player.energy_regain, 40);
    EXPECT_EQ(stage_finished, 0);
    EXPECT_EQ(replay_ended, 0);
    EXPECT_EQ(energy_alarm_level, 0);
    EXPECT_EQ(player.wreck_timer, 0);
}

// The robot stands on the ground below the map's start point, its feet on
// it; each background layer whose divisor is above 0 scrolls at the camera's
// scroll divided by it, the others stand at 0; the gun's barrel is that of
// the robot's main weapon. A map without a start point starts nothing.
TEST_F(StageStartFields, TheRobotStandsOnTheGroundBelowTheStartPoint)
{
    ASSERT_TRUE(start_stage({5, 2}, 7));
    // a start point well into the map, so the camera scrolls to it
    const double saved_start = stage_start_x;
    stage_start_x += 1000;
    const double saved_divisors[3] = {parallax_divisor[0], parallax_divisor[1], parallax_divisor[2]};
    struct Row {
        double divisors[3];
    };
    const Row rows[] = {{{2.0, 0.0, -4.0}}, {{0.0, 3.0, 1.0}}, {{-1.0, 8.0, 0.5}}};
    for (const Row& r : rows) {
        for (int i = 0; i < 3; ++i) {
            parallax_divisor[i] = r.divisors[i];
            background_scroll_x[i] = background_scroll_y[i] = 77;
        }
        player.player_x = player.player_y = 5;
        player.barrel_length = -9;
        start_stage_at_checkpoint();
        EXPECT_EQ(player.player_x, stage_start_x);
        EXPECT_EQ(player.player_y,
                  find_ground_below(stage_start_x, stage_start_y, nullptr, nullptr, nullptr, nullptr) - player.body_bottom);
        for (int i = 0; i < 3; ++i) {
            double d = r.divisors[i];
            EXPECT_EQ(background_scroll_x[i], d > 0 ? scroll_x / d : 0) << "layer " << i << " divisor " << d;
            EXPECT_EQ(background_scroll_y[i], d > 0 ? scroll_y / d : 0) << "layer " << i << " divisor " << d;
        }
        EXPECT_EQ(player.barrel_length, weapon_barrel_length(player.weapon_type[0]));
    }
    for (int i = 0; i < 3; ++i) parallax_divisor[i] = saved_divisors[i];
    EXPECT_NE(scroll_x, 0);   // the camera has moved, or the divisions would mean nothing

    stage_start_x = -1;
    fade_alpha = 3;
    player.time_limit = 5;
    start_stage_at_checkpoint();
    EXPECT_EQ(fade_alpha, 3);
    EXPECT_EQ(player.time_limit, 5);
    stage_start_x = saved_start;
}

}  // namespace
