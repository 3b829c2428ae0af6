// Kind 9 of the second set: a drone thrown out of a carrier's hatch. It
// coasts out, brakes, turns on the robot for three shots and flies away.
#include <algorithm>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

// The step of the drone's flight, kept in spawn_value.
constexpr int launching = 0, braking = 1, firing = 2, stopping = 3, leaving = 4;
constexpr double edge = 16;
constexpr int edge_brake = 4;
constexpr int last_frame = 7;
constexpr double hover_speed = 0.4;
constexpr double leave_speed = 3.2;
constexpr double muzzle = 9;
constexpr double shot_speed = 2.0;
constexpr double shot_margin = 64;
constexpr int shots = 3;
constexpr int launch_balance = 5;   // the balance entry that strengthens the throw

// True within 16 px of any map border; the map size is in 16 px tiles.
bool is_near_map_edge(const Enemy& e)
{
    return e.x < edge || e.x > map_width * 16.0 - edge || e.y < edge || e.y > map_height * 16.0 - edge;
}

void spawn_drone(Enemy& e)
{
    e.hp = 16;
    e.hp_max = 16;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 8;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 7;
    e.box_top = 7;
    e.box_bottom = 7;
    e.rough_radius = 24;
    e.margin_x = 24;
    e.margin_y = 24;
    e.leave_off_screen = 0;
    // The spawner passes the throw power in frame; frame is reset to 0 once it has been read.
    int power = e.frame;   // the spawn flags: how hard the hatch threw it
    // Launch speed is power * 1.4 * balance entry * 0.0015, capped at 16. For example, power 4
    // with an entry of 1000 gives 8.4.
    e.work_d1 = std::min(16.0, power * 1.4 * balance_table[balance_level()][launch_balance] * 0.0015);
    e.frame = 0;
    e.airborne = 1;
    add_listed_part(e, 1, 0, 9, 0, 0, 0, nullptr, 0);
    face_enemy_toward_player(e);
    e.angle = static_cast<short>(e.heading);
    e.facing = 0;
    e.spawn_value = launching;
    e.work_i1 = 0;
    // work_i2 multiplies the acceleration when braking: 1 normally, 4 once the launch nears the
    // map edge.
    e.work_i2 = 1;
    e.work_d4 = 0;
    // scaled_interval gives at least 4 for a base above 0, whatever the
    // balance file holds, so the acceleration is always finite
    e.work_d0 = e.work_d1 / scaled_interval(50, 2);
}

void fire(Enemy& e)
{
    double x = rotated_offset_x(e.x, muzzle, 0, e.angle);
    double y = rotated_offset_y(e.y, muzzle, 0, e.angle);
    spawn_enemy_bullet(10, 1, 0, 0, 0, x, y, shot_speed, e.angle, shot_margin, 0);
}

void run_live(Enemy& e)
{
    // The picture steps every other frame until frame 7 and then holds there.
    if (e.state_timer % 2 == 0 && e.frame < last_frame) ++e.frame;
    set_flight_velocity(e);
    double tx = player_target_x(), ty = player_target_y();
    short a = angle_to_point(e.x, e.y, tx, ty);
    double acceleration = e.work_d0;
    double brake = e.work_i2 * acceleration;
    switch (e.spawn_value) {
    // The drone keeps its thrown heading and speeds up to the launch speed, then brakes. Reaching
    // a map edge ends the launch early and makes braking four times as hard.
    case launching:
        e.angle = turn_toward_by_16(static_cast<short>(truncated_angle(e.heading)), e.angle);
        e.work_d4 = step_toward(e.work_d4, e.work_d1, acceleration);
        if (e.work_d4 == e.work_d1) e.spawn_value = braking;
        if (is_near_map_edge(e)) {
            e.spawn_value = braking;
            e.work_i2 = edge_brake;
        }
        break;
    // While braking, the drone turns toward the robot; once stopped, it locks its heading on the
    // robot and restarts the fire counter.
    case braking:
        e.angle = turn_toward_by_16(a, e.angle);
        e.work_d4 = step_toward(e.work_d4, 0.0, brake);
        if (e.work_d4 == 0) {
            e.spawn_value = firing;
            e.counter = 0;
            e.heading = a;
        }
        break;
    case firing:
        e.angle = turn_toward_by_16(a, e.angle);
        e.work_d4 = step_toward(e.work_d4, hover_speed, acceleration);
        // nothing holds the clock while it hovers and fires
        if (run_fire_clock(e.counter, scaled_interval(24, 2), false)) {
            fire(e);
            // After the third shot the drone brakes and is marked to leave the screen.
            if (++e.work_i1 >= shots) {
                e.spawn_value = stopping;
                e.leave_off_screen = 1;
            }
        }
        break;
    case stopping:
        e.work_d4 = step_toward(e.work_d4, 0.0, brake);
        if (e.work_d4 == 0) {
            e.spawn_value = leaving;
            // The angle is taken from the robot to the drone, so it flies directly away.
            e.heading = angle_to_point(tx, ty, e.x, e.y);
        }
        break;
    case leaving:
        e.angle = turn_toward_by_16(static_cast<short>(truncated_angle(e.heading)), e.angle);
        e.work_d4 = step_toward(e.work_d4, leave_speed, acceleration);
        break;
    default: break;
    }

    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    // Once it is leaving, any wall contact destroys the drone instead of bouncing it.
    if (result == wall_stopped || (result >= 0 && e.spawn_value == leaving)) {
        e.state = enemy_dying;
    } else if (result >= 0) {
        // the heading mirrored off the wall; the integer copy is left as it was
        e.heading = turned;
        e.work_d4 *= 0.5;
    }
}

}  // namespace

void update_enemy_k09_std2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_drone(e); break;
    case enemy_live: run_live(e); break;
    case enemy_dying:
        explode_small_std2(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
