// Kind 17 of area 4: the column of lightning that hangs 400 pixels below
// the enemy casting it (whose slot the spawner gives as param). It fades in,
// strikes for 49 frames and fades out; its enemy's death fades it at once.
#include "bullets/bullet_kinds.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/score.h"
#include "player/shots/shots.h"

namespace {

constexpr int thunder_sound = se_area_sound;  // area 4 loads its thunder here
constexpr double hang_below = 400;
constexpr short circle_radius = 50;
constexpr int circle_spacing = 64;
constexpr int strike_frames = 48;
constexpr int flicker_frames = 16;
constexpr double lightning_shot_param_b = 1.5;

void start_lightning(EnemyBullet& b)
{
    b.state = bullet_flying;
    double screen_x = screen_coordinate(b.x, scroll_x, screen_shake.offset_x);
    if (screen_x >= -192 && screen_x <= 640)
        request_sound(thunder_sound);
    for (int i = -7; i <= 6; ++i) {
        b.hit_radius[i + 7] = circle_radius;
        b.hit_x[i + 7] = static_cast<short>(circle_spacing * i);
        b.hit_y[i + 7] = 0;
    }
    b.cull_margin = 480;
    b.damage = damage_of_class(-1);
    b.sub_param = b.param;
    b.terrain_mode = 0;
    b.anim_frame = 0;
    b.harmful = 0;
    b.param = 0;
    b.anim_interval = 0;
    b.blend_mode = blend_additive;
    b.blend_value = 0;
    b.age = bullet_age_no_muzzle;
}

void strike(EnemyBullet& b, const Enemy& caster)
{
    b.y = caster.y + hang_below;
    switch (b.param) {
    case 0:
        ++b.anim_interval;
        if (b.anim_interval <= flicker_frames) {
            b.blend_value = static_cast<short>(move_toward(b.blend_value, 24, 2));
        } else {
            b.blend_value = static_cast<short>(move_toward(b.blend_value, 255, 16));
            if (b.blend_value == 255) {
                b.param = 1;
                b.anim_interval = 0;
                b.harmful = 1;
                // the strike also hurts enemies, through a player shot that follows the caster
                short slot = first_free_shot_slot(player_shot_band_1_start, PLAYER_SHOT_CAPACITY);
                if (slot >= 0)
                    spawn_player_shot(slot, shot_lightning, b.picture_angle, static_cast<short>(b.sub_param),
                                      lightning_shot_param_b, b.x, b.y);
            }
        }
        break;
    case 1:
        if (++b.anim_interval > strike_frames) {
            b.param = 2;
            b.harmful = 0;
        }
        break;
    default:
        b.blend_value = static_cast<short>(b.blend_value - 8);
        if (b.blend_value <= 0) {
            b.blend_value = 0;
            b.state = bullet_free;
            return;
        }
        break;
    }
    b.damage = damage_of_class(b.param == 1 ? 0 : -1);
    // a hit or a wipe does not end the column
    if (b.state > bullet_flying)
        b.state = bullet_flying;
}

}  // namespace

void update_bullet_k17_area4(EnemyBullet& b)
{
    if (b.state == bullet_new) {
        // the caster's slot comes from the spawner; one outside the table has no column to hold
        if (b.param < 0 || b.param >= enemy_capacity) {
            b.state = bullet_free;
            return;
        }
        start_lightning(b);
        return;
    }
    if (b.state < bullet_flying)
        return;
    if (b.harmful || b.frame_counter % 2 == 0)
        b.anim_frame = (b.anim_frame + 1) % 4;
    const Enemy& caster = enemy_table[b.sub_param];
    if (caster.state == 2) {
        strike(b, caster);
        return;
    }
    b.harmful = 0;
    b.blend_value = static_cast<short>(b.blend_value - 16);
    if (b.blend_value <= 0) {
        b.blend_value = 0;
        b.state = bullet_free;
    }
}
