// The jointed legs of the standard two-legged walkers and the aiming their
// body guns share.
#include "parts/shared/jointed_leg.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int hip = 0;
constexpr int foot = 2;
// Pieces this bright end after aiming; only dimmer ones change the owner.
constexpr int front_brightness = 255;

void start_leg_piece(EnemyPart& p, const JointedLeg& leg)
{
    p.state = 2;
    p.rough_radius = leg.rough_radius;
    // pose_angle starts as the base angle cut to an integer.
    p.pose_angle = static_cast<short>(static_cast<int>(p.base_angle));
    if (p.frame == hip) {
        // The hip keeps L1 in interval and L2 in counter; an upper piece reads its parent's
        // interval as its drop.
        p.interval = leg.upper_length;
        p.counter = leg.lower_length;
        p.work_d[0] = 0;
        p.work_d[1] = 0;
    } else if (p.frame == 1 || p.frame == 3) {
        // the upper piece hangs the hip's upper length below it
        if (p.parent_part) p.offset_y = p.parent_part->interval;
        p.work_d[0] = 0;
        p.work_d[1] = 0;
    } else if (p.frame == foot) {
        p.angle = 0;
    }
}

}  // namespace

void update_jointed_leg_piece(EnemyPart& p, const JointedLeg& leg)
{
    if (!p.owner) return;
    Enemy& o = *p.owner;
    if (p.state == 1) start_leg_piece(p, leg);
    if (p.state < 2) return;
    aim_arm_part(o, p, leg.radius, leg.stride, leg.lift_step, leg.bend);
    if (p.brightness >= front_brightness) return;
    // Sets the dip on the frame the owner lands; every dim piece sets the same value.
    if (o.airborne == 0 && o.was_airborne == 1) o.landing_pause = leg.landing_recovery;
    if (p.frame != foot) return;
    bool turning = o.facing != 0 && o.facing != 255;
    int bob = static_cast<int>(std::fabs(leg.bob * cos_table[reduce_angle(p.pose_angle)]));
    // Turning facings get no offset; otherwise it is the bob plus a third of the landing pause, so
    // a pause of 9 adds 3.
    o.hit_y_offset = turning ? 0 : static_cast<short>(bob + o.landing_pause / 3);
    o.heading_copy = p.pose_angle;
}

void part_point(const EnemyPart& p, double along, double side, double* x, double* y)
{
    *x = rotated_offset_x(p.x, along, side, p.base_angle);
    *y = rotated_offset_y(p.y + p.hit_offset_y, along, side, p.base_angle);
}

double body_gun_target(const EnemyPart& p, double aim)
{
    bool right = p.facing == 255;
    double tx = player_target_x();
    // Only facings 0 and 255 can count the player as behind; any facing but 255 clamps into the
    // 384-768 arc.
    bool behind = (p.facing == 0 && tx > p.x) || (right && tx < p.x);
    if (behind) {
        bool below = player_target_y() > p.y;
        if (right) return below ? 128 : 0;
        return below ? 384 : 512;
    }
    // The forward arc for facing 255 runs 768-1152, across the wrap.
    return right ? clamp_angle_to_arc(768, 1152, 0, aim) : clamp_angle_to_arc(384, 768, 0, aim);
}
