// Kind 12 of the first set: a hatch on the terrain (or on a carrier) that
// opens toward the robot and lets out swarms of small fliers, and, with
// other spawn flags, one of those fliers. Hatch frames 0-7 are its picture
// from closed to open; the fliers animate through 8-15.
#include <cmath>
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/shared/torn_off_fall.h"
#include "enemies/shared/wall_mount.h"
#include "enemies/standard1/steered_flight.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int flier_flags = 8;          // spawn flags from here on make a flier
constexpr int flier_first_frame = 8, flier_last_frame = 15;
constexpr int open_frame = 6;
constexpr short last_hatch_frame = 7;
constexpr int frame_beat = 4;
constexpr int interval_base = 48, release_base = 10;
constexpr int fliers_per_run = 5;
constexpr int flier_spawn_id = 76;
constexpr double release_reach = 336;
constexpr int release_arc = 320;
constexpr int crushed_or_wall = 0;      // any move result from here on ends a flier
constexpr double carrier_gap = 24;
constexpr double leave_distance = 32;
constexpr double flier_speed = 1.6, dive_speed = 3.2, flier_step = 0.2;
constexpr double flier_turn = 8, near_point = 32, near_speed = 0.8;
constexpr int flier_contact_class = 3;

void burst_hatch(double x, double y) { explode_medium(2, x, y, 1, 1); }
constexpr TornOffFall hatch_fall = {2, 8, burst_hatch};

bool in_area_2() { return stage_id >= 5 && stage_id <= 8; }

// It spans two tiles: seated 8 along its face, over its cell's neighbour and
// the next tile, and both hold it.
constexpr double seat_along = 8;
constexpr int last_held_tile = 1;

void spawn_hatch(Enemy& e)
{
    e.state = enemy_live;
    if (e.frame == 0) {
        e.hp = 160;
        e.hp_max = 160;
        e.score_value = standard_score_value(e.hp_max);
        e.hit_radius[0] = 11;
        e.hit_x[0] = -4;
        e.hit_y[0] = 0;
        e.box_half_width = 16;
        e.box_top = 16;
        e.box_bottom = 16;
        e.rough_radius = 24;
    }
    // other flags keep the spawn's defaults: no hit points and no circles,
    // so such a hatch cannot be hit; kept on purpose
    double r = e.rough_radius;
    if (e.riding_enemy == -1) mount_on_wall(e, {r - 16, seat_along});
    e.margin_x = 2 * r;
    e.margin_y = 2 * r;
    e.spawn_value = scaled_interval(interval_base, 0);
    e.counter = scaled_first_delay(e, e.spawn_value, 0, 4);
}

// The carrier the hatch rides, or null for an entry that names no record.
Enemy* carrier_of(const Enemy& e)
{
    // a riding entry outside the table would index past it
    if (e.riding_enemy < 0 || e.riding_enemy >= enemy_capacity) return nullptr;
    return &enemy_table[e.riding_enemy];
}

bool holds_release(const Enemy& e)
{
    if (player.destroyed_timer != 0 || e.appear_phase != 0) return true;
    if (is_outside_view(e.x, e.y, 0, 1.0)) return true;
    double ax = aim_point_x(), ay = aim_point_y();
    if (distance_between(e.x, e.y, ax, ay) > release_reach) return true;
    short toward = angle_to_point(e.x, e.y, ax, ay);
    return std::abs(angle_difference(toward, e.angle)) > release_arc;
}

void release_fliers(Enemy& e)
{
    ++e.phase;
    e.counter = 0;
    if (e.frame < open_frame) {
        if (e.phase % frame_beat == 0) ++e.frame;
    } else if (e.frame == open_frame) {
        ++e.work_i0;
        if (e.work_i0 == scaled_interval(release_base, 2)) {
            spawn_enemy(flier_spawn_id, e.angle, e.x, e.y, -1, -1, 9, 0, 0, 0, 0);
            e.work_i0 = 0;
            ++e.work_i1;
        }
    }
    if (e.work_i1 == fliers_per_run) {
        e.phase = 0;
        e.work_i0 = 0;
    }
}

