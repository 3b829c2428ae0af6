// A robot entering play, and the robot in play being destroyed.
#include "core/effects/explosions.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/robots.h"
#include "player/robots/player_sounds.h"

namespace {

// The body geometry of each robot; the small robots (6, 8) and the big ones
// (7, 9) differ from the common frame.
struct RobotGeometry {
    // pilot_index pairs robots 0-5; pilot_index_of reads it, and the party refuses two robots with
    // the same value.
    short pilot_index;
    short hit_radius;
    short hit_offset_x, hit_offset_y;
    short omega_limit;
    short draw_cull_size;
    short body_half_width, body_top, body_bottom;
    short wheel_spacing, wheel_offset_y;
    short flame_offset_y;
    short arm_pivot_offset_x, arm_pivot_offset_y;
};

// One row per robot id, with values in the order of the struct fields.
constexpr RobotGeometry robot_geometry[robot_count] = {
    {0, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {4, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {2, 9, 2, 4, 1, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {5, 9, 4, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {1, 7, 1, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {2, 9, 2, 3, 1, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {0, 6, 0, 4, 2, 16, 6, 2, 12, 6, 8, 4, 0, 4},
    {5, 15, 1, 4, 1, 32, 16, 9, 24, 16, 17, 6, 0, 0},
    {3, 6, 0, 5, 2, 16, 6, 2, 12, 6, 8, 4, 0, 4},
    {3, 14, 1, 5, 0, 32, 16, 9, 24, 16, 17, 6, -15, 0},
    {1, 8, -1, 5, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    {4, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
};

// On reset, a laser timer above 30 is not carried into the new robot; it restarts at -30.
constexpr short laser_carry_limit = 30;

// Setting a face also restarts the blink timer from 0.
void set_pilot_face(short expression, short hold)
{
    pilot_expression = expression;
    pilot_blink_timer = 0;
    pilot_expression_hold = hold;
}

}  // namespace

// Copies the geometry row of run.current_robot into player and clears the robot's transient state.
// Position, hit points and air state are not touched. Each robot owns two weapon types, 2r and
// 2r+1, so robot 3 gets weapons 6 and 7.
void reset_robot_state()
{
    PlayerState& p = player;
    int robot = run.current_robot;
    // a robot id from a damaged save must not index past the tables
    if (robot < 0 || robot >= robot_count) robot = 0;
    const RobotGeometry& g = robot_geometry[robot];
    p.weapon_type[0] = 2 * robot;
    p.weapon_type[1] = 2 * robot + 1;
    p.pilot_index = g.pilot_index;
    p.hit_radius = g.hit_radius;
    p.hit_offset_x = g.hit_offset_x;
    p.hit_offset_y = g.hit_offset_y;
    p.omega_limit = g.omega_limit;
    p.draw_cull_size = g.draw_cull_size;
    p.body_half_width = g.body_half_width;
    p.body_top = g.body_top;
    p.body_bottom = g.body_bottom;
    p.wheel_spacing = g.wheel_spacing;
    p.wheel_offset_y = g.wheel_offset_y;
    p.flame_offset_y = g.flame_offset_y;
    p.arm_pivot_offset_x = g.arm_pivot_offset_x;
    p.arm_pivot_offset_y = g.arm_pivot_offset_y;

    p.flame_frame = -1;
    p.flame_step = 1;
    p.boosting = 0;
    p.live_omega_count = 0;
    p.decoy_active = 0;
    p.decoy_x = p.decoy_y = 0;
    p.energy_field_timer = p.arrival_field_timer = 0;
    // A slot of -1 means no field; contact damage checks these for below 0.
    p.energy_field_slot = p.arrival_field_slot = -1;
    p.fan_spread = 0;
    p.fan_spread_step = 16;
    p.hit_recovery_timer = 0;
    p.last_hit_damage = 0;
    p.energy_empty_frames = 0;
    p.item_picked = 0;
    p.last_player_x = p.last_player_y = 0;
    p.recoil = 0;
    p.air_time = 0;
    p.landing_bob = 0;
    p.fire_cooldown[0] = p.fire_cooldown[1] = 0;
    p.omega_active = 0;
    p.omega_lock = 0;
    p.shot_hold_timer = 0;
    if (p.laser_timer > laser_carry_limit) p.laser_timer = -30;
    // Face 8 is held for 64.
    set_pilot_face(8, 64);
}

// Acts only when the current robot is in range and has no hit points left. The robot's position
// becomes the respawn point, its charge, jump and thrust sounds stop, and any change hold or
// switch is cancelled, so a dead robot cannot finish a change.
void destroy_robot_if_dead(int quiet)
{
    PlayerState& p = player;
    int robot = run.current_robot;
    if (robot < 0 || robot >= robot_count) return;
    if (run.robot_hp[robot] > 0) return;
    p.respawn_point[0] = p.player_x;
    p.respawn_point[1] = p.player_y;
    set_pilot_face(12, 0);
    p.air_time = 0;
    stop_sound_slot(se_charge);
    // The sound class is 3 minus the weight type, so light, medium and heavy robots use jump slots
    // 5, 4 and 3.
    stop_sound_slot(se_jump_first + robot_sound_class[robot]);
    stop_sound_slot(se_thrust_first + robot_sound_class[robot]);
    // Once fewer than two robots remain, update_robot_change starts no more changes.
    run.robots_remaining -= 1;
    p.destroyed_timer = 1;
    p.air_state = 2;
    p.energy_field_slot = p.arrival_field_slot = -1;
    p.wreck_timer = 0;
    p.energy_field_timer = p.arrival_field_timer = 0;
    p.item_picked = 0;
    p.shake_offset_x = p.shake_offset_y = 0;
    p.hit_recovery_timer = 0;
    p.last_hit_damage = 0;
    p.switching = 0;
    p.change_hold_counter = 0;
    emp_active = 0;
    // Facing snaps to 255 or 0 by the half it was in.
    p.body_facing = p.body_facing > 127 ? 255 : 0;
    // A quiet loss marks the wreck timer -1 instead of calling the explosion.
    if (quiet == 1) p.wreck_timer = -1;
    else explode_player_robot(1, p.player_x, p.player_y);
    p.omega_active = 0;
}

// Returns -1 for an id outside the table.
short pilot_index_of(int robot)
{
    return robot >= 0 && robot < robot_count ? robot_geometry[robot].pilot_index : -1;
}
