// The burst shells of the areas: they fly, slow to a stop, rest and burst
// into a ring of bullets (kind 17 of areas 1, 2 and 5, kind 19 of area 5 and
// the extra area, kind 22 of the area-5 boss stage).
#include "bullets/area/area_kinds.h"
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

namespace {

constexpr double braking_distance = 48;
constexpr int rest_frames = 48;

struct Burst {
    int count;
    int kind;
    double speed;
    int first_angle;       // added to the shell's heading unless fixed
    int angle_step;
    bool fixed_angles;
    double view_margin;
    double start_distance; // spawn point along each angle
};

struct BurstShell {
    int sound;
    short radius;
    double cull_margin;
    int damage;
    bool grows;            // starts at half scale
    Burst burst;
};

BurstShell k17_area1_shell()
{
    switch (area_value_c()) {
    case 2: return {se_enemy_shot_2, 4, 24, damage_of_class(3), true, {8, 21, 1.5, 64, 128, false, 64, 0}};
    case 5: return {se_enemy_shot_2, 6, 24, damage_of_class(5), true, {16, bullet_kind_plain, 1.5, 32, 64, false, 64, 0}};
    default: return {se_enemy_shot_2, 6, 24, damage_of_class(4), true, {16, 21, 1.5, 32, 64, false, 64, 0}};
    }
}

void release_burst(const EnemyBullet& b, const Burst& burst)
{
    for (int i = 0; i < burst.count; ++i) {
        int a = burst.first_angle + burst.angle_step * i;
        if (!burst.fixed_angles)
            a += b.angle;
        a = reduce_angle(a);
        double x = rotated_offset_x(b.x, burst.start_distance, 0, a);
        double y = rotated_offset_y(b.y, burst.start_distance, 0, a);
        spawn_enemy_bullet(burst.kind, 1, 0, 0, 0, x, y, burst.speed, a, burst.view_margin, 0);
    }
}

void update_burst_shell(EnemyBullet& b, const BurstShell& shell)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, shell.sound, shell.radius, shell.cull_margin, shell.damage);
        b.picture_angle = 0;
        b.spawn_value = 0;
        b.work1 = b.speed / 32;
        b.param = 0;
        b.anim_interval = 0;
        if (shell.grows)
            b.scale = 50;
        break;
    case bullet_flying:
        if (shell.grows)
            b.scale = move_toward(b.scale, 100, 5);
        fly_standard(b);
        b.spawn_value += b.speed;
        if (b.spawn_value >= braking_distance) {
            b.speed = move_toward(b.speed, 0, b.work1);
            set_velocity_from_heading(b);
            if (b.speed == 0 && b.param == 0)
                b.param = 1;
        }
        if (b.param > 0 && ++b.param == rest_frames)
            b.state = bullet_vanishing;
        break;
    case bullet_vanishing:
        vanish_standard(b);
        // a shell stopped earlier by a wall, a hit or a wipe bursts all the same
        if (b.anim_interval == 0) {
            release_burst(b, shell.burst);
            b.anim_interval = 1;
        }
        break;
    default:
        break;
    }
}

}  // namespace

void update_bullet_k17_area1(EnemyBullet& b) { update_burst_shell(b, k17_area1_shell()); }

void update_bullet_k19_area5(EnemyBullet& b)
{
    update_burst_shell(b, {se_enemy_shot_2, 8, 32, damage_of_class(5), false, {4, 18, 1.5, 128, 256, false, 64, 0}});
}

void update_bullet_k19_area8(EnemyBullet& b)
{
    update_burst_shell(b, {se_enemy_shot_1, 8, 32, damage_of_class(5), false, {8, 18, 1.5, 64, 128, true, 128, 0}});
}

void update_bullet_k22_area5(EnemyBullet& b)
{
    update_burst_shell(b, {se_enemy_shot_2, 6, 24, damage_of_class(4), false, {16, 23, 4.8, 0, 64, true, 256, 8}});
}
