/*
 * Builds small hand-made stages for the terrain tests by writing straight into the game's global
 * tile, chip and map-size tables, and predicts the runtime random state after a given number of
 * draws. make_empty_map clears every cell of the whole grid, not only the stage's width by height,
 * so it goes first.
 */
#include "terrain_test_grid.h"

#include <algorithm>

#include "core/geometry/terrain.h"

void make_empty_map(short width, short height) {
    std::fill(&tile_collision[0][0], &tile_collision[0][0] + map_grid_rows * map_grid_columns, short{0});
    std::fill(&tile_shape[0][0], &tile_shape[0][0] + map_grid_rows * map_grid_columns, short{0});
    std::fill(&tile_durability[0][0], &tile_durability[0][0] + map_grid_rows * map_grid_columns, 0);
    std::fill(&tile_hp[0][0], &tile_hp[0][0] + map_grid_rows * map_grid_columns, 0);
    std::fill(&chip_map[0][0][0], &chip_map[0][0][0] + 2 * map_grid_rows * map_grid_columns, -1);
    map_width = width;
    map_height = height;
}

void put_solid_tile(int column, int row, int durability) {
    // The tables are indexed row first, the reverse of the argument order.
    tile_collision[row][column] = edge_bits_all;
    tile_durability[row][column] = durability;
    tile_hp[row][column] = durability;
}

void fill_solid_tiles(int first_column, int first_row, int last_column, int last_row, int durability) {
    for (int r = first_row; r <= last_row; r++) {
        for (int c = first_column; c <= last_column; c++) {
            put_solid_tile(c, r, durability);
        }
    }
}

uint32_t rand_state_after(uint32_t state, int draws) {
    for (int i = 0; i < draws; i++) {
        // Unsigned arithmetic wraps modulo 2^32, so no masking is needed; zero or negative draws
        // return the state unchanged.
        state = state * 214013u + 2531011u;
    }
    return state;
}
