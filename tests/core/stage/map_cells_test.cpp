// How the chips of a stage map's layers change the grids, which folder a
// stage reads, and the balance scaling the enemy code applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "core/stage/fmf_map.h"
#include "core/stage/map_pieces.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "support/temp_folder.h"

namespace {

// A 16-bit chip showing picture n of a 16-column sheet.
int chip_of(int n) { return (n / 16) << 8 | (n % 16); }
// Both bytes are 255, and a low byte past the sheet's 16 columns means no picture.
constexpr int empty_chip = 0xFFFF;

// The grids are globals that the interpreter writes, so each test starts from this known state.
// Collision, durability and hp start non-zero so that an object code opening a cell shows up. The
// start point starts at -1 so that a code setting it shows up.
void clear_grids()
{
    map_width = 640;
    map_height = 320;
    for (int r = 0; r < map_grid_rows; ++r) {
        std::fill_n(map_enemy_id[r], map_grid_columns, -1);
        std::fill_n(map_spawn_param[r], map_grid_columns, static_cast<short>(0));
        std::fill_n(chip_map[0][r], map_grid_columns, -1);
        std::fill_n(chip_map[1][r], map_grid_columns, -1);
        std::fill_n(tile_shape[r], map_grid_columns, static_cast<short>(0));
        std::fill_n(tile_collision[r], map_grid_columns, edge_bits_all);
        std::fill_n(tile_durability[r], map_grid_columns, durability_breakable);
        std::fill_n(tile_hp[r], map_grid_columns, durability_breakable);
    }
    respawn_cell_count = 0;
    stage_start_x = stage_start_y = -1;
}

// Chip numbers are code + 1, so chip 0 stands for code -1. stored_row differs from row only for a
// kind that moves one row.
struct EnemyChipCase {
    const char* name;
    short stage;
    int row;
    int chip_number;   // of the enemy layer: spawn code + 1
    int stored_row;
    int stored_id;     // -1: nothing stored
};

}  // namespace

TEST(MapCells, EnemyLayerCodesBecomeSpawnIds)
{
    // A code is band x 64 + kind, and an area holds four stages: stage 13 is area (13 - 1) / 4 + 1
    // = 4. In area 1, kind 28 goes to band 3, giving 3 x 64 + 28 = 220. In area 2, band 3 kind 5
    // (code 197) falls back to 2 x 64 + 5 = 133. Code 300 is stored as 300 - 64 = 236.
    const EnemyChipCase cases[] = {
        {"band 0 kind 5", 1, 10, 6, 10, 5},
        {"band 1 kind 5", 1, 10, 70, 10, 69},
        {"kind 30 in row 0 goes down", 1, 0, 31, 1, 30},
        {"kind 30 in row 7 goes up", 1, 7, 31, 6, 30},
        {"area 1 kind 28 to band 3", 1, 10, 29, 10, 220},
        {"area 4 kind 29 to band 3", 13, 10, 30, 10, 221},
        {"area 3 kind 8 to band 3", 9, 10, 9, 10, 200},
        {"area 6 kind 25 to band 3", 21, 10, 26, 10, 217},
        {"area 8 kind 22 to band 3", 29, 10, 23, 10, 214},
        {"area 2 band 3 kind 5 back to band 2", 5, 10, 198, 10, 133},
        {"tutorial band 3 to band 2", 201, 10, 198, 10, 133},
        {"chip 0 clears the cell", 1, 10, 0, 10, -1},
        {"kind 40 is stored as written", 1, 10, 41, 10, 40},
        {"band 1 kind 63", 1, 10, 128, 10, 127},
        {"code 300: kind 108 in band 2's numbers", 1, 10, 301, 10, 236},
    };
    for (const EnemyChipCase& c : cases) {
        clear_grids();
        stage_id = c.stage;
        // The planted 77 shows whether the chip wrote the cell; even chip 0 must replace it, with
        // -1.
        map_enemy_id[c.stored_row][20] = 77;   // every chip overwrites, chip 0 too
        interpret_map_cell(20, c.row, 2, chip_of(c.chip_number));
        EXPECT_EQ(map_enemy_id[c.stored_row][20], c.stored_id) << c.name;
    }
    clear_grids();
    // An empty chip on the enemy layer leaves the cell at -1.
    interpret_map_cell(20, 10, 2, empty_chip);
    EXPECT_EQ(map_enemy_id[10][20], -1);
}

