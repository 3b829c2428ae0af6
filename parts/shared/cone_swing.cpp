// A part that hangs straight while its owner stands and swings within a cone
// while the owner jumps or runs.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

// Swing modes kept in interval: created in the air (snap once), created on
// the ground (swing to the high end, then the low end, then follow the run).
constexpr int snap_once = 99;
// The negative modes count up toward following: each airborne frame whose angle lands on its end
// moves -2 to -1 and -1 to 0.
constexpr int first_swing_high = -2;
constexpr int first_swing_low = -1;
constexpr int following = 0;

// Moves a stored end a quarter turn back before reducing it, so 448 becomes 192 and 256 becomes 0.
int cone_angle(short a) { return reduce_angle(a - 256); }

}  // namespace

// The part's frame picks its triple of ends: frame 0 rides the owner and uses a0-c0, frame 1 rides
// its parent with a1-c1, and any other frame rides its parent with a2-c2; the unnamed short is
// never read.
void aim_part_in_cone(Enemy& o, EnemyPart& p, short a0, short b0, short c0, short a1, short b1, short c1, short a2,
                      short b2, short c2, short, short child_index, double turn_factor)
{
    if (p.state == 1) {
        p.state = 2;
        if (p.frame == 3) {
            p.blend_mode = blend_alpha;
            p.blend_value = 0;
        }
        p.seekable = 0;
        p.interval = o.airborne ? snap_once : first_swing_high;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    // Kept so that a change of facing this frame snaps the angle instead of turning it.
    short previous_facing = p.facing;
    p.facing = o.facing;
    short lo_end, mid_end, hi_end;
    if (p.frame == 0) {
        place_part_on_owner(p);
        lo_end = a0, mid_end = b0, hi_end = c0;
    } else {
        place_part_on_parent(p);
        if (p.frame == 1) lo_end = a1, mid_end = b1, hi_end = c1;
        else lo_end = a2, mid_end = b2, hi_end = c2;
    }
    int lo = cone_angle(lo_end), mid = cone_angle(mid_end), hi = cone_angle(hi_end);
    // On the ground the part always snaps to the middle end, since the gradual turn below needs
    // the owner airborne.
    int target = mid;
    double rate = 0.8;
    // Facings 128 to 254 count as neither side: no run speed sends them to an end, and their
    // target is not mirrored.
    bool left = p.facing <= 127, right = p.facing == 255;
    if (o.airborne) {
        if (p.interval == first_swing_high) {
            target = hi;
            rate = 12.8;
        } else if (p.interval == first_swing_low) {
            target = lo;
            rate = o.phase < 0 ? 0 : 3.2;
        } else {
            double vx = o.vx;
            double speed = std::fabs(vx);
            // A run speed of 2.0 gives 1.2 × 0.8 × 4 + 0.8 = 4.64 per frame; below 0.8 the sum
            // drops under the floor and is clamped to 0.8.
            rate = (speed - 0.8) * 0.8 * 4 + 0.8;
            if (rate < 0.8) rate = 0.8;
            if ((left && vx < -0.8) || (right && vx > 0.8)) {
                target = hi;
            } else if ((left && vx > 0.8) || (right && vx < -0.8)) {
                target = lo;
            } else {
                rate *= 2;
                if (speed <= 0.4) rate *= 2;
                if (p.frame == 2) {
                    rate *= 1.25;
                    target = reduce_angle(mid + angle_difference(static_cast<short>(hi), static_cast<short>(mid)) / 2);
                }
            }
        }
    }
    // Mirrors the target for facing 255, so a target of 192 becomes 832.
    if (right) target = reduce_angle(1024 - target);
    if (o.airborne && previous_facing == p.facing && p.interval != snap_once) {
        p.angle = turn_toward_angle(target, p.angle, rate * turn_factor);
    } else {
        p.angle = target;
        if (p.interval == snap_once) p.interval = following;
    }
    if (o.airborne && truncated_angle(p.angle) == target) {
        if (p.interval == first_swing_high) p.interval = first_swing_low;
        else if (p.interval == first_swing_low) p.interval = following;
    }
    if (child_index >= 0 && p.frame == 2) {
        EnemyPart* child = listed_part(o, 1, child_index);
        if (child) {
            place_part_on_parent(*child);
            child->angle = reduce_angle_double(p.angle + 256);
        }
    }
}
