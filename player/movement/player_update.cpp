// The robot in play, once per in-stage frame. The steps run in a fixed
// order: replays depend on it, as on the order of every rand draw.
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "player/movement/movement_steps.h"
#include "player/player_update.h"
#include "player/robots.h"
#include "player/upgrades.h"

namespace {

constexpr double knockback_decay = 0.08;
constexpr double empty_energy_speed = 0.96;
constexpr double jump_speed = -1.6;
constexpr double ground_acceleration = 0.25;
constexpr double air_acceleration = 0.125;
constexpr double edge_zone = 32;
constexpr double edge_zone_factor = 0.03125;
constexpr double edge_min_speed = 0.1;
constexpr double view_anchor_home_x = 224, view_anchor_home_y = 112;
constexpr double view_anchor_step = 4;
constexpr int hit_spark_kind = effect_decelerating_kind + 3;
constexpr int facing_right = 0, facing_left = 512;

void spawn_hit_sparks()
{
    PlayerState& p = player;
    // The decrement below is what closes damage_player's 32-frame hit window.
    if (p.hit_recovery_timer <= 0) return;
    // Every third frame one spark appears within 7 pixels, at a random angle, with speed 3.6 to
    // 5.3.
    if (p.hit_recovery_timer % 3 == 0) {
        // order matters: replays draw r, a, v, p in this order
        int r = sys_rand() % 8;
        int a = sys_rand() & 1023;
        double v = (sys_rand() % 18 + 36) / 10.0;
        short picture = static_cast<short>(sys_rand() & 1023);
        spawn_effect(hit_spark_kind, picture, p.player_x + cos_table[a] * r, p.player_y + sin_table[a] * r,
                     static_cast<short>(a), v, 2, 1.0);
    }
    p.hit_recovery_timer -= 1;
}

void turn_on_press()
{
    PlayerState& p = player;
    if (scripted_input == 2) return;
    // A turn needs an upright body and no omega, change or hold under way. It flips facing_angle
    // between 0 and 512 and counts the turn.
    bool upright = p.body_facing == 0 || p.body_facing == 255;
    if (upright && p.omega_active == 0 && p.switching == 0 && p.change_hold_counter == 0 &&
        query_action(ACTION_TURN) == 1) {
        p.facing_angle = static_cast<short>(p.facing_angle == facing_right ? facing_left : facing_right);
        count_up_to_cap(run.turn_count);
    }
    if (scripted_input == 0) {
        // The view anchor eases back toward (224, 112) by 4 per frame.
        view_anchor_x = move_toward(view_anchor_x, view_anchor_home_x, view_anchor_step);
        view_anchor_y = move_toward(view_anchor_y, view_anchor_home_y, view_anchor_step);
    }
}

double limit_magnitude(double v, double limit) { return v < 0 ? (-v > limit ? -limit : v) : (v > limit ? limit : v); }

// Near the map's edges the robot slows down as it closes in.
void apply_edge_zone(PlayerFrame& f, double& dx, double& dy)
{
    const PlayerState& p = player;
    double d = -1;
    // This is the distance to the edge being moved toward. Within 32 pixels the speed is capped at
    // d * speed / 32, but at least 0.1: at speed 2 and 8 pixels the cap is 0.5.
    if (dx < 0) d = p.player_x - f.left;
    else if (dx > 0) d = p.player_x - f.right;
    if (d < 0) d = -d;
    if (dx != 0 && d < edge_zone) {
        double m = d * f.speed * edge_zone_factor;
        dx = limit_magnitude(dx, m > edge_min_speed ? m : edge_min_speed);
    }
    d = -1;
    // Moving up is always limited near the top. Moving down is limited near the bottom only while
    // flying, and in other cases there is no vertical limit.
    if (dy < 0) d = p.player_y - f.top;
    else if (dy > 0 && p.air_state == air_flying) d = p.player_y - f.bottom;
    else return;
    if (d < 0) d = -d;
    if (d < edge_zone && dy <= f.speed) {
        double m = d * f.speed * edge_zone_factor;
        // At the bottom limit a small cap becomes 0, which stops the robot there instead of
        // letting it creep on at 0.1.
        if (m <= edge_min_speed) m = p.player_y >= f.bottom ? 0 : edge_min_speed;
        dy = limit_magnitude(dy, m);
    }
}

void steer_alive_robot(PlayerFrame& f)
{
    PlayerState& p = player;
    turn_on_press();
    // During a change hold the held flags are not read and stay 0 from the zeroed PlayerFrame.
    if (p.change_hold_counter == 0) {
        f.left_held = query_action(ACTION_LEFT);
        f.right_held = query_action(ACTION_RIGHT);
        f.up_held = query_action(ACTION_UP);
        f.down_held = query_action(ACTION_DOWN);
    }
    update_robot_change();
    // Holding up on the ground starts flight with an upward speed of 1.6.
    if (f.up_held > 0 && p.air_state == air_ground) {
        p.air_state = air_flying;
        p.player_vy = jump_speed;
    }
    double target_vx = 0;
    if (analog_control == 1) {
        if (scripted_input == 0 && p.change_hold_counter == 0) target_vx = stick_x * f.speed;
    } else if (f.left_held > 0) {
        target_vx = -f.speed;
    } else if (f.right_held > 0) {
        target_vx = f.speed;
    }
    // Horizontal speed changes by speed / 4 per frame on the ground and speed / 8 in the air.
    double step = f.speed * (p.air_state == air_ground ? ground_acceleration : air_acceleration);
    p.player_vx = move_toward(p.player_vx, target_vx, step);
    // A change under way freezes both velocities and the knock-back.
    if (p.switching > 0) {
        p.player_vx = p.player_vy = 0;
        f.kx = f.ky = 0;
    }
    double dx = p.player_vx + f.kx, dy = p.player_vy + f.ky;
    apply_edge_zone(f, dx, dy);
    f.target_x = p.player_x + dx;
    f.target_y = p.player_y + dy;
    // The target is clamped to the limits only for a robot under player control that is not being
    // destroyed.
    if (scripted_input == 0 && p.destroyed_timer == 0) {
        f.target_x = f.target_x < f.left ? f.left : f.target_x > f.right ? f.right : f.target_x;
        f.target_y = f.target_y < f.top ? f.top : f.target_y > f.bottom ? f.bottom : f.target_y;
    }
}

void place_arm()
{
    PlayerState& p = player;
    // A body_facing above 1 mirrors the arm pivot's x offset.
    double ox = p.body_facing > 1 ? -p.arm_pivot_offset_x : p.arm_pivot_offset_x;
    p.arm_pivot_x = p.player_x + ox;
    p.arm_pivot_y = p.player_y + p.arm_pivot_offset_y + p.landing_bob / 3;
    p.arm_x = rotated_offset_x(p.arm_pivot_x, -p.recoil, 0, p.facing_angle);
    p.arm_y = rotated_offset_y(p.arm_pivot_y, -p.recoil, 0, p.facing_angle);
}

}  // namespace