TEST(MapCells, ChipLayersKeepOnlyPicturesThatExist)
{
    clear_grids();
    // Layers 0 and 1 store the picture number itself. 511, the last picture of 32 sheet rows, is
    // kept and 512 is dropped.
    interpret_map_cell(3, 4, 0, chip_of(17));
    interpret_map_cell(3, 4, 1, chip_of(511));
    interpret_map_cell(5, 4, 1, chip_of(512));
    interpret_map_cell(6, 4, 1, 0x0010);   // low byte 16: empty
    EXPECT_EQ(chip_map[0][4][3], 17);
    EXPECT_EQ(chip_map[1][4][3], 511);
    EXPECT_EQ(chip_map[1][4][5], -1);
    EXPECT_EQ(chip_map[1][4][6], -1);
    // cells beyond the grids are refused, not written
    EXPECT_FALSE(interpret_map_cell(640, 0, 1, chip_of(3)));
    EXPECT_FALSE(interpret_map_cell(0, -1, 3, chip_of(17)));
    EXPECT_FALSE(interpret_map_cell(3, 4, 4, chip_of(17)));
}

TEST(MapCells, ObjectCodes)
{
    stage_id = 1;
    difficulty = 2;
    clear_grids();
    // Code 128 on the object layer puts the start point at the middle of the cell: 10 x 16 + 8 =
    // 168 and 5 x 16 + 8 = 88. It also opens the cell.
    interpret_map_cell(10, 5, 3, chip_of(128));
    EXPECT_EQ(stage_start_x, 168);
    EXPECT_EQ(stage_start_y, 88);
    EXPECT_EQ(tile_collision[5][10], 0);
    EXPECT_EQ(tile_hp[5][10], 0);

    // Codes 112-116 clear the enemy at the cell or a neighbour below difficulty 4, and 117-121 do
    // so only at 4. 116 and 118 pick the cell above and the cell to the right.
    map_enemy_id[4][10] = 9;
    map_enemy_id[5][11] = 9;
    interpret_map_cell(10, 5, 3, chip_of(116));   // above, on NORMAL
    interpret_map_cell(10, 5, 3, chip_of(118));   // right, only on ULTRA
    EXPECT_EQ(map_enemy_id[4][10], -1);
    EXPECT_EQ(map_enemy_id[5][11], 9);
    difficulty = 4;
    interpret_map_cell(10, 5, 3, chip_of(118));
    EXPECT_EQ(map_enemy_id[5][11], -1);
    difficulty = 2;

    // Code 178 marks a kind-14 spawn with parameter 50 on its own cell.
    interpret_map_cell(20, 5, 3, chip_of(178));
    EXPECT_EQ(map_enemy_id[5][20], 14);
    EXPECT_EQ(map_spawn_param[5][20], 50);
    // 144-148 add 1 and 138-142 add 1000, to the cell or a neighbour in variant order. So 146, the
    // third, lands below and 139, the second, lands to the right.
    interpret_map_cell(21, 5, 3, chip_of(146));   // +1 below
    EXPECT_EQ(map_spawn_param[6][21], 1);
    interpret_map_cell(22, 5, 3, chip_of(139));   // +1000 right
    EXPECT_EQ(map_spawn_param[5][23], 1000);
    // 149-153 set parameter 2 on the chosen cell and record that cell as a respawn cell, here the
    // right-hand column 25.
    interpret_map_cell(24, 5, 3, chip_of(150));   // respawning, right
    EXPECT_EQ(map_spawn_param[5][25], 2);
    ASSERT_EQ(respawn_cell_count, 1);
    EXPECT_EQ(respawn_cell_x[0], 25);
    // The same code repeated 200 times keeps adding respawn cells, and the count stops at the
    // capacity.
    for (int i = 0; i < 200; ++i) interpret_map_cell(30, 5, 3, chip_of(149));
    EXPECT_EQ(respawn_cell_count, respawn_cell_capacity);
}

TEST(MapCells, TerrainCodes)
{
    stage_id = 1;
    clear_grids();
    // Terrain code 1 reports false and leaves the cell's collision and durability as they were.
    EXPECT_FALSE(interpret_map_cell(3, 8, 3, chip_of(1)));
    EXPECT_EQ(tile_collision[8][3], edge_bits_all);
    EXPECT_EQ(tile_durability[8][3], durability_breakable);
    // Code 17 is a collected tile, the kind of code for which the call reports true.
    EXPECT_TRUE(interpret_map_cell(4, 8, 3, chip_of(17)));
    // Code 10 stores 10 as the tile's shape and opens the cell.
    EXPECT_FALSE(interpret_map_cell(5, 8, 3, chip_of(10)));
    EXPECT_EQ(tile_shape[8][5], 10);
    EXPECT_EQ(tile_collision[8][5], 0);
    // An empty chip on the object layer opens its cell too.
    EXPECT_FALSE(interpret_map_cell(6, 8, 3, empty_chip));
    EXPECT_EQ(tile_collision[6][8], edge_bits_all);   // another cell: untouched
    EXPECT_EQ(tile_collision[8][6], 0);
    // under an item placement a breakable tile is hardened
    map_enemy_id[7][7] = 14;
    // The cell above, (7, 7), holds kind 14. So the breakable tile below gets front chip 128 and
    // becomes hardened.
    interpret_map_cell(7, 8, 3, chip_of(1));
    EXPECT_EQ(chip_map[1][8][7], 128);
    EXPECT_EQ(tile_durability[8][7], durability_hardened);
}

