#pragma once

#include <cstdint>

// What a stage load leaves besides the terrain grids of terrain.h: the
// background map, the start point and the cells that respawn.

constexpr int background_grid_columns = 160;
constexpr int background_grid_rows = 48;
constexpr int background_layer_count = 3;
constexpr int background_tile_size = 32;
constexpr int background_tile_ids = 256;
constexpr int chip_layer_count = 2;
constexpr int chip_ids = 512;

// Tile id per background layer, row and column; -1 none.
extern int background_map[background_layer_count][background_grid_rows][background_grid_columns];
extern short background_map_width;
extern short background_map_height;
extern uint8_t background_wrap_x;   // 1: columns repeat modulo the width
extern uint8_t background_wrap_y;

// World position of the robot's start; -1.0 when the map placed none.
extern double stage_start_x;
extern double stage_start_y;

constexpr int respawn_cell_capacity = 128;
extern short respawn_cell_x[respawn_cell_capacity];
extern short respawn_cell_y[respawn_cell_capacity];
extern short respawn_cell_count;

// Inside the fixed grids (whatever the map's size).
inline bool is_grid_cell(int column, int row)
{
    return column >= 0 && row >= 0 && column < 640 && row < 320;
}

// Stores an enemy-layer code (chip number - 1) as a spawn id.
void store_map_spawn_code(int column, int row, int code);
// Applies one chip of layer 0-3 to a cell; true only for object codes 17-24.
bool interpret_map_cell(int column, int row, int layer, int chip);

// The folder suffix of a stage on a difficulty: 'e', 'h', 'u' or 0.
char stage_variant(int stage, int difficulty_level);
// "data_noenc/map/stage%02d_%02d<v>/" or "data_noenc/map/tutorial_%02d/".
void stage_map_folder(int stage, int difficulty_level, char* out, int capacity);
