// Until the bullet and projectile kinds are built: live records are drawn
// where they are. A later change replaces this file.
#include "bullets/projectile_updates.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/drawing/world_drawing.h"

// Walks the slots from first_slot below high_water, moves state 1 records to state 2, draws the
// live ones, and lowers high_water to one past the last live slot. For example, a high water of 40
// with the last live record in slot 12 becomes 13, and with no live record it becomes first_slot.
void update_enemy_bullets(int first_slot, short& high_water)
{
    int last_used = first_slot;
    for (int i = first_slot; i < high_water && i < enemy_bullet_capacity; ++i) {
        EnemyBullet& b = enemy_bullet_table[i];
        if (b.state <= 0) continue;
        if (b.state == 1) b.state = 2;
        draw_enemy_bullet(b);
        last_used = i + 1;
    }
    if (high_water > last_used) high_water = static_cast<short>(last_used);
}

void update_heavy_projectiles(int first_slot, short& high_water)
{
    int last_used = first_slot;
    for (int i = first_slot; i < high_water && i < heavy_projectile_capacity; ++i) {
        HeavyProjectile& h = heavy_projectile_table[i];
        if (h.state <= 0) continue;
        if (h.state == 1) h.state = 2;
        draw_heavy_projectile(h);
        // Only a record with a kind of 0 or more keeps the high-water mark up.
        if (h.kind >= 0) last_used = i + 1;
    }
    if (high_water > last_used) high_water = static_cast<short>(last_used);
}
