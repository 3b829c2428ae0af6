// Part kind 12, the highlight over a sibling part: a pulsing glow between 128
// and 192 while the sibling can be hurt, flaring to 255 whenever it is hit.
#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr short glow_low = 128;
constexpr short glow_high = 192;
constexpr short glow_flare = 255;
constexpr short glow_step = 8;
constexpr short fade_step = 16;

int positive(int v) { return v < 0 ? -v : v; }

}  // namespace

// The first update unpacks the owner's values: frame 307 gives picture 3 at scale 8 and rough
// radius 10; pose_angle 1029 names entry 5 of list 2 as the sibling.
void update_part_k12(EnemyPart& p)
{
    if (p.state == 1) {
        int v = p.frame;
        p.state = 2;
        p.blend_mode = blend_additive;
        p.blend_value = 0;
        p.interval = p.pose_angle % 512;
        p.counter = p.pose_angle / 512;
        p.work_i[0] = glow_step;
        p.collidable = 1;
        p.frame = v / 100;
        p.scale_percent = v % 100 + 1;
        p.rough_radius = p.scale_percent * 128 / 100;
        p.phase = 0;
        return;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2 || !p.owner) return;
    // a sibling entry past the list or taken by another enemy's part reads as gone
    EnemyPart* sibling = listed_part(*p.owner, p.counter, p.interval);
    // A lost or going sibling sends the highlight into going, which ends it on its next update.
    if (!sibling || sibling->state >= 3) {
        p.state = 3;
        return;
    }
    EnemyPart& s = *sibling;
    int& step = p.work_i[0];
    // Phase 0 fades 16 a frame until the sibling has hp 0 or more and collision class 2 or more.
    if (p.phase == 0) {
        p.blend_value = step_toward<short>(p.blend_value, 0, fade_step);
        if (s.hp >= 0 && s.collision_class >= 2) {
            p.phase = 1;
            step = positive(step);
        }
    } else if (p.phase == 1) {
        // At hp 0 the glow fades; otherwise it steps, and while under 128 and rising it steps
        // twice, 16 a frame.
        if (s.hp == 0) {
            p.blend_value = step_toward<short>(p.blend_value, 0, fade_step);
        } else {
            p.blend_value = static_cast<short>(p.blend_value + step);
            if (p.blend_value < glow_low && step > 0) p.blend_value = static_cast<short>(p.blend_value + step);
        }
        if (s.hp < 0 || s.collision_class < 2) p.phase = 0;
    }
    p.facing = p.owner->facing;
    // Rides the sibling at its own offset turned by the sibling's angle.
    p.x = rotated_offset_x(s.x, p.offset_x, p.offset_y, s.angle);
    p.y = rotated_offset_y(s.y, p.offset_x, p.offset_y, s.angle);
    p.angle = s.angle;
    // A hit sets 255 and sends the step downward in either phase; otherwise the step turns at 192
    // and 128, so the glow bounces between them.
    if (s.hit_flash > 0) {
        p.blend_value = glow_flare;
        step = -positive(step);
    } else if (p.blend_value >= glow_high) {
        step = -positive(step);
    } else if (p.blend_value <= glow_low) {
        step = positive(step);
    }
}
