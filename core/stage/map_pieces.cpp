// Random map pieces: small FMF maps stamped at the anchor cells of a stage map.
#include <cstdio>

#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "core/stage/map_pieces.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"

namespace {

constexpr int object_layer = 3;
constexpr int anchor_first = 64, anchor_last = 79;
constexpr int alternatives_base = 79;
constexpr int area_wide_code = 96;
constexpr int piece_limit = 15;

bool is_used(const StageLoadLists& lists, int key)
{
    for (int i = 0; i < lists.used_piece_count; ++i)
        if (lists.used_piece_keys[i] == key) return true;
    return false;
}

void clear_piece_rectangle(int column, int row, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int c = column + x, r = row + y;
            if (!is_grid_cell(c, r)) continue;
            tile_shape[r][c] = 0;
            map_spawn_param[r][c] = 0;
            map_respawn_delay[r][c] = 999;
            map_respawn_timer[r][c] = -1;
            map_enemy_id[r][c] = -1;
            chip_map[0][r][c] = -1;
            chip_map[1][r][c] = -1;
            if (is_tile_inside_map(c, r)) {
                tile_collision[r][c] = edge_bits_all;
                tile_durability[r][c] = durability_breakable;
                tile_hp[r][c] = durability_breakable;
            }
        }
    }
}

void place_piece_at(StageLoadLists& lists, const FmfMap& stage_map, int column, int row)
{
    int set = fmf_chip_number(get_fmf_chip(stage_map, object_layer, column, row)) - anchor_first;
    int below = fmf_chip_number(get_fmf_chip(stage_map, object_layer, column, row + 1));
    int n = below < 0 ? 1 : below - alternatives_base;
    // any other code below the anchor would give rand() % 0 or a count past the 16 pieces
    if (n < 1 || n > 16) n = 1;
    bool area_wide = fmf_chip_number(get_fmf_chip(stage_map, object_layer, column + 1, row)) == area_wide_code;

    int p = sys_rand() % n;
    if (p > piece_limit) return;
    int key = ((area_wide ? 100 : 0) + set) * 100 + p;
    for (int step = 0; step < n && is_used(lists, key); ++step) {
        p = (p + 1) % n;
        key = ((area_wide ? 100 : 0) + set) * 100 + p;
    }

    char path[128];
    int area = area_of_stage(-1);
    if (area_wide) {
        std::snprintf(path, sizeof path, "data_noenc/map/area%02d/mini%02d/map%02d.fmf", area, set, p);
    } else {
        // tutorial stages too name a stage folder here: area 201, the tutorial number as the stage
        char variant[2] = {stage_variant(stage_id, difficulty), 0};
        std::snprintf(path, sizeof path, "data_noenc/map/stage%02d_%02d%s/mini%02d/map%02d.fmf", area,
                      stage_in_area(-1), variant, set, p);
    }
    FmfMap piece{};
    if (!load_fmf_map(piece, path)) return;
    // a piece reaching past the grids is clipped there (stamp_map_cell skips those cells)
    int width = piece.width > 640 ? 640 : static_cast<int>(piece.width);
    int height = piece.height > 320 ? 320 : static_cast<int>(piece.height);
    clear_piece_rectangle(column, row, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            stamp_map_cell(lists, piece, x, y, column + x, row + y);
    release_fmf_map(piece);
    // more anchors than the list holds still get pieces; only the repeat check forgets them
    if (lists.used_piece_count < used_piece_capacity) lists.used_piece_keys[lists.used_piece_count++] = key;
}

}  // namespace

void place_map_pieces(StageLoadLists& lists, const FmfMap& stage_map)
{
    int rows = stage_map.height > 320 ? 320 : static_cast<int>(stage_map.height);
    int columns = stage_map.width > 640 ? 640 : static_cast<int>(stage_map.width);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int n = fmf_chip_number(get_fmf_chip(stage_map, object_layer, c, r));
            if (n >= anchor_first && n <= anchor_last) place_piece_at(lists, stage_map, c, r);
        }
    }
}
