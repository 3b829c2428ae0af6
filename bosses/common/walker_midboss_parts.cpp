// The walker mid-boss's legs and loadout holder, and the arm gun that also
// decides which weapon fires next.
#include <cmath>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr double leg_rough_radius = 32.0;
// The owner's landing_pause is set to this on the frame it lands, and the foot adds a third of it
// to the body's hit_y_offset, so a fresh landing lowers the body by 4 more.
constexpr short landing_recovery = 12;

constexpr double gun_rough_radius = 48.0;
constexpr int tutorial_first_id = 201;
constexpr double aim_view_margin = 32;
// Only a type-1 gun keeps following the aim after the hold, at this slower step; the other types
// stay where they turned.
constexpr double barrel_turn = 0.8;
constexpr int barrel_frames = 4;
// The type-1 barrel cycles 4 frames from midboss_arm_frame[1], stepping once every 4 frames of
// age, so a full turn of the picture takes 16 frames.
constexpr int barrel_frame_ticks = 4;

int arm_type_of(const EnemyPart& gun)
{
    // The arm type is read from the frame: midboss_arm_frame[2] gives 2, midboss_arm_frame[0]
    // gives 0, and any other frame gives 1.
    if (gun.frame == midboss_arm_frame[2]) return 2;
    return gun.frame == midboss_arm_frame[0] ? 0 : 1;
}

// Legs --------------------------------------------------------------------

void start_leg(EnemyPart& p, const WalkerLegs& legs)
{
    p.state = 2;
    p.rough_radius = leg_rough_radius;
    p.pose_angle = static_cast<short>(p.base_angle);
    if (p.frame == midboss_hip_frame) {
        p.interval = legs.hip_bone;
        p.counter = legs.knee_bone;
        p.work_d[0] = p.work_d[1] = 0;
    } else if (p.frame == midboss_knee_frame) {
        // The knee hangs below the hip by the hip's bone length, which the hip stores in its
        // interval, so a hip must start before its knee.
        if (p.parent_part) p.offset_y = p.parent_part->interval;
        p.work_d[0] = p.work_d[1] = 0;
    } else {
        p.angle = 0;
    }
}

// Arm gun -----------------------------------------------------------------

void fire_arm_pattern(EnemyPart& gun, const WalkerArmPattern& a)
{
    // The muzzle's side offset is mirrored while facing left.
    double side = midboss_faces_left(gun) ? -a.side : a.side;
    double mx = rotated_offset_x(gun.x, a.along, side, gun.base_angle);
    double my = rotated_offset_y(gun.y + gun.hit_offset_y, a.along, side, gun.base_angle);
    for (int i = 0; i < a.shots; ++i) {
        double speed = a.speed;
        // order matters: replays draw each bullet's speed, then its angle
        if (a.shots > 1) speed = sys_rand() % 10000 * 1.2 / 10000 - 0.6 + a.speed;
        double angle = gun.base_angle;
        // Integer spread: with spread 64, the angle moves by -32 to +31.
        if (a.spread > 0) angle = gun.base_angle + (sys_rand() % a.spread - a.spread / 2);
        spawn_midboss_bullet(a.bullet_kind, mx, my, speed, reduce_angle_double(angle));
    }
    gun.recoil = a.recoil;
}

// The phase counts frames of a burst: the gun turns to the aim up to midboss_turn_last_step, holds
// until midboss_hold_last_step, then on each midboss_burst_beat-th phase it raises the counter,
// fires on counters first_counter to last_counter, and returns to phase 0 at end_counter.
void fire_arm_gun(EnemyPart& gun, double aim, const WalkerMidboss& t)
{
    int type = arm_type_of(gun);
    const WalkerArmPattern& a = t.arms[type];
    ++gun.phase;
    gun.countdown = 0;
    if (type == 1 && gun.age % barrel_frame_ticks == 0)
        gun.frame = gun.frame >= midboss_arm_frame[1] + barrel_frames - 1 ? midboss_arm_frame[1] : gun.frame + 1;
    if (gun.phase <= midboss_turn_last_step) {
        gun.base_angle = turn_toward_angle(aim, gun.base_angle, midboss_turn_step);
        return;
    }
    if (gun.phase <= midboss_hold_last_step) return;
    if (type == 1) gun.base_angle = turn_toward_angle(aim, gun.base_angle, barrel_turn);
    if (gun.phase % midboss_burst_beat != 0) return;
    ++gun.counter;
    if (gun.counter >= a.first_counter && gun.counter <= a.last_counter) fire_arm_pattern(gun, a);
    if (gun.counter >= a.end_counter) gun.phase = 0;
}

void update_arm_gun(EnemyPart& gun, const WalkerMidboss& t)
{
    Enemy& o = *gun.owner;
    if (gun.state == 1) start_walker_gun(gun, t);
    double ox = 0, oy = 0;
    // The aim origin is the muzzle side offset by the pattern's kick; its angle to the robot is
    // what the aim clamps.
    short toward = carry_walker_arm(gun, t.arms[arm_type_of(gun)].kick, &ox, &oy);
    double rest = midboss_faces_left(gun) ? 384 : 128;

    EnemyPart* launcher = midboss_weapon(o, 0);
    run_walker_gun_clock(gun, launcher, ox, oy, t);

    if (gun.phase <= 0) gun.base_angle = turn_toward_angle(rest, gun.base_angle, midboss_turn_step);
    else fire_arm_gun(gun, aim_walker_arm(gun, toward), t);
    // While the launcher (weapon 0) fires, the arm gun's countdown is held at 0.
    if (launcher && launcher->phase > 0) gun.countdown = 0;
    set_midboss_drawn_angle(gun);
}

}  // namespace

