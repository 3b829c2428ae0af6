// How each chip of a stage map's four layers changes one cell of the grids.
#include "core/stage/balance_scaling.h"
#include "core/stage/fmf_map.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "core/world/player_state.h"

namespace {

// An item placement (kind 14) or an energy-field object (kind 15 in bands 1-3).
bool holds_item_carrier(int id)
{
    // The ids are a kind plus 64 times its band; for example, 78 is kind 14 in band 1.
    return id == 14 || id == 78 || id == 142 || id == 206 || id == 79 || id == 143 || id == 207;
}

// The cell and its four neighbours in the order of the codes' five variants.
void neighbour_of(int variant, int column, int row, int* c, int* r)
{
    // Variant 0 is the cell itself, and variants 1-4 step right, down, left and up.
    static const int dx[5] = {0, 1, 0, -1, 0};
    static const int dy[5] = {0, 0, 1, 0, -1};
    *c = column + dx[variant];
    *r = row + dy[variant];
}

void clear_enemy_at(int variant, int column, int row)
{
    int c, r;
    neighbour_of(variant, column, row, &c, &r);
    if (is_grid_cell(c, r)) map_enemy_id[r][c] = -1;
}

void add_spawn_param(int c, int r, int amount)
{
    if (is_grid_cell(c, r)) map_spawn_param[r][c] = static_cast<short>(map_spawn_param[r][c] + amount);
}

void register_respawn(int variant, int column, int row)
{
    // When the list is full, the cell is dropped entirely: it is neither recorded nor given the
    // added spawn parameter.
    if (respawn_cell_count >= respawn_cell_capacity) return;
    int c, r;
    neighbour_of(variant, column, row, &c, &r);
    if (!is_grid_cell(c, r)) return;
    // Adding 2 to a parameter whose ones digit is 0 makes that digit 2, the trigger that
    // spawn_in_window fires as the view reaches the cell.
    add_spawn_param(c, r, 2);
    respawn_cell_x[respawn_cell_count] = static_cast<short>(c);
    respawn_cell_y[respawn_cell_count] = static_cast<short>(r);
    ++respawn_cell_count;
}

bool apply_terrain_code(int column, int row, int code)
{
    // When an item carrier sits directly above, the front chip is forced into the 128-191 group,
    // and it is reset to 128 if it lies outside that group.
    if (row > 0 && holds_item_carrier(map_enemy_id[row - 1][column])) {
        int& front = chip_map[1][row][column];
        if (front < 128 || front > 191) front = 128;
    }
    // A nonzero result means init_tile_from_code set the tile up itself. Otherwise the cell gets
    // plain values, keeping the code as its shape only when code % 16 is 10-15.
    int special = init_tile_from_code(static_cast<short>(column), static_cast<short>(row), code, 0, 0);
    if (!special && is_tile_inside_map(column, row)) {
        tile_shape[row][column] = static_cast<short>(code % 16 >= 10 ? code : 0);
        tile_hp[row][column] = 0;
        tile_collision[row][column] = 0;
        tile_durability[row][column] = 0;
    }
    // Codes 17-24 tell stamp_map_cell to add the cell to the collected-cell list.
    return code >= 17 && code <= 24;
}

void apply_object_code(int column, int row, int code)
{
    int c = column, r = row;
    if (code >= 112 && code <= 116) {
        // Codes 112-116 clear the enemy at the cell or a neighbour on difficulty 3 and below,
        // while codes 117-121 do so only on difficulty 4.
        if (difficulty <= 3) clear_enemy_at(code - 112, column, row);
    } else if (code >= 117 && code <= 121) {
        if (difficulty == 4) clear_enemy_at(code - 117, column, row);
    } else if (code >= 128 && code <= 136) {
        player.switching = 0;
        player.change_hold_counter = 0;
        player.shake_offset_x = 0;
        player.shake_offset_y = 0;
        if (code == 128) {
            // Code 128 also sets the stage start at the cell's centre, so column 3 gives x = 56.
            stage_start_x = column * 16 + 8;
            stage_start_y = row * 16 + 8;
        }
    } else if (code >= 138 && code <= 142) {
        neighbour_of(code - 138, column, row, &c, &r);
        // Adding 1000 makes the cell flagged, which halves the first-delay reduction in
        // scaled_first_delay.
        add_spawn_param(c, r, 1000);
    } else if (code >= 144 && code <= 148) {
        neighbour_of(code - 144, column, row, &c, &r);
        // Adding 1 sets the ones digit to 1, the trigger that update_scroll_and_spawns fires over
        // the whole map on frame 1.
        add_spawn_param(c, r, 1);
    } else if (code >= 149 && code <= 153) {
        register_respawn(code - 149, column, row);
    } else if (code >= 154 && code <= 158) {
        // order matters: one draw per cell, whether or not the list is full
        if (sys_rand() % 2 == 0) register_respawn(code - 154, column, row);
    } else if (code >= 160 && code <= 175) {
        // The tens digit becomes the spawn flags, so code 163 adds 30, which gives flags 3.
        add_spawn_param(column, row, (code - 160) * 10);
    } else if (code == 176 || code == 177) {
        // Codes 176-179 place an item carrier (id 14) with flags 0, 1, 5, or a random 0 or 1.
        map_enemy_id[row][column] = 14;
        add_spawn_param(column, row, (code - 176) * 10);
    } else if (code == 178) {
        map_enemy_id[row][column] = 14;
        add_spawn_param(column, row, 50);
    } else if (code == 179) {
        map_enemy_id[row][column] = 14;
        add_spawn_param(column, row, (sys_rand() % 2) * 10);
    } else if (code == 240) {
        background_wrap_x = 0;
    } else if (code == 241) {
        background_wrap_y = 0;
    }
    tile_hp[row][column] = 0;
    if (is_tile_inside_map(column, row)) {
        tile_collision[row][column] = 0;
        tile_durability[row][column] = 0;
    }
}

}  // namespace

