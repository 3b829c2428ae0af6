// Kinds 9 and 10 of the first set: small tracked walkers with a lobbing
// gun; the body rocks back as they start and forward as they stop.
#include <algorithm>
#include <cmath>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/standard1/ground_target.h"
#include "enemies/standard1/walker_body.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int gun_index = 1;          // in list 1
constexpr int gun_role = 4;
constexpr int leave_after = 256;
constexpr int turn_dust_effect = 17;
constexpr double acceleration = 0.2;
constexpr double max_tilt = 16;
constexpr double still = 0.05;        // of the walk speed: just starting
constexpr double full = 0.95;         // of the walk speed: stopping from full speed
constexpr short landing_pause_frames = 12;

struct TrackedWalker {
    WalkerBody body;
    signed char wheel_x, wheel_y, gun_x, gun_y;
    double target_distance;
    double walk_speed;
};

const TrackedWalker kind_9 = {{32, 64, 256, {{12, -5, 3}, {8, 8, 8}}, 12, 3, 17, true}, 0, 11, -9, -2, 192, 1.6};
const TrackedWalker kind_10 = {{40, 72, 496, {{18, -9, 4}, {14, 13, 6}}, 16, 15, 24, true}, 0, 18, -8, -5, 208, 1.9};

void spawn_walker(Enemy& e, const TrackedWalker& w)
{
    start_walker_body(e, w.body);
    add_listed_part(e, 1, 0, e.kind, w.wheel_x, w.wheel_y, 0, nullptr, 0);
    add_listed_part(e, 1, gun_index, e.kind, w.gun_x, w.gun_y, 0, nullptr, gun_role);
    e.spawn_value = e.angle;
    e.work_d0 = 0;
    e.work_d1 = 0;
}

// The body rocks against the start of a move and swings on as it stops.
// s is the speed the walker had coming into the frame: after this frame's
// walk a stop from full speed has already shed 0.2 and would never count.
void set_tilt_target(Enemy& e, int previous, double w, double s)
{
    bool starting = s <= still * w, stopping = s >= full * w;
    if ((e.direction == -1 && previous != -1 && starting) || (e.direction == 0 && previous == 1 && stopping))
        e.work_d1 = std::min(e.work_d0 + max_tilt, max_tilt);
    else if ((e.direction == 1 && previous != 1 && starting) || (e.direction == 0 && previous == -1 && stopping))
        e.work_d1 = std::max(e.work_d0 - max_tilt, -max_tilt);
}

void step_tilt(Enemy& e)
{
    if (e.work_d0 < e.work_d1) e.work_d0 = std::min(e.work_d0 + 1, e.work_d1);
    else if (e.work_d0 > e.work_d1) e.work_d0 = std::max(e.work_d0 - 1, e.work_d1);
    if (e.work_d0 == e.work_d1 && e.work_d1 != 0) e.work_d1 = 0;
}

void walk(Enemy& e, const TrackedWalker& w)
{
    e.walker_flags = 0;
    fade_enemy(e);
    if (e.spawn_flag == 1 && e.state_timer >= leave_after) e.leave_off_screen = 1;
    EnemyPart* gun = listed_part(e, 0, gun_index);
    bool firing = gun && gun->phase > 0;
    int previous = e.direction;
    aim_at_ground_target(e, w.target_distance);
    bool was_settled = is_facing_settled(e.facing);
    turn_facing_toward_player(e, !(firing || e.airborne) ? 1 : 0, 0, 1);

    e.angle = static_cast<short>(e.spawn_value);
    double speed_before = std::fabs(e.vx);
    double speed = firing || e.appear_phase != 0 ? 0 : w.walk_speed;
    move_ground_walker(e, -1, speed, acceleration, 0, 0);
    if (was_settled && !is_facing_settled(e.facing))
        spawn_effect(turn_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
    e.spawn_value = e.angle;

    set_tilt_target(e, previous, speed, speed_before);
    step_tilt(e);
    e.angle = static_cast<short>(reduce_angle(e.spawn_value + static_cast<int>(e.work_d0)));
    if (e.airborne == 0 && e.was_airborne == 1) e.landing_pause = landing_pause_frames;
}

void update_tracked_walker(Enemy& e, const TrackedWalker& w)
{
    switch (e.state) {
    case enemy_spawned:
        fade_enemy(e);
        spawn_walker(e, w);
        break;
    case enemy_live: walk(e, w); break;
    case enemy_dying:
        explode_big(1, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k09_std1(Enemy& e) { update_tracked_walker(e, kind_9); }
void update_enemy_k10_std1(Enemy& e) { update_tracked_walker(e, kind_10); }
