// The floating mines (kind 4 of the extra area, kind 7 of the area-2 boss
// stage): thrown upward, they sink slowly from the top of their arc while
// swaying from side to side and drifting toward the robot.
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"

namespace {

constexpr short explosion_layer = 1;
constexpr double sinking_speed = 1.0;
constexpr double sinking_step = 0.01;
constexpr double sway_amplitude = 32;
constexpr int sway_step = 8;

// Per-kind settings for update_mine; the two mine kinds differ only in these values.
struct Mine {
    double view_margin;
    double speed;
    double rise_gravity;   // single-precision values
    double drift_factor;
    bool freed_below_map;
};

// Phase 0 rises under rise_gravity until vy reaches 0. Phase 1 then sinks toward sinking_speed
// while swaying around a centre line that drifts toward the robot.
void update_mine(HeavyProjectile& h, const Mine& k)
{
    switch (h.state) {
    case heavy_new:
        if (!start_heavy_projectile(h, 16, k.view_margin))
            return;
        h.hp = 90;
        set_heavy_circle(h, 0, 4, 0, -5);
        set_heavy_circle(h, 1, 4, 0, 5);
        h.anim_frame = 0;
        h.damage = damage_of_class(0);
        h.speed = k.speed;
        // A random heading from 720 to 816.
        h.angle = 720 + sys_rand() % 97;
        set_heavy_velocity(h);
        h.sprite_angle = 0;
        h.counter = sys_rand() % 1024;
        // The sign of spawn_value only picks the sway direction. The field is then reused as the
        // sway amplitude, which grows by 1 per frame up to 32.
        h.work_angle = h.spawn_value >= 0 ? sway_step : -sway_step;
        h.spawn_value = 0;
        h.work1 = 0;
        h.work2 = 0;
        break;
    case heavy_flying:
        if (h.phase == 0) {
            h.x += h.vx;
            h.y += h.vy;
            h.vy += k.rise_gravity;
            if (h.vy >= 0) {
                // The x at the top of the arc becomes the centre line of the sway.
                h.work1 = h.x;
                h.phase = 1;
                h.vx = h.vy = 0;
            }
            if (h.frame_counter % 2 == 0 && h.anim_frame < 4)
                ++h.anim_frame;
            // The drift is param plus 1 when the robot is at or to the right of the mine, and
            // param minus 1 otherwise. With drift_factor 0.6 and param 0, that gives +0.6 or -0.6.
            h.work2 = k.drift_factor * (h.x <= player_target_x() ? h.param + 1 : h.param - 1);
        } else {
            h.vy = move_toward(h.vy, sinking_speed, sinking_step);
            h.y += h.vy;
            h.work1 += h.vx;
            // vx closes on work2 by a sixteenth of work2's size each frame.
            h.vx = move_toward(h.vx, h.work2, (h.work2 < 0 ? -h.work2 : h.work2) / 16);
            h.spawn_value = move_toward(h.spawn_value, sway_amplitude, 1.0);
            h.x = h.work1 + h.spawn_value * sin_table[reduce_angle(h.counter)];
            h.counter = reduce_angle(h.counter + h.work_angle);
            // After the rise the picture loops through frames 8 to 15.
            if (h.frame_counter % 3 == 0 && ++h.anim_frame > 15)
                h.anim_frame = 8;
        }
        // Only the area-2 mine is freed below the map here.
        if (k.freed_below_map && h.y >= tile_size * map_height + h.cull_margin)
            h.state = heavy_free;
        break;
    case heavy_ending:
        spawn_heavy_blast(h, 0, 0);
        explode_small(explosion_layer, h.x, h.y);
        h.state = heavy_free;
        break;
    default:
        break;
    }
}

}  // namespace

void update_heavy_projectile_k04_area8(HeavyProjectile& h)
{
    update_mine(h, {1024, 3.6, 0.035999998450279236, 0.6, false});
}

void update_heavy_projectile_k07_area2(HeavyProjectile& h)
{
    // A negative view margin also turns off the common tail's map test.
    update_mine(h, {-1, 2.8, 0.04500000178813934, 0.3, true});
}
