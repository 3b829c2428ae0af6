// Kind 8 of the second set: flies out, stops while turning toward the robot
// (aimed from its spawn point), then flies on toward it.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"

void update_bullet_k08_std2(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new: {
        start_bullet(b, se_enemy_shot_2, 8, 24, damage_of_class(4));
        b.picture_angle = b.angle;
        int d = scaled_interval(48, 2);
        b.work1 = b.speed;
        b.param = 0;
        b.anim_frame = 0;
        // The spawn point is kept, truncated to whole units, in anim_interval and sub_param, and
        // every aim is taken from there rather than from the shot's current position.
        b.anim_interval = static_cast<int>(b.spawn_x);
        b.sub_param = static_cast<int>(b.spawn_y);
        // Speed step per frame, used both to speed up from rest to the spawn speed and to brake.
        b.spawn_value = b.speed / d;
        b.age = bullet_age_no_muzzle;
        b.speed = 0;
        break;
    }
    case bullet_flying:
        if (b.param == 0) {
            b.speed = move_toward(b.speed, b.work1, b.spawn_value);
            if (b.speed == b.work1)
                b.param = 1;
        } else if (b.param == 1) {
            short f = angle_to_point(b.anim_interval, b.sub_param, player_target_x(), player_target_y());
            // While braking, only the picture turns toward the aim, at most 16 a frame, and the
            // flight heading is unchanged.
            b.picture_angle = turn_toward_by_16(f, b.picture_angle);
            b.speed = move_toward(b.speed, 0, b.spawn_value);
            if (b.speed == 0) {
                b.param = 2;
                // At rest, the heading snaps to the latest aim. Param 2 then turns the picture to
                // match and speeds back up, and no later step turns the shot again.
                b.angle = f;
            }
        } else if (b.param == 2) {
            b.picture_angle = turn_toward_by_16(b.angle, b.picture_angle);
            b.speed = move_toward(b.speed, b.work1, b.spawn_value);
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
