// Kinds 4 and 5 of the second set: the shot slows to a stop, waits, then
// aims at the robot and flies on for 128 pixels.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"

namespace {
constexpr int wait_frames = 192;
constexpr double charge_distance = 128;
}  // namespace

void update_bullet_k04_std2(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new: {
        // Kind 4 is the small shot; any other kind gets the larger radius and damage class 3.
        if (b.kind == 4)
            start_bullet(b, se_enemy_shot_3, 3, 6, damage_of_class(2));
        else
            start_bullet(b, se_enemy_shot_3, 5, 8, damage_of_class(3));
        b.picture_angle = 0;
        int d = scaled_interval(128, 2);
        b.param = 0;
        b.anim_interval = 0;
        b.work1 = b.speed * 0.5;
        // spawn_value is the speed change per frame, both while braking and while charging.
        b.spawn_value = b.speed / d;
        b.work2 = 0;
        break;
    }
    case bullet_flying:
        if (b.param == 0) {
            b.speed = move_toward(b.speed, 0, b.spawn_value);
            // anim_interval counts the frames spent at rest. Aiming comes after more than 192 of
            // them, and the aim is taken only once.
            if (b.speed == 0 && ++b.anim_interval > wait_frames) {
                b.param = 1;
                b.angle = angle_to_point(b.x, b.y, player_target_x(), player_target_y());
            }
        } else {
            // The charge speeds up toward half the spawn speed, and work2 adds up the distance
            // until it reaches 128.
            b.speed = move_toward(b.speed, b.work1, b.spawn_value);
            b.work2 += b.speed;
            if (b.work2 >= charge_distance)
                b.state = bullet_vanishing;
        }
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
