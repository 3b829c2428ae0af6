// Shots that circle a centre point which itself flies along the heading:
// kind 17 of areas 3 and 6, kind 21 of the extra area, kinds 20 and 21 of
// area 4. The orbit radius is kept in target_x, the orbit angle in target_y.
#include <cstdlib>

#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

namespace {

enum class Radius { grow_to_96, pulse_to_64, grow_by_param };

void place_on_orbit(EnemyBullet& b, double sign, double step)
{
    b.target_y = reduce_angle_double(b.target_y + sign * step);
    b.x = rotated_offset_x(b.work1, b.target_x, 0, b.target_y);
    b.y = rotated_offset_y(b.work2, b.target_x, 0, b.target_y);
    advance_flight_columns(b);
}

void start_orbit(EnemyBullet& b)
{
    b.picture_angle = 0;
    b.anim_interval = 0;
    b.work1 = b.x;
    b.work2 = b.y;
    b.target_x = 0;
}

// Kind 17 of areas 3 and 6 and kind 21 of the extra area: the spawner's param
// p gives the start angle and the turning sign.
void update_orbit(EnemyBullet& b, Radius radius, double step)
{
    switch (b.state) {
    case bullet_new: {
        start_bullet(b, se_enemy_shot_1, 6, 24, damage_of_class(4));
        start_orbit(b);
        b.spawn_value = 0;
        int p = b.param;
        b.target_y = b.angle - 128 + 128 * std::abs(p);
        b.param = p > 0 ? 1 : -1;
        break;
    }
    case bullet_flying:
        b.work1 += b.vx;
        b.work2 += b.vy;
        if (radius == Radius::grow_to_96) {
            b.target_x = move_toward(b.target_x, 96, 0.8);
        } else if (b.anim_interval == 0) {
            b.target_x = move_toward(b.target_x, 64, 2);
            if (b.target_x == 64)
                b.anim_interval = 1;
        } else {
            b.target_x = move_toward(b.target_x, 0, 2);
            if (b.target_x == 0)
                b.anim_interval = 0;
        }
        place_on_orbit(b, b.param, step);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}

}  // namespace

void update_bullet_k17_area3(EnemyBullet& b) { update_orbit(b, Radius::grow_to_96, 3.2); }
void update_bullet_k21_area8(EnemyBullet& b) { update_orbit(b, Radius::pulse_to_64, 9.6); }

// Kinds 20 and 21 of area 4: the centre speeds up from rest; p / 100 sets the
// radius and the turning sign, p % 100 the start angle.
void update_bullet_k20_area4(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new: {
        start_bullet(b, se_enemy_shot_2, 3, 8, damage_of_class(1));
        start_orbit(b);
        int p = b.param;
        b.target_y = b.angle + 32 * (std::abs(p) % 100);
        b.param = p / 100;
        b.spawn_value = b.speed;
        b.speed = 0;
        break;
    }
    case bullet_flying: {
        b.speed = move_toward(b.speed, b.spawn_value, b.spawn_value / 48);
        set_velocity_from_heading(b);
        b.work1 += b.vx;
        b.work2 += b.vy;
        b.target_x = move_toward(b.target_x, 16 * std::abs(b.param), 0.8);
        double sign = b.param < 0 ? -1 : 1;
        place_on_orbit(b, sign, b.kind == 20 ? 3.2 : 6.4);
        break;
    }
    case bullet_vanishing:
        vanish_standard(b);
        break;
    default:
        break;
    }
}