TEST(StageFolders, VariantsByAreaStageAndDifficulty)
{
    // The area is (stage - 1) / 4 + 1 and the stage within it is (stage - 1) % 4 + 1, so 15 gives
    // stage04_03. Tutorial stage 200 + n reads tutorial_n. A split stage adds "e" up to difficulty
    // 1 and "h" above it.
    struct Case { short stage, difficulty; const char* folder; };
    const Case cases[] = {
        {3, 2, "data_noenc/map/stage01_03h/"}, {3, 1, "data_noenc/map/stage01_03e/"},
        {8, 4, "data_noenc/map/stage02_04u/"}, {8, 3, "data_noenc/map/stage02_04/"},
        {12, 4, "data_noenc/map/stage03_04/"}, {10, 0, "data_noenc/map/stage03_02e/"},
        {15, 3, "data_noenc/map/stage04_03h/"}, {1, 4, "data_noenc/map/stage01_01/"},
        {29, 2, "data_noenc/map/stage08_01/"}, {205, 2, "data_noenc/map/tutorial_05/"},
        {210, 2, "data_noenc/map/tutorial_10/"},
        // the third stage of areas 1, 2, 5 and 6, the second of area 3 and
        // the second and third of area 4 are split; the fourth of areas 1
        // and 2 has its own map on difficulty 4
        {7, 2, "data_noenc/map/stage02_03h/"}, {19, 1, "data_noenc/map/stage05_03e/"},
        {23, 2, "data_noenc/map/stage06_03h/"}, {23, 0, "data_noenc/map/stage06_03e/"},
        {11, 2, "data_noenc/map/stage03_03/"}, {14, 1, "data_noenc/map/stage04_02e/"},
        {27, 2, "data_noenc/map/stage07_03/"}, {31, 1, "data_noenc/map/stage08_03/"},
        {22, 2, "data_noenc/map/stage06_02/"}, {18, 2, "data_noenc/map/stage05_02/"},
        {6, 2, "data_noenc/map/stage02_02/"},  {4, 4, "data_noenc/map/stage01_04u/"},
        {4, 3, "data_noenc/map/stage01_04/"},  {16, 4, "data_noenc/map/stage04_04/"},
        {20, 4, "data_noenc/map/stage05_04/"}, {13, 2, "data_noenc/map/stage04_01/"},
        {9, 2, "data_noenc/map/stage03_01/"},
    };
    for (const Case& c : cases) {
        char folder[64];
        // The name is written into the caller's 64-byte buffer, bounded by the size passed.
        stage_map_folder(c.stage, c.difficulty, folder, sizeof folder);
        EXPECT_STREQ(folder, c.folder) << c.stage << " on " << c.difficulty;
    }
}

