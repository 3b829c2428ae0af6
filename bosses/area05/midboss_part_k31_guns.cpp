// The area-5 mid-boss's three guns (part kind 31, frames 4-6): the scatter
// gun, the beam-and-shell gun and the single-shot gun. The gun keeps the
// clock of both weapons: each turn it either fires or starts its partner.
#include "bosses/area05/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_mounts.h"
#include "platform/kit_sys.h"

namespace {

// The scatter and single-shot guns fire on burst count 1 and stop on count 2.
struct BurstGun {
    double reach;          // side distance of the aim point
    double along;          // the muzzle, along the angle
    int bullet_kind;
    int spread;            // rand() % spread - spread / 2 on each scattered bullet
    double recoil;
};
constexpr BurstGun scatter_gun = {13, 35, 11, 65, 6.0};
constexpr BurstGun single_gun = {15, 39, 19, 21, 10.0};
constexpr double scatter_speeds[] = {1.2, 1.6, 2.0, 2.4, 2.8, 3.2, 3.6};
constexpr double scatter_last_speed = 4.0;   // the last shot flies exactly along the angle
constexpr double single_speed = 4.8;

// The beam-and-shell gun: 33 frames of aim, a warning line from phase 240,
// the shell at 190, then a short cool-down.
constexpr double beam_gun_reach = 15;
constexpr int beam_aim_frames = 33;
constexpr short warning_phase = 240;
constexpr short shell_phase = 190;
constexpr short cool_down_phase = 7;
constexpr double beam_follow = 0.4;
constexpr double beam_along = 32.0, beam_side = 16.0;
constexpr int shell_kind = 21;
constexpr double shell_speed = 8.0;
constexpr double shell_margin = 128;
constexpr double shell_recoil = 8.0;

const BurstGun& burst_of(const EnemyPart& gun)
{
    return gun.frame == area5_scatter_gun_frame ? scatter_gun : single_gun;
}

double reach_of(const EnemyPart& gun) { return gun.frame == area5_beam_gun_frame ? beam_gun_reach : burst_of(gun).reach; }

// The aim kept on the arc in front; straight ahead, or down and ahead when
// the robot is lower, while the robot is behind.
double clamped_aim(const EnemyPart& gun, short toward)
{
    double tx = player_target_x(), ty = player_target_y();
    bool left = midboss_faces_left(gun);
    if (left ? tx > gun.x : tx < gun.x) {
        bool below = ty > gun.y;
        if (left) return below ? 384 : 512;
        return below ? 128 : 0;
    }
    if (left) return clamp_angle_to_arc(384, 768, 0, toward);
    return clamp_angle_to_arc(768, 1152, 0, toward);
}

// A point `along` the gun's angle and `reach` to its side, from its centre.
double muzzle_x(const EnemyPart& gun, double along, double reach)
{
    return rotated_offset_x(gun.x, along, midboss_faces_left(gun) ? -reach : reach, gun.base_angle);
}

double muzzle_y(const EnemyPart& gun, double along, double reach)
{
    return rotated_offset_y(gun.y + gun.hit_offset_y, along, midboss_faces_left(gun) ? -reach : reach,
                            gun.base_angle);
}

void fire_burst(EnemyPart& gun)
{
    const BurstGun& g = burst_of(gun);
    double mx = muzzle_x(gun, g.along, g.reach), my = muzzle_y(gun, g.along, g.reach);
    if (gun.frame == area5_scatter_gun_frame) {
        for (double speed : scatter_speeds) {
            double angle = gun.base_angle + (sys_rand() % g.spread - g.spread / 2);
            spawn_midboss_bullet(g.bullet_kind, mx, my, speed, reduce_angle_double(angle));
        }
        spawn_midboss_bullet(g.bullet_kind, mx, my, scatter_last_speed, gun.base_angle);
    } else {
        double angle = gun.base_angle + (sys_rand() % g.spread - g.spread / 2);
        spawn_midboss_bullet(g.bullet_kind, mx, my, single_speed, reduce_angle_double(angle));
    }
    gun.recoil = g.recoil;
}

void run_burst_gun(EnemyPart& gun, double aim)
{
    ++gun.phase;
    if (gun.phase <= midboss_turn_last_step) {
        gun.base_angle = turn_toward_angle(aim, gun.base_angle, midboss_turn_step);
        return;
    }
    if (gun.phase <= midboss_hold_last_step || gun.phase % midboss_burst_beat != 0) return;
    ++gun.counter;
    if (gun.counter == 1) fire_burst(gun);
    else gun.phase = 0;
}

// The shell leaves from the aim reference point this frame's placing gave,
// before the gun followed the robot.
double shell_from_x = 0, shell_from_y = 0;

void fire_shell(EnemyPart& gun)
{
    spawn_enemy_bullet(shell_kind, 1, 0, 0, 0, shell_from_x, shell_from_y, shell_speed, gun.base_angle, shell_margin, 0);
}

constexpr BoundBeam beam_gun_beam = {
    warning_phase, shell_phase, cool_down_phase, beam_along, 0, se_enemy_beam_first, shell_recoil, -beam_side,
    fire_shell};

// The beam gun follows the robot itself, not kept on the arc in front.
void run_beam_gun(EnemyPart& gun, short toward, double rx, double ry)
{
    if (gun.phase == 1) {
        gun.base_angle = turn_toward_angle(toward, gun.base_angle, midboss_turn_step);
        if (++gun.counter >= beam_aim_frames) gun.phase = warning_phase;
        return;
    }
    gun.base_angle = turn_toward_angle(toward, gun.base_angle, beam_follow);
    shell_from_x = rx;
    shell_from_y = ry;
    count_down_bound_beam(gun, beam_gun_beam);
    if (gun.phase == 0) gun.work_i[1] = 0;
}

}  // namespace

void update_area5_midboss_gun(EnemyPart& gun)
{
    // the gun goes with its owner, without an explosion of its own
    if (gun.state >= 3) {
        gun.state = gun.state == 3 ? 4 : 0;
        return;
    }
    Enemy& o = *gun.owner;
    if (gun.state == 1) start_walker_gun(gun, area5_midboss);
    mount_bobbing_part(gun, false, midboss_gun_orbit);

    double reach = reach_of(gun);
    double rx = muzzle_x(gun, 0, reach), ry = muzzle_y(gun, 0, reach);
    short toward = angle_to_point(rx, ry, player_target_x(), player_target_y());
    double rest = midboss_faces_left(gun) ? 384 : 128;

    run_walker_gun_clock(gun, area5_gun_partner(o), rx, ry, area5_midboss);

    if (gun.phase <= 0) {
        gun.base_angle = turn_toward_angle(rest, gun.base_angle, midboss_turn_step);
    } else {
        gun.countdown = 0;
        if (gun.frame == area5_beam_gun_frame) run_beam_gun(gun, toward, rx, ry);
        else run_burst_gun(gun, clamped_aim(gun, toward));
    }
    // Kept on purpose: with the double shooter the clock waits on the blank
    // mount, which never fires, so the gun's next turn can come while the
    // shooter still fires (and a turn handed to it starts it over).
    const EnemyPart* waited = area5_waited_weapon(o);
    if (waited && waited->phase > 0) gun.countdown = 0;
    set_midboss_drawn_angle(gun);
}
