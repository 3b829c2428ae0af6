// Part kind 11 of the first set: the jumping walker's legs and its three
// arms. The main arm alone keeps the fire timer; at each trigger it fires
// its own spread or hands a burst to the launcher arm or the gun arm, in a
// fixed rotation. First frames: 0-3 leg pieces, 4 main arm, 5 gun arm, 6
// launcher arm.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "parts/part_members.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/jointed_leg.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int main_arm = 4, gun_arm = 5, launcher_arm = 6;
constexpr int launcher_index = 3, gun_index = 4;   // in the owner's list 1
constexpr unsigned main_arm_gates = gate_dead | gate_front | gate_appear | gate_air;
constexpr double orbit_step = 2.0;
constexpr int aim_frames = 16;         // burst frames that still turn toward the target
constexpr int lead_in = 24;            // shots leave on the multiples of 5 above this
constexpr int beat = 5;
constexpr double aim_turn = 16.0, idle_turn = 8.0;
constexpr double shot_margin = 64;
constexpr int long_pause = 40, short_pause = 20;
constexpr int rotation_slots = 4;
constexpr int spread_bullets = 6;
constexpr int spread_range = 49, spread_half = 24;
constexpr int speed_draws = 10000;
constexpr int launcher_heavy_kind = 1;
constexpr int launcher_parameters = 5;

const JointedLeg arm_walker_leg = {32, 12, 12, 5, 9, 2, 0, 12, 8.0};

struct Arm {
    double rough_radius;
    int shots;              // N
    double aim_speed;
    short side;             // S while facing 0
    short rest_left, rest_right;
};

const Arm main_arm_spec = {48, 1, 3.4, -6, 384, 128};
const Arm gun_arm_spec = {48, 1, 5.6, -8, 384, 128};
const Arm launcher_arm_spec = {32, 3, 0, 9, 512, 0};

bool faces_right(const EnemyPart& p) { return p.facing == 255; }

// A aimed from the arm's point at (0, S), and the target T it turns to.
double arm_target(const EnemyPart& arm, const Arm& a, short* aim)
{
    double ox = 0, oy = 0;
    part_point(arm, 0, faces_right(arm) ? -a.side : a.side, &ox, &oy);
    *aim = aim_at_player(0, ox, oy, a.aim_speed);
    return body_gun_target(arm, *aim);
}

// One burst frame: the arm turns to its target for the first frames, then
// holds; shot n (from 1) leaves on each fifth frame after the lead-in.
void step_arm_burst(EnemyPart& arm, const Arm& a, double target, void (*shoot)(EnemyPart& arm))
{
    ++arm.phase;
    if (arm.phase <= aim_frames) arm.base_angle = turn_toward_angle(target, arm.base_angle, aim_turn);
    if (arm.phase > lead_in && arm.phase % beat == 0) {
        ++arm.counter;
        if (arm.counter <= a.shots) shoot(arm);
        if (arm.counter == a.shots + 1) {
            arm.phase = 0;
            arm.counter = 0;
        }
    }
}

void shoot_spread(EnemyPart& arm)
{
    double mx = 0, my = 0;
    part_point(arm, 26, faces_right(arm) ? -main_arm_spec.side : main_arm_spec.side, &mx, &my);
    for (int i = 0; i < spread_bullets; ++i) {
        // order matters: replays draw the angle before the speed
        double angle = reduce_angle_double(arm.base_angle + (sys_rand() % spread_range) - spread_half);
        double speed = 3.4 + (sys_rand() % speed_draws) * 1.2 / speed_draws - 0.6;
        spawn_enemy_bullet(1, 1, 0, 0, 0, mx, my, speed, angle, shot_margin, 0);
    }
    arm.recoil = 6.0;
}

void shoot_single(EnemyPart& arm)
{
    double mx = 0, my = 0;
    part_point(arm, 31, faces_right(arm) ? -gun_arm_spec.side : gun_arm_spec.side, &mx, &my);
    spawn_enemy_bullet(4, 1, 0, 0, 0, mx, my, gun_arm_spec.aim_speed, arm.base_angle, shot_margin, 0);
    arm.recoil = 8.0;
}

// Each launch carries the next of five parameters, over the arm's whole life.
void shoot_launch(EnemyPart& arm)
{
    int& p = arm.work_i[0];
    double mx = 0, my = 0;
    part_point(arm, 21, faces_right(arm) ? -launcher_arm_spec.side : launcher_arm_spec.side, &mx, &my);
    spawn_heavy_projectile(launcher_heavy_kind, p, mx, my, arm.base_angle, 0.0);
    arm.recoil = 6.0;
    p = (p + 1) % launcher_parameters;
}

