#pragma once

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"

// A started stage with nothing of its map in play: no cell spawns anything
// and whatever the start brought in (enemies, their parts, bullets) is gone,
// so a test sees only the records it brings in itself.
inline void empty_the_map()
{
    for (auto& row : map_enemy_id)
        for (int& id : row) id = -1;
    for (Enemy& e : enemy_table)
        if (e.state != 0) reset_enemy(e, true);
    for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
    for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
}
