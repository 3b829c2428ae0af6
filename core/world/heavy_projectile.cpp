/*
 * Spawns heavy projectiles into the upper half of their table only, raising that half's high-water
 * mark. The angle is reduced to a short; a negative result aims the projectile at the player's
 * target point. The gravity is kept in spawn_value.
 */
#include "core/world/heavy_projectile.h"

#include <cmath>

#include "core/geometry/angles.h"

HeavyProjectile heavy_projectile_table[heavy_projectile_capacity];
short heavy_projectile_high_water[2] = {0, heavy_projectile_half};

void reset_heavy_projectile(HeavyProjectile& h) { h = HeavyProjectile{}; }

HeavyProjectile* spawn_heavy_projectile(int kind, int param, double x, double y, double angle, double gravity)
{
    // Only slots from the half mark up are searched.
    for (int slot = heavy_projectile_half; slot < heavy_projectile_capacity; ++slot) {
        HeavyProjectile& h = heavy_projectile_table[slot];
        if (h.state != 0)
            continue;
        if (heavy_projectile_high_water[1] < slot + 1)
            heavy_projectile_high_water[1] = static_cast<short>(slot + 1);
        reset_heavy_projectile(h);
        h.state = 1;
        h.kind = kind;
        h.x = x;
        h.y = y;
        // a broken angle is never converted; it counts as straight right
        int a = std::isfinite(angle) ? static_cast<short>(static_cast<int>(std::fmod(std::trunc(angle), 65536.0))) : 0;
        if (a < 0)
            a = angle_to_point(x, y, player_target_x(), player_target_y());
        h.angle = reduce_angle(a);
        h.param = static_cast<short>(param);
        h.cull_margin = 32.0;
        h.view_margin = -1.0;
        // The gravity argument is stored in spawn_value.
        h.spawn_value = gravity;
        return &h;
    }
    return nullptr;
}
