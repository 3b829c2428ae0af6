// Part kind 6 of the first set: the guns of the wall pod. The first frame is
// the role: 0 the small pod's slow gun, 1 the medium pod's five-shot gun, 2
// one of the large pod's sweeping pair, which fires when the pod asks.
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short hidden = 5;
constexpr unsigned pod_gun_gates = gate_dead | gate_appear | gate_aim | gate_view;
constexpr short half_circle_start = 769, half_circle_end = 255;  // about the mount angle
constexpr double pod_aim_speed = 1.33;
constexpr double pod_turn_step = 8.0;
constexpr int hard_area = 8;            // the extra area fires twice as often

// Fields: rough radius, B, n, aim speed, (no arcs), gates, view margin, beat,
// shots, bullet kind, muzzle, shot speed, recoil, turn step.
constexpr GunCycle slow_gun = {8, 32, 2, pod_aim_speed, 0, 0, 0, 0, 0, 0, pod_gun_gates, 32, 0, 1, 0, 16, 0,
                               pod_aim_speed, 4.0, pod_turn_step};
constexpr GunCycle burst_gun = {12, 24, 3, pod_aim_speed, 0, 0, 0, 0, 0, 0, pod_gun_gates, 32, 5, 5, 1, 16, 0,
                                pod_aim_speed, 4.0, pod_turn_step};
constexpr int slow_shot_phase = 16, slow_end_phase = 32;
constexpr int burst_first_phase = 15, burst_beat = 5, burst_shots = 5;

constexpr double sweep_rough_radius = 16;
constexpr double sweep_step = 64;
constexpr int sweep_bullet_kind = 1;
constexpr double sweep_muzzle = 11;
constexpr double sweep_shot_speed = 1.4;
constexpr double sweep_recoil = 6.0;
constexpr int sweep_shot_cycle = 4;

int interval_base(const GunCycle& cycle)
{
    return area_of_stage(-1) == hard_area ? cycle.interval_base / 2 : cycle.interval_base;
}

void start_aimed_gun(EnemyPart& gun, const GunCycle& cycle)
{
    gun.state = 2;
    gun.rough_radius = cycle.rough_radius;
    gun.counter = 0;
    gun.interval = scaled_interval(interval_base(cycle), 0);
    gun.countdown = scaled_first_delay(*gun.owner, gun.interval, 0, cycle.first_delay_step);
}

void place_pod_gun(EnemyPart& gun)
{
    place_part_on_owner(gun);
    pull_part_back_by_recoil(gun);
}

// The aim, kept inside the half circle that faces away from the mount.
double pod_target_angle(const EnemyPart& gun, short* aim)
{
    *aim = aim_at_player(0, gun.x, gun.y, pod_aim_speed);
    return clamp_angle_to_arc(half_circle_start, half_circle_end, gun.owner->angle, *aim);
}

// Whether the timer ran out this frame with no gate holding; the interval is re-rolled.
bool try_trigger(EnemyPart& gun, const GunCycle& cycle, short aim)
{
    if (!run_fire_clock(gun, is_gun_gated(gun, cycle, aim))) return false;
    gun.interval = scaled_interval(interval_base(cycle), 0);
    return true;
}

void update_slow_gun(EnemyPart& gun)
{
    if (gun.state == 1) start_aimed_gun(gun, slow_gun);
    place_pod_gun(gun);
    short aim = 0;
    double target = pod_target_angle(gun, &aim);
    if (try_trigger(gun, slow_gun, aim)) gun.phase = 1;
    if (gun.phase > 0) {
        ++gun.phase;
        gun.countdown = 0;
        if (gun.phase == slow_shot_phase) fire_gun_shot(gun, slow_gun, gun.base_angle, gun.base_angle);
        if (gun.phase == slow_end_phase) gun.phase = 0;
    }
    gun.base_angle = turn_toward_angle(target, gun.base_angle, pod_turn_step);
    gun.angle = gun.base_angle;
}

void update_burst_gun(EnemyPart& gun)
{
    if (gun.state == 1) start_aimed_gun(gun, burst_gun);
    place_pod_gun(gun);
    short aim = 0;
    double target = pod_target_angle(gun, &aim);
    if (try_trigger(gun, burst_gun, aim)) {
        gun.phase = 1;
        gun.counter = 0;
    }
    if (gun.phase > 0) {
        ++gun.phase;
        gun.countdown = 0;
        if (gun.phase >= burst_first_phase && gun.phase % burst_beat == 0) {
            ++gun.counter;
            if (gun.counter <= burst_shots) fire_gun_shot(gun, burst_gun, gun.base_angle, gun.base_angle);
            else gun.phase = 0;
        }
        return;  // a burst holds the gun where it was
    }
    gun.base_angle = turn_toward_angle(target, gun.base_angle, pod_turn_step);
    gun.angle = gun.base_angle;
}

void start_sweeping_gun(EnemyPart& gun)
{
    gun.state = 2;
    gun.rough_radius = sweep_rough_radius;
    double side = gun.list_index == 0 ? -1 : 1;
    double a = gun.owner->angle;
    gun.work_d[0] = reduce_angle_double(a);
    gun.work_d[1] = reduce_angle_double(a + side * sweep_step);
    gun.work_d[2] = reduce_angle_double(a + side * 2 * sweep_step);
    gun.interval = 0;
}

// Out from the mount and back, one step per shot.
void update_sweeping_gun(EnemyPart& gun)
{
    if (gun.state == 1) start_sweeping_gun(gun);
    place_pod_gun(gun);
    const Enemy& owner = *gun.owner;
    int shots = gun.interval;
    double target = shots == 1 || shots == 3 ? gun.work_d[1] : shots == 2 ? gun.work_d[2] : gun.work_d[0];
    gun.phase = static_cast<short>(owner.spawn_value);
    if (gun.phase > 0 && owner.state == enemy_live) {
        double mx = rotated_offset_x(gun.x, sweep_muzzle, 0, gun.base_angle);
        double my = rotated_offset_y(gun.y, sweep_muzzle, 0, gun.base_angle);
        spawn_enemy_bullet(sweep_bullet_kind, 1, 0, 0, 0, mx, my, sweep_shot_speed, gun.base_angle, 64, 0);
        gun.recoil = sweep_recoil;
        gun.interval = (gun.interval + 1) % sweep_shot_cycle;
        gun.phase = 0;
    }
    if (owner.phase != 0) gun.base_angle = owner.angle;
    else gun.base_angle = turn_toward_angle(target, gun.base_angle, pod_turn_step);
    gun.angle = gun.base_angle;
}

}  // namespace

void update_part_k06_std1(EnemyPart& gun)
{
    if (gun.state == 3) {
        // the empty mount stays on the wreck until the pod is freed
        gun.frame = -1;
        gun.state = hidden;
        return;
    }
    if (!gun.owner || (gun.state != 1 && gun.state != 2)) return;
    switch (gun.frame) {
    case 0: update_slow_gun(gun); break;
    case 1: update_burst_gun(gun); break;
    case 2: update_sweeping_gun(gun); break;
    default: break;
    }
}
