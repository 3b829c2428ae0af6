// Kind 17 of the extra area: bullets that stand on a ring around a shared
// centre at the angle of their param; the ring opens, then flies along the
// heading while it keeps widening. R (target_x) is the ring radius, v
// (target_y) its radial speed, (work1, work2) the centre.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

void update_bullet_k17_area8(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, se_enemy_shot_2, 6, 24, damage_of_class(4));
        b.picture_angle = 0;
        b.spawn_value = 0;
        b.work1 = b.x;
        b.work2 = b.y;
        b.anim_interval = 0;
        b.target_x = 0;
        b.target_y = 3.2;
        b.speed = 0;
        b.vx = b.vy = 0;
        break;
    case bullet_flying: {
        b.target_x += b.target_y;
        bool flying = b.anim_interval == 1;
        if (!flying && b.target_x >= 8) {
            b.target_y = move_toward(b.target_y, 0, 0.2);
            if (b.target_y == 0) {
                b.anim_interval = 1;
                flying = true;
            }
        }
        if (flying) {
            b.speed = move_toward(b.speed, 2.4, 0.1);
            if (b.target_x >= 192)
                b.target_y = move_toward(b.target_y, 0, 0.2);
            else
                b.target_y = move_toward(b.target_y, 0.6, 0.1);
            set_velocity_from_heading(b);
            b.work1 += b.vx;
            b.work2 += b.vy;
        }
        b.target_x += b.target_y;
        b.x = rotated_offset_x(b.work1, b.target_x, 0, b.param);
        b.y = rotated_offset_y(b.work2, b.target_x, 0, b.param);
        advance_flight_columns(b);
        break;
    }
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}
