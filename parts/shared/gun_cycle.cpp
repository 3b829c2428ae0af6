// The standard gun cycle of the standard enemies' guns.
#include "parts/shared/gun_cycle.h"

#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int burst_lead_in = 16;   // burst frames before the first shot may leave
// In the 1024-step circle that is_gun_gated folds differences into, this is one sixteenth of a
// turn.
constexpr int aim_tolerance = 64;
constexpr double shot_margin = 64;

// Only facings 0 and 255 can have the player behind, so a turning gun never takes the fixed angle.
bool is_player_behind(const EnemyPart& gun)
{
    double tx = player_target_x();
    return (gun.facing == 0 && tx > gun.x) || (gun.facing == 255 && tx < gun.x);
}

}  // namespace

void start_gun(EnemyPart& gun, const GunCycle& cycle)
{
    gun.state = 2;
    gun.rough_radius = cycle.rough_radius;
    gun.phase = 0;
    gun.counter = 0;
    gun.work_i[0] = 0;
    gun.interval = scaled_interval(cycle.interval_base, 0);
    gun.countdown = scaled_first_delay(*gun.owner, gun.interval, 0, cycle.first_delay_step);
}

// State 3 is checked before the owner, so a going gun ends even without an owner; otherwise a gun
// without an owner does nothing.
bool open_gun_frame(EnemyPart& gun, const GunCycle& cycle)
{
    if (gun.state == 3) {
        gun.state = 0;
        return false;
    }
    if (!gun.owner) return false;
    if (gun.state == 1) start_gun(gun, cycle);
    return gun.state == 2;
}

// aim is written before any return, so the aim gate sees it even with the player behind.
double gun_target_angle(const EnemyPart& gun, const GunCycle& cycle, short* aim)
{
    *aim = aim_at_player(0, gun.x, gun.y + gun.hit_offset_y, cycle.aim_speed);
    if (is_player_behind(gun)) return gun.facing == 0 ? cycle.behind_left : cycle.behind_right;
    if (gun.facing == 255) return clamp_angle_to_arc(cycle.arc_right_low, cycle.arc_right_high, 0, *aim);
    return clamp_angle_to_arc(cycle.arc_left_low, cycle.arc_left_high, 0, *aim);
}

bool is_gun_gated(const EnemyPart& gun, const GunCycle& cycle, short aim)
{
    const Enemy& o = *gun.owner;
    unsigned g = cycle.gates;
    if ((g & gate_dead) && player.destroyed_timer != 0) return true;
    if ((g & gate_front) && !is_player_in_front_of_part(gun)) return true;
    if ((g & gate_appear) && o.appear_phase != 0) return true;
    if (g & gate_aim) {
        // Folds the gap onto the shorter way round: aim 1000 against base 20 gives 980, then 44,
        // which passes.
        int d = std::abs(reduce_angle(aim) - truncated_angle(gun.base_angle));
        if (d > 512) d = 1024 - d;
        if (d > aim_tolerance) return true;
    }
    if ((g & gate_busy) && o.phase != 0 && o.phase != 2 && o.phase != 3 && o.phase != 4) return true;
    // Compares with 1 exactly, so any other nonzero airborne value does not gate.
    if ((g & gate_air) && o.airborne == 1) return true;
    if ((g & gate_view) && is_outside_view(gun.x, gun.y + gun.hit_offset_y, cycle.view_margin, 1.0)) return true;
    return false;
}

void fire_gun_shot(EnemyPart& gun, const GunCycle& cycle, double muzzle_angle, double angle)
{
    double mx = rotated_offset_x(gun.x, cycle.muzzle_along, cycle.muzzle_side, muzzle_angle);
    double my = rotated_offset_y(gun.y + gun.hit_offset_y, cycle.muzzle_along, cycle.muzzle_side, muzzle_angle);
    spawn_enemy_bullet(cycle.bullet_kind, 1, 0, 0, 0, mx, my, cycle.shot_speed, angle, shot_margin, 0);
    gun.recoil = cycle.recoil;
}

// With beat 4 and 3 shots, shots leave on phases 20, 24 and 28; on 32 the counter reaches 4 and
// the burst ends with phase 0. The countdown stays 0 throughout, so the clock waits.
void step_gun_burst(EnemyPart& gun, const GunCycle& cycle, void (*fire)(EnemyPart& gun, const GunCycle& cycle))
{
    ++gun.phase;
    gun.countdown = 0;
    if (gun.phase > burst_lead_in && gun.phase % cycle.beat == 0) {
        ++gun.counter;
        if (gun.counter <= cycle.shots) {
            if (fire) fire(gun, cycle);
            else fire_gun_shot(gun, cycle, gun.base_angle, gun.base_angle);
        }
        if (gun.counter == cycle.shots + 1) gun.phase = 0;
    }
}

// Facing 0 draws the gun a half turn (512) from its base angle; every other facing draws it as is.
void set_gun_drawn_angle(EnemyPart& gun)
{
    gun.angle = gun.facing == 0 ? reduce_angle_double(gun.base_angle + 512) : gun.base_angle;
}

// The gun is mounted before the target is read from its position, and the clock runs before the
// burst, so with no trigger the trigger frame already steps phase 1 to 2.
void run_gun_cycle(EnemyPart& gun, const GunCycle& cycle, void (*trigger)(EnemyPart& gun))
{
    if (!open_gun_frame(gun, cycle)) return;
    mount_area_gun(gun, false);
    short aim = 0;
    double target = gun_target_angle(gun, cycle, &aim);
    if (run_fire_clock(gun, is_gun_gated(gun, cycle, aim))) {
        gun.interval = scaled_interval(cycle.interval_base, 0);
        if (trigger) {
            trigger(gun);
        } else {
            gun.phase = 1;
            gun.counter = 0;
        }
    }
    // The base angle only turns toward the target between bursts; a burst fires along whatever
    // angle it held.
    if (gun.phase > 0) step_gun_burst(gun, cycle, nullptr);
    else gun.base_angle = turn_toward_angle(target, gun.base_angle, cycle.idle_step);
    set_gun_drawn_angle(gun);
}
