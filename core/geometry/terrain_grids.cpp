/*
 * Holds the stage's terrain and spawn grids and the rubble kinds, and sets tiles up while a stage
 * loads. init_tile_from_code turns an object-layer code into collision, durability and hit points
 * according to the load mode. box_hits_solid_tile tests a square against the solid, unbreakable
 * tiles.
 */
#include "core/geometry/terrain.h"

short map_width = 0;
short map_height = 0;

short tile_collision[map_grid_rows][map_grid_columns];
short tile_shape[map_grid_rows][map_grid_columns];
int tile_durability[map_grid_rows][map_grid_columns];
int tile_hp[map_grid_rows][map_grid_columns];
int chip_map[2][map_grid_rows][map_grid_columns];
int map_enemy_id[map_grid_rows][map_grid_columns];
short map_spawn_param[map_grid_rows][map_grid_columns];
short map_respawn_timer[map_grid_rows][map_grid_columns];
short map_respawn_delay[map_grid_rows][map_grid_columns];

int debris_kinds[debris_group_count] = {22, 22, 24, 24, 24, 24, 22, 22};

void reset_debris_kinds() {
    static const int defaults[debris_group_count] = {22, 22, 24, 24, 24, 24, 22, 22};
    for (int i = 0; i < debris_group_count; i++) {
        debris_kinds[i] = defaults[i];
    }
}

static bool is_breakable_code(int code) {
    return (code >= 1 && code <= 8) || (code >= 17 && code <= 24) || code == 33;
}

int init_tile_from_code(short column, short row, int code, short mask, uint8_t load_mode) {
    if (!is_tile_inside_map(column, row)) {
        return 0;
    }
    short& collision = tile_collision[row][column];
    int& durability = tile_durability[row][column];
    // A negative code only masks the neighbour bits, and leaves tiles that keep their edges
    // untouched.
    if (code < 0) {
        if (durability < durability_keeps_edges) {
            collision &= mask;
        }
        return 0;
    }
    int special = 1;
    if (is_breakable_code(code)) {
        // Load mode 1 makes the tile solid with every bit set. Mode 0 keeps the collision word and
        // hardens the tile when its front chip is 128-191, so code 5 over chip 150 gets durability
        // 2048.
        if (load_mode == 1) {
            collision = edge_bits_all;
            durability = durability_breakable;
        } else if (load_mode == 0) {
            int chip = chip_map[1][row][column];
            durability = (chip >= 128 && chip <= 191) ? durability_hardened : durability_breakable;
        } else {
            durability = durability_breakable;
        }
    } else if (code == 1001 || code == 1002) {
        durability = code == 1001 ? durability_very_hard : durability_ignored_by_circles;
        if (load_mode == 1) {
            collision = edge_bits_all;
        }
    } else {
        if (load_mode == 1) {
            collision = 0;
            durability = 0;
        }
        special = 0;
    }
    // Hit points start at the durability, also on tiles whose durability this call left as it was.
    tile_hp[row][column] = durability;
    return special;
}

int box_hits_solid_tile(short half_size, double x, double y) {
    // Only the tiles under the four corners are tested. Half size 8 at (20, 20) checks tiles (0,
    // 0), (1, 0), (0, 1) and (1, 1), and a corner off the map never hits.
    const double corners[4][2] = {
        {x - half_size, y - half_size},
        {x + half_size, y - half_size},
        {x - half_size, y + half_size},
        {x + half_size, y + half_size},
    };
    for (const auto& corner : corners) {
        int column = tile_index_of(corner[0]);
        int row = tile_index_of(corner[1]);
        if (is_tile_inside_map(column, row) && tile_collision[row][column] > 0 &&
            tile_durability[row][column] <= 0) {
            return 1;
        }
    }
    return 0;
}
