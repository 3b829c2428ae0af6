// Part kinds 0, 1 and 2 of the second set: the jointed legs of the small
// and large walkers and their body guns (two spinning guns and a lobber).
// The first frame the owner gives a part is its role: 0-3 leg pieces, 4 the
// gun, whose frame then spins through 4-11.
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
#include "platform/kit_sys.h"

namespace {

constexpr int gun_frame = 4, spun_up_frame = 11;
constexpr int spin_beat = 3;
constexpr unsigned body_gun_gates = gate_dead | gate_front | gate_appear | gate_air;
constexpr double orbit_step = 1.0;
constexpr double idle_turn = 8.0, aim_turn = 8.0, lob_turn = 6.4;
constexpr int aim_phases = 32;          // the spinning guns aim for these burst phases, then hold
constexpr int spin_lead = 16;           // spin counts before the first shot may leave
constexpr int lob_settle = 8;           // burst phases before the lobber may count
constexpr int spread_range = 41, spread_half = 20;
constexpr double shot_margin = 64, lob_margin = 128;
constexpr double recoil = 6.0;
constexpr float lob_gravity = 0.05625f; // the single-precision value the lobbed shots fall by
constexpr double lob_speed = 4.5;

const JointedLeg small_leg = {16, 8, 8, 3, 7, 1, 1, 6, 4.0};
const JointedLeg large_leg = {24, 13, 13, 4, 9, 2, 1, 6, 6.0};

struct SpinGun {
    double rough_radius;
    int interval_base;   // B
    short side;          // S while facing 0
    double muzzle;       // along: the aim point and the shots leave from (muzzle, S)
    int beat;            // spin counts between shots
    int shots;
    int bullet_kind;
    double shot_along;
    double shot_speed;
    short speed_class;
};

const SpinGun spinner = {16, 45, 3, 0, 5, 7, 1, 8, 2.5, 0};
const SpinGun slow_spinner = {24, 50, 6, 16, 5, 1, 12, 16, 1.2, 1};
const SpinGun lobber = {24, 30, 0, 16, 8, 5, 13, 16, lob_speed, 0};

const SpinGun& gun_of(const EnemyPart& gun)
{
    if (gun.kind == 1) return slow_spinner;
    if (gun.kind == 2) return lobber;
    return spinner;
}

double side_of(const EnemyPart& gun) { return gun.facing == 255 ? -gun_of(gun).side : gun_of(gun).side; }

void spin_down(EnemyPart& gun)
{
    if (gun.frame > gun_frame && gun.age % spin_beat == 0) --gun.frame;
}

void spin_up(EnemyPart& gun) { if (gun.phase % spin_beat == 0) ++gun.frame; }

void shoot(EnemyPart& gun, const SpinGun& g, double angle, bool absolute, double margin)
{
    double mx = 0, my = 0;
    part_point(gun, g.shot_along, side_of(gun), &mx, &my);
    spawn_enemy_bullet(g.bullet_kind, 1, absolute ? 1 : 0, g.speed_class, 0, mx, my, g.shot_speed, angle, margin, 0);
    gun.recoil = recoil;
}

void end_burst(EnemyPart& gun)
{
    gun.phase = 0;
    gun.counter = 0;
}

void burst_spinning(EnemyPart& gun, const SpinGun& g, double target)
{
    int& spins = gun.work_i[0];
    if (gun.frame < spun_up_frame) spin_up(gun);
    else ++spins;
    if (gun.phase <= aim_phases) {
        gun.base_angle = turn_toward_angle(target, gun.base_angle, aim_turn);
        return;
    }
    if (spins <= spin_lead || spins % g.beat != 0) return;
    ++gun.counter;
    if (gun.counter <= g.shots) {
        // order matters: replays draw the scatter here, once per shot
        shoot(gun, g, reduce_angle_double(gun.base_angle + (sys_rand() % spread_range) - spread_half), false,
              shot_margin);
    }
    if (gun.counter == g.shots + 1) end_burst(gun);
}

// The lobber counts only once it has settled on its lob angle exactly.
void burst_lobbing(EnemyPart& gun, const SpinGun& g)
{
    int& spins = gun.work_i[0];
    int lob = gun.work_i[1];
    if (gun.frame < spun_up_frame) spin_up(gun);
    gun.base_angle = turn_toward_angle(lob, gun.base_angle, lob_turn);
    if (gun.phase >= lob_settle && gun.base_angle == lob) ++spins;
    if (spins <= spin_lead || spins % g.beat != 0) return;
    ++gun.counter;
    // the lobbed shot's speed is the same at every difficulty
    if (gun.counter <= g.shots) shoot(gun, g, lob, true, lob_margin);
    if (gun.counter == g.shots + 1) end_burst(gun);
}

void trigger(EnemyPart& gun, const SpinGun& g, double ox, double oy)
{
    gun.interval = scaled_interval(g.interval_base, 0);
    gun.phase = 1;
    gun.counter = 0;
    gun.work_i[0] = 0;
    if (&g != &lobber) return;
    gun.work_d[2] = lob_speed;
    short lob = lob_angle_to_point(gun.work_d[0], gun.work_d[1], ox, 0, oy, lob_gravity, lob_speed);
    double clamped = gun.facing == 255 ? clamp_angle_to_arc(800, 1152, 0, lob) : clamp_angle_to_arc(384, 736, 0, lob);
    gun.work_i[1] = static_cast<int>(clamped);
}

void update_body_gun(EnemyPart& gun)
{
    if (gun.state == 3) {
        gun.state = 0;
        return;
    }
    if (!gun.owner) return;
    const SpinGun& g = gun_of(gun);
    if (gun.state == 1) {
        gun.state = 2;
        gun.rough_radius = g.rough_radius;
        gun.back_brightness = 255;
        gun.interval = scaled_interval(g.interval_base, 0);
        gun.countdown = scaled_first_delay(*gun.owner, gun.interval, 0, 3);
    }
    if (gun.state != 2) return;
    mount_bobbing_part(gun, false, orbit_step);
    set_owner_angle_from_part(gun);

    double ox = 0, oy = 0;
    part_point(gun, g.muzzle, side_of(gun), &ox, &oy);
    short aim = &g == &spinner ? aim_at_player(0, ox, oy, g.shot_speed)
                               : angle_to_point(ox, oy, player_target_x(), player_target_y());
    double target = body_gun_target(gun, aim);
    if (&g == &lobber && gun.phase == 0) {
        gun.work_d[0] = player_target_x();
        gun.work_d[1] = player_target_y();
        gun.work_d[2] = 0.0;
    }
    static const GunCycle gates = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, body_gun_gates, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    if (run_fire_clock(gun, is_gun_gated(gun, gates, aim) || is_outside_view(ox, oy, 0, 1.0))) trigger(gun, g, ox, oy);
    if (gun.phase > 0) {
        ++gun.phase;
        gun.countdown = 0;
        if (&g == &lobber) burst_lobbing(gun, g);
        else burst_spinning(gun, g, target);
    } else {
        gun.base_angle = turn_toward_angle(gun.facing == 255 ? 0 : 512, gun.base_angle, idle_turn);
        spin_down(gun);
    }
    set_gun_drawn_angle(gun);
}

}  // namespace

void update_part_k00_std2(EnemyPart& part)
{
    if (part.frame >= gun_frame) update_body_gun(part);
    else update_jointed_leg_piece(part, small_leg);
}

// Part kinds 1 and 2 share the legs; each has its own gun.
void update_part_k01_std2(EnemyPart& part)
{
    if (part.frame >= gun_frame) update_body_gun(part);
    else update_jointed_leg_piece(part, large_leg);
}
