// A bullet or beam against one solid (rideable) enemy.
#include <cmath>

#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/world/enemy.h"

namespace {

// A beam is cut where it touches what survives its damage.
int hit_beam_on_enemy(Enemy& e, EnemyBullet& b)
{
    short r = e.solid > 0 ? 0 : b.hit_radius[0];
    double end_x = b.target_x;
    double end_y = b.target_y;
    int hp = hit_test_enemy_swept(&end_x, &end_y, r, e, b.x, b.y);
    if (hp < -1)
        return 0;
    if (b.harmful)
        damage_enemy(e, b.damage);
    if (hp == -1 || hp > b.damage) {
        b.target_x = end_x;
        b.target_y = end_y;
        b.length = std::sqrt((end_x - b.x) * (end_x - b.x) + (end_y - b.y) * (end_y - b.y));
        return 1;
    }
    return 0;
}

bool bullet_touches(const Enemy& e, const EnemyBullet& b)
{
    if (e.solid > 0 && b.hit_radius[0] > 0 && b.terrain_mode > 0)
        return hit_test_enemy_circles(b.hit_radius[0], e, nullptr, nullptr, nullptr, 0, 0, b.x, b.y) != 0;
    // every circle, the spare ones (radius -1 at the centre) included
    for (int i = 0; i < enemy_bullet_circles; ++i) {
        double x = rotated_offset_x(b.x, b.hit_x[i], b.hit_y[i], b.picture_angle);
        double y = rotated_offset_y(b.y, b.hit_x[i], b.hit_y[i], b.picture_angle);
        if (hit_test_enemy_circles(b.hit_radius[i], e, nullptr, nullptr, nullptr, 0, 0, x, y))
            return true;
    }
    return false;
}

}  // namespace

int hit_bullet_on_solid_enemy(Enemy& e, int slot)
{
    if (slot < 0 || slot >= enemy_bullet_capacity)
        return 0;
    EnemyBullet& b = enemy_bullet_table[slot];
    if (b.state != bullet_flying || !b.harmful)
        return 0;
    if (b.beam_mode != 0)
        return hit_beam_on_enemy(e, b);
    if (e.state != 2 || e.collision_class < 2 || e.collision_class > 3 || e.awake != 1)
        return 0;
    if (!bullet_touches(e, b))
        return 0;
    if (b.pierce_damage != 0) {
        damage_enemy(e, b.pierce_damage);
    } else {
        // a blast (terrain mode 0) stays and hurts again on every frame of contact
        if (b.terrain_mode >= 1)
            b.state = bullet_vanishing;
        damage_enemy(e, b.damage);
    }
    return 1;
}
