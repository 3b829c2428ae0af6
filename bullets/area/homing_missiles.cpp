// The homing missiles of the areas: kind 18 of areas 1, 2 and 5, kind 20 of
// areas 1 and 2 and kind 23 of the extra boss stage. They turn toward the
// robot at a rate that builds up and later dies away, leaving smoke.
#include "bullets/area/area_kinds.h"
#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

int area_value_c()
{
    constexpr int ultra = 4;
    return difficulty == ultra ? 5 : current_area();
}

namespace {

struct Missile {
    int sound;
    short radius;
    double cull_margin;
    int damage;
    bool grows;             // starts at half scale
    double rate_base;       // the rate limit m = unscale_by_balance(rate_base)
    int turning_frames;     // the rate builds toward m before this frame count, then dies away
    int settle_divisor;     // the step toward 0 afterwards is m / settle_divisor
    int particle_kind;
    bool particle_random;   // picture angle from rand, else 0
    double particle_scale;
    short particle_frame;   // -1: left as spawned
};

void update_missile(EnemyBullet& b, const Missile& m)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, m.sound, m.radius, m.cull_margin, m.damage);
        b.picture_angle = 0;
        b.spawn_value = 0;
        b.work1 = 0;
        b.work2 = b.angle;
        if (m.grows)
            b.scale = 50;
        break;
    case bullet_flying: {
        if (m.grows)
            b.scale = move_toward(b.scale, 100, 5);
        set_velocity_from_heading(b);
        fly_standard(b);
        short t = angle_to_point(b.x, b.y, player_target_x(), player_target_y());
        double limit = unscale_by_balance(m.rate_base);
        if (b.frame_counter < m.turning_frames)
            b.work1 = move_toward(b.work1, limit, limit / 16);
        else
            b.work1 = move_toward(b.work1, 0, limit / m.settle_divisor);
        b.work2 = turn_toward_angle(t, b.work2, b.work1);
        b.angle = static_cast<short>(b.work2);
        if (b.frame_counter % 3 == 0) {
            short picture = m.particle_random ? static_cast<short>(sys_rand() % 1024) : 0;
            short slot = spawn_effect(m.particle_kind, picture, b.x, b.y, 0, 0, 2, m.particle_scale);
            if (slot >= 0 && m.particle_frame >= 0)
                effect_table[slot].frame = m.particle_frame;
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

}  // namespace

void update_bullet_k18_area1(EnemyBullet& b)
{
    int c = area_value_c();
    if (b.state == bullet_new) {
        if (c == 1)
            b.speed *= 6 * 0.125;
        else if (c == 2)
            b.speed *= 7 * 0.125;
    }
    Missile m = {se_enemy_shot_2, 5, 16, damage_of_class(3), true, 8.0, 512, 16, 28, true, 0.6, -1};
    if (c == 1) {
        m.damage = damage_of_class(2);
        m.rate_base = 4.0;
    } else if (c == 2) {
        m.damage = (damage_of_class(2) + damage_of_class(3)) / 2;
        m.rate_base = 6.0;
    }
    update_missile(b, m);
}

void update_bullet_k20_area1(EnemyBullet& b)
{
    update_missile(b, {se_enemy_shot_2, 8, 32, damage_of_class(4), true, 6.4, 512, 16, 17, false, 0.9, 6});
}

void update_bullet_k23_area8(EnemyBullet& b)
{
    update_missile(b, {se_enemy_shot_1, 5, 16, damage_of_class(4), false, 6.4, 160, 160, 38, true, 0.6, -1});
}
