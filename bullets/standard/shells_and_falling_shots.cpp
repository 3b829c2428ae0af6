// Shells (kinds 4 and 5 of the first set) and the falling shots (kind 8 of
// the first set, kind 13 of the second): each ends in a blast or a vanish.
#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

namespace {
constexpr int launch_sound = se_grenade_launch;
constexpr double shell_least_view_margin = 192;
constexpr double blast_view_margin = 512;
constexpr double falling_blast_value = 50;
// the single-precision 0.05625 the shots fall by
constexpr double falling_gravity = 0.05625000223517418;
}  // namespace

void update_bullet_shell(EnemyBullet& b, short radius, double blast_value)
{
    switch (b.state) {
    case bullet_new:
        // the mover's state-1 part runs while the record is still new
        move_bullet_straight(b);
        start_bullet(b, launch_sound, radius, 48, damage_of_class(-1));
        if (b.view_margin < shell_least_view_margin)
            b.view_margin = shell_least_view_margin;
        break;
    case bullet_flying:
        move_bullet_straight(b);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        if (b.param == 0) {
            spawn_blast_at(b, blast_view_margin, blast_value);
            b.param = 1;
        }
        break;
    default:
        break;
    }
}

void update_bullet_falling_shot(EnemyBullet& b, bool blast)
{
    switch (b.state) {
    case bullet_new:
        if (blast)
            start_bullet(b, -1, 3, 8, damage_of_class(-1));
        else
            start_bullet(b, se_enemy_shot_2, 5, 16, damage_of_class(4));
        break;
    case bullet_flying:
        b.vy += falling_gravity;
        b.x += b.vx;
        b.y += b.vy;
        b.angle = angle_to_point(0, 0, b.vx, b.vy);
        b.picture_angle = b.angle;
        advance_flight_columns(b);
        break;
    case bullet_vanishing:
        vanish_standard(b);
        if (blast && b.param == 0) {
            spawn_blast_at(b, blast_view_margin, falling_blast_value);
            b.param = 1;
        }
        break;
    default:
        break;
    }
}
