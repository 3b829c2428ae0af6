// Kind 12 of the second set: a hatch on a wall (the mother) that opens when
// the robot comes near in front of it and lets out small fry, three at a
// time; the small fry (kind 12 as well) swarm beside the robot, then dash at
// it and burst on whatever they touch.
#include <cmath>
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/shared/torn_off_fall.h"
#include "enemies/shared/wall_mount.h"
#include "enemies/standard2/flyer_chase.h"
#include "enemies/standard2/flyer_cruise.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Small fry.
constexpr short fry_first_frame = 9;
constexpr short fry_end_frame = 13;
constexpr short fry_map_flags = 1;      // a map-placed small fry
constexpr double fry_speed = 3.2;
constexpr double fry_speed_step = 0.2;
constexpr double leave_distance = 32;
constexpr double dash_length = 64;
constexpr int last_dash = 4;
constexpr int contact_class = 3;
constexpr short leaving_hatch = 0, swarming = 1, dashing = 2;
const CruiseRule swarm = {64, 64, 8.0, false, false, false, false};

// Mother.
constexpr int child_spawn_id = 76;      // kind 12 in band 160-479
constexpr short child_flags = 9;        // a small fry
constexpr int children_per_opening = 3;
constexpr short open_frame = 6;
constexpr short fallen_frame = 7;
constexpr double reach = 336;
constexpr int facing_tolerance = 320;
// It spans two tiles: seated 8 along its face, over its cell's neighbour and
// the next tile, and both hold it.
constexpr double seat_along = 8;
constexpr int last_held_tile = 1;

void burst_mother(double x, double y) { explode_medium_std2(2, x, y, 1); }
constexpr TornOffFall mother_fall = {2, 8, burst_mother};

bool is_small_fry(const Enemy& e)
{
    return e.frame >= fry_first_frame || (e.state == enemy_spawned && e.frame == fry_map_flags);
}

void spawn_fry(Enemy& e)
{
    e.hp = 30;
    e.hp_max = 30;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 6;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 12;
    e.margin_x = 44;
    e.margin_y = 44;
    e.box_half_width = 5;
    e.box_top = 5;
    e.box_bottom = 5;
    e.work_d4 = fry_speed;
    e.frame = fry_first_frame;
    e.airborne = 1;
    e.heading = e.angle;
    e.angle = 0;
    e.spawn_value = 0;
    e.work_d0 = 0;
    // negative: it bursts on touching the robot
    e.contact_damage = -damage_of_class(contact_class);
    e.spawn_flag = 1;
    e.awake = 1;
    e.leave_off_screen = 1;
}

double dash(Enemy& e)
{
    if (e.spawn_value < 0) {
        ++e.spawn_value;
        return 0;
    }
    if (e.spawn_value == 0) {
        e.heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
        ++e.work_i1;
        e.work_d0 = 0;
        e.work_d1 = dash_length;
        e.spawn_value = 1;
        return fry_speed;
    }
    if (e.spawn_value == 1) {
        e.work_d0 += e.work_d4;
        // the last dash never stops: it goes on until the fry leaves the screen
        if (e.work_i1 < last_dash && e.work_d0 >= e.work_d1) e.spawn_value = 2;
        return fry_speed;
    }
    if (e.work_d4 <= 0) e.spawn_value = static_cast<int>(-e.work_i0);
    return 0;
}

void run_fry(Enemy& e)
{
    set_flight_velocity(e);
    double wanted = fry_speed;
    if (e.phase == leaving_hatch) {
        e.work_d0 += e.work_d4;
        if (e.work_d0 >= leave_distance) {
            e.spawn_value = 0;
            e.phase = swarming;
            // order matters: chase frames, then the offsets x and y
            e.work_i0 = sys_rand() % 41 + 10;
            draw_chase_offsets(e);
            e.work_d2 = ((e.slot % 5) - 2) * 0.5 + 2.0;
        }
    } else if (e.phase == swarming) {
        ++e.spawn_value;
        wanted = cruise_wanted_speed(e, swarm);
        if (e.spawn_value > e.work_i0) wanted = 0;
        if (e.work_d4 == 0) {
            e.spawn_value = 0;
            e.phase = dashing;
            e.work_i1 = 0;
            e.work_i0 = sys_rand() % 7 + 3;
        }
    } else {
        wanted = dash(e);
    }
    e.work_d4 = step_toward(e.work_d4, wanted, fry_speed_step);
    if (fly_flyer(e, std::abs(e.contact_damage)) >= 0) e.state = enemy_dying;
    if (e.state_timer % 4 == 0 && ++e.frame >= fry_end_frame) e.frame = fry_first_frame;
}

