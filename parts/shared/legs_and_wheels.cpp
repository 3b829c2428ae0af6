// Wheels that roll with their owner and the two-bone legs of the walkers:
// the foot steps and lifts, the lower bone points at it, the hip opens the
// knee so that the two bones reach it.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr double radians_to_angle = 162.97466172610046;
constexpr double foot_turn_step = 16;
constexpr double moving = 0.5;

bool is_back_leg(const EnemyPart& p) { return p.brightness < 255; }

void set_target_of_chain(EnemyPart& foot)
{
    EnemyPart* parent = foot.parent_part;
    for (int up = 0; up < 2 && parent; ++up, parent = parent->parent_part) {
        parent->work_d[0] = foot.x;
        parent->work_d[1] = foot.y;
    }
}

void step_foot_in_air(const Enemy& o, EnemyPart& p, short stride, short lift_step, bool left)
{
    if (!o.was_airborne) {
        p.pose_angle = is_back_leg(p) ? 256 : 768;
        p.angle = left ? 992 : 32;
    } else {
        bool rising = o.vy < 0;
        double target = rising == left ? 960 : 64;
        p.angle = turn_toward_angle(target, p.angle, foot_turn_step);
        int swing = rising == left ? 192 : 320;
        p.x += stride * cos_table[swing];
    }
    if (lift_step != 0) p.lift = step_toward<int>(p.lift, 3 * lift_step, std::abs(lift_step));
}

void step_foot_on_ground(const Enemy& o, EnemyPart& p, short stride, short lift_step)
{
    if (o.was_airborne) {
        p.angle = 0;
        p.lift = 0;
        p.pose_angle = is_back_leg(p) ? 512 : 0;
    }
    p.x += stride * cos_table[reduce_angle(p.pose_angle)];
    bool moved = std::fabs(o.prev_x - o.x) > moving;
    int target = 0;
    if (moved && p.pose_angle > 512) {
        p.lifting = 1;
        target = 3 * lift_step;
    } else if (!moved && p.lifting) {
        // a foot that stops while lifted keeps its lift until its owner moves again
        target = p.lift;
    } else {
        p.lifting = 0;
    }
    p.lift = step_toward<int>(p.lift, target, std::abs(lift_step));
}

void update_foot(Enemy& o, EnemyPart& p, short radius, short stride, short lift_step)
{
    // placed untilted, so that the foot rolls on level ground
    short tilt = o.angle;
    o.angle = 0;
    update_wheel_part(radius, o, p, o);
    o.angle = tilt;
    if (p.state != 2) return;
    bool left = p.facing <= 127;
    if (o.airborne) step_foot_in_air(o, p, stride, lift_step, left);
    else step_foot_on_ground(o, p, stride, lift_step);
    p.y -= p.lift;
    set_target_of_chain(p);
}

double facing_turn(short f) { return f == 255 ? 512 + 256 : -256; }

void update_lower_bone(EnemyPart& p)
{
    place_part_on_parent(p);
    short toward = angle_to_point(p.x, p.y, p.work_d[0], p.work_d[1]);
    p.angle = reduce_angle_double(toward + facing_turn(p.facing));
}

void update_hip(Enemy& o, EnemyPart& p, unsigned char bend)
{
    place_part_on_owner(p);
    p.y += o.hit_y_offset;
    double dx = p.work_d[0] - p.x, dy = p.work_d[1] - p.y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) d = 1;
    double upper = p.interval, lower = p.counter;
    double opening = 0;
    // a bone of length 0 has no knee; a target out of reach would give acos a
    // value outside -1..1: clamp it rather than turn NaN into an angle
    if (upper != 0) {
        double c = (upper * upper + d * d - lower * lower) / (2 * d * upper);
        if (c > 1) c = 1;
        if (c < -1) c = -1;
        opening = std::acos(c) * radians_to_angle;
    }
    short toward = angle_to_point(p.x, p.y, p.work_d[0], p.work_d[1]);
    bool left = p.facing <= 127;
    bool open_forward = (bend == 0 && left) || (bend != 0 && !left);
    double a = open_forward ? toward + opening : toward - opening;
    p.angle = reduce_angle_double(a + facing_turn(p.facing));
}

}  // namespace

void update_wheel_part(short radius, Enemy& o, EnemyPart& p, Enemy&)
{
    if (p.state == 1) {
        p.state = 2;
        p.score_value = 0;
        p.age = 0;
        p.phase = 0;
        p.interval = 0;
        p.counter = 0;
        return;
    }
    if (p.state < 2) return;
    place_part_on_owner(p);
    if (p.state == 2 && !o.airborne) roll_wheel(radius, p.pose_angle, o.vx);
}

void aim_arm_part(Enemy& o, EnemyPart& p, short radius, short stride, short lift_step, unsigned char bend)
{
    p.facing = o.facing;
    if (p.frame == 2) update_foot(o, p, radius, stride, lift_step);
    else if (p.frame == 1 || p.frame == 3) update_lower_bone(p);
    else update_hip(o, p, bend);
    // a new leg is neither drawn nor hit on its first two frames
    p.collidable = p.age > 1 ? 1 : 0;
}
