// Turns a stage's FMF maps into the world grids and loads what the stage needs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/assets/assets.h"
#include "core/stage/balance_scaling.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/sound/music.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_effects.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/map_pieces.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "core/stage/staff_roll_state.h"
#include "platform/kit_sys.h"
#include "platform/kit_time.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

int choose_seed()
{
    // Replay modes 1 and 2 read the next recorded seed and advance replay_cursor; the int16_t cast
    // turns a stored 65535 into -1. A fresh start of stage 1 or 29 while recording uses the
    // clock's second, 0 to 59; any other case uses run.random_seed % 60.
    if (replay_mode == 1 || replay_mode == 2) {
        // a replay that ends before this stage's seed plays on with the run's seed
        if (replay_cursor >= 0 && replay_cursor < static_cast<int>(replay_stream.size()))
            return static_cast<int16_t>(replay_stream[static_cast<size_t>(replay_cursor++)]);
        return run.random_seed % 60;
    }
    if ((stage_id == 1 || stage_id == 29) && replay_mode == 0) {
        DateTime now{};
        time_get_date_time(&now);
        return now.second % 60;
    }
    return run.random_seed % 60;
}

// Spawn and chip grids are emptied over the full grid size, so nothing from a larger earlier map
// survives. Terrain is filled only over map_width by map_height, so load_stage must set those
// first.
void reset_map_grids()
{
    // -1 means no start point; start_stage_at_checkpoint then does nothing.
    stage_start_x = stage_start_y = -1.0;
    background_wrap_x = background_wrap_y = 1;
    for (int r = 0; r < map_grid_rows; ++r) {
        std::fill_n(map_enemy_id[r], map_grid_columns, -1);
        std::fill_n(map_respawn_timer[r], map_grid_columns, static_cast<short>(-1));
        std::fill_n(map_respawn_delay[r], map_grid_columns, static_cast<short>(999));
        std::fill_n(map_spawn_param[r], map_grid_columns, static_cast<short>(0));
        std::fill_n(tile_shape[r], map_grid_columns, static_cast<short>(0));
        std::fill_n(chip_map[0][r], map_grid_columns, -1);
        std::fill_n(chip_map[1][r], map_grid_columns, -1);
    }
    for (int r = 0; r < map_height; ++r) {
        std::fill_n(tile_collision[r], map_width, edge_bits_all);
        std::fill_n(tile_durability[r], map_width, durability_breakable);
        std::fill_n(tile_hp[r], map_width, durability_breakable);
    }
    respawn_cell_count = 0;
    std::memset(respawn_cell_x, 0, sizeof respawn_cell_x);
    std::memset(respawn_cell_y, 0, sizeof respawn_cell_y);
}

bool read_background_map(const char* path)
{
    // Layers and size are cleared first, so a failed load leaves an empty background.
    for (auto& layer : background_map)
        for (auto& row : layer)
            std::fill_n(row, background_grid_columns, -1);
    background_map_width = background_map_height = 0;
    FmfMap map{};
    if (!load_fmf_map(map, path)) return false;
    // a background larger than the grid is clipped to it
    background_map_width = static_cast<short>(std::min<uint32_t>(map.width, background_grid_columns));
    background_map_height = static_cast<short>(std::min<uint32_t>(map.height, background_grid_rows));
    for (int l = 0; l < background_layer_count; ++l) {
        for (int y = 0; y < background_map_height; ++y) {
            for (int x = 0; x < background_map_width; ++x) {
                int id = get_fmf_chip(map, l, x, y);
                // only 256 tile pictures per layer exist
                background_map[l][y][x] = id < background_tile_ids ? id : -1;
            }
        }
    }
    release_fmf_map(map);
    return true;
}

int music_set_of_area(int area)
{
    // Areas 1 to 6 use sets 3 to 8; area 7 uses 13, area 8 uses 9 and area 201 uses 10; any other
    // area gets -1.
    if (area >= 1 && area <= 6) return area + 2;
    if (area == 7) return 13;
    if (area == 8) return 9;
    if (area == 201) return 10;
    return -1;
}

void clear_collected_cells(const StageLoadLists& lists)
{
    // Each collected cell gets 0 hp and is cleared, with its edges recomputed, after the whole map
    // and its pieces are stamped.
    for (int i = 0; i < lists.collected_count; ++i) {
        short c = lists.collected_column[i], r = lists.collected_row[i];
        tile_hp[r][c] = 0;
        clear_tile(c, r);
        update_tile_edges(c, r);
    }
}

// The map reader has named the file and why; the program ends with a failure.
bool stage_map_unreadable()
{
    // Setting exit_status to 1 lets game_main report a failure after the usual shutdown.
    exit_status = 1;
    return false;
}

}  // namespace

bool load_stage()
{
    // A failed present returns false before anything is loaded.
    if (!present_frame()) return false;

    int seed = choose_seed();
    run.random_seed = seed;
    // Only while recording (mode 0) is the seed appended, and replay_cursor moves with it, so the
    // stream holds one seed per stage in the order played.
    if (replay_mode == 0) {
        replay_stream.push_back(static_cast<uint16_t>(seed));
        ++replay_cursor;
    }
    // rand is seeded before anything in the stage draws from it; checkpoint 1 gets the same seed,
    // so restoring it brings the seed back.
    sys_srand(static_cast<unsigned int>(run.random_seed));
    checkpoints[1].run.random_seed = run.random_seed;
    reset_robot_state();

    char folder[64], path[128];
    stage_map_folder(stage_id, difficulty, folder, sizeof folder);
    std::snprintf(path, sizeof path, "%smapbg.fmf", folder);
    if (!read_background_map(path)) return stage_map_unreadable();

    // Static and reused on every call; clear_stage_load_lists empties the lists first.
    static StageLoadLists lists;
    clear_stage_load_lists(lists);
    static FmfMap map;
    std::snprintf(path, sizeof path, "%smap.fmf", folder);
    if (!load_fmf_map(map, path)) return stage_map_unreadable();

    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    // a map larger than the grids is clipped to them
    map_width = static_cast<short>(std::min<uint32_t>(map.width, map_grid_columns));
    map_height = static_cast<short>(std::min<uint32_t>(map.height, map_grid_rows));
    reset_map_grids();
    // Each map cell is stamped at the same column and row in the grids.
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            stamp_map_cell(lists, map, c, r, c, r);
    place_map_pieces(lists, map);
    // Item carriers are thinned only in stages below 201 whose area is 3 or lower.
    if (stage_id < 201 && area_of_stage(-1) <= 3) thin_item_carriers(lists);
    release_fmf_map(map);

    stop_all_sounds();
    clear_message_window();
    banner_event = -1;
    pause_locked = 0;
    staff_roll_enemy = -1;

    load_standard_enemy_assets(stage_id);
    load_area_assets(stage_id);
    load_boss_assets(stage_id);
    // The area's music set loads, -1 for an area with no set, and slot 0 starts playing with every
    // fade level at 255.
    load_music_set(music_set_of_area(area_of_stage(-1)));
    play_music_slot(0);
    for (short& level : music_fade_level) level = 255;
    music_fading_slot = -1;
    // Cleared here, so a resumed run skips take_stage_snapshots and the mode select only for the
    // stage entered right after the resume.
    resuming_run = 0;

    clear_collected_cells(lists);
    return true;
}
