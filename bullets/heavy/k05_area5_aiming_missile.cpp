// Kind 5 of area 5: flies out, brakes, turns toward the robot for a while,
// then shoots off at twice its start speed, piercing what it meets.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/world/score.h"

namespace {
constexpr int launch_sound = se_enemy_missile;
constexpr double braking_distance = 24;
constexpr double aim_turn = 16;
constexpr int piercing_damage = 9999;
constexpr short explosion_layer = 1;
}  // namespace

void update_heavy_projectile_k05_area5(HeavyProjectile& h)
{
    switch (h.state) {
    case heavy_new: {
        if (!start_heavy_projectile(h, 24, 320))
            return;
        // 160 hp, and pierce damage of 9999 taken from piercing_damage, so the charge breaks
        // through what it meets instead of stopping.
        h.hp = 160;
        set_heavy_circle(h, 0, 6, 0, 0);
        double s0 = balance_scaled(4, 2.4);
        h.speed = s0;
        h.damage = damage_of_class(7);
        // Braking step: the missile loses s0/32 a frame, so it stops about 32 frames after braking
        // begins.
        h.work1 = s0 / 32;
        h.work2 = 2 * s0;
        h.pierce_damage = piercing_damage;
        h.anim_frame = 0;
        h.counter = 0;
        h.spawn_value = 0;
        h.phase = 0;
        // The spawner's param becomes the number of aiming frames. For example, param 0 gives 64
        // frames and param 2 gives 96.
        h.param = (h.param + 4) * 16;
        request_sound(launch_sound);
        break;
    }
    case heavy_flying:
        if (h.frame_counter % 3 == 0) {
            ++h.anim_frame;
            // The flight animation loops over pictures 5 to 7. Picture 4 is kept for the still,
            // aiming pose set in phase 1.
            if (h.anim_frame == 4 || h.anim_frame > 7)
                h.anim_frame = 5;
        }
        if (h.phase == 0) {
            move_heavy_along_heading(h);
            // spawn_value sums the distance flown, and braking only starts once it reaches 24.
            h.spawn_value += h.speed;
            if (h.spawn_value >= braking_distance) {
                h.speed = move_toward(h.speed, 0, h.work1);
                if (h.speed == 0)
                    h.phase = 1;
            }
        } else if (h.phase == 1) {
            h.anim_frame = 4;
            short aim = angle_to_point(h.x, h.y, player_target_x(), player_target_y());
            h.angle = turn_toward_angle(aim, h.angle, aim_turn);
            h.sprite_angle = static_cast<short>(truncated_angle(h.angle));
            // The counter starts at 0 and is compared for equality, so the charge begins on
            // exactly the param-th aiming frame.
            if (++h.counter == h.param) {
                h.phase = 2;
                h.speed = h.work2;
                // The charge velocity is fixed once, from the truncated aim, and phase 2 only adds
                // it, so the missile no longer turns.
                h.vx = cos_table[reduce_angle(h.sprite_angle)] * h.speed;
                h.vy = sin_table[reduce_angle(h.sprite_angle)] * h.speed;
            }
        } else {
            h.x += h.vx;
            h.y += h.vy;
        }
        break;
    case heavy_ending:
        explode_small(explosion_layer, h.x, h.y);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}
