// Kind 7 of the extra boss stage: climbs at a slant, levels off, flies level
// for a random time and dives.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {
constexpr short explosion_layer = 1;
constexpr double turn_step = 8;
constexpr int straight_down = 256;
}  // namespace

void update_heavy_projectile_k07_area8(HeavyProjectile& h)
{
    switch (h.state) {
    // No view test is made, and view_margin is -1.
    case heavy_new:
        h.state = heavy_flying;
        h.cull_margin = 24;
        h.view_margin = -1;
        h.hp = 90;
        set_heavy_circle(h, 0, 4, -5, 0);
        set_heavy_circle(h, 1, 4, 5, 0);
        h.anim_frame = 0;
        h.damage = damage_of_class(0);
        // The speed is drawn from 2.4 up to just under 4.0, since 2.4 + 9999 × 1.6 / 10000 =
        // 3.99984.
        h.speed = 2.4 + (sys_rand() % 10000) * 1.6 / 10000;
        // A heading below 768 becomes 704 and levels off toward 512; otherwise it becomes 832 and
        // levels off toward 0.
        if (h.angle < 768) {
            h.angle = 704;
            h.work2 = 512;
        } else {
            h.angle = 832;
            h.work2 = 0;
        }
        h.param = 0;
        set_heavy_velocity(h);
        // The level-flight time is drawn from -20 to 80 frames.
        h.counter = sys_rand() % 101 - 20;
        // The climb lasts 16 × work_angle units of distance, from -32 to 128. A value of 0 or less
        // starts the levelling turn on the first frame.
        h.work_angle = sys_rand() % 11 - 2;
        h.work1 = 0;
        break;
    case heavy_flying:
        set_heavy_velocity(h);
        h.x += h.vx;
        h.y += h.vy;
        if (h.phase == 0) {
            h.work1 += h.speed;
            // Levelling also starts early once the missile rises above the top edge by more than
            // its cull margin.
            if (h.work1 >= 16 * h.work_angle || h.y < -h.cull_margin) {
                h.angle = turn_toward_angle(h.work2, h.angle, turn_step);
                if (h.angle == h.work2)
                    h.phase = 1;
            }
        } else if (h.phase == 1) {
            // a level-flight time of 1 or less dives right after levelling off
            if (++h.param >= h.counter)
                h.phase = 2;
        } else {
            h.angle = turn_toward_angle(straight_down, h.angle, turn_step);
        }
        h.sprite_angle = static_cast<short>(truncated_angle(h.angle));
        if (h.frame_counter % 2 == 0 && ++h.anim_frame > 7)
            h.anim_frame = 4;
        // The missile is freed once it falls below the map bottom by more than its cull margin.
        if (h.y >= tile_size * map_height + h.cull_margin)
            h.state = heavy_free;
        break;
    case heavy_ending:
        // The blast is spawned with zero margins and a zero value.
        spawn_heavy_blast(h, 0, 0);
        explode_small(explosion_layer, h.x, h.y);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}
