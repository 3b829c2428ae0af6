// Until the enemy kinds are built: placed enemies stand where the map put
// them and are drawn. A later change replaces this file.
#include "core/world/enemy.h"
#include "core/drawing/world_drawing.h"
#include "enemies/enemy_update.h"

void update_enemy_band(int band_start, short& high_water)
{
    int last_used = band_start;
    for (int i = band_start; i < high_water && i < enemy_capacity; ++i) {
        Enemy& e = enemy_table[i];
        if (e.state == enemy_free) continue;
        update_enemy(e, 0);
        if (e.state != enemy_free) last_used = i + 1;
    }
    if (high_water > last_used) high_water = static_cast<short>(last_used);
}

void update_enemy(Enemy& e, int force)
{
    if (force) return;
    // a kind no member runs keeps its spawned state: never live, never drawn,
    // but still holding its slot
    constexpr int last_kind_with_a_member = 36;
    if (e.state == enemy_spawned && e.kind >= 0 && e.kind <= last_kind_with_a_member) {
        // the spawn flags held in frame until now; the picture column from here
        e.frame = 0;
        e.state = enemy_live;
    }
    draw_enemy(e);
}
