// The homing missiles (kind 0 of both sets, kind 4 of areas 3 and 6): their
// turn rate climbs, holds and dies away; then they speed up and leave.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"

namespace {

constexpr int launch_sound = se_enemy_missile;
constexpr short explosion_layer = 1;

struct HomingMissile {
    double rate_base;      // m = unscale_by_balance(rate_base)
    double cull_margin;
    double view_margin;
    bool small_circle;     // one circle of 6, else 2 at (0, 0) and (4, 0)
    bool starts_at_rest;   // speeds up toward s0 while turning
    int climb_divisor;     // the rate climbs by m / climb_divisor
    int hold_end;
    int loop_start;        // first picture of the animation loop
    bool smoke;
    bool second_set_explosion;
};

void update_homing(HeavyProjectile& h, const HomingMissile& k)
{
    double m = unscale_by_balance(k.rate_base);
    if (h.state == heavy_new) {
        if (!start_heavy_projectile(h, k.cull_margin, k.view_margin))
            return;
        h.hp = 10;
        h.vx = h.vy = 0;
        if (k.small_circle) {
            set_heavy_circle(h, 0, 6, 0, 0);
        } else {
            set_heavy_circle(h, 0, 2, 0, 0);
            set_heavy_circle(h, 1, 2, 4, 0);
        }
        double s0 = balance_scaled(4, 1.6);
        h.damage = damage_of_class(4);
        h.anim_frame = 0;
        h.param = 0;
        h.spawn_value = 0;
        h.work1 = m / 128;
        h.work2 = 2 * s0;
        h.speed = k.starts_at_rest ? 0 : s0;
        request_sound(launch_sound);
        return;
    }
    if (h.state == heavy_flying) {
        if (h.frame_counter % 3 == 0 && ++h.anim_frame > 7)
            h.anim_frame = k.loop_start;
        if (h.param == 0) {
            h.spawn_value = move_toward(h.spawn_value, m, m / k.climb_divisor);
            if (h.spawn_value == m)
                h.param = 1;
        } else if (h.param < k.hold_end) {
            ++h.param;
        } else {
            h.spawn_value = move_toward(h.spawn_value, 0, m / 128);
        }
        turn_heavy_projectile_to_player(h, h.spawn_value);
        if (h.spawn_value <= 0) {
            h.view_margin = h.cull_margin;
            h.speed = move_toward(h.speed, h.work2, h.work2 / 80);
        } else if (k.starts_at_rest) {
            h.speed = move_toward(h.speed, h.work2 / 2, h.work2 / 80);
        }
        h.sprite_angle = static_cast<short>(truncated_angle(h.angle));
        if (k.smoke)
            trail_heavy_smoke(h);
        return;
    }
    if (h.state == heavy_ending) {
        if (k.second_set_explosion)
            explode_small_std2(explosion_layer, h.x, h.y);
        else
            explode_heavy_projectile(h);
        h.state = heavy_free;
    }
}

}  // namespace

void update_heavy_projectile_k00_std1(HeavyProjectile& h)
{
    // in an area's boss stage the missile is never refused at its spawn point
    double view = stage_in_area(stage_id) == 4 ? -1 : 320;
    update_homing(h, {6.4, 8, view, false, false, 16, 128, 4, true, false});
}

void update_heavy_projectile_k00_std2(HeavyProjectile& h)
{
    update_homing(h, {6.4, 8, 320, false, false, 16, 128, 4, true, false});
}

void update_heavy_projectile_k04_area3(HeavyProjectile& h)
{
    update_homing(h, {12.0, 12, 320, true, true, 128, 160, 0, false, true});
}
