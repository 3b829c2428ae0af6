// The twins' part kinds 31 (twin 0) and 33 (twin 1): the legs, the holder,
// the shoulder gun and the arm gun. The arm gun decides when its twin fires
// and which weapon, in a cycle of three: itself, then the missile box or the
// launcher, then the shoulder gun.
#include <cmath>

#include "bosses/common/walker_midboss.h"
#include "bosses/common/walker_twin.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

using namespace twins;

namespace {

constexpr WalkerLegs twin_legs = {20, 21, 6, 10, 2};   // bones, leg bend

constexpr double gun_rough_radius = 64.0;
constexpr int spin_frame_ticks = 4;
constexpr int spin_first_frame = 5;
constexpr int cycle_steps = 3;
constexpr double missile_box_reach = 96;   // the robot this far below, or this close across, meets the missiles
constexpr int spread_beat_base = 24;
constexpr short spread_beat_factor = 2;
constexpr int shoulder_bullet_kind = 19;
constexpr double shoulder_speed = 4.1;
constexpr int shoulder_scatter = 21;       // rand() % 21 - 10

enum CycleStep { arm_gun_turn, launcher_turn, shoulder_gun_turn };

bool spins(const EnemyPart& gun, const WalkerTwinGuns& t)
{
    return gun.frame >= spin_first_frame && gun.frame <= t.last_spin_frame && t.last_spin_frame > spin_first_frame;
}

const TwinGunPattern& pattern_of(const EnemyPart& gun, const WalkerTwinGuns& t)
{
    if (gun.frame == shoulder_gun_frame) return t.shoulder;
    return gun.frame == left_arm_frame ? t.arms[0] : t.arms[1];
}

void start_gun(EnemyPart& gun, const WalkerTwinGuns& t)
{
    gun.state = 2;
    gun.rough_radius = gun_rough_radius;
    gun.interval = scaled_interval(t.interval_base, t.interval_factor);
    gun.counter = 0;
    // order matters: replays draw a cycle step for every gun, the shoulder gun's unused
    gun.work_i[0] = sys_rand() % 2;
    gun.countdown = scaled_first_delay(*gun.owner, gun.interval, 0, 0);
    if (gun.frame == shoulder_gun_frame) gun.behind_when_left = 1;
    else gun.behind_when_right = 1;
}

bool is_fire_held(const EnemyPart& gun)
{
    return player.destroyed_timer != 0 || !is_player_in_front_of_part(gun) || gun.owner->airborne;
}

// The missile box when the robot is below the gun and either far below it
// or close across; otherwise the twin's launcher.
bool wants_missile_box(const EnemyPart& gun)
{
    double dx = player_target_x() - gun.x, dy = player_target_y() - gun.y;
    return dy > 0 && (dy >= missile_box_reach || std::fabs(dx) <= missile_box_reach);
}

void decide_fire(EnemyPart& gun, const WalkerTwinGuns& t)
{
    Enemy& o = *gun.owner;
    gun.interval = scaled_interval(t.interval_base, t.interval_factor);
    switch (gun.work_i[0]) {
    case arm_gun_turn:
        gun.phase = 1;
        gun.counter = 0;
        break;
    case launcher_turn: {
        EnemyPart* weapon = wants_missile_box(gun) ? listed_part(o, 0, missile_box_index) : launcher_of(o);
        if (weapon) weapon->phase = 1;
        break;
    }
    default:
        if (EnemyPart* shoulder = listed_part(o, 0, shoulder_gun_index)) {
            shoulder->phase = 1;
            shoulder->counter = 0;
        }
        break;
    }
    gun.work_i[0] = (gun.work_i[0] + 1) % cycle_steps;
    if (EnemyPart* holder = holder_of(o)) ++holder->lift;
}

void fire_pattern(EnemyPart& gun, const TwinGunPattern& g)
{
    double side = midboss_faces_left(gun) ? -g.kick : g.kick;
    double mx = rotated_offset_x(gun.x, g.along, side, gun.base_angle);
    double my = rotated_offset_y(gun.y + gun.hit_offset_y, g.along, side, gun.base_angle);
    g.fire(gun, mx, my);
    gun.recoil = g.recoil;
}

void fire_gun(EnemyPart& gun, double aim, const WalkerTwinGuns& t)
{
    const TwinGunPattern& g = pattern_of(gun, t);
    ++gun.phase;
    gun.countdown = 0;
    if (spins(gun, t) && gun.phase > midboss_turn_last_step && gun.age % spin_frame_ticks == 0)
        gun.frame = gun.frame >= t.last_spin_frame ? spin_first_frame : gun.frame + 1;
    if (gun.phase <= midboss_turn_last_step) {
        gun.base_angle = turn_toward_angle(aim, gun.base_angle, midboss_turn_step);
        return;
    }
    if (gun.phase <= midboss_hold_last_step) return;
    int beat = g.beat > 0 ? g.beat : scaled_interval(spread_beat_base, spread_beat_factor);
    if (beat <= 0 || gun.phase % beat != 0) return;
    ++gun.counter;
    if (gun.counter >= g.first_counter && gun.counter <= g.last_counter) fire_pattern(gun, g);
    if (gun.counter >= g.end_counter) gun.phase = 0;
}

bool is_other_weapon_busy(const Enemy& o)
{
    return is_firing(listed_part(o, 0, shoulder_gun_index)) || is_firing(listed_part(o, 0, missile_box_index)) ||
           is_firing(launcher_of(o));
}

void update_gun(EnemyPart& gun, const WalkerTwinGuns& t)
{
    Enemy& o = *gun.owner;
    if (gun.state == 1) start_gun(gun, t);
    bool arm = gun.frame != shoulder_gun_frame;
    if (arm && t.arm_places_shoulder) {
        if (EnemyPart* shoulder = listed_part(o, 0, shoulder_gun_index)) {
            // facing and aim as its own mount left them
            place_bobbing_part(*shoulder, false, midboss_gun_orbit);
        }
    }
    double ox = 0, oy = 0;
    short toward = carry_walker_arm(gun, pattern_of(gun, t).kick, &ox, &oy);
    double rest = midboss_faces_left(gun) ? 384 : 128;

    if (arm) {
        if (run_fire_clock(gun, is_fire_held(gun))) decide_fire(gun, t);
    }
    if (gun.phase <= 0) gun.base_angle = turn_toward_angle(rest, gun.base_angle, midboss_turn_step);
    else fire_gun(gun, aim_walker_arm(gun, toward), t);
    if (is_other_weapon_busy(o)) gun.countdown = 0;
    set_midboss_drawn_angle(gun);
}

}  // namespace

namespace twins {

void fire_twin_shoulder_gun(EnemyPart& gun, double mx, double my)
{
    double angle = gun.base_angle + (sys_rand() % shoulder_scatter - shoulder_scatter / 2);
    spawn_midboss_bullet(shoulder_bullet_kind, mx, my, shoulder_speed, reduce_angle_double(angle));
}

void update_walker_twin_part(EnemyPart& p, const WalkerTwinGuns& t)
{
    if (!p.owner || p.state < 1) return;
    if (p.frame == holder_frame) {
        update_walker_holder(p, flame_index, back_foot_index);
        return;
    }
    if (p.frame == hip_frame || p.frame == foot_frame || p.frame == knee_frame) {
        update_walker_leg(p, twin_legs);
        return;
    }
    // the guns go with their twin, without an explosion of their own
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state <= 2) update_gun(p, t);
}

}  // namespace twins
