// Part kinds 7, 13, 16 and 18 of the first set: the single gun each flyer
// carries. The gun's arc turns with the flyer's body angle.
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr unsigned flyer_gun_gates = gate_dead | gate_front | gate_appear | gate_aim | gate_view;
constexpr unsigned kind_7_gates = gate_dead | gate_appear | gate_aim | gate_view;
constexpr short left_arc_low = 384, left_arc_high = 640;     // about the flyer's angle
constexpr short right_arc_low = 896, right_arc_high = 1152;
constexpr double idle_turn = 16.0;
constexpr int quiet_stage = 201;        // the first tutorial stage: the kind-7 gun never fires there
constexpr int slow_areas_last = 3;      // the kind-18 gun waits twice as long up to here
constexpr double fan_spread = 64;

struct FlyerGun {
    GunCycle cycle;
    double burst_turn;      // kind 7 turns on every burst frame; 0: turns only until its first shot
    bool fan;               // three bullets per shot
    int slow_area_base;     // B in the slow areas, 0 when the same everywhere
};

// The arcs are about the flyer's angle (see flyer_target_angle).
const FlyerGun kind_7_gun = {{32, 36, 2, 1.9, left_arc_low, left_arc_high, right_arc_low, right_arc_high, 512, 0,
                              kind_7_gates, 32, 8, 1, 0, 10, 0, 1.9, 6.0, idle_turn},
                             1.0, false, 0};
const FlyerGun kind_13_gun = {{32, 32, 3, 2.0, left_arc_low, left_arc_high, right_arc_low, right_arc_high, 512, 0,
                               flyer_gun_gates, 32, 8, 4, 1, 15, 0, 2.0, 6.0, idle_turn},
                              0, false, 0};
const FlyerGun kind_16_gun = {{32, 50, 3, 1.9, left_arc_low, left_arc_high, right_arc_low, right_arc_high, 512, 0,
                               flyer_gun_gates, 32, 6, 1, 1, 24, 0, 1.9, 6.0, idle_turn},
                              0, true, 0};
const FlyerGun kind_18_gun = {{64, 50, 4, 3.2, left_arc_low, left_arc_high, right_arc_low, right_arc_high, 512, 0,
                               flyer_gun_gates, 32, 6, 1, 4, 54, 0, 3.2, 8.0, idle_turn},
                              0, false, 100};

bool is_player_behind(const EnemyPart& gun)
{
    double tx = player_target_x();
    return (gun.facing == 0 && tx > gun.x) || (gun.facing == 255 && tx < gun.x);
}

double flyer_target_angle(const EnemyPart& gun, const GunCycle& cycle, short aim)
{
    if (is_player_behind(gun)) return gun.facing == 0 ? cycle.behind_left : cycle.behind_right;
    short a = gun.owner->angle;
    if (gun.facing == 255) return clamp_angle_to_arc(cycle.arc_right_low, cycle.arc_right_high, a, aim);
    return clamp_angle_to_arc(cycle.arc_left_low, cycle.arc_left_high, a, aim);
}

bool is_kind_7_held(const EnemyPart& gun)
{
    return stage_id == quiet_stage || (gun.facing != 0 && gun.facing != 255);
}

void fire_fan(EnemyPart& gun, const GunCycle& cycle)
{
    // order matters: the two sides first, then the middle
    const double offsets[3] = {-fan_spread, fan_spread, 0};
    for (double o : offsets) fire_gun_shot(gun, cycle, gun.base_angle, reduce_angle_double(gun.base_angle + o));
}

void run_flyer_gun(EnemyPart& gun, const FlyerGun& g, bool kind_7)
{
    GunCycle cycle = g.cycle;
    if (g.slow_area_base > 0 && area_of_stage(-1) <= slow_areas_last) cycle.interval_base = g.slow_area_base;
    if (!open_gun_frame(gun, cycle)) return;
    mount_area_gun(gun, false);
    short aim = aim_at_player(0, gun.x, gun.y, cycle.aim_speed);
    double target = flyer_target_angle(gun, cycle, aim);
    if (run_fire_clock(gun, is_gun_gated(gun, cycle, aim) || (kind_7 && is_kind_7_held(gun)))) {
        gun.interval = scaled_interval(cycle.interval_base, 0);
        gun.phase = 1;
        gun.counter = 0;
    }
    if (gun.phase > 0) {
        step_gun_burst(gun, cycle, g.fan ? fire_fan : nullptr);
        if (g.burst_turn > 0) gun.base_angle = turn_toward_angle(target, gun.base_angle, g.burst_turn);
        else if (gun.counter == 0) gun.base_angle = turn_toward_angle(target, gun.base_angle, idle_turn);
    } else {
        gun.base_angle = turn_toward_angle(target, gun.base_angle, idle_turn);
    }
    set_gun_drawn_angle(gun);
}

}  // namespace

void update_part_k07_std1(EnemyPart& gun) { run_flyer_gun(gun, kind_7_gun, true); }
void update_part_k13_std1(EnemyPart& gun) { run_flyer_gun(gun, kind_13_gun, false); }
void update_part_k16_std1(EnemyPart& gun) { run_flyer_gun(gun, kind_16_gun, false); }
void update_part_k18_std1(EnemyPart& gun) { run_flyer_gun(gun, kind_18_gun, false); }
