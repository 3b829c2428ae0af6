// The area and boss-stage shots that start at rest and speed up to the speed
// they were spawned with: kinds 18 and 19 of area 4, kind 22 of the area-3
// boss stage and of area 1's first stage, and kind 24 of area 1's first stage.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"

namespace {

struct Acceleration {
    int sound;
    short radius;
    double cull_margin;
    int damage;
    int frames_to_full_speed;
    int hold_frames;        // the speed stays put while the frame counter is at most this (-1 none)
    bool moves_at_once;     // also moves in its first frame
    int spin;               // picture turn per frame
};

void update_accelerating(EnemyBullet& b, const Acceleration& a)
{
    if (b.state == bullet_new) {
        start_bullet(b, a.sound, a.radius, a.cull_margin, a.damage);
        b.picture_angle = 0;
        b.work1 = b.speed;
        b.spawn_value = b.speed / a.frames_to_full_speed;
        b.work2 = 0;
        b.speed = 0;
        if (!a.moves_at_once)
            return;
    }
    if (b.state == bullet_flying) {
        if (b.frame_counter > a.hold_frames)
            b.speed = move_toward(b.speed, b.work1, b.spawn_value);
        set_velocity_from_heading(b);
        fly_standard(b);
        if (a.spin != 0)
            b.picture_angle = static_cast<short>(reduce_angle(b.picture_angle + a.spin));
    } else if (b.state == bullet_vanishing) {
        vanish_standard(b);
    }
}

}  // namespace

// The target speed stays in spawn_value; the step is worked out from it each frame.
void update_bullet_k19_area4(EnemyBullet& b)
{
    constexpr int frames_to_full_speed = 48;
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 3, 8, damage_of_class(1));
        b.picture_angle = 0;
        b.spawn_value = b.speed;
        b.param = 0;
        b.anim_interval = 0;
        b.speed = 0;
        break;
    case bullet_flying:
        b.speed = move_toward(b.speed, b.spawn_value, b.spawn_value / frames_to_full_speed);
        set_velocity_from_heading(b);
        fly_standard(b);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

void update_bullet_k18_area4(EnemyBullet& b)
{
    update_accelerating(b, {se_enemy_shot_3, 6, 16, damage_of_class(2), 48, 32, false, 0});
}

void update_bullet_k22_area3(EnemyBullet& b)
{
    update_accelerating(b, {se_enemy_shot_1, 9, 16, damage_of_class(4), 96, -1, false, 0});
}

void update_bullet_k22_area1(EnemyBullet& b)
{
    update_accelerating(b, {se_enemy_shot_1, 10, 16, damage_of_class(6), 100, -1, true, 23});
}

// Kind 24 of area 1's first stage: aimed on EASY and NORMAL; from HARD on it
// keeps the spawn angle and drifts sideways by the spawner's param.
void update_bullet_k24_area1(EnemyBullet& b)
{
    constexpr int frames_to_full_speed = 100;
    bool aimed = difficulty <= 1;
    if (b.state == bullet_new) {
        if (aimed) {
            start_bullet(b, se_enemy_shot_1, 9, 16, damage_of_class(6));
            b.angle = angle_to_point(b.x, b.y, player_target_x(), player_target_y());
        } else {
            start_bullet(b, se_enemy_shot_2, 9, 16, 60);
        }
        b.picture_angle = 0;
        b.work1 = b.speed;
        b.spawn_value = b.speed / frames_to_full_speed;
        b.speed = 0;
    }
    if (b.state == bullet_flying) {
        b.speed = move_toward(b.speed, b.work1, b.spawn_value);
        set_velocity_from_heading(b);
        if (!aimed)
            b.vx += b.param * b.speed * 4 / 5;
        fly_standard(b);
    } else if (b.state == bullet_vanishing) {
        vanish_standard(b);
    }
}
