// The plain shots: straight flight at the spawn speed, the picture keeping
// the spawn angle; kind 0 of the first set and the inline kinds.
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
constexpr int vanish_effect_kind = 2;
}  // namespace

void update_bullet_plain_shot(EnemyBullet& b, int sound_slot, short radius, double cull_margin, int damage,
                              int loop_start, double least_view_margin, bool vanish_effect)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, sound_slot, radius, cull_margin, damage);
        // The view margin is raised to at least least_view_margin; k00 passes -1, so its margin is
        // left as start_bullet set it unless lower.
        if (b.view_margin < least_view_margin)
            b.view_margin = least_view_margin;
        break;
    case bullet_flying:
        b.x += b.vx;
        b.y += b.vy;
        // One column every 2 frames; after 7 the loop restarts at loop_start, so k00 runs 4 to 7.
        if (b.frame_counter % 2 == 0 && ++b.anim_frame > 7)
            b.anim_frame = loop_start;
        break;
    case bullet_vanishing:
        // param marks the effect as spawned, so it appears once however long the vanish lasts.
        if (vanish_effect && b.param == 0) {
            spawn_effect(vanish_effect_kind, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, 1, 1.0);
            b.param = 1;
        }
        vanish_standard(b);
        break;
    default:
        break;
    }
}

void update_bullet_k00_std1(EnemyBullet& b)
{
    // k00 draws its picture at angle 0 whatever its flight angle.
    if (b.state == bullet_new)
        b.picture_angle = 0;
    update_bullet_plain_shot(b, se_enemy_shot_3, 3, 8, damage_of_class(3), 4, -1, false);
}
