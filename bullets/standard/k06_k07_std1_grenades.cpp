// The grenades of the first set: kind 6 bursts into a blast, kind 7 (the
// cluster) turns at the top of its arc and drops three falling shots.
#include <cmath>

#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/world/score.h"

namespace {
constexpr int launch_sound = se_grenade_launch;
// the single-precision 0.1125 they fall by
constexpr double grenade_gravity = 0.11250000447034836;
constexpr double blast_view_margin = 512;
constexpr double blast_value = 100;
constexpr double cluster_view_margin = 512;

// Returns true at the top of the arc (vy turned from rising to falling).
bool fly_grenade(EnemyBullet& b)
{
    double before = b.vy;
    b.vy += grenade_gravity;
    b.x += b.vx;
    b.y += b.vy;
    b.angle = angle_to_point(0, 0, b.vx, b.vy);
    b.picture_angle = b.angle;
    advance_flight_columns(b);
    return before < 0 && b.vy >= 0;
}

}  // namespace

void update_bullet_k06_std1(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, launch_sound, 3, 8, damage_of_class(-1));
        break;
    case bullet_flying:
        fly_grenade(b);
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

void update_bullet_k07_std1(EnemyBullet& b)
{
    switch (b.state) {
    case bullet_new:
        start_bullet(b, launch_sound, 6, 16, damage_of_class(-1));
        break;
    case bullet_flying:
        if (fly_grenade(b)) {
            b.vy = 0;
            b.angle = b.vx > 0 ? 0 : 512;
            b.state = bullet_vanishing;
        }
        break;
    case bullet_vanishing:
        vanish_standard(b);
        if (b.param == 0) {
            double h = std::fabs(b.vx);
            for (int k = -1; k <= 1; ++k)
                spawn_enemy_bullet(bullet_kind_falling, 1, 0, 0, 0, b.x, b.y, h / 2 + k * (h / 2) / 1.5, b.angle,
                                   cluster_view_margin, 0);
            b.param = 1;
        }
        break;
    default:
        break;
    }
}
