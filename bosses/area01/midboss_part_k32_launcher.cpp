// The area-1 mid-boss's shoulder launcher (part kind 32): a missile rack,
// a cannon or a slow-shell launcher, and the extra piece that rides on the
// last.
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"

namespace {

constexpr double launcher_orbit = 2.0;
constexpr double launcher_turn_step = 16;
constexpr int launcher_turn_last_step = 16;
constexpr int launcher_hold_last_step = 24;
constexpr double launcher_along = 21, launcher_side = 9;
constexpr double launcher_recoil = 6.0;
constexpr int salvo_numbers = 5;

// One firing pattern: the aim angle for each facing, the counter value that ends a salvo (a shot
// fires only while the counter is below it, so 4 gives three shots and 2 gives one), and the
// bullet kind and speed.
struct LauncherPattern {
    short aim_left, aim_right;
    int end_counter;
    int bullet_kind;        // 0: missiles
    double speed;
};

const LauncherPattern launcher_patterns[3] = {
    {640, 896, 4, 0, 0},
    {544, 992, 2, 17, 2.8},
    {576, 960, 2, 20, 1.8},
};

const LauncherPattern& launcher_pattern_of(const EnemyPart& p)
{
    // Frames 0 and 1 pick their own pattern; every other frame uses the third.
    return launcher_patterns[p.frame == 0 || p.frame == 1 ? p.frame : 2];
}

void fire_launcher_shot(EnemyPart& p, const LauncherPattern& l)
{
    // The muzzle sits 21 along the aim and 9 to the side, the side mirrored by facing.
    double side = midboss_faces_left(p) ? launcher_side : -launcher_side;
    double mx = rotated_offset_x(p.x, launcher_along, side, p.base_angle);
    double my = rotated_offset_y(p.y + p.hit_offset_y, launcher_along, side, p.base_angle);
    if (l.bullet_kind == 0) {
        // Missiles take work_i[0] as their parameter; it cycles 0 to 4 and the start-up step never
        // resets it.
        spawn_heavy_projectile(1, p.work_i[0], mx, my, p.base_angle, 0);
        p.work_i[0] = (p.work_i[0] + 1) % salvo_numbers;
    } else {
        spawn_midboss_bullet(l.bullet_kind, mx, my, l.speed, p.base_angle);
    }
    p.recoil = launcher_recoil;
}

void update_launcher(EnemyPart& p)
{
    const LauncherPattern& l = launcher_pattern_of(p);
    if (p.state == 1) {
        // Runs on the first update only; state 2 marks the launcher as started.
        p.state = 2;
        p.rough_radius = p.frame == 0 || p.frame == 1 ? 48.0 : 32.0;
        p.countdown = 0;
        p.work_d[0] = p.work_d[1] = 0;
    }
    mount_bobbing_part(p, false, launcher_orbit);
    // At rest the launcher turns to angle 512 while facing left, 0 otherwise.
    double rest = midboss_faces_left(p) ? 512 : 0;
    if (p.phase <= 0) {
        p.base_angle = turn_toward_angle(rest, p.base_angle, midboss_turn_step);
    } else {
        p.countdown = 0;
        // Phase counts frames from 1: phases 2-16 turn toward the aim, 17-24 hold, then each
        // multiple of the burst beat steps the counter.
        ++p.phase;
        double aim = midboss_faces_left(p) ? l.aim_left : l.aim_right;
        if (p.phase <= launcher_turn_last_step) {
            p.base_angle = turn_toward_angle(aim, p.base_angle, launcher_turn_step);
        } else if (p.phase > launcher_hold_last_step && p.phase % midboss_burst_beat == 0) {
            ++p.counter;
            // With end_counter 4 the counter fires at 1, 2 and 3, and at 4 the salvo ends and
            // phase returns to rest.
            if (p.counter < l.end_counter) fire_launcher_shot(p, l);
            if (p.counter >= l.end_counter) {
                p.phase = 0;
                p.counter = 0;
            }
        }
    }
    set_midboss_drawn_angle(p);
}

}  // namespace

void update_midboss_part_k32_area1(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        // State 3 is cleared to 0 without an update; states above 3 are skipped.
        p.state = 0;
        return;
    }
    if (p.state <= 2) update_launcher(p);
}
