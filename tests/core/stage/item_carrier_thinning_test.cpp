// The thinning of the item carriers a stage load recorded, group by group,
// in stages 1-12: a group above its threshold loses every recorded
// placement and keeps only
//   group 0 (more than 1): the cell of the largest column, as id 14;
//   group 1 (more than 2): the cells of the smallest and the largest column,
//     each as id 14;
//   group 2 (more than 1): the cell of the largest column, as id 143;
// with rows in place of columns in stage 11, and on a tie the cell recorded
// first. A group at or below its threshold keeps its placements as they are,
// so the cells here start with ids a thinning never writes (78, 142, 206 and
// 79, 207) to tell a kept placement from a rewritten one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/map_pieces.h"
#include "core/world/scene_state.h"

namespace {

struct RecordedCell {
    int group;
    short column, row;
    int id_before, id_after;
};

constexpr int max_cells = 6;

struct ThinningCase {
    const char* name;
    short stage;
    int count;
    RecordedCell cells[max_cells];   // in the order they were recorded
};

const ThinningCase thinning_cases[] = {
    {"Group0OfOneStays", 1, 1, {{0, 5, 10, 78, 78}}},
    {"Group0OfTwoKeepsItsRightmostAs14", 1, 2, {{0, 20, 10, 78, 14}, {0, 9, 10, 142, -1}}},
    {"Group0TieKeepsTheCellRecordedFirst", 3, 2, {{0, 15, 10, 78, 14}, {0, 15, 20, 142, -1}}},
    {"Group1OfTwoStays", 4, 2, {{1, 4, 10, 78, 78}, {1, 12, 10, 142, 142}}},
    {"Group1OfThreeKeepsBothEnds", 5, 3, {{1, 12, 10, 78, -1}, {1, 4, 10, 142, 14}, {1, 20, 10, 206, 14}}},
    {"Group1TiesKeepTheCellsRecordedFirstAtEachEnd",
     6,
     4,
     {{1, 4, 10, 78, 14}, {1, 20, 10, 78, 14}, {1, 4, 12, 142, -1}, {1, 20, 12, 142, -1}}},
    {"Group2OfOneStays", 7, 1, {{2, 7, 10, 79, 79}}},
    {"Group2OfTwoKeepsItsRightmostAs143", 8, 2, {{2, 30, 10, 207, 143}, {2, 7, 10, 79, -1}}},
    {"Group2TieKeepsTheCellRecordedFirst", 9, 2, {{2, 30, 10, 79, 143}, {2, 30, 11, 207, -1}}},
    {"GroupsAreThinnedEachByItsOwnThreshold",
     10,
     5,
     {{0, 3, 10, 78, 78}, {1, 8, 10, 78, 78}, {1, 2, 10, 142, 142}, {2, 40, 10, 79, -1}, {2, 41, 10, 79, 143}}},
    // stage 11 climbs: the lowest cell (largest row) is kept, and for group 1
    // the top one as well, whatever their columns
    {"Stage11Group0KeepsItsLowest", 11, 2, {{0, 30, 5, 78, -1}, {0, 10, 25, 78, 14}}},
    {"Stage11Group1KeepsItsTopAndBottom",
     11,
     3,
     {{1, 30, 8, 78, 14}, {1, 5, 20, 78, 14}, {1, 40, 14, 78, -1}}},
    {"Stage11Group2KeepsItsLowestAs143", 11, 2, {{2, 5, 30, 79, 143}, {2, 40, 6, 79, -1}}},
    {"Stage12IsThinned", 12, 2, {{0, 20, 10, 78, 14}, {0, 9, 10, 142, -1}}},
    {"Stage13IsLeftAlone", 13, 3, {{0, 20, 10, 78, 78}, {0, 9, 10, 142, 142}, {2, 9, 11, 79, 79}}},
    {"Stage0IsLeftAlone", 0, 2, {{0, 20, 10, 78, 78}, {0, 9, 10, 142, 142}}},
};

class ItemCarrierThinning : public ::testing::TestWithParam<ThinningCase> {
protected:
    void SetUp() override
    {
        for (int r = 0; r < map_grid_rows; ++r) std::fill_n(map_enemy_id[r], map_grid_columns, -1);
    }
    void TearDown() override
    {
        for (int r = 0; r < map_grid_rows; ++r) std::fill_n(map_enemy_id[r], map_grid_columns, -1);
        stage_id = 0;
    }
};

TEST_P(ItemCarrierThinning, KeepsTheCellsItsGroupsRulesName)
{
    const ThinningCase& c = GetParam();
    StageLoadLists lists;
    clear_stage_load_lists(lists);
    for (int i = 0; i < c.count; ++i) {
        const RecordedCell& cell = c.cells[i];
        int& n = lists.item_count[cell.group];
        lists.item_column[cell.group][n] = cell.column;
        lists.item_row[cell.group][n] = cell.row;
        ++n;
        map_enemy_id[cell.row][cell.column] = cell.id_before;
    }
    stage_id = c.stage;
    thin_item_carriers(lists);
    for (int i = 0; i < c.count; ++i) {
        const RecordedCell& cell = c.cells[i];
        EXPECT_EQ(map_enemy_id[cell.row][cell.column], cell.id_after)
            << "group " << cell.group << ", column " << cell.column << ", row " << cell.row;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, ItemCarrierThinning, ::testing::ValuesIn(thinning_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
