// The straight-flying area shots: the plain shot of areas 3 and 6 (kind 18),
// the area-1/2 shell (kind 19), area 5's drifting and piercing shots (kinds
// 20 and 21) and the harmless flash of the area-4 boss stage (kind 24).
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
constexpr double shell_blast_value = 160;
constexpr double shell_least_view_margin = 192;
constexpr double blast_view_margin = 512;
constexpr double piercing_least_view_margin = 48;
constexpr int piercing_damage = 9999;
constexpr int piercing_trail_kind = 29;
constexpr int piercing_end_kind = 2;
constexpr int flash_last_column = 5;
}  // namespace

// The plain shot used in areas 3 and 6. Its flight loop starts at column 4, it has no least view
// margin (-1) and no vanish particle.
void update_bullet_k18_area3(EnemyBullet& b)
{
    update_bullet_plain_shot(b, se_enemy_shot_2, 6, 16, damage_of_class(4), 4, -1, false);
}

void update_bullet_k19_area1(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        // the mover's state-1 part runs while the record is still new
        move_bullet_straight(b);
        start_bullet(b, se_grenade_launch, 6, 48, damage_of_class(-1));
        // Shells stay in view at least 192 units out, whatever margin they were spawned with.
        if (b.view_margin < shell_least_view_margin)
            b.view_margin = shell_least_view_margin;
        break;
    case bullet_flying:
        move_bullet_straight(b);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        // param is a one-shot flag, so the blast is spawned on the first vanishing frame only.
        // vanish_standard cannot free the record on that frame, because it first sets column 8.
        if (b.param == 0) {
            spawn_blast_at(b, blast_view_margin, shell_blast_value);
            b.param = 1;
        }
        break;
    default:
        break;
    }
}

// Forward at up to the spawn speed while drifting sideways at a
// balance-scaled speed times the spawner's param; it moves 2/3 of its velocity.
void update_bullet_k20_area5(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new: {
        start_bullet(b, se_enemy_shot_2, 8, 20, damage_of_class(5));
        // The sign of the sideways drift comes from the spawner's param; 0 gives no drift.
        double side = balance_scaled(5, 0.8) * b.param;
        b.spawn_value = side;
        b.work1 = side;
        // work2 keeps the target forward speed. The speed starts at 0 and reaches it in 32 frames
        // in steps of work2/32.
        b.work2 = b.speed;
        b.speed = 0;
        break;
    }
    case bullet_flying: {
        b.speed = move_toward(b.speed, b.work2, b.work2 / 32);
        double side_step = b.spawn_value < 0 ? -b.spawn_value / 16 : b.spawn_value / 16;
        b.work1 = move_toward(b.work1, b.spawn_value, side_step);
        int forward = reduce_angle(b.angle);
        int across = reduce_angle(b.angle + 768);
        b.vx = cos_table[forward] * b.speed + cos_table[across] * b.work1;
        b.vy = sin_table[forward] * b.speed + sin_table[across] * b.work1;
        // Only two thirds of the velocity moves the shot; with vx 3 it moves 2 per frame. The full
        // vx and vy stay stored.
        b.x += b.vx * 2 / 3;
        b.y += b.vy * 2 / 3;
        advance_flight_columns(b);
        break;
    }
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

void update_bullet_k21_area5(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_1, 8, 48, damage_of_class(8));
        if (b.view_margin < piercing_least_view_margin)
            b.view_margin = piercing_least_view_margin;
        // The piercing shot carries 9999 as its pierce damage.
        b.pierce_damage = piercing_damage;
        break;
    case bullet_flying:
        fly_standard(b);
        // A trail effect at the picture angle is left every second frame.
        if (b.frame_counter % 2 == 0)
            spawn_effect(piercing_trail_kind, b.picture_angle, b.x, b.y, 0, 0, 0, 1.0);
        break;
    case bullet_vanishing:
        // The end effect, at a random angle from 0 to 1023, is spawned once, on the first
        // vanishing frame.
        if (b.param == 0) {
            spawn_effect(piercing_end_kind, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, 2, 1.0);
            b.param = 1;
        }
        vanish_standard(b);
        break;
    default:
        break;
    }
}

// A flash that cannot hurt: hit radius 0, harmful 0, half-blended at 128 and drawn at a random
// angle. It goes through columns 0 to 5, one every third frame, and is freed once the column
// passes 5.
void update_bullet_flash(EnemyBullet& b)
{
    if (b.state == bullet_new) {
        b.state = bullet_flying;
        b.hit_radius[0] = 0;
        b.cull_margin = 16;
        b.harmful = 0;
        b.terrain_mode = 0;
        b.picture_angle = static_cast<short>(sys_rand() % 1024);
        b.age = bullet_age_no_muzzle;
        b.anim_frame = 0;
        b.blend_mode = blend_alpha;
        b.blend_value = 128;
        // Returning here keeps the spawn frame from advancing the column.
        return;
    }
    if (b.state != bullet_flying)
        return;
    // The frame-0 test stops a counter of 0 from advancing the column.
    if (b.frame_counter > 0 && b.frame_counter % 3 == 0)
        ++b.anim_frame;
    if (b.anim_frame > flash_last_column)
        b.state = bullet_free;
}
