#pragma once

#include "core/geometry/terrain.h"
#include "core/stage/stage_flow.h"
#include "core/world/enemy.h"

// The enemy a map cell has just spawned; null when the spawn failed.
inline Enemy* spawned_at_cell(int column, int row)
{
    for (Enemy& e : enemy_table)
        if (e.state == enemy_spawned && e.cell_column == column && e.cell_row == row) return &e;
    return nullptr;
}

// What a map cell of the given id spawns the first time the screen reaches
// it: the enemy at the cell's centre, as a stage's own cells spawn it.
inline Enemy* spawn_from_cell(int id, int column, int row)
{
    map_enemy_id[row][column] = id;
    map_spawn_param[row][column] = 0;
    spawn_map_cell_enemy(column, row, 0);
    return spawned_at_cell(column, row);
}

// What a respawning map cell (trigger 2) spawns once it has spawned before
// and its wait has run out: the enemy of the cell's id at the cell's centre,
// with its respawn appearance (phase 2). Null when the spawn failed.
inline Enemy* respawn_from_cell(int id, int column, int row)
{
    map_enemy_id[row][column] = id;
    map_spawn_param[row][column] = 2;
    map_respawn_timer[row][column] = 0;
    spawn_map_cell_enemy(column, row, 2);
    return spawned_at_cell(column, row);
}
