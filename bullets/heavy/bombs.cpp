// The falling bomb (kind 2) dropped straight down and the dropped bomb
// (kind 3) thrown sideways; both burst into a blast.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/score.h"

namespace {
// the single-precision 0.09 of their gravity
constexpr double gravity_factor = 0.09000000357627869;
// Handed to spawn_heavy_blast as the blast's spawn value when a falling bomb ends.
constexpr double falling_blast_value = 66;
// How far below the map's bottom edge a falling bomb may fall before it is freed.
constexpr double below_map = 16;
}  // namespace

// Starts flying at once, with no view test. Its hit points come from param when positive and are
// 10 otherwise, so param 0 gives 10. Its gravity is the balance-scaled 0.09, added each frame.
void update_heavy_falling_bomb(HeavyProjectile& h)
{
    switch (h.state) {
    case heavy_new:
        h.state = heavy_flying;
        h.cull_margin = 8;
        h.view_margin = -1;
        h.hp = h.param > 0 ? h.param : 10;
        h.vx = h.vy = 0;
        set_heavy_circle(h, 0, 3, 0, 0);
        h.anim_frame = 0;
        h.damage = damage_of_class(0);
        break;
    case heavy_flying:
        h.y += h.vy;
        h.vy += balance_scaled(5, gravity_factor);
        if (h.y > tile_size * map_height + below_map)
            h.state = heavy_free;
        break;
    case heavy_ending:
        // The blast gets a view margin of -1.
        spawn_heavy_blast(h, -1, falling_blast_value);
        explode_heavy_projectile(h);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}

void update_heavy_projectile_k02_std2(HeavyProjectile& h) { update_heavy_falling_bomb(h); }

// Thrown sideways at spawn_value under the unscaled 0.09 gravity; the picture turns to face the
// velocity each frame. Unlike the falling bomb, it has no below-map check of its own.
void update_heavy_dropped_bomb(HeavyProjectile& h)
{
    switch (h.state) {
    case heavy_new:
        if (!start_heavy_projectile(h, 12, 256))
            return;
        h.hp = 10;
        h.vx = h.spawn_value;
        h.vy = 0;
        set_heavy_circle(h, 0, 11, 0, 0);
        h.anim_frame = 0;
        h.damage = damage_of_class(0);
        break;
    case heavy_flying:
        h.x += h.vx;
        h.y += h.vy;
        h.vy += gravity_factor;
        h.sprite_angle = angle_to_point(0, 0, h.vx, h.vy);
        break;
    case heavy_ending:
        spawn_heavy_blast(h, 0, 0);
        explode_heavy_projectile(h);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}