void store_map_spawn_code(int column, int row, int code)
{
    // Folds the four bands of 64 codes into a kind 0-63; for example, code 142 gives kind 14.
    int k = code >= 192 ? code - 192 : code >= 128 ? code - 128 : code >= 64 ? code - 64 : code;
    // kinds 37-63 are stored too: their record runs nothing, but it holds its
    // slot, and slot numbers feed the first delays of later enemies
    int stored_row = row;
    // Kind 30 is stored one row up, or one row down when it sits on row 0.
    if (k == 30) stored_row = row <= 0 ? row + 1 : row - 1;
    int id = code;
    if (stage_id < 201) {
        int area = area_of_stage(-1);
        // Some areas substitute their own ids; for example, kind 8 in areas 3 and 6 becomes 200.
        // Otherwise, codes in the top band drop to the band starting at 128.
        if ((area == 3 || area == 6) && k == 8) id = 200;
        else if ((area == 1 || area == 4) && k == 28) id = 220;
        else if ((area == 1 || area == 4) && k == 29) id = 221;
        else if (area == 6 && k == 25) id = 217;
        else if (area == 8 && (k == 21 || k == 22 || k == 24)) id = 192 + k;
        else if (code >= 192) id = k + 128;
    } else if (code >= 192) {
        id = k + 128;
    }
    // The check is repeated here because kind 30's shifted row may fall outside the grids.
    if (is_grid_cell(column, stored_row)) map_enemy_id[stored_row][column] = id;
}

bool interpret_map_cell(int column, int row, int layer, int chip)
{
    // a piece stamped near the grids' edge must not write past them
    if (!is_grid_cell(column, row)) return false;
    // An empty chip, or a column past 15 in the sheet, gives -1.
    int n = fmf_chip_number(chip);
    switch (layer) {
    case 0:
    case 1:
        // chip_sprites holds 512 per layer, and layer 1's group picks the rubble
        if (n >= 0 && n < chip_ids) chip_map[layer][row][column] = n;
        return false;
    case 2:
        // A layer-2 chip number is one above the stored code, so chip number 0 stores -1 and
        // clears the cell's enemy.
        if (n >= 0) store_map_spawn_code(column, row, n - 1);
        return false;
    case 3:
        // An empty layer-3 chip counts as code 0, so every cell still gets a terrain setup.
        if (n < 0) n = 0;
        // Codes below 64 shape terrain and report whether the cell is collected; codes from 64 up
        // are objects.
        if (n < 64) return apply_terrain_code(column, row, n);
        apply_object_code(column, row, n);
        return false;
    default:
        return false;
    }
}
