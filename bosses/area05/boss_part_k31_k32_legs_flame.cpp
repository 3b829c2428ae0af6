// The area-5 boss's hanging legs and booster (part kind 32 besides the
// blade) and its thruster flame (part kind 31). The legs swing with the
// body's run and break blocks; the booster launches the funnel bits.
#include <cmath>

#include "bosses/area05/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "parts/shared/part_routines.h"
#include "core/effects/explosions.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// Legs ----------------------------------------------------------------------

constexpr double leg_rough_radius = 64;
constexpr short leg_circle = 6, leg_break_half = 6;

struct LegCircles {
    short count;
    short y[2];
};
const LegCircles leg_circles[] = {{1, {13, 0}}, {2, {13, 34}}, {1, {0, 0}}};

// Sets the hit circles from the leg's frame, each at x 0: frame 1 gives two circles of radius 6 at
// y 13 and y 34, frames 0 and 2 give one circle each.
void start_leg(EnemyPart& p)
{
    p.rough_radius = leg_rough_radius;
    const LegCircles& c = leg_circles[p.frame];
    for (int i = 0; i < c.count; ++i) {
        p.hit_radius[static_cast<size_t>(i)] = leg_circle;
        p.hit_x[i] = 0;
        p.hit_y[i] = c.y[i];
    }
    p.collision_class = 2;
    p.damage_mode = 0;
}

// Flame ---------------------------------------------------------------------

constexpr double flame_rough_radius = 128;
constexpr double flame_turn = 8;
constexpr double fast_enough = 2.0, fastest_small = 3.0;
constexpr double flame_follow = 256;
constexpr int frame_every = 3;

struct FlameRange {
    int low, high;
};
constexpr FlameRange idle_flame = {1, 3}, run_flame = {3, 5}, rush_flame = {5, 7};

int& flame_high(EnemyPart& p) { return p.work_i[0]; }

// Kept on the side behind the body.
double behind_body(double a, bool body_left)
{
    // The mirror 512 - a moves an angle to the other half. With the body facing left, 300 falls
    // between 256 and 768 and becomes 212, while 200 stays as it is.
    bool mirror = body_left ? (a > 256 && a < 768) : (a < 256 || a > 768);
    return mirror ? reduce_angle_double(512 - a) : a;
}

void run_flame_part(EnemyPart& p)
{
    const Enemy& boss = *p.owner;
    p.facing = boss.facing;
    place_part_with_recoil(p);
    bool body_left = boss.facing <= 127;
    p.base_angle = behind_body(p.base_angle, body_left);
    p.angle = behind_body(p.angle, body_left);
    short h = angle_to_point(0, 0, boss.vx, boss.vy);
    bool moving = std::fabs(boss.vx) > fast_enough;
    // Moving above 2 in x, the flame turns toward the body's heading, clamped into its arc.
    // Standing still, it turns toward the arc's near end, 192 or 320.
    double target = boss.facing == 0 ? clamp_angle_to_arc(0, 192, 0, moving ? h : 192)
                                     : clamp_angle_to_arc(320, 512, 0, moving ? h : 320);
    p.base_angle = turn_toward_angle(target, p.base_angle, flame_turn);
    double d = std::fabs(angle_difference(static_cast<short>(truncated_angle(p.angle)), h));
    FlameRange range = idle_flame;
    // A strong push only counts while the flame points within 256 of the heading. With work_d4 at
    // 2.5 the flame cycles frames 3 to 5, and above 3 it cycles frames 5 to 7.
    if (boss.work_d4 > fast_enough && d <= flame_follow) range = boss.work_d4 <= fastest_small ? run_flame : rush_flame;
    // interval holds the low frame of the range and work_i[0] holds the high one. The frame
    // stepping below bounces between them.
    p.interval = range.low;
    flame_high(p) = range.high;
    p.angle = reduce_angle_double(p.base_angle + (boss.facing == 0 ? 0 : 512));
    if (p.age % frame_every != 0) return;
    // Each third frame the frame moves by counter, which is ±1. With range 3 to 5 the frame runs
    // 3, 4, 5, 4, 3 and so on. A frame left outside a new range walks back into it, since it is
    // tested against both ends.
    p.frame += p.counter;
    if (p.frame >= flame_high(p)) p.counter = -1;
    if (p.frame <= p.interval) p.counter = 1;
}

