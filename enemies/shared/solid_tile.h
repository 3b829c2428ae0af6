#pragma once

#include "core/geometry/terrain.h"

// A tile the enemies stand on, land on or are seated on: inside the map, with
// a collision word other than 0 (a cell outside the map counts as empty).
inline bool is_solid_tile(int column, int row)
{
    return is_tile_inside_map(column, row) && tile_collision[row][column] != 0;
}
