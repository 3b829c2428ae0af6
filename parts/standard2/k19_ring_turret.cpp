// Part kind 19 of the second set: the ring turret on the carrier's belly. It
// keeps turning toward the robot and now and then throws eight bullets all
// round at once.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int interval_base = 64;
constexpr short first_delay_step = 4;
constexpr double view_margin = 32;
constexpr int burst_lead_in = 16;
constexpr int beat = 8;
constexpr int ring_bullets = 8;
constexpr int ring_step = 128;
constexpr int bullet_kind = 8;
constexpr double muzzle = 6;
constexpr double shot_speed = 1.3;
constexpr double shot_margin = 64;
constexpr double turn_step = 16;

// No recoil: the ring leaves all round, nothing to push the turret back.
void fire_ring(const EnemyPart& turret)
{
    // All eight bullets leave from one point 6 units ahead along the turret's heading.
    double x = rotated_offset_x(turret.x, muzzle, 0, turret.base_angle);
    double y = rotated_offset_y(turret.y, muzzle, 0, turret.base_angle);
    // Truncated once, so every angle comes from the same whole-number base: with base_angle 100.7
    // the ring goes out at 100, 228, and so on up to 996.
    int base = truncated_angle(turret.base_angle);
    for (int i = 0; i < ring_bullets; ++i)
        spawn_enemy_bullet(bullet_kind, 1, 0, 0, 0, x, y, shot_speed, reduce_angle(base + ring_step * i),
                           shot_margin, 0);
}

}  // namespace

void update_part_k19_std2(EnemyPart& turret)
{
    // State 3 lasts one update before the turret goes to 0.
    if (turret.state == 3) {
        turret.state = 0;
        return;
    }
    if (!turret.owner) return;
    const Enemy& owner = *turret.owner;
    if (turret.state == 1) {
        turret.state = 2;
        turret.rough_radius = 12;
        turret.phase = 0;
        turret.counter = 0;
        turret.interval = scaled_interval(interval_base, 0);
        turret.countdown = scaled_first_delay(owner, turret.interval, 0, first_delay_step);
    }
    if (turret.state != 2) return;
    place_part_on_owner(turret);
    bool gated = player.destroyed_timer != 0 || owner.appear_phase != 0 ||
                 is_outside_view(turret.x, turret.y, view_margin, 1.0);
    // Only starting a burst is gated; a burst already running finishes even if the robot is lost
    // or the turret leaves view.
    if (run_fire_clock(turret, gated)) {
        turret.interval = scaled_interval(interval_base, 0);
        turret.phase = 1;
        turret.counter = 0;
    }
    // phase reaches 2 on the firing frame itself, so the first multiple of beat past burst_lead_in
    // is 24: the ring leaves 22 frames after the clock fires, and phase 32 ends the burst.
    if (turret.phase > 0) {
        ++turret.phase;
        turret.countdown = 0;
        if (turret.phase > burst_lead_in && turret.phase % beat == 0) {
            ++turret.counter;
            if (turret.counter == 1) fire_ring(turret);
            if (turret.counter == 2) turret.phase = 0;
        }
    }
    // Aiming goes on through the burst too, so the ring's base angle follows the robot up to the
    // frame it fires.
    short aim = aim_at_player(0, turret.x, turret.y, shot_speed);
    turret.base_angle = turn_toward_angle(aim, turret.base_angle, turn_step);
    turret.angle = turret.base_angle;
}
