// Kind 9: a beam or its warning line, bound to the part that fires it.
#include <algorithm>
#include <cstdlib>

#include "bullets/bullet_kinds.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"

namespace {
constexpr int warning_width = 8;
constexpr short warning_blend = 64;
constexpr short warning_picture = 9;
constexpr short beam_picture_index = 0;
constexpr double warning_step = 128;
constexpr double beam_step = 8;
constexpr int glow_first_column = 8;

void spawn_muzzle_glow(EnemyBullet& line)
{
    // The glow is bound to the line through parent and source. It takes the width from the
    // absolute value of param and copies the beam offsets.
    EnemyBullet* glow = spawn_enemy_bullet(bullet_kind_companion, 1, 0, 0, 0, 0, 0, 0, line.picture_angle, -1, 0);
    if (!glow)
        return;
    glow->anim_frame = glow_first_column;
    glow->source = line.source;
    glow->parent = &line;
    glow->param = std::abs(line.param);
    glow->beam_offset[0] = line.beam_offset[0];
    glow->beam_offset[1] = line.beam_offset[1];
    glow->angle = 0;
}

void start_beam(EnemyBullet& b)
{
    b.state = bullet_flying;
    // Marks the firing part as beaming.
    b.source->beam_on = 1;
    b.blend_mode = blend_additive;
    b.blend_value = 0;
    b.harmful = 1;
    b.cull_margin = -1;
    b.view_margin = -1;
    b.anim_frame = -1;
    bool warning = b.param < 0;
    b.age = warning ? bullet_age_no_muzzle : 0;
    b.beam_mode = 1;
    b.length = 0;
    b.beam_picture = beam_picture_index;
    int width = b.param;
    if (warning) {
        b.harmful = 0;
        b.blend_value = warning_blend;
        width = warning_width;
    }
    b.beam_half_width = static_cast<short>(width);
    b.spawn_value = width;
    // For a width of 48, the radius is 9, the scale is 125, and the damage class is 6, halved. For
    // the warning width of 8, these are 1, 20 and class 2.
    b.hit_radius[0] = static_cast<short>(width / 5);
    b.scale = width * 125 / 48;
    b.damage = damage_of_class(std::min(std::max(width / 8, 2), 10)) / 2;
    if (warning)
        spawn_muzzle_glow(b);
    // In the second sprite set the beam is alpha-blended instead of additive.
    if (second_sprite_set())
        b.blend_mode = blend_alpha;
}

}  // namespace

void update_bullet_k09(EnemyBullet& b)
{
    // a beam spawned without its part has nothing to follow; it ends at once
    if (!b.source && (b.state == bullet_new || b.state == bullet_flying)) {
        b.state = bullet_free;
        return;
    }
    bool warning = b.param < 0;
    if (b.state == bullet_new) {
        start_beam(b);
    } else if (b.state == bullet_flying) {
        // The picture and blend are set again on every flying frame; the warning line goes back to
        // additive blending.
        b.beam_picture = warning ? warning_picture : beam_picture_index;
        if (warning)
            b.blend_mode = blend_additive;
        b.sub_param = 0;
    }
    if (b.state == bullet_flying || b.state == bullet_vanishing)
        update_beam_segment(b, warning ? warning_step : beam_step);
    // Only a beam with a positive width cycles pictures 8 to 11 from the scene frame counter.
    if ((b.state == bullet_flying || b.state == bullet_vanishing) && b.param > 0)
        b.anim_frame = (frame_counter / 2) % 4 + glow_first_column;
}
