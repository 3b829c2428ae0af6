// Which stamped cells a stage load records as item carriers, by group: ids
// 79, 143 and 207 are group 2 whatever their parameter; ids 14, 78, 142 and
// 206 take the group from the parameter's tens (parameter / 10 % 100), with 5
// counting as 2; any other group, and any other id, is not recorded. Each
// group records at most 5 cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry/terrain.h"
#include "core/stage/fmf_map.h"
#include "core/stage/map_pieces.h"
#include "core/world/scene_state.h"

namespace {

class MapStamping : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_grids();
        map_width = 40;
        map_height = 20;
        stage_id = 1;
        // two layers only: the enemy layer reads as empty and leaves the ids put here
        map.width = map.height = 1;
        map.layer_count = 2;
        map.bits_per_chip = 8;
        map.data_size = 2;
        map.data = {0, 0};
    }
    void TearDown() override
    {
        clear_grids();
        stage_id = 0;
    }
    static void clear_grids()
    {
        for (int r = 0; r < map_grid_rows; ++r) {
            std::fill_n(map_enemy_id[r], map_grid_columns, short{-1});
            std::fill_n(map_spawn_param[r], map_grid_columns, short{0});
        }
    }
    FmfMap map;
};

}  // namespace

TEST_F(MapStamping, ItemCarriersAreRecordedInTheirGroup)
{
    struct Case {
        short id, param;
        int group;   // -1: not recorded
    } cases[] = {
        {79, 0, 2},   {143, 30, 2},  {207, 10, 2},  {80, 0, -1},   {13, 10, -1},  {15, 10, -1}, {14, 0, 0},
        {14, 9, 0},   {14, 10, 1},   {14, 19, 1},   {14, 20, 2},   {14, 50, 2},   {14, 30, -1}, {14, 40, -1},
        {14, 1010, 1}, {14, -10, -1}, {78, 10, 1},  {142, 10, 1},  {206, 10, 1},  {206, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " parameter " << c.param);
        StageLoadLists lists;
        clear_stage_load_lists(lists);
        map_enemy_id[6][7] = c.id;
        map_spawn_param[6][7] = c.param;
        stamp_map_cell(lists, map, 0, 0, 7, 6);
        for (int g = 0; g < item_group_count; ++g) {
            EXPECT_EQ(lists.item_count[g], g == c.group ? 1 : 0) << "group " << g;
        }
        if (c.group >= 0) {
            EXPECT_EQ(lists.item_column[c.group][0], 7);
            EXPECT_EQ(lists.item_row[c.group][0], 6);
        }
        EXPECT_EQ(lists.collected_count, 0);
    }
}

TEST_F(MapStamping, AGroupRecordsAtMostFiveCells)
{
    StageLoadLists lists;
    clear_stage_load_lists(lists);
    for (int column = 1; column <= 6; ++column) {
        map_enemy_id[4][column] = 79;
        stamp_map_cell(lists, map, 0, 0, column, 4);
    }
    EXPECT_EQ(lists.item_count[2], 5);
    EXPECT_EQ(lists.item_column[2][0], 1);
    EXPECT_EQ(lists.item_column[2][4], 5);
    EXPECT_EQ(lists.item_row[2][4], 4);
    EXPECT_EQ(lists.item_count[0], 0);
    EXPECT_EQ(lists.item_count[1], 0);
}