void run_hatch(Enemy& e)
{
    double r = e.rough_radius;
    if (e.phase == 0) deactivate_enemy_off_screen(e);
    if (e.riding_enemy == -1) {
        if (!is_wall_mount_held(e, 0, last_held_tile)) {
            e.state = torn_off_state;
            add_score(e.score_value);
        }
    } else if (Enemy* carrier = carrier_of(e)) {
        e.margin_x = -1;
        e.margin_y = -1;
        if (carrier->state >= enemy_dying) {
            e.state = torn_off_state;
        } else {
            if (carrier->vy == 0) {
                e.margin_x = 2 * r;
                e.margin_y = 2 * r;
            }
            e.x = carrier->x;
            e.y = e.angle == floor_mount ? carrier->y - carrier_gap : carrier->y + carrier_gap;
        }
    }
    if (run_fire_clock(e.counter, e.spawn_value, holds_release(e))) {
        e.spawn_value = scaled_interval(interval_base, 0);
        e.phase = 1;
        e.work_i0 = 0;
        e.work_i1 = 0;
    }
    if (e.phase >= 1) {
        release_fliers(e);
    } else if (e.frame > 0 && ++e.work_i0 % frame_beat == 0) {
        --e.frame;
    }
}

void spawn_flier(Enemy& e)
{
    e.state = enemy_live;
    e.hp = 6;
    e.hp_max = 6;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 6;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.box_half_width = 5;
    e.box_top = 5;
    e.box_bottom = 5;
    e.work_d4 = flier_speed;
    e.frame = flier_first_frame;
    e.facing = 0;
    e.airborne = 1;
    e.heading = e.angle;   // out of the hatch along its mount
    e.angle = 0;
    e.spawn_value = 0;
    e.work_d0 = 0;
    e.contact_damage = -damage_of_class(flier_contact_class);
    e.spawn_flag = 1;
    e.awake = 1;
    e.leave_off_screen = 1;
    if (in_area_2()) e.liquid_damage = 1;
}

void run_flier(Enemy& e)
{
    set_flight_velocity(e);
    double wanted = 0;
    switch (e.phase) {
    case 0:
        e.work_d0 += e.work_d4;
        if (e.work_d0 >= leave_distance) {
            e.phase = 1;
            e.spawn_value = 0;
            // order matters: replays draw the cruise length, then x, then y
            e.work_i0 = sys_rand() % 41 + 20;
            e.work_d0 = (sys_rand() % 5 - 2) * 16;
            e.work_d1 = (sys_rand() % 5 - 2) * 8;
            e.work_d2 = (e.slot % 5 - 2) * 0.5 + 2;
            e.work_d3 = 0;
        }
        wanted = flier_speed;
        break;
    case 1: {
        ++e.spawn_value;
        double cx = e.x, cy = e.y;
        clamp_chase_point(32, e.box_top, e.box_bottom, &cx, &cy, 64 + e.work_d0, 64 + e.work_d1);
        wanted = steer_flight(e, cx, cy, flier_turn, e.work_d2);
        if (distance_between(e.x, e.y, cx, cy) < near_point) wanted = near_speed;
        if (e.spawn_value > e.work_i0) wanted = 0;
        if (e.work_d4 == 0) {
            e.phase = 2;
            e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
        }
        break;
    }
    default: wanted = dive_speed; break;
    }
    e.work_d4 = step_toward(e.work_d4, wanted, flier_step);
    int contact = -e.contact_damage;
    if (fly_flyer(e, contact) >= crushed_or_wall) e.state = enemy_dying;
    if (e.state_timer % frame_beat == 0 && ++e.frame > flier_last_frame) e.frame = flier_first_frame;
}

void update_hatch(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_hatch(e); break;
    case enemy_live: run_hatch(e); break;
    case enemy_dying:
        explode_big(2, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    case torn_off_state: start_torn_off_fall(e, hatch_fall, last_hatch_frame); break;
    case torn_off_falling_state: fall_torn_off(e, hatch_fall); break;
    default: break;
    }
}

void update_flier(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_flier(e); break;
    case enemy_live: run_flier(e); break;
    case enemy_dying:
        explode_small(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k12_std1(Enemy& e)
{
    if (e.state == enemy_spawned && e.frame == 1) e.frame = flier_flags;
    if (e.frame >= flier_flags) update_flier(e);
    else update_hatch(e);
}