void start_walker_gun(EnemyPart& gun, const WalkerMidboss& t)
{
    gun.state = 2;
    gun.rough_radius = gun_rough_radius;
    gun.interval = scaled_interval(t.gun_interval_base, 0);
    // Stages from id 201 multiply the interval by the table's tutorial factor before the first
    // delay is worked out from it.
    if (stage_id >= tutorial_first_id) gun.interval *= t.tutorial_first_wait;
    gun.counter = 0;
    // order matters: replays draw who fires first here
    gun.work_i[0] = sys_rand() % 2;
    gun.countdown = scaled_first_delay(*gun.owner, gun.interval, 0, 0);
}

void run_walker_gun_clock(EnemyPart& gun, EnemyPart* partner, double origin_x, double origin_y,
                          const WalkerMidboss& t)
{
    const Enemy& o = *gun.owner;
    // The fire clock holds while the robot is destroyed or behind the gun, while the owner appears
    // or is airborne, or while the aim origin is outside the view by more than the margin.
    bool held = player.destroyed_timer != 0 || !is_player_in_front_of_part(gun) || o.appear_phase != 0 ||
                o.airborne || is_outside_view(origin_x, origin_y, aim_view_margin, 1.0) != 0;
    if (run_fire_clock(gun, held)) take_weapon_turn(gun, partner, t.gun_interval_base);
}

void update_walker_midboss_part(EnemyPart& p, const WalkerMidboss& t)
{
    if (!p.owner || p.state < 1) return;
    // Frames from midboss_arm_frame[0] to midboss_arm_frame[2] are the arm gun; any other frame is
    // the holder or a leg part.
    bool weapon = p.frame >= midboss_arm_frame[0] && p.frame <= midboss_arm_frame[2];
    if (weapon) {
        // the arm gun goes with its owner, without an explosion of its own
        if (p.state == 3) {
            p.state = 0;
            return;
        }
        if (p.state <= 2) update_arm_gun(p, t);
        return;
    }
    if (p.frame == midboss_holder_frame) update_walker_holder(p, midboss_flame_index, midboss_back_foot_index);
    else update_walker_leg(p, t.legs);
}

void update_walker_leg(EnemyPart& p, const WalkerLegs& legs)
{
    Enemy& o = *p.owner;
    if (p.state == 1) start_leg(p, legs);
    aim_arm_part(o, p, legs.radius, legs.stride, legs.lift, 0);
    // Parts at brightness 255 only pose; the others also check the landing and, for the foot, set
    // the body's offset.
    if (p.brightness >= 255) return;
    if (!o.airborne && o.was_airborne) o.landing_pause = landing_recovery;
    if (p.frame != midboss_foot_frame) return;
    bool settled = o.facing == 0 || o.facing == 255;
    // While the facing is turning, the offset is 0; once settled it is 8 times the absolute cosine
    // entry of the foot's pose, plus landing_pause / 3.
    o.hit_y_offset = settled ? static_cast<short>(static_cast<int>(std::fabs(8 * cos_table[reduce_angle(p.pose_angle)])) +
                                                  o.landing_pause / 3)
                             : 0;
    o.heading_copy = p.pose_angle;
}

void update_walker_holder(EnemyPart& p, int flame_index, int back_foot_index)
{
    Enemy& o = *p.owner;
    if (p.state == 1) p.state = 2;
    place_part_on_owner(p);
    EnemyPart* flame = listed_part(o, 0, flame_index);
    EnemyPart* foot = listed_part(o, 0, back_foot_index);
    // The flame stays 256 past the back foot's angle, and is left alone if either part is missing.
    if (flame && foot) flame->angle = reduce_angle_double(foot->angle + 256);
}

short carry_walker_arm(EnemyPart& gun, double kick, double* ox, double* oy)
{
    mount_bobbing_part(gun, false, midboss_gun_orbit);
    double side = midboss_faces_left(gun) ? -kick : kick;
    *ox = rotated_offset_x(gun.x, 0, side, gun.base_angle);
    *oy = rotated_offset_y(gun.y + gun.hit_offset_y, 0, side, gun.base_angle);
    return angle_to_point(*ox, *oy, player_target_x(), player_target_y());
}

double aim_walker_arm(const EnemyPart& gun, short toward)
{
    double tx = player_target_x(), ty = player_target_y();
    bool behind = midboss_faces_left(gun) ? tx > gun.x : tx < gun.x;
    // With the robot behind, the arm points at fixed angles: 384 or 512 facing left, 128 or 0
    // facing right, the first when the robot is lower.
    if (behind) {
        bool below = ty > gun.y;
        if (midboss_faces_left(gun)) return below ? 384 : 512;
        return below ? 128 : 0;
    }
    // In front, the aim is kept on 384 to 768 facing left, or 768 to 1152 through 0 facing right.
    if (midboss_faces_left(gun)) return clamp_angle_to_arc(384, 768, 0, toward);
    return clamp_angle_to_arc(768, 1152, 0, toward);
}

void set_midboss_drawn_angle(EnemyPart& p)
{
    p.angle = midboss_faces_left(p) ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

void spawn_midboss_bullet(int kind, double x, double y, double speed, double angle)
{
    spawn_enemy_bullet(kind, 1, 0, 0, 0, x, y, speed, angle, midboss_shot_margin, 0);
}
