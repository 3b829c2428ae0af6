// Kind 10 of the first set: a lobbed shot that leaves smoke.
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
// the single-precision 0.09 of its gravity
constexpr double gravity_factor = 0.09000000357627869;
// Effect kind of each smoke puff; a puff starts at frame 6 of its animation, and the frame is set
// only when spawn_effect returns a slot.
constexpr int smoke_kind = 17;
constexpr short smoke_first_frame = 6;
}  // namespace

void update_bullet_k10_std1(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 9, 32, damage_of_class(4));
        b.picture_angle = 0;
        b.angle = -1;
        // spawn_value is reused as the downward acceleration added to vy on each flying frame.
        b.spawn_value = balance_scaled(3, gravity_factor);
        break;
    case bullet_flying:
        b.x += b.vx;
        // vy gains gravity before y moves, so the arc bends on the same frame the speed changes.
        b.vy += b.spawn_value;
        b.y += b.vy;
        advance_flight_columns(b);
        if (b.frame_counter % 5 == 0) {
            short slot = spawn_effect(smoke_kind, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, 0, 1.0);
            if (slot >= 0)
                effect_table[slot].frame = smoke_first_frame;
        }
        // The heading follows the velocity, so it turns downward as the shot falls.
        b.angle = angle_to_point(0, 0, b.vx, b.vy);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}
