#pragma once

#include "core/stage/fmf_map.h"

// The lists one stage load keeps while it walks the map and its pieces.
constexpr int used_piece_capacity = 17;
constexpr int collected_cell_capacity = 64;
constexpr int item_group_count = 3;
constexpr int item_group_capacity = 5;

struct StageLoadLists {
    int used_piece_keys[used_piece_capacity];
    int used_piece_count;
    short collected_column[collected_cell_capacity];
    short collected_row[collected_cell_capacity];
    int collected_count;
    short item_column[item_group_count][item_group_capacity];
    short item_row[item_group_count][item_group_capacity];
    int item_count[item_group_count];
};

void clear_stage_load_lists(StageLoadLists& lists);
// The four layers of one map chip into cell (column, row), with the
// collected-cell rule and the item bookkeeping.
void stamp_map_cell(StageLoadLists& lists, const FmfMap& map, int x, int y, int column, int row);
// Random pieces at the anchors of the stage map; draws rand once per anchor.
void place_map_pieces(StageLoadLists& lists, const FmfMap& stage_map);
// Keeps one or two item carriers of each crowded group (stages 1-12).
void thin_item_carriers(const StageLoadLists& lists);
