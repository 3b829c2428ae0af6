#pragma once

#include <cstdint>

// The stage's terrain: 16 x 16 pixel tiles in fixed grids [row][column] with
// room for the largest map; only the rows below map_height and the columns
// below map_width belong to the stage. Tile (c, r) covers x 16c..16c+15 and
// y 16r..16r+15.
constexpr int map_grid_columns = 640;
constexpr int map_grid_rows = 320;
constexpr int tile_size = 16;

// Neighbour bits of a solid tile's collision word: a set bit means that
// neighbour is solid, a cleared bit means that side is exposed.
constexpr short edge_bit_up_left = 256;
constexpr short edge_bit_up = 128;
constexpr short edge_bit_up_right = 64;
constexpr short edge_bit_left = 32;
constexpr short edge_bit_self = 16;
constexpr short edge_bit_right = 8;
constexpr short edge_bit_down_left = 4;
constexpr short edge_bit_down = 2;
constexpr short edge_bit_down_right = 1;
constexpr short edge_bits_all = 511;

// Durability classes.
constexpr int durability_unbreakable = 0;       // only a hit of 20000 or more breaks it
constexpr int durability_breakable = 128;
constexpr int durability_hardened = 2048;       // breakable under a layer-1 chip of 128-191
constexpr int durability_very_hard = 99999;
constexpr int durability_ignored_by_circles = 100000;
constexpr int durability_keeps_edges = 90000;   // at or above: edge bits stay, masks skip it
constexpr int damage_breaks_unbreakable = 20000;

extern short map_width;   // in tiles
extern short map_height;

// 0 empty; above 0 solid (low 9 bits: the neighbour bits); negative: not
// solid, but the ground and ceiling searches step over it.
extern short tile_collision[map_grid_rows][map_grid_columns];
extern short tile_shape[map_grid_rows][map_grid_columns];      // crawl_around_curve's shapes
extern int tile_durability[map_grid_rows][map_grid_columns];
extern int tile_hp[map_grid_rows][map_grid_columns];
// Chip number per chip layer (0 back, 1 front), -1 none. Layer 1's group
// (chip / 64) picks the rubble of a broken tile; 128-191 hardens it.
extern int chip_map[2][map_grid_rows][map_grid_columns];
// Map-placed spawns: id 0-999 can spawn (negative or 1000 and above: none).
extern int map_enemy_id[map_grid_rows][map_grid_columns];
// Trigger = value % 10, spawn flags = value / 10 % 100; 1000 or more flags
// the cell for the first-delay rule.
extern short map_spawn_param[map_grid_rows][map_grid_columns];
// Frames until the cell may spawn again (0 or less: it may; -1: never spawned).
extern short map_respawn_timer[map_grid_rows][map_grid_columns];
extern short map_respawn_delay[map_grid_rows][map_grid_columns];

// Effect kind of the rubble per chip group; the area loader changes it.
constexpr int debris_group_count = 8;
extern int debris_kinds[debris_group_count];
void reset_debris_kinds();

// Inside map_width x map_height (and never beyond the grids).
inline bool is_tile_inside_map(int column, int row) {
    // a map size beyond the grids would let callers overrun them; clip to the grids
    return column >= 0 && row >= 0 && column < map_width && row < map_height && column < map_grid_columns &&
           row < map_grid_rows;
}

// World coordinate to tile index, truncated toward zero as the game does it
// (so -15..15 all give 0).
inline int tile_index_of(double coordinate) {
    // far-off or non-finite positions must not reach an int conversion; any
    // value this far out lies outside every map
    constexpr double far = 1000000.0;
    double tiles = coordinate / tile_size;
    if (!(tiles > -far)) {
        return -static_cast<int>(far);
    }
    if (tiles > far) {
        return static_cast<int>(far);
    }
    return static_cast<int>(tiles);
}

// Sets a tile up from its object-layer code while a stage loads. Returns 1
// when the code made a special (breakable or hard) tile.
int init_tile_from_code(short column, short row, int code, short mask, uint8_t load_mode);
// 1 when a corner of the square of half size h at (x, y) lies in a solid,
// unbreakable tile.
int box_hits_solid_tile(short half_size, double x, double y);
// Clears the neighbour bits that point at the removed tile (column, row).
void update_tile_edges(short column, short row);
void clear_tile(short column, short row);
// 0 nothing to damage, 1 damaged, 2 broken.
int damage_tile(short column, short row, int damage);

// Top edge of the solid run at or below the point (map_height x 32 when
// none). Every output pointer may be null.
double find_ground_below(double x, double y, double* column_x, short* column, short* row, short* tile_word);
// Bottom edge of the solid run at or above the point (map_height x -32 when none).
double find_ceiling_above(double x, double y, double* column_x, short* column, short* row, short* tile_word);

// Wall-crawlers: follows the straight and curved tile shapes under (x, y),
// then moves the position by the new velocity.
void crawl_around_curve(double x, double y, double speed, double* heading, double* vx, double* vy,
                        double* position_x, double* position_y);