TEST(BalanceScaling, IntervalsAndDelays)
{
    // Resets the table to its defaults so that changes made by earlier tests cannot shift these
    // numbers.
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
    scripted_input = 0;
    run.robots_remaining = 3;
    stage_id = 1;
    difficulty = 1;   // NORMAL
    ASSERT_EQ(default_balance_table[1][0], 2000);
    // An interval of 100 at index 0, with three robots on difficulty 1, comes out as 400. One
    // robot left lengthens it to 533, and difficulty 2 brings it to 300.
    EXPECT_EQ(scaled_interval(100, 0), 400);
    run.robots_remaining = 1;
    EXPECT_EQ(scaled_interval(100, 0), 533);
    difficulty = 2;   // HARD: x 15 / 10 in area 1
    run.robots_remaining = 3;
    EXPECT_EQ(scaled_interval(100, 0), 300);
    run.robots_remaining = 3;
    // A zero interval stays zero whatever the scaling.
    EXPECT_EQ(scaled_interval(0, 0), 0);
    stage_id = 21;
    difficulty = 0;
    // Stage 21 is area 6; on difficulty 0 an interval of 1 scales up to 4.
    EXPECT_EQ(scaled_interval(1, 0), 4);
    // area 5 and the tutorial read k1 for index 0
    for (short id : {17, 203}) {
        stage_id = id;
        difficulty = 2;
        // Index 0 and index 1 must give the same result in these stages.
        EXPECT_EQ(scaled_interval(1000, 0), scaled_interval(1000, 1)) << id;
    }
    stage_id = 1;
    // Unscaling multiplies by 1000 and divides by table[2][2]. So 3 becomes 3 x 1000 / that entry,
    // and 0 stays 0.
    EXPECT_DOUBLE_EQ(unscale_by_balance(0.0), 0.0);
    EXPECT_DOUBLE_EQ(unscale_by_balance(3.0), 3.0 * 1000 / default_balance_table[2][2]);

    Enemy e{};
    // A cell of -1, -1 ties the enemy to no map cell, so no spawn parameter is read for it.
    e.cell_column = e.cell_row = -1;
    e.slot = 10;
    int r = default_balance_table[2][6];
    stage_id = 2;
    // Stage 2 is not the first of its area. Slot 10 divides by 5, so the delay loses only half of
    // r. With divisor 3 it does not divide, so the full r is taken off and the rest is scaled by
    // 15 / 10.
    EXPECT_EQ(scaled_first_delay(e, 200, 0, 5), 200 * (100 - r / 2) / 100);   // slot 10 % 5 == 0
    EXPECT_EQ(scaled_first_delay(e, 200, 0, 3), 200 * (100 - r) / 100 * 15 / 10);
    stage_id = 1;   // the first stage of an area skips the slot rule
    EXPECT_EQ(scaled_first_delay(e, 200, 0, 5), 200 * (100 - r) / 100 * 15 / 10);
    clear_grids();
    map_spawn_param[3][4] = 1000;
    e.cell_column = 4;
    e.cell_row = 3;
    // The enemy's own cell holds parameter 1000. That brings back the half cut without the 15 /
    // 10, even in stage 1 and with divisor 0.
    EXPECT_EQ(scaled_first_delay(e, 200, 0, 0), 200 * (100 - r / 2) / 100);
}

// The spawn-parameter codes: 160-175 add (code - 160) x 10; 176 and 177 also
// mark a kind-14 spawn and add (code - 176) x 10, 178 adds 50, and 179 adds
// (rand % 2) x 10, one draw a cell (seeded with 1 the runtime draws 41,
// 18467, 6334: 10, 10, 0).
TEST(MapCells, SpawnParameterCodes)
{
    stage_id = 1;
    clear_grids();
    // Seeding with 1 fixes the three draws taken by the 179 cells.
    sys_srand(1);
    const struct {
        int code;
        short param;
        int id;   // -1: none marked
    } cases[] = {
        {160, 0, -1}, {161, 10, -1}, {167, 70, -1}, {175, 150, -1}, {176, 0, 14},
        {177, 10, 14}, {178, 50, 14}, {179, 10, 14}, {179, 10, 14}, {179, 0, 14},
    };
    // Each code goes to its own column, so a cell written earlier keeps its result.
    int column = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        interpret_map_cell(column, 5, 3, chip_of(c.code));
        EXPECT_EQ(map_spawn_param[5][column], c.param);
        EXPECT_EQ(map_enemy_id[5][column], c.id);
        ++column;
    }
}

