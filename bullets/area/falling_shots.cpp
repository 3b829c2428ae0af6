// Lobbed shots under a balance-scaled gravity: the area-2 fireball (kind 22),
// kind 23 of the area-3 boss stage and kind 22 of the extra boss stage.
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/score.h"

namespace {

struct Fall {
    int sound;            // -1: none
    short radius;
    double cull_margin;
    int damage;
    double gravity_factor;  // single-precision values
    bool turns_picture;
    bool ends_below_liquid;
    bool smoke;
};

constexpr int smoke_kind = 37;

// True only when the bullet is lower on screen (greater y) than the master enemy; with no valid
// master index it is false, so such kinds then end only past the map bottom.
bool below_liquid_line(const EnemyBullet& b)
{
    if (master_enemy_index < 0 || master_enemy_index >= enemy_capacity)
        return false;
    return b.y > enemy_table[master_enemy_index].y;
}

void update_fall(EnemyBullet& b, const Fall& f)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, f.sound, f.radius, f.cull_margin, f.damage);
        b.picture_angle = 0;
        b.angle = -1;
        // The per-frame gravity goes in spawn_value, worked out once at spawn from the balance
        // scaling.
        b.spawn_value = balance_scaled(3, f.gravity_factor);
        break;
    case bullet_flying:
        // x moves at a steady vx; vy gains gravity before y moves, so each y step already uses the
        // new vy.
        b.x += b.vx;
        b.vy += b.spawn_value;
        b.y += b.vy;
        advance_flight_columns(b);
        // The heading follows the velocity each frame; the picture turns with it only when
        // turns_picture is set.
        b.angle = angle_to_point(0, 0, b.vx, b.vy);
        if (f.turns_picture)
            b.picture_angle = b.angle;
        // Smoke comes every third frame, with the picture angle, which stays 0 when the picture
        // does not turn.
        if (f.smoke && b.frame_counter % 3 == 0)
            spawn_effect(smoke_kind, b.picture_angle, b.x, b.y, 0, 0, 0, 1.0);
        // The bullet ends once it is cull_margin below the map bottom (tile_size * map_height).
        if (b.y > tile_size * map_height + b.cull_margin || (f.ends_below_liquid && below_liquid_line(b)))
            b.state = bullet_vanishing;
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

}  // namespace

void update_bullet_k22_area2(EnemyBullet& b)
{
    update_fall(b, {-1, 3, 12, damage_of_class(3), 0.06000000238418579, true, true, false});
}

void update_bullet_k23_area3(EnemyBullet& b)
{
    update_fall(b, {se_enemy_shot_2, 6, 32, damage_of_class(4), 0.06000000238418579, false, false, false});
}

void update_bullet_k22_area8(EnemyBullet& b)
{
    update_fall(b, {se_enemy_shot_2, 5, 16, damage_of_class(4), 0.04500000178813934, false, false, true});
}
