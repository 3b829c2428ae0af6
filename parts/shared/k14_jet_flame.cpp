// Part kind 14, the jet flame of every sprite set and area. The value the
// owner gives as the first frame picks the mode: 0 or more a jump flame
// that burns while its owner rises, negative a thruster that follows the
// owner's flight (below -1000 by its horizontal speed).
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

// The jump flame burns while the owner's vy is below this, that is while it rises faster than 1.6.
constexpr double rise_speed = -1.6;
constexpr int forced_flame = 100;           // the owner forces the flame with this value
constexpr double big_thruster = -1000;
constexpr int thruster_start_frame = 6;
constexpr int hidden = -1;

// low lives in interval and high in work_i[0], the ends that swing_frame turns at.
struct FlameRange {
    int low, high;
};

void set_range(EnemyPart& p, FlameRange r)
{
    p.interval = r.low;
    p.work_i[0] = r.high;
}

// The thruster's frame climbs into its range and then swings inside it.
bool swing_frame(EnemyPart& p)
{
    // Steps every fourth frame of age past 0, in direction work_i[1]; from 6 into range 9-11 it
    // goes 7, 8, 9, 10, 11, then 10, 9, 10.
    if (p.age <= 0 || p.age % 4 != 0) return false;
    p.frame += p.work_i[1];
    if (p.frame >= p.work_i[0]) p.work_i[1] = -1;
    else if (p.frame <= p.interval) p.work_i[1] = 1;
    return true;
}

// Only a hidden thruster restarts, at 6 with age 0, and swing_frame skips age 0.
void start_hidden_thruster(EnemyPart& p)
{
    if (p.frame != hidden) return;
    p.frame = thruster_start_frame;
    p.age = 0;
}

// Facing 255 counts any horizontal speed past the limit; a left facing needs its angle near 0 with
// vx below -limit, or near 512 with vx above limit, and angles 225-287 and 737-799 never count.
bool pushed(bool left_facing, bool right_facing, int a, double vx, double limit)
{
    return (left_facing && (a <= 224 || a >= 800) && vx < -limit) || (right_facing && vx > limit) ||
           (left_facing && a >= 288 && a <= 736 && vx > limit) || (right_facing && vx < -limit);
}

FlameRange big_thruster_range(const EnemyPart& p, double vx)
{
    bool left = p.facing <= 127, right = p.facing == 255;
    int a = truncated_angle(p.angle);
    if (pushed(left, right, a, vx, 0.8)) return {11, 13};
    if (pushed(left, right, a, vx, 0.4)) return {10, 12};
    return {9, 11};
}

void update_jump_flame(EnemyPart& p, const Enemy& o)
{
    p.interval = o.airborne ? 1 : 0;
    p.work_d[0] = o.vy;
    place_part_with_recoil(p);
    double rest = p.work_d[1];
    p.angle = o.facing > 127 ? reduce_angle_double(512 - rest) : rest;
    bool burning = p.work_i[1] == forced_flame || (o.airborne && o.vy < rise_speed);
    // A burning flame shows 0, 1, 2, 3, then loops 2 and 3; once it stops it runs on to 5 and
    // hides, and a hidden flame stays hidden until it burns again.
    if (burning) {
        if (p.age % 4 == 0 && ++p.frame >= 4) p.frame = 2;
    } else if (p.frame >= 0 && p.age % 4 == 0) {
        if (++p.frame > 5) p.frame = hidden;
    }
}

void update_thruster(EnemyPart& p, const Enemy& o)
{
    short reference = p.parent_part ? p.parent_part->facing : o.facing;
    place_part_with_recoil(p);
    // Any turning facing or a grounded owner hides it each frame.
    if ((reference != 0 && reference != 255) || !o.airborne) {
        p.frame = hidden;
        return;
    }
    start_hidden_thruster(p);
    if (p.work_d[2] < big_thruster) {
        set_range(p, big_thruster_range(p, o.vx));
        swing_frame(p);
        return;
    }
    if (p.parent_part) {
        set_range(p, {11, 13});
        // The angle is only set on frames the picture steps: 128 for facing 0, else 384.
        if (swing_frame(p)) p.angle = reference == 0 ? 128 : 384;
        return;
    }
    double previous = p.angle;
    double rest = o.facing == 255 ? 512 - p.work_d[1] : p.work_d[1];
    p.angle = reduce_angle_double(rest + o.angle);
    // The angle from the velocity back to the origin, opposite the motion; a previous angle more
    // than a quarter turn (256) off it gives the smallest range.
    short against_motion = angle_to_point(o.vx, o.vy, 0, 0);
    int off = std::abs(angle_difference(static_cast<short>(truncated_angle(previous)), against_motion));
    if (o.work_d4 <= 2.0 || off > 256) set_range(p, {9, 11});
    else if (o.work_d4 <= 3.0) set_range(p, {10, 12});
    else set_range(p, {11, 13});
    swing_frame(p);
}

}  // namespace

void update_part_k14(EnemyPart& p)
{
    if (p.state == 1) {
        int v = p.frame;
        p.state = 2;
        p.rough_radius = 48;
        p.blend_mode = blend_additive;
        p.blend_value = 255;
        p.counter = v;
        p.work_d[2] = v;
        // Values at or below -10000 drop 10000 for the scale only: -10050 keeps counter and
        // work_d[2] at -10050, a big thruster, at scale 50.
        if (v <= -10000) v += 10000;
        p.frame = hidden;
        p.work_d[0] = 0;
        p.scale_percent = std::abs(v);
        p.angle = reduce_angle_double(p.angle);
        p.work_d[1] = p.angle;
        if (p.owner && p.owner->depth >= 2.0) {
            // Depth 3 gives 255 - 2 × 64 = 127; deeper owners stop at 16.
            double faded = 255 - (p.owner->depth - 1) * 64;
            p.blend_value = static_cast<short>(faded < 16 ? 16 : faded);
        }
        p.interval = 8;
        p.work_i[0] = 10;
        p.work_i[1] = 1;
        return;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2 || !p.owner) return;
    if (p.counter >= 0) update_jump_flame(p, *p.owner);
    else update_thruster(p, *p.owner);
}