// Booster -------------------------------------------------------------------

constexpr double booster_rough_radius = 32;
constexpr double launch_back = 15, launch_up = 38;
constexpr int launch_every = 6, bits_per_launch = 6;
constexpr int funnel_bit_id = 97;
constexpr int funnel_sound = se_boss_stage_first + 2;

void run_booster(EnemyPart& p)
{
    const Enemy& boss = *p.owner;
    p.facing = boss.facing;
    place_part_on_owner(p);
    double lx = boss.x + (p.facing == 0 ? launch_back : -launch_back);
    double ly = boss.y - launch_up;
    // While phase is below 1 the booster idles, and interval, its launch count, goes back to 0.
    if (p.phase < 1) {
        p.interval = 0;
        return;
    }
    ++p.phase;
    p.countdown = 0;
    // Phase climbs by one each frame and launches on every sixth value. From phase 1 the launches
    // come at 6, 12, … 36, which gives six bits over 35 frames.
    if (p.phase % launch_every != 0) return;
    ++p.interval;
    // counter alternates between 0 and 1, so the spawn value passed alternates between 0 and 8.
    p.counter ^= 1;
    request_sound(funnel_sound);
    // a full band launches nothing; the launch goes on counting
    spawn_enemy(funnel_bit_id, boss.facing == 0 ? 896 : 640, lx, ly, -1, -1, static_cast<short>(p.counter * 8), 0,
                0, 0, 0);
    // After the sixth launch the phase drops to 0. The idle branch clears the count on the next
    // frame.
    if (p.interval == bits_per_launch) p.phase = 0;
}

}  // namespace

void update_boss_leg_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    Enemy& boss = *p.owner;
    if (p.state == 1) start_leg(p);
    // The two cone settings differ for legs that a5_in_front_list picks out.
    if (a5_in_front_list(p))
        aim_part_in_cone(boss, p, 448, 384, 256, 288, 128, 64, 220, 140, 60, 0, -1, 1.0);
    else
        aim_part_in_cone(boss, p, 384, 336, 256, 288, 200, 160, 256, 192, 128, 0, -1, 0.8);
    if (p.state == 2) {
        // In state 2 the blocks around each hit circle break, in a square of half size 6.
        for (int c = 0; c < leg_circles[p.frame].count; ++c) {
            double cx, cy;
            a5_circle_centre(p, c, &cx, &cy);
            break_blocks_in_rect(leg_break_half, leg_break_half, cx, cy);
        }
    }
    // the cone routine frees a dying leg
    if (p.state == 0 || p.state >= 3) explode_medium(1, p.x, p.y, 1, 1);
}

void update_boss_booster_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    switch (p.state) {
    case 1:
        p.state = 2;
        p.rough_radius = booster_rough_radius;
        p.back_brightness = 255;
        p.interval = 0;
        p.counter = 0;
        [[fallthrough]];
    case 2: run_booster(p); break;
    case 3: p.state = 0; break;
    default: break;
    }
}

void update_boss_part_k32_area5(EnemyPart& p)
{
    // The frame picks the role: the booster frame, the leg frames up to a5_last_leg_frame, and the
    // blade for anything above.
    if (p.frame == a5_booster_frame) update_boss_booster_area5(p);
    else if (p.frame <= a5_last_leg_frame) update_boss_leg_area5(p);
    else update_boss_blade_area5(p);
}

void update_boss_part_k31_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    switch (p.state) {
    case 1:
        p.state = 2;
        p.rough_radius = flame_rough_radius;
        // The flame starts on the idle range, 1 to 3, and climbs first.
        p.interval = idle_flame.low;
        flame_high(p) = idle_flame.high;
        p.counter = 1;
        [[fallthrough]];
    case 2: run_flame_part(p); break;
    case 3: p.state = 0; break;
    default: break;
    }
}
