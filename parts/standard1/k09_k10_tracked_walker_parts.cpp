// Part kinds 9 and 10 of the first set: the tread wheel and the lobbing gun
// of the small tracked walkers. The first frame the owner gives a part is
// its role: 0-3 the wheel (then its tread picture), 4 the gun.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/jointed_leg.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int gun_frame = 4;
constexpr unsigned lobber_gates = gate_dead | gate_front | gate_appear | gate_air;
constexpr double gun_rough_radius = 32;
constexpr double wheel_rough_radius = 40;
constexpr int first_delay_step = 2;
constexpr double lob_gravity = 0.11250000447034836;  // the single-precision value the grenades fall by
constexpr double lob_speed = 5.0;
constexpr double lob_turn = 6.4;
constexpr double idle_turn = 4.8;
constexpr int aim_settle = 8;       // burst frames before the shot may leave
constexpr int burst_end = 16;       // counter value that ends the burst, 14 frames after the shot
constexpr double shot_margin = 128;
constexpr double recoil = 6.0;
constexpr double bob = 4.0;

struct Lobber {
    int interval_base;
    double muzzle_along;
    short left_low, left_high, right_low, right_high;   // the lob arcs by facing
    int bullet_kind;
    short wheel_radius;
};

const Lobber lobbers[2] = {
    {64, 13, 512, 736, 800, 1024, 6, 5},
    {80, 17, 576, 736, 800, 960, 7, 6},
};

const Lobber& lobber_of(const EnemyPart& p) { return p.kind == 10 ? lobbers[1] : lobbers[0]; }

void trigger(EnemyPart& gun, const Lobber& l, double mx, double my)
{
    gun.work_i[0] = scaled_interval(l.interval_base, 0);
    gun.phase = 1;
    short lob = lob_angle_to_point(gun.work_d[0], gun.work_d[1], mx, 1, my, lob_gravity, lob_speed);
    double clamped = gun.facing == 255 ? clamp_angle_to_arc(l.right_low, l.right_high, 0, lob)
                                       : clamp_angle_to_arc(l.left_low, l.left_high, 0, lob);
    gun.interval = static_cast<int>(clamped);
}

void burst(EnemyPart& gun, const Lobber& l, double mx, double my)
{
    gun.base_angle = turn_toward_angle(gun.interval, gun.base_angle, lob_turn);
    gun.countdown = 0;
    ++gun.phase;
    if (gun.phase >= aim_settle && gun.base_angle == gun.interval && gun.counter == 0) {
        // the grenade's speed is the same at every difficulty
        spawn_enemy_bullet(l.bullet_kind, 1, 1, 0, 0, mx, my, lob_speed, gun.interval, shot_margin, 0);
        gun.recoil = recoil;
        gun.counter = 1;
    }
    if (gun.counter > 0 && ++gun.counter >= burst_end) {
        gun.phase = 0;
        gun.counter = 0;
    }
}

void update_lobbing_gun(EnemyPart& gun)
{
    if (gun.state == 3) {
        gun.state = 0;
        return;
    }
    if (!gun.owner) return;
    const Lobber& l = lobber_of(gun);
    if (gun.state == 1) {
        gun.state = 2;
        gun.rough_radius = gun_rough_radius;
        gun.work_i[0] = scaled_interval(l.interval_base, 0);
        gun.countdown = scaled_first_delay(*gun.owner, gun.work_i[0], 0, first_delay_step);
    }
    if (gun.state != 2) return;
    mount_area_gun(gun, false);
    if (gun.phase == 0) {
        gun.work_d[0] = player_target_x();
        gun.work_d[1] = player_target_y();
    }
    double mx = 0, my = 0;
    part_point(gun, l.muzzle_along, 0, &mx, &my);
    // the lob needs no aim gate: it turns to its own angle before the shot
    const GunCycle gates = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, lobber_gates, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // the wait is in work_i[0]: interval holds the lob's launch angle
    bool held = is_gun_gated(gun, gates, 0) || is_outside_view(mx, my, 0, 1.0);
    if (run_fire_clock(gun.countdown, gun.work_i[0], held)) trigger(gun, l, mx, my);
    if (gun.phase > 0) burst(gun, l, mx, my);
    else gun.base_angle = turn_toward_angle(gun.facing == 255 ? 0 : 512, gun.base_angle, idle_turn);
    set_gun_drawn_angle(gun);
}

void update_tread_wheel(EnemyPart& wheel)
{
    if (!wheel.owner) return;
    Enemy& o = *wheel.owner;
    if (wheel.state == 1) {
        wheel.state = 2;
        wheel.interval = 0;
        wheel.rough_radius = wheel_rough_radius;
        wheel.pose_angle = static_cast<short>(static_cast<int>(wheel.base_angle));
    }
    if (wheel.state < 2) return;
    wheel.facing = o.facing;
    update_wheel_part(lobber_of(wheel).wheel_radius, o, wheel, o);
    wheel.hit_offset_y = 0;
    wheel.angle = 0;
    wheel.frame = 3 - ((wheel.pose_angle / 128) % 4);
    bool turning = o.facing != 0 && o.facing != 255;
    int rise = static_cast<int>(std::fabs(bob * cos_table[reduce_angle(wheel.pose_angle)]));
    o.hit_y_offset = turning ? 0 : static_cast<short>(rise + o.landing_pause / 3);
}

void update_tracked_walker_part(EnemyPart& part)
{
    if (part.frame >= gun_frame) update_lobbing_gun(part);
    else update_tread_wheel(part);
}

}  // namespace

void update_part_k09_std1(EnemyPart& part) { update_tracked_walker_part(part); }
void update_part_k10_std1(EnemyPart& part) { update_tracked_walker_part(part); }
