// Shots that start at rest and speed up to the speed they were spawned with:
// kind 0 of the second set (also 23 and 24 in boss stages) and kinds 6 and 7
// of the second set.
#include "bullets/bullet_kinds.h"
#include "core/world/score.h"

namespace {

void accelerate(EnemyBullet& b, short radius, int damage, int frames_to_full_speed)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_3, radius, 8, damage);
        b.picture_angle = 0;
        b.work1 = b.speed;
        b.spawn_value = b.speed / frames_to_full_speed;
        b.work2 = 0;
        b.speed = 0;
        break;
    case bullet_flying:
        b.speed = move_toward(b.speed, b.work1, b.spawn_value);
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

}  // namespace

void update_bullet_k00_std2(EnemyBullet& b) { accelerate(b, 3, damage_of_class(2), 192); }
void update_bullet_k06_std2(EnemyBullet& b) { accelerate(b, 5, damage_of_class(3), 96); }
