// The blast left by shells, grenades, bombs and projectiles: it stays, grows
// with its picture, hurts the robot once and solid enemies on every frame of
// contact, and damages the tiles around it once.
#include "bullets/bullet_kinds.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"

namespace {
constexpr int blast_sound = se_grenade_blast;
constexpr int full_damage = 60;
constexpr short default_radius = 38;
constexpr double default_cull_margin = 48;
// param 11: it hurt the robot (+10) and damaged tiles (+1)
constexpr int spent_param = 11;
constexpr int ended_param = 12;
// Radius per picture column at scale 100; from column 4 on, 38.
constexpr int radius_by_column[5] = {14, 23, 27, 32, 38};
constexpr int harmless_column = 5;
constexpr int last_column = 7;
}  // namespace

void update_bullet_k02(EnemyBullet& b)
{
    if (b.state == bullet_new) {
        b.state = bullet_flying;
        request_sound(blast_sound);
        double s = b.spawn_value;
        if (s > 0) {
            b.damage = full_damage - static_cast<int>(trunc_toward_zero((s - 100) * -0.48));
            b.hit_radius[0] = static_cast<short>(trunc_toward_zero(s * 14 / 100));
            b.cull_margin = s * 48 / 100;
            b.scale = s;
        } else {
            b.damage = full_damage;
            b.hit_radius[0] = default_radius;
            b.cull_margin = default_cull_margin;
        }
        b.blend_mode = blend_additive;
        b.blend_value = 255;
        b.terrain_mode = 0;
        b.anim_frame = 0;
        b.age = bullet_age_no_muzzle;
        b.picture_angle = 0;
        b.param = 0;
        return;
    }
    if (b.state != bullet_flying && b.state != bullet_vanishing)
        return;
    if (b.param == spent_param) {
        b.state = bullet_vanishing;
        b.param = ended_param;
    }
    if (b.frame_counter % 4 == 0) {
        ++b.anim_frame;
        if (b.anim_frame == harmless_column) {
            b.state = bullet_vanishing;
            b.harmful = 0;
        }
    }
    if (b.state == bullet_vanishing)
        b.harmful = 0;
    if (b.anim_frame > last_column) {
        b.state = bullet_free;
        return;
    }
    int column = b.anim_frame < 4 ? b.anim_frame : 4;
    b.hit_radius[0] = static_cast<short>(trunc_toward_zero(b.scale * radius_by_column[column] / 100));
}
