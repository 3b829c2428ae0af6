// Part kinds 0, 4 and 5 of the first set: the guns, hip wheels and feet of
// the jet walkers. The first frame the owner gives a part is its role; the
// frame then stays within the role's pictures (feet 0-1, guns 2-3, hips 4-5).
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr unsigned walker_gun_gates = gate_dead | gate_front | gate_appear | gate_aim | gate_busy | gate_view;
constexpr int first_leg_index = 0;   // the hip that makes the body bob
constexpr short hip_wheel_radius = 3;
constexpr double leg_rough_radius = 8;
constexpr int spread_range = 97;     // the kind-4 second gun's scatter, centred by spread_half
constexpr int spread_half = 48;
constexpr double fan_step = 64;

struct WalkerGuns {
    GunCycle main;
    GunCycle second;
    short second_gun_index;          // entry of the owner's list 2, -1 none
    bool fan;                        // the second gun fires a fan of three
};

const WalkerGuns walker_guns[3] = {
    {{24, 32, 2, 1.9, 512, 640, 896, 1024, 512, 0, walker_gun_gates, 0, 6, 1, 1, 11, 0, 1.9, 6.0, 8.0},
     {},
     -1,
     false},
    {{24, 32, 3, 2.9, 512, 640, 896, 1024, 512, 0, walker_gun_gates, 0, 6, 3, 1, 14, 0, 2.9, 6.0, 8.0},
     {24, 32, 3, 1.9, 384, 768, 768, 1152, 512, 0, 0, 0, 4, 5, 0, 10, 0, 1.9, 6.0, 8.0},
     6,
     false},
    {{24, 32, 3, 3.9, 512, 640, 896, 1024, 512, 0, walker_gun_gates, 0, 6, 1, 3, 16, 0, 3.9, 6.0, 8.0},
     {24, 32, 3, 1.9, 384, 768, 768, 1152, 512, 0, 0, 0, 6, 3, 1, 9, 0, 1.9, 6.0, 8.0},
     9,
     true},
};

const WalkerGuns& guns_of(const EnemyPart& p)
{
    if (p.kind == 4) return walker_guns[1];
    if (p.kind == 5) return walker_guns[2];
    return walker_guns[0];
}

EnemyPart* second_gun_of(const EnemyPart& p)
{
    short index = guns_of(p).second_gun_index;
    return index >= 0 && p.owner ? listed_part(*p.owner, 1, index) : nullptr;
}

// Two bursts of the main gun, then one of the second gun.
void alternate_guns(EnemyPart& gun)
{
    int& s = gun.work_i[0];
    if (s == 0 || s == 1) {
        gun.phase = 1;
        gun.counter = 0;
    } else {
        EnemyPart* second = second_gun_of(gun);
        if (second) second->phase = 1;
    }
    s = (s + 1) % 3;
}

void update_main_gun(EnemyPart& gun)
{
    const WalkerGuns& g = guns_of(gun);
    if (g.second_gun_index < 0) {
        run_gun_cycle(gun, g.main, nullptr);
        return;
    }
    run_gun_cycle(gun, g.main, alternate_guns);
    EnemyPart* second = second_gun_of(gun);
    if (gun.state == 2 && second && second->phase > 0) gun.countdown = 0;
}

void fire_scattered(EnemyPart& gun, const GunCycle& cycle)
{
    // order matters: replays draw the scatter here, once per shot
    double angle = reduce_angle_double(gun.base_angle + (sys_rand() % spread_range) - spread_half);
    fire_gun_shot(gun, cycle, gun.base_angle, angle);
}

void fire_fan(EnemyPart& gun, const GunCycle& cycle)
{
    for (int i = -1; i <= 1; ++i) {
        double angle = reduce_angle_double(gun.base_angle + i * fan_step);
        fire_gun_shot(gun, cycle, angle, angle);
    }
}

// Fires only when the main gun hands it a burst.
void update_second_gun(EnemyPart& gun)
{
    const WalkerGuns& g = guns_of(gun);
    const GunCycle& cycle = g.second;
    if (!open_gun_frame(gun, cycle)) return;
    mount_area_gun(gun, false);
    short aim = 0;
    double target = gun_target_angle(gun, cycle, &aim);
    if (gun.phase > 0) {
        step_gun_burst(gun, cycle, g.fan ? fire_fan : fire_scattered);
    } else {
        gun.base_angle = turn_toward_angle(target, gun.base_angle, cycle.idle_step);
        gun.counter = 0;
    }
    set_gun_drawn_angle(gun);
}

void update_hip(EnemyPart& hip)
{
    if (!hip.owner) return;
    Enemy& o = *hip.owner;
    if (hip.state == 1) {
        hip.state = 2;
        hip.interval = 0;
        hip.rough_radius = leg_rough_radius;
        hip.pose_angle = static_cast<short>(hip.base_angle);
    }
    hip.facing = o.facing;
    if (o.airborne == 1) {
        place_part_on_owner(hip);
        hip.frame = 5;
        hip.angle = 0;
        return;
    }
    update_wheel_part(hip_wheel_radius, o, hip, o);
    hip.hit_offset_y = 0;
    hip.angle = reduce_angle(hip.pose_angle);
    hip.frame = 4;
    if (hip.list_index == first_leg_index) {
        // the walker's bob, with a dip as it lands
        bool turning = o.facing != 0 && o.facing != 255;
        o.hit_y_offset = turning ? 0
                                 : static_cast<short>(static_cast<int>(std::fabs(
                                                          2 * cos_table[reduce_angle(hip.pose_angle)])) +
                                                      o.landing_pause / 3);
    }
}

void update_foot(EnemyPart& foot)
{
    if (foot.state == 1) {
        foot.state = 2;
        foot.rough_radius = leg_rough_radius;
        foot.collidable = 1;
    }
    const EnemyPart* hip = foot.parent_part;
    if (!hip) return;
    foot.facing = hip->facing;
    foot.x = hip->x;
    foot.y = hip->y;
    foot.angle = hip->angle;
    foot.frame = hip->frame - 4;
}

void update_walker_part(EnemyPart& p)
{
    switch (p.frame) {
    case 0:
    case 1: update_foot(p); break;
    case 2: update_main_gun(p); break;
    case 3: update_second_gun(p); break;
    default: update_hip(p); break;
    }
}

}  // namespace

void update_part_k00_std1(EnemyPart& part) { update_walker_part(part); }
void update_part_k04_std1(EnemyPart& part) { update_walker_part(part); }
void update_part_k05_std1(EnemyPart& part) { update_walker_part(part); }