bool robot_alive() { return run.robot_hp[run.current_robot] > 0; }

double robot_speed()
{
    int r = run.current_robot;
    // With empty energy the speed is a fixed 0.96. Otherwise the upgrade bonus is scaled by the
    // square of the hit-point fraction: at half hit points a quarter of the bonus applies.
    if (player.robot_energy[r] < 1) return empty_energy_speed;
    double b = robot_base_speed[r];
    double f = static_cast<double>(run.robot_hp[r]) / robot_max_hp[r];
    return b + speed_upgrade_factor * run.upgrade_level[1] * b * f * f;
}

void update_player()
{
    PlayerState& p = player;
    // a robot id from a damaged save must not index past the robot tables
    if (run.current_robot < 0 || run.current_robot >= robot_count) return;
    PlayerFrame f{};
    f.air_state_at_start = p.air_state;
    // The mask keeps the angle within the 1024-entry tables. Knock-back speed then decays by 0.08
    // per frame.
    int knock = p.knockback_angle & 1023;
    f.kx = cos_table[knock] * p.knockback_speed;
    f.ky = sin_table[knock] * p.knockback_speed;
    p.knockback_speed = move_toward(p.knockback_speed, 0, knockback_decay);
    // Scripted actions are cleared every frame unless scripted_input is 1.
    if (scripted_input != 1)
        for (short& a : scripted_actions) a = 0;
    spawn_hit_sparks();
    update_pilot_face();
    // The destruction and time limit steps run before the move, so a robot brought in this frame
    // moves at once from the respawn point.
    step_destruction_timer();
    step_time_limit();

    p.last_player_x = p.player_x;
    p.last_player_y = p.player_y;
    // These limits keep the body's box inside the map.
    f.left = p.body_half_width;
    f.right = map_width * tile_size - p.body_half_width;
    f.top = p.body_top;
    f.bottom = map_height * tile_size - p.body_bottom;
    f.speed = robot_speed();
    f.target_x = p.player_x;
    f.target_y = p.player_y;
    if (robot_alive()) steer_alive_robot(f);
    update_wreck(f);

    // With scripted_input 2, movement, energy, sounds and arm placement are skipped, but the flame
    // and the weapon still update.
    if (scripted_input != 2) {
        move_robot_body(f);
        update_boost_energy();
        update_movement_sounds();
        place_arm();
    }
    update_thrust_flame();
    fire_player_weapon();
    // The body animation runs only for a robot that is still alive after this frame's move.
    if (robot_alive()) update_body_animation(f);
}
