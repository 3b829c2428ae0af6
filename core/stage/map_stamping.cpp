// A stage map's cells stamped into the world grids, with the lists the
// load keeps of collected cells and item carriers.
#include <algorithm>
#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/map_pieces.h"
#include "core/stage/stage_map.h"
#include "core/world/scene_state.h"

namespace {

constexpr int layers_per_cell = 4;
constexpr int object_layer = 3;

// Kind-15 energy fields are group 2. Item placements take the tens digit of their parameter, with
// 5 mapped to 2, so a parameter of 10 gives group 1. Other ids give -1.
int item_group_of_cell(int column, int row)
{
    int id = map_enemy_id[row][column];
    if (id == 79 || id == 143 || id == 207) return 2;
    if (id != 14 && id != 78 && id != 142 && id != 206) return -1;
    int g = map_spawn_param[row][column] / 10 % 100;
    return g == 5 ? 2 : g;
}

void record_item_cell(StageLoadLists& lists, int column, int row)
{
    int g = item_group_of_cell(column, row);
    // Negative groups, groups past 2 and full groups leave the cell unrecorded.
    if (g < 0 || g > 2 || lists.item_count[g] >= item_group_capacity) return;
    lists.item_column[g][lists.item_count[g]] = static_cast<short>(column);
    lists.item_row[g][lists.item_count[g]] = static_cast<short>(row);
    ++lists.item_count[g];
}

}  // namespace

void clear_stage_load_lists(StageLoadLists& lists)
{
    // Zeroing sets every count to 0, and the fill then marks the key slots -1.
    std::memset(&lists, 0, sizeof lists);
    std::fill_n(lists.used_piece_keys, used_piece_capacity, -1);
}

void stamp_map_cell(StageLoadLists& lists, const FmfMap& map, int x, int y, int column, int row)
{
    if (!is_grid_cell(column, row)) return;
    for (int layer = 0; layer < layers_per_cell; ++layer) {
        // All four layers are interpreted even when a chip is -1, and only layer 3 can ask for
        // collection.
        bool collect = interpret_map_cell(column, row, layer, get_fmf_chip(map, layer, x, y));
        if (collect && layer == object_layer && lists.collected_count < collected_cell_capacity) {
            lists.collected_column[lists.collected_count] = static_cast<short>(column);
            lists.collected_row[lists.collected_count] = static_cast<short>(row);
            ++lists.collected_count;
        }
    }
    // This runs after all four layers, so the group reads the cell's final id and parameter.
    record_item_cell(lists, column, row);
}

void thin_item_carriers(const StageLoadLists& lists)
{
    // Only stages 1-12 are thinned.
    if (stage_id < 1 || stage_id > 12) return;
    // stage 11 climbs: rows take the place of columns there
    bool by_row = stage_id == 11;
    static const int thresholds[item_group_count] = {1, 2, 1};
    static const int kept_id[item_group_count] = {14, 14, 143};
    for (int g = 0; g < item_group_count; ++g) {
        int count = lists.item_count[g];
        // Groups 0 and 2 are thinned above 1 carrier, and group 1 above 2.
        if (count <= thresholds[g]) continue;
        const short* axis = by_row ? lists.item_row[g] : lists.item_column[g];
        int lowest = 0, highest = 0;
        for (int i = 1; i < count; ++i) {
            if (axis[i] < axis[lowest]) lowest = i;
            if (axis[i] > axis[highest]) highest = i;
        }
        // Every carrier in the group is cleared, then the one furthest along the axis is restored,
        // and for group 1 the nearest one too. For example, group 1 columns 5, 30 and 12 keep 5
        // and 30. Ties go to the earliest entry.
        for (int i = 0; i < count; ++i) map_enemy_id[lists.item_row[g][i]][lists.item_column[g][i]] = -1;
        if (g == 1) map_enemy_id[lists.item_row[g][lowest]][lists.item_column[g][lowest]] = kept_id[g];
        // The restored id is 14, or 143 for group 2, whatever the id was before.
        map_enemy_id[lists.item_row[g][highest]][lists.item_column[g][highest]] = kept_id[g];
    }
}