// Every object-code range at its first and last code, on the cell (10, 5)
// and its neighbours in the variants' order: the cell, right, below, left,
// above. Each neighbour starts with enemy 9 and parameter 0.
TEST(MapCells, ObjectCodeRangesAtTheirEnds)
{
    // In this table the neighbour is chosen by code minus the range's first code. 112-116 clear
    // below difficulty 4 and 117-121 only at 4. 138-142 add 1000, 144-148 add 1, and 149-153 set 2
    // and record one respawn cell. 111, 122, 137, 143, 159 and 180 change nothing.
    struct Case {
        int code;
        short difficulty;
        int ids[5];      // enemy ids after: cell, right, below, left, above
        int params[5];   // spawn parameters after
        int respawns;
    } cases[] = {
        {111, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {112, 3, {-1, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {113, 2, {9, -1, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {114, 2, {9, 9, -1, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {115, 2, {9, 9, 9, -1, 9}, {0, 0, 0, 0, 0}, 0},
        {116, 3, {9, 9, 9, 9, -1}, {0, 0, 0, 0, 0}, 0},
        {116, 4, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {117, 4, {-1, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {121, 4, {9, 9, 9, 9, -1}, {0, 0, 0, 0, 0}, 0},
        {121, 3, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {122, 4, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {137, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {138, 2, {9, 9, 9, 9, 9}, {1000, 0, 0, 0, 0}, 0},
        {142, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 1000}, 0},
        {143, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {144, 2, {9, 9, 9, 9, 9}, {1, 0, 0, 0, 0}, 0},
        {148, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 1}, 0},
        {149, 2, {9, 9, 9, 9, 9}, {2, 0, 0, 0, 0}, 1},
        {153, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 2}, 1},
        {159, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {160, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {161, 2, {9, 9, 9, 9, 9}, {10, 0, 0, 0, 0}, 0},
        {175, 2, {9, 9, 9, 9, 9}, {150, 0, 0, 0, 0}, 0},
        {176, 2, {14, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
        {177, 2, {14, 9, 9, 9, 9}, {10, 0, 0, 0, 0}, 0},
        {178, 2, {14, 9, 9, 9, 9}, {50, 0, 0, 0, 0}, 0},
        {180, 2, {9, 9, 9, 9, 9}, {0, 0, 0, 0, 0}, 0},
    };
    // Offsets in the variants' order: cell, right, below, left, above.
    const int dx[5] = {0, 1, 0, -1, 0}, dy[5] = {0, 0, 1, 0, -1};
    stage_id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " difficulty " << c.difficulty);
        clear_grids();
        difficulty = c.difficulty;
        // Seeds all five cells with 9, so a cleared one shows as -1.
        for (int v = 0; v < 5; ++v) map_enemy_id[5 + dy[v]][10 + dx[v]] = 9;
        interpret_map_cell(10, 5, 3, chip_of(c.code));
        for (int v = 0; v < 5; ++v) {
            EXPECT_EQ(map_enemy_id[5 + dy[v]][10 + dx[v]], c.ids[v]) << "variant " << v;
            EXPECT_EQ(map_spawn_param[5 + dy[v]][10 + dx[v]], c.params[v]) << "variant " << v;
        }
        EXPECT_EQ(respawn_cell_count, c.respawns);
        // every object code leaves its own cell open
        EXPECT_EQ(tile_collision[5][10], 0);
        EXPECT_EQ(tile_durability[5][10], 0);
        EXPECT_EQ(tile_hp[5][10], 0);
    }
    difficulty = 2;

    // 240 and 241 stop the background wrapping across and down
    clear_grids();
    background_wrap_x = background_wrap_y = 1;
    // 240 clears only the across flag and 241 only the down flag.
    interpret_map_cell(10, 5, 3, chip_of(240));
    EXPECT_EQ(background_wrap_x, 0);
    EXPECT_EQ(background_wrap_y, 1);
    interpret_map_cell(10, 5, 3, chip_of(241));
    EXPECT_EQ(background_wrap_y, 0);
    background_wrap_x = background_wrap_y = 1;
    // 239 and 242 lie just outside and leave both flags set.
    interpret_map_cell(10, 5, 3, chip_of(239));
    interpret_map_cell(10, 5, 3, chip_of(242));
    EXPECT_EQ(background_wrap_x, 1);
    EXPECT_EQ(background_wrap_y, 1);

    // 128-136 settle the robot's switch and shake; only 128 sets the start point
    for (int code : {128, 136, 137}) {
        SCOPED_TRACE(code);
        clear_grids();
        // Sets every field to 5 so that zeroing shows up.
        player.switching = 5;
        player.change_hold_counter = 5;
        player.shake_offset_x = 5;
        player.shake_offset_y = 5;
        interpret_map_cell(10, 5, 3, chip_of(code));
        // 128 and 136, the ends of the range, zero all four fields, while 137 leaves them at 5.
        int want = code <= 136 ? 0 : 5;
        EXPECT_EQ(player.switching, want);
        EXPECT_EQ(player.change_hold_counter, want);
        EXPECT_EQ(player.shake_offset_x, want);
        EXPECT_EQ(player.shake_offset_y, want);
        EXPECT_EQ(stage_start_x, code == 128 ? 168 : -1);
    }
}

// The enemy layer's bands at their edges (codes 63/64, 127/128, 191/192,
// 255) and the stand-ins each area takes in band 3's numbers.
TEST(MapCells, EnemyCodesAtTheBandEdgesAndEachAreasStandIns)
{
    struct Case {
        short stage;
        int code;
        int id;
        int row_shift;
    } cases[] = {
        {1, 63, 63, 0},    {1, 64, 64, 0},    {1, 127, 127, 0},  {1, 128, 128, 0},  {1, 191, 191, 0},
        {1, 192, 128, 0},  {1, 255, 191, 0},  {1, 94, 94, -1},   {1, 158, 158, -1}, {1, 222, 158, -1},
        {1, 29, 221, 0},   {1, 28, 220, 0},   {1, 92, 220, 0},   {1, 220, 220, 0},  {1, 93, 221, 0},
        {5, 28, 28, 0},    {5, 29, 29, 0},    {13, 156, 220, 0}, {13, 29, 221, 0},  {9, 8, 200, 0},
        {9, 72, 200, 0},   {9, 25, 25, 0},    {21, 8, 200, 0},   {21, 25, 217, 0},  {21, 89, 217, 0},
        {29, 21, 213, 0},  {29, 86, 214, 0},  {29, 24, 216, 0},  {29, 23, 23, 0},   {29, 215, 151, 0},
        {25, 8, 8, 0},     {25, 200, 136, 0}, {201, 200, 136, 0}, {201, 28, 28, 0},  {201, 8, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " code " << c.code);
        clear_grids();
        stage_id = c.stage;
        // The chip is code + 1, as in every enemy-layer case.
        interpret_map_cell(20, 10, 2, chip_of(c.code + 1));
        EXPECT_EQ(map_enemy_id[10 + c.row_shift][20], c.id);
        if (c.row_shift != 0) {
            // A moved id must not also be left in its written row.
            EXPECT_EQ(map_enemy_id[10][20], -1);
        }
    }
    stage_id = 1;
}

// Terrain codes 17-24 are the collected tiles; a tile under an item carrier
// (kinds 14 and 15 of any band) shows front chip 128 unless its chip is
// already one of 128-191.
TEST(MapCells, CollectedTilesAndTilesUnderItemCarriers)
{
    stage_id = 1;
    struct Collected {
        int code;
        bool collected;
    } collected[] = {{16, false}, {17, true}, {24, true}, {25, false}, {0, false}};
    for (const auto& c : collected) {
        clear_grids();
        EXPECT_EQ(interpret_map_cell(4, 8, 3, chip_of(c.code)), c.collected) << c.code;
    }

    struct Under {
        int above_id;
        int front_before;
        int front_after;
    } unders[] = {
        {14, -1, 128},  {78, 5, 128},   {142, 127, 128}, {206, 192, 128}, {79, 128, 128}, {143, 191, 191},
        {207, 150, 150}, {15, 5, 5},    {13, 5, 5},      {80, 5, 5},      {-1, 5, 5},
    };
    for (const auto& u : unders) {
        SCOPED_TRACE(testing::Message() << "above " << u.above_id << " front " << u.front_before);
        clear_grids();
        map_enemy_id[7][7] = u.above_id;
        chip_map[1][8][7] = u.front_before;
        // Code 30 is a plain terrain tile that does not open the front chip check on its own.
        interpret_map_cell(7, 8, 3, chip_of(30));
        EXPECT_EQ(chip_map[1][8][7], u.front_after);
    }
    // the top row has no cell above
    clear_grids();
    chip_map[1][0][7] = 5;
    // A row-0 cell has nothing above it, so its front chip stays 5.
    interpret_map_cell(7, 0, 3, chip_of(30));
    EXPECT_EQ(chip_map[1][0][7], 5);
}

namespace {

constexpr uint16_t no_chip = 0xFFFF;

// A map of 16-bit chips, four layers, every chip empty.
struct ChipGrid {
    int width, height;
    std::vector<uint16_t> chips;
    // All four layers start with every chip set to no_chip.
    ChipGrid(int w, int h) : width(w), height(h), chips(static_cast<size_t>(4 * w * h), no_chip) {}
    void put(int layer, int x, int y, int n)
    {
        // Layer-major order, (layer x height + y) x width + x, the layout get_fmf_chip reads. For
        // example, layer 1 at (1, 0) of a 3 x 2 map is chip 7.
        chips[static_cast<size_t>((layer * height + y) * width + x)] = static_cast<uint16_t>(chip_of(n));
    }
    std::vector<uint8_t> data() const
    {
        // Each chip goes out low byte first, as the reader expects.
        std::vector<uint8_t> bytes;
        for (uint16_t c : chips) {
            bytes.push_back(static_cast<uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
        return bytes;
    }
    FmfMap map() const
    {
        std::vector<uint8_t> d = data();
        // Fields in order: magic, size, width, height, two 16s, four layers, 16 bits, data. The
        // record is built in memory, so place_map_pieces can take a stage without a file.
        return FmfMap{fmf_magic, static_cast<uint32_t>(d.size()), static_cast<uint32_t>(width),
                      static_cast<uint32_t>(height), 16, 16, 4, 16, d};
    }
    std::string file() const
    {
        // Writes the same 20-byte header and data as map(), so that a piece can be loaded from
        // disk.
        std::string bytes;
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
        };
        std::vector<uint8_t> d = data();
        put32(fmf_magic);
        put32(static_cast<uint32_t>(d.size()));
        put32(static_cast<uint32_t>(width));
        put32(static_cast<uint32_t>(height));
        bytes.push_back(16);
        bytes.push_back(16);
        bytes.push_back(4);
        bytes.push_back(16);
        bytes.append(d.begin(), d.end());
        return bytes;
    }
};

// A piece of 2 x 1 cells whose back chips are first and first + 1.
std::string piece_file(int first)
{
    // Only the back layer is set; the piece's other layers stay empty.
    ChipGrid piece(2, 1);
    piece.put(0, 0, 0, first);
    piece.put(0, 1, 0, first + 1);
    return piece.file();
}

}  // namespace

// An anchor (object code 64 + set) takes one of the set's pieces: as many
// as the code below it says (80 + n - 1 for n; one without), drawn with one
// rand; the stage's own folder, or the area's with 96 to its right.
TEST(MapPieces, AnchorsTakeARandomPieceOfTheirSet)
{
    TempWorkFolder folder;
    stage_id = 1;
    difficulty = 2;
    // The variant letter plus a terminator, read as a C string.
    char variant[2] = {stage_variant(1, 2), 0};
    std::string stage_folder = std::string("data_noenc/map/stage01_01") + variant + "/";
    // Three pieces of set 2 sit in the stage's folder and one piece of set 3 sits in area 1's
    // folder.
    folder.write(stage_folder + "mini02/map00.fmf", piece_file(5));
    folder.write(stage_folder + "mini02/map01.fmf", piece_file(20));
    folder.write(stage_folder + "mini02/map02.fmf", piece_file(40));
    folder.write("data_noenc/map/area01/mini03/map00.fmf", piece_file(60));

    struct Case {
        const char* what;
        int below;      // object code under the anchor; -1 none
        bool area_wide;
        int anchor;
    } cases[] = {
        {"one piece", -1, false, 66},
        {"three pieces", 82, false, 66},
        {"area-wide", -1, true, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            clear_grids();
            ChipGrid stage(12, 6);
            // The anchor sits on layer 3 at (4, 2). The count code goes under it at (4, 3), and 96
            // goes to its right at (5, 2).
            stage.put(3, 4, 2, c.anchor);
            if (c.below >= 0) stage.put(3, 4, 3, c.below);
            if (c.area_wide) stage.put(3, 5, 2, 96);
            FmfMap map = stage.map();
            StageLoadLists lists;
            clear_stage_load_lists(lists);
            sys_srand(seed);
            // The expected draw uses the same linear step. Seed 1 gives r = 2745024 and (r >> 16)
            // & 0x7FFF = 41. With three pieces, 41 % 3 = 2 picks map02, first chip 40.
            uint32_t r = seed * 214013u + 2531011u;
            int drawn = static_cast<int>((r >> 16) & 0x7FFF);
            // Below code 82 gives 82 - 79 = 3 pieces; with no code below there is one.
            int count = c.below >= 0 ? c.below - 79 : 1;
            int p = drawn % count;
            place_map_pieces(lists, map);
            // Exactly one draw is taken even when the set holds a single piece.
            EXPECT_EQ(sys_get_rand_state(), r) << "one draw per anchor";
            int first = c.area_wide ? 60 : (p == 0 ? 5 : p == 1 ? 20 : 40);
            EXPECT_EQ(chip_map[0][2][4], first);
            EXPECT_EQ(chip_map[0][2][5], first + 1);
            EXPECT_EQ(lists.used_piece_count, 1);
            // The key is set x 100 + piece, with 100 added to the set for an area-wide anchor. So
            // set 2, piece 2 is 202, and area set 3 is (100 + 3) x 100 = 10300.
            int key = ((c.area_wide ? 100 : 0) + c.anchor - 64) * 100 + (c.area_wide ? 0 : p);
            EXPECT_EQ(lists.used_piece_keys[0], key);
        }
    }
    // codes outside 64-79 are no anchors
    for (int code : {63, 80}) {
        clear_grids();
        ChipGrid stage(12, 6);
        stage.put(3, 4, 2, code);
        FmfMap map = stage.map();
        StageLoadLists lists;
        clear_stage_load_lists(lists);
        sys_srand(1);
        place_map_pieces(lists, map);
        EXPECT_EQ(sys_get_rand_state(), 1u) << code;
        EXPECT_EQ(lists.used_piece_count, 0) << code;
    }
}

// A stage split by difficulty takes its pieces from its own variant's folder
// (stage 3 of area 1: "e" up to difficulty 1, "h" above).
TEST(MapPieces, ASplitStageTakesItsPiecesFromItsVariantsFolder)
{
    TempWorkFolder folder;
    folder.write("data_noenc/map/stage01_03e/mini02/map00.fmf", piece_file(5));
    folder.write("data_noenc/map/stage01_03h/mini02/map00.fmf", piece_file(20));
    // The unsuffixed folder is also present; none of these difficulties reads it.
    folder.write("data_noenc/map/stage01_03/mini02/map00.fmf", piece_file(40));
    const struct {
        int difficulty, first;
    } cases[] = {{0, 5}, {1, 5}, {2, 20}, {3, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        stage_id = 3;
        difficulty = c.difficulty;
        clear_grids();
        ChipGrid stage(12, 6);
        stage.put(3, 4, 2, 66);
        FmfMap map = stage.map();
        StageLoadLists lists;
        clear_stage_load_lists(lists);
        place_map_pieces(lists, map);
        EXPECT_EQ(chip_map[0][2][4], c.first);
        EXPECT_EQ(chip_map[0][2][5], c.first + 1);
    }
    stage_id = 1;
    difficulty = 2;
}

// A piece first wipes its rectangle of the stage: no front chip, no spawn,
// no respawn, whatever the stage had there; the cells beside it keep theirs.
TEST(MapPieces, APieceWipesItsRectangleBeforeStamping)
{
    TempWorkFolder folder;
    stage_id = 1;
    difficulty = 2;
    folder.write("data_noenc/map/stage01_01/mini02/map00.fmf", piece_file(5));
    clear_grids();
    // Fills columns 3-6 of row 2 so the wipe of columns 4 and 5 shows against 3 and 6.
    for (int c = 3; c <= 6; ++c) {
        chip_map[1][2][c] = 7;
        map_enemy_id[2][c] = 5;
        map_spawn_param[2][c] = 3;
        map_respawn_delay[2][c] = 1;
        map_respawn_timer[2][c] = 4;
    }
    ChipGrid stage(12, 6);
    stage.put(3, 4, 2, 66);
    FmfMap map = stage.map();
    StageLoadLists lists;
    clear_stage_load_lists(lists);
    place_map_pieces(lists, map);
    // The 2 x 1 piece at (4, 2) covers columns 4 and 5. There the front chip, enemy, parameter,
    // respawn delay and timer become -1, -1, 0, 999 and -1.
    for (int c = 3; c <= 6; ++c) {
        SCOPED_TRACE(c);
        bool inside = c == 4 || c == 5;
        EXPECT_EQ(chip_map[1][2][c], inside ? -1 : 7);
        EXPECT_EQ(map_enemy_id[2][c], inside ? -1 : 5);
        EXPECT_EQ(map_spawn_param[2][c], inside ? 0 : 3);
        EXPECT_EQ(map_respawn_delay[2][c], inside ? 999 : 1);
        EXPECT_EQ(map_respawn_timer[2][c], inside ? -1 : 4);
    }
    // After the wipe the piece's back chip is stamped in.
    EXPECT_EQ(chip_map[0][2][4], 5);
}

// A piece already used in the stage is passed over for the next one of its
// set (wrapping), at most once round the set; the piece taken is recorded
// after the earlier ones. Seed 1 draws 41, so piece 2 of 3 comes first.
TEST(MapPieces, AUsedPieceGivesWayToTheNextOfItsSet)
{
    TempWorkFolder folder;
    stage_id = 1;
    difficulty = 2;
    char variant[2] = {stage_variant(1, 2), 0};
    std::string stage_folder = std::string("data_noenc/map/stage01_01") + variant + "/";
    folder.write(stage_folder + "mini02/map00.fmf", piece_file(5));
    folder.write(stage_folder + "mini02/map01.fmf", piece_file(20));
    folder.write(stage_folder + "mini02/map02.fmf", piece_file(40));
    struct Case {
        std::vector<int> used;
        // The draw picks piece 2. With 202 used it wraps to 200, and with 202 and 200 used it goes
        // on to 201. With all three used, after one round the drawn 202 is taken anyway. Keys of
        // other sets or pieces, such as 302 and 1202, do not block 202.
        int first_chip, key;
    } cases[] = {
        {{202}, 5, 200},
        {{202, 200}, 20, 201},
        {{200, 201, 202}, 40, 202},
        {{201}, 40, 202},
        {{302, 1202}, 40, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.used.size() << " used, first " << c.used[0]);
        clear_grids();
        ChipGrid stage(12, 6);
        stage.put(3, 4, 2, 66);
        stage.put(3, 4, 3, 82);
        FmfMap map = stage.map();
        StageLoadLists lists;
        clear_stage_load_lists(lists);
        // Records the used keys first, as an earlier placement in the stage would have.
        for (int key : c.used) lists.used_piece_keys[lists.used_piece_count++] = key;
        sys_srand(1);
        place_map_pieces(lists, map);
        EXPECT_EQ(chip_map[0][2][4], c.first_chip);
        // The newly taken key is appended after the earlier ones.
        ASSERT_EQ(lists.used_piece_count, static_cast<int>(c.used.size()) + 1);
        EXPECT_EQ(lists.used_piece_keys[c.used.size()], c.key);
    }
}
