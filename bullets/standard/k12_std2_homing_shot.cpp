// Kind 12 of the second set: a shot that turns toward the robot, harder as
// the difficulty rises, and stops turning after 512 frames.
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"

namespace {
constexpr double rate_limit_base = 3.2;
constexpr int turning_frames = 512;
constexpr int trail_kind = 28;
}  // namespace

void update_bullet_k12_std2(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_1, 5, 16, damage_of_class(5));
        b.picture_angle = 0;
        b.spawn_value = 0;
        // work1 is the turn rate per frame, starting at 0; work2 carries the heading as a double
        // so that fractional turns add up, and angle takes its truncated value.
        b.work1 = 0;
        b.work2 = b.angle;
        break;
    case bullet_flying: {
        set_velocity_from_heading(b);
        fly_standard(b);
        short t = angle_to_point(b.x, b.y, player_target_x(), player_target_y());
        double m = unscale_by_balance(rate_limit_base);
        // The rate eases toward m by m/16 per frame, reaching it in 16 frames; from frame 512 it
        // eases back to 0 just as fast, so the shot stops turning.
        b.work1 = move_toward(b.work1, b.frame_counter < turning_frames ? m : 0, m / 16);
        b.work2 = turn_toward_angle(t, b.work2, b.work1);
        b.angle = static_cast<short>(b.work2);
        if (b.frame_counter % 6 == 0) {
            // A trail puff every 6 frames, shown from frame 0 of its animation.
            short slot = spawn_effect(trail_kind, 0, b.x, b.y, 0, 0, 2, 0.66);
            if (slot >= 0)
                effect_table[slot].frame = 0;
        }
        break;
    }
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}
