// The area-2 lava ball (kind 4), thrown at a random speed under a
// balance-scaled gravity, and the area-4 energy balls (kinds 4 and 5), which
// fly straight at the spawner's speed and swell as they fly.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
constexpr int volcano_sound = se_boss_jump;          // area 2 loads its volcano here
constexpr int energy_ball_sound = se_boss_thrust;  // area 4 loads its energy ball here
// 0.06 in single precision, as the game's other lobbed shots use it
constexpr double lava_gravity_factor = 0.06000000238418579;
constexpr short explosion_layer = 1;
}  // namespace

void update_heavy_projectile_k04_area2(HeavyProjectile& h)
{
    switch (h.state) {
    case heavy_new:
        if (!start_heavy_projectile(h, 16, 320))
            return;
        h.hp = 10;
        set_heavy_circle(h, 0, 8, 0, 0);
        h.damage = damage_of_class(4);
        h.sprite_angle = static_cast<short>(sys_rand() % 1024);
        h.anim_frame = sys_rand() % 4;
        h.param = 0;
        h.spawn_value = balance_scaled(3, lava_gravity_factor);
        h.speed = 2.7 + (sys_rand() % 10000) * 3.6 / 10000;
        set_heavy_velocity(h);
        request_sound(volcano_sound);
        break;
    case heavy_flying:
        h.x += h.vx;
        h.y += h.vy;
        h.vy += h.spawn_value;
        if (h.y > tile_size * map_height + h.cull_margin)
            h.state = heavy_free;
        break;
    case heavy_ending:
        explode_small(explosion_layer, h.x, h.y);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}

void update_heavy_projectile_k04_area4(HeavyProjectile& h)
{
    constexpr int largest_growth = 3;
    switch (h.state) {
    case heavy_new:
        if (!start_heavy_projectile(h, 16, 160))
            return;
        if (h.kind == 4) {
            h.hp = 10;
            set_heavy_circle(h, 0, 10, 0, 0);
            h.damage = damage_of_class(3);
        } else {
            h.hp = 7;
            set_heavy_circle(h, 0, 7, 0, 0);
            h.damage = damage_of_class(2);
        }
        h.sprite_angle = 0;
        h.anim_frame = 0;
        h.param = 0;
        h.counter = 0;
        h.speed = h.spawn_value;
        set_heavy_velocity(h);
        request_sound(energy_ball_sound);
        break;
    case heavy_flying:
        h.x += h.vx;
        h.y += h.vy;
        h.anim_frame = h.counter + 4 * h.param;
        if (h.frame_counter % 2 == 0 && h.param < largest_growth)
            ++h.param;
        if (h.frame_counter % 3 == 0)
            h.counter = (h.counter + 1) % 4;
        break;
    case heavy_ending:
        spawn_effect(h.kind == 4 ? 2 : 3, static_cast<short>(sys_rand() % 1024), h.x, h.y, 0, 0, 0, 1.0);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}