// Only the main arm's trigger starts a burst of any arm.
void trigger(EnemyPart& arm, EnemyPart* launcher, EnemyPart* gun)
{
    int& s = arm.work_i[0];
    if (s == 0) {
        arm.phase = 1;
        arm.counter = 0;
    } else if (s == 1 || s == 3) {
        if (launcher) launcher->phase = 1;
    } else if (gun) {
        gun->phase = 1;
    }
    s = (s + 1) % rotation_slots;
    arm.interval = scaled_interval(s == 0 || s == 2 ? long_pause : short_pause, 0);
}

void update_main_arm(EnemyPart& arm)
{
    Enemy& o = *arm.owner;
    if (arm.state == 1) {
        arm.state = 2;
        arm.rough_radius = main_arm_spec.rough_radius;
        arm.interval = scaled_interval(long_pause, 0);
        arm.counter = 0;
        arm.work_i[0] = 0;
        arm.countdown = scaled_first_delay(o, arm.interval, 0, 0);
        arm.behind_when_right = 1;
    }
    if (arm.state != 2) return;
    mount_bobbing_part(arm, false, orbit_step);
    EnemyPart* launcher = listed_part(o, 0, launcher_index);
    EnemyPart* gun = listed_part(o, 0, gun_index);
    // the other arms were moved earlier this frame; place them again so that
    // they show the recoil of the shots they fired then (their facing and
    // aim stand as their own mounts left them)
    if (launcher) place_bobbing_part(*launcher, false, orbit_step);
    if (gun) place_bobbing_part(*gun, false, orbit_step);

    short aim = 0;
    double target = arm_target(arm, main_arm_spec, &aim);
    double ox = 0, oy = 0;
    part_point(arm, 0, faces_right(arm) ? -main_arm_spec.side : main_arm_spec.side, &ox, &oy);
    static const GunCycle gates = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, main_arm_gates, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    if (run_fire_clock(arm, is_gun_gated(arm, gates, aim) || is_outside_view(ox, oy, 32, 1.0)))
        trigger(arm, launcher, gun);
    if (arm.phase > 0) {
        arm.countdown = 0;
        step_arm_burst(arm, main_arm_spec, target, shoot_spread);
    } else {
        arm.base_angle = turn_toward_angle(faces_right(arm) ? main_arm_spec.rest_right : main_arm_spec.rest_left,
                                           arm.base_angle, idle_turn);
    }
    set_gun_drawn_angle(arm);
    // the pause before the next trigger starts when the other arm's burst ends
    if ((launcher && launcher->phase > 0) || (gun && gun->phase > 0)) arm.countdown = 0;
}

void update_other_arm(EnemyPart& arm, const Arm& a, void (*shoot)(EnemyPart& arm))
{
    if (arm.state == 1) {
        arm.state = 2;
        arm.rough_radius = a.rough_radius;
        arm.countdown = 0;
        arm.behind_when_left = 1;
    }
    if (arm.state != 2) return;
    mount_bobbing_part(arm, false, orbit_step);
    bool right = faces_right(arm);
    if (arm.phase > 0) {
        double target = 0;
        if (shoot == shoot_launch) {
            target = right ? 896 : 640;   // up and forward
        } else {
            short aim = 0;
            target = arm_target(arm, a, &aim);
        }
        step_arm_burst(arm, a, target, shoot);
    } else {
        arm.base_angle = turn_toward_angle(right ? a.rest_right : a.rest_left, arm.base_angle, idle_turn);
    }
    set_gun_drawn_angle(arm);
}

void update_arm(EnemyPart& arm)
{
    if (arm.state == 3) {
        arm.state = 0;
        return;
    }
    if (!arm.owner) return;
    if (arm.frame == main_arm) update_main_arm(arm);
    else if (arm.frame == gun_arm) update_other_arm(arm, gun_arm_spec, shoot_single);
    else if (arm.frame == launcher_arm) update_other_arm(arm, launcher_arm_spec, shoot_launch);
}

}  // namespace

void update_part_k11_std1(EnemyPart& part)
{
    if (part.frame >= main_arm) update_arm(part);
    else update_jointed_leg_piece(part, arm_walker_leg);
}