void update_fry(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_fry(e); break;
    case enemy_live: run_fry(e); break;
    case enemy_dying:
        explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

void spawn_mother(Enemy& e)
{
    e.state = enemy_live;
    // spawn flags 2-8 leave the hatch without hit points or circles: it stays
    // on its wall and cannot be hit, kept as placed
    if (e.frame == 0) {
        e.hp = 160;
        e.hp_max = 160;
        e.score_value = standard_score_value(e.hp_max);
        e.hit_radius[0] = 12;
        e.hit_x[0] = -8;
        e.hit_y[0] = 0;
        e.box_half_width = 16;
        e.box_top = 16;
        e.box_bottom = 16;
        e.rough_radius = 24;
    }
    mount_on_wall(e, {e.rough_radius - 16, seat_along});
    e.margin_x = 2 * e.rough_radius;
    e.margin_y = 2 * e.rough_radius;
    e.spawn_value = scaled_interval(40, 0);
    e.counter = scaled_first_delay(e, e.spawn_value, 0, 4);
}

bool is_release_held(const Enemy& e)
{
    double tx = player_target_x(), ty = player_target_y();
    double dx = tx - e.x, dy = ty - e.y;
    if (player.destroyed_timer != 0 || is_outside_view(e.x, e.y, 0, 1.0)) return true;
    if (std::sqrt(dx * dx + dy * dy) > reach || e.appear_phase != 0) return true;
    short toward = angle_to_point(e.x, e.y, tx, ty);
    return std::abs(angle_difference(toward, e.angle)) > facing_tolerance;
}

void release_child(const Enemy& e)
{
    spawn_enemy(child_spawn_id, e.angle, e.x, e.y, -1, -1, child_flags, 0, 0, 0, 0);
}

void run_mother(Enemy& e)
{
    if (e.phase == 0) deactivate_enemy_off_screen(e);
    // the release still runs on the frame the wall goes
    if (!is_wall_mount_held(e, 0, last_held_tile)) {
        e.state = torn_off_state;
        if (e.score_value >= 0) add_score(e.score_value);
    }
    if (run_fire_clock(e.counter, e.spawn_value, is_release_held(e))) {
        e.spawn_value = scaled_interval(40, 0);
        e.phase = 1;
        e.work_i0 = 0;
        e.work_i1 = 0;
    }
    if (e.phase == 0) {
        if (e.frame > 0 && ++e.work_i0 % 4 == 0) --e.frame;
        return;
    }
    ++e.phase;
    e.counter = 0;
    if (e.frame < open_frame) {
        if (e.phase % 4 == 0) ++e.frame;
        return;
    }
    // only the open picture counts its releases: a hatch placed with flags
    // 7 or 8 starts past it and stays open without releasing, kept as
    // written (its phase wraps as a short does, which changes nothing)
    if (e.frame != open_frame) return;
    if (++e.work_i0 == scaled_interval(10, 2)) {
        release_child(e);
        e.work_i0 = 0;
        if (++e.work_i1 >= children_per_opening) {
            e.phase = 0;
            e.work_i0 = 0;
        }
    }
}

void update_mother(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_mother(e); break;
    case enemy_live: run_mother(e); break;
    case torn_off_state: start_torn_off_fall(e, mother_fall, fallen_frame); break;
    case torn_off_falling_state: fall_torn_off(e, mother_fall); break;
    case enemy_dying:
        explode_medium_std2(2, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k12_std2(Enemy& e)
{
    if (is_small_fry(e)) update_fry(e);
    else update_mother(e);
}
