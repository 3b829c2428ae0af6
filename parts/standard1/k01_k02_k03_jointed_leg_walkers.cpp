// Part kinds 1, 2 and 3 of the first set: the jointed legs of the heavy
// walkers and their body guns (a spinning repeater, a launcher, a cannon).
// The first frame the owner gives a part is its role: 0-3 leg pieces, 4 the gun.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/jointed_leg.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int gun_frame = 4;
constexpr unsigned body_gun_gates = gate_dead | gate_front | gate_appear | gate_aim | gate_air;
constexpr double orbit_step = 1.0;
constexpr double shot_margin = 64;
constexpr int spin_beat = 4;          // the repeater's barrel turns a picture every 4 frames
constexpr int last_spin_frame = 7;
constexpr int spread_range = 21;      // the repeater's scatter, centred by spread_half
constexpr int spread_half = 10;
constexpr int launcher_heavy_kind = 1;
constexpr int launcher_parameters = 5;

const JointedLeg small_leg = {16, 6, 7, 3, 5, 1, 0, 6, 4.0};
const JointedLeg large_leg = {32, 9, 10, 4, 7, 1, 0, 12, 6.0};

struct BodyGun {
    GunCycle cycle;      // arcs, muzzle side and the view gate are the body gun's own
    short side;          // S while facing 0; mirrored while facing 255
    bool leads;          // aims ahead of a moving robot (else straight at the target point)
    bool keeps_interval; // a trigger does not roll a new interval
};

//                       radius B   n  aim  arcs (unused)     gates           view D   N  kind along side speed recoil idle
const BodyGun repeater = {{16, 64, 3, 2.5, 0, 0, 0, 0, 0, 0, body_gun_gates, 0, 5, 8, 1, 15, 0, 2.5, 6.0, 8.0},
                          -7, true, false};
const BodyGun launcher = {{32, 64, 3, 0, 0, 0, 0, 0, 0, 0, body_gun_gates, 0, 16, 4, 0, 22, 0, 0, 6.0, 8.0},
                          -11, false, true};
const BodyGun cannon = {{32, 80, 4, 3.0, 0, 0, 0, 0, 0, 0, body_gun_gates, 0, 5, 1, 4, 23, 0, 3.0, 8.0, 8.0},
                        4, true, false};

double side_of(const EnemyPart& gun, short side) { return gun.facing == 255 ? -side : side; }

const BodyGun& gun_of(const EnemyPart& gun)
{
    if (gun.kind == 1) return repeater;
    if (gun.kind == 2) return launcher;
    return cannon;
}

void shoot_bullet(EnemyPart& gun, const GunCycle& cycle, double angle)
{
    double mx = 0, my = 0;
    part_point(gun, cycle.muzzle_along, side_of(gun, gun_of(gun).side), &mx, &my);
    spawn_enemy_bullet(cycle.bullet_kind, 1, 0, 0, 0, mx, my, cycle.shot_speed, angle, shot_margin, 0);
    gun.recoil = cycle.recoil;
}

void fire_scattered(EnemyPart& gun, const GunCycle& cycle)
{
    // order matters: replays draw the scatter here, once per shot
    shoot_bullet(gun, cycle, reduce_angle_double(gun.base_angle + (sys_rand() % spread_range) - spread_half));
}

void fire_straight(EnemyPart& gun, const GunCycle& cycle) { shoot_bullet(gun, cycle, gun.base_angle); }

// Each launch carries the next of five parameters, over the gun's whole life.
void fire_launch(EnemyPart& gun, const GunCycle& cycle)
{
    int& p = gun.work_i[0];
    double mx = 0, my = 0;
    part_point(gun, cycle.muzzle_along, side_of(gun, gun_of(gun).side), &mx, &my);
    spawn_heavy_projectile(launcher_heavy_kind, p, mx, my, gun.base_angle, 0.0);
    gun.recoil = cycle.recoil;
    p = (p + 1) % launcher_parameters;
}

void update_body_gun(EnemyPart& gun)
{
    const BodyGun& g = gun_of(gun);
    if (!open_gun_frame(gun, g.cycle)) return;
    mount_bobbing_part(gun, false, orbit_step);
    set_owner_angle_from_part(gun);

    double ox = 0, oy = 0;
    part_point(gun, 0, side_of(gun, g.side), &ox, &oy);
    short aim = g.leads ? aim_at_player(0, ox, oy, g.cycle.aim_speed)
                        : angle_to_point(ox, oy, player_target_x(), player_target_y());
    double target = body_gun_target(gun, aim);
    if (run_fire_clock(gun, is_gun_gated(gun, g.cycle, aim) || is_outside_view(ox, oy, 0, 1.0))) {
        if (!g.keeps_interval) gun.interval = scaled_interval(g.cycle.interval_base, 0);
        gun.phase = 1;
        gun.counter = 0;
    }
    if (gun.phase > 0) {
        if (gun.kind == 1) {
            step_gun_burst(gun, g.cycle, fire_scattered);
            if (gun.age % spin_beat == 0 && ++gun.frame > last_spin_frame) gun.frame = gun_frame;
        } else {
            step_gun_burst(gun, g.cycle, gun.kind == 2 ? fire_launch : fire_straight);
        }
    } else {
        gun.base_angle = turn_toward_angle(target, gun.base_angle, g.cycle.idle_step);
    }
    set_gun_drawn_angle(gun);
}

void update_part(EnemyPart& part, const JointedLeg& leg)
{
    if (part.frame >= gun_frame) update_body_gun(part);
    else update_jointed_leg_piece(part, leg);
}

}  // namespace

void update_part_k01_std1(EnemyPart& part) { update_part(part, small_leg); }
void update_part_k02_std1(EnemyPart& part) { update_part(part, large_leg); }

// The kind-3 walker's legs are kind 2's; only its gun differs.
void update_part_k03_std1(EnemyPart& part)
{
    if (part.frame < gun_frame) update_part_k02_std1(part);
    else update_body_gun(part);
}
