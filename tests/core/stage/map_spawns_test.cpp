// The camera's per-frame step over a map set up in the grids: the fade, the
// spawn window around the view, first-frame spawns and respawning cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/assets/asset_tables.h"
#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "core/stage/stage_state.h"
#include "core/geometry/terrain.h"
#include "core/world/world_reset.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/game_state.h"

namespace {

class MapSpawns : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        stage_id = 2;
        difficulty = 2;
        reset_stage_objects();
        map_width = 200;
        map_height = 20;
        for (int r = 0; r < map_grid_rows; ++r) {
            std::fill_n(map_enemy_id[r], map_grid_columns, -1);
            std::fill_n(map_spawn_param[r], map_grid_columns, static_cast<short>(0));
            std::fill_n(map_respawn_timer[r], map_grid_columns, static_cast<short>(-1));
            std::fill_n(map_respawn_delay[r], map_grid_columns, static_cast<short>(999));
        }
        respawn_cell_count = 0;
        // the view at scroll (-1000, -50): columns 56-95 and rows 0-19 are in the window
        view_anchor_x = 224;
        view_anchor_y = 112;
        player.destroyed_timer = 0;
        player.player_x = 1224;
        player.player_y = 162;
    }
    void place(int column, int row, int id, int param)
    {
        map_enemy_id[row][column] = id;
        map_spawn_param[row][column] = static_cast<short>(param);
    }
    static int enemies_from(int column)
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != 0 && e.cell_column == column) ++n;
        return n;
    }
    static void run_frame(int f)
    {
        frame_counter = f;
        update_scroll_and_spawns();
    }
};

}  // namespace

TEST_F(MapSpawns, TheFadeOfTheStageStart)
{
    const int expected[][2] = {{1, 255}, {5, 255}, {6, 255}, {12, 207}, {37, 7}, {38, 0}, {90, 0}};
    for (const auto& e : expected) {
        run_frame(e[0]);
        EXPECT_EQ(fade_alpha, e[1]) << "frame " << e[0];
    }
}

TEST_F(MapSpawns, TheWindowAroundTheViewAndTheFirstFrame)
{
    for (int column : {55, 56, 95, 96}) place(column, 10, 5, 0);
    place(150, 10, 5, 1);   // trigger 1: the first frame, wherever it lies
    place(70, 10, 5, 11);   // trigger 1 with spawn flags 1
    run_frame(1);
    EXPECT_DOUBLE_EQ(scroll_x, -1000);
    EXPECT_DOUBLE_EQ(scroll_y, -50);
    EXPECT_EQ(enemies_from(55), 0);
    EXPECT_EQ(enemies_from(56), 1);
    EXPECT_EQ(enemies_from(95), 1);
    EXPECT_EQ(enemies_from(96), 0);
    EXPECT_EQ(enemies_from(150), 1);
    ASSERT_EQ(enemies_from(70), 1);
    // a trigger-0 cell spawns once: later frames leave it alone
    for (int f = 2; f < 10; ++f) run_frame(f);
    EXPECT_EQ(enemies_from(56), 1);
    EXPECT_EQ(enemies_from(150), 1);
    EXPECT_EQ(map_respawn_timer[10][56], 999);
}

TEST_F(MapSpawns, RespawningCellsCountDownOnlyWithoutAHold)
{
    place(60, 10, 5, 2);
    map_respawn_delay[10][60] = 3;
    respawn_cell_x[0] = 60;
    respawn_cell_y[0] = 10;
    respawn_cell_count = 1;
    run_frame(2);
    ASSERT_EQ(enemies_from(60), 1);
    EXPECT_EQ(map_respawn_timer[10][60], 2);   // set to 3 by the spawn, then one count
    respawn_hold = 100;
    for (int f = 3; f < 10; ++f) run_frame(f);
    EXPECT_EQ(map_respawn_timer[10][60], 2);
    EXPECT_EQ(enemies_from(60), 1);
    respawn_hold = 0;
    for (int f = 10; f < 13; ++f) run_frame(f);
    ASSERT_EQ(enemies_from(60), 2);
    int respawned = 0;
    for (const Enemy& e : enemy_table)
        if (e.state != 0 && e.cell_column == 60 && e.appear_phase == 2) ++respawned;
    EXPECT_EQ(respawned, 1);
    // nothing spawns once the stage is being cleared
    stage_clear_state = 1;
    map_respawn_timer[10][60] = 0;
    run_frame(13);
    EXPECT_EQ(enemies_from(60), 2);
}

TEST_F(MapSpawns, PlacedKindsWithoutAMemberHoldTheirSlotsAndNeverBecomeLive)
{
    // ids of kinds 37-63 spawn like any other: the record runs nothing, stays
    // spawned (never live, never drawn) and keeps its slot, so the enemy placed
    // after it takes the next slot, and slot numbers feed the first delays
    place(60, 5, 40, 0);         // kind 40, band 4-159
    place(61, 5, 5, 0);          // kind 5 after it
    place(62, 5, 64 + 63, 0);    // kind 63, band 160-479
    place(63, 5, 300, 0);        // kind 108, band 800-959
    run_frame(2);
    ASSERT_EQ(enemy_table[4].kind, 40);
    ASSERT_EQ(enemy_table[5].kind, 5);
    ASSERT_EQ(enemy_table[160].kind, 63);
    ASSERT_EQ(enemy_table[800].kind, 108);
    for (int f = 3; f < 6; ++f) {
        for (int band = 0; band < enemy_band_count; ++band)
            update_enemy_band(enemy_band_start[band], enemy_band_high_water[band]);
        run_frame(f);
    }
    for (int slot : {4, 160, 800}) {
        EXPECT_EQ(enemy_table[slot].state, enemy_spawned) << slot;
        EXPECT_EQ(enemy_table[slot].cell_row, 5) << slot;
    }
    EXPECT_EQ(enemy_table[5].state, enemy_live);
    EXPECT_EQ(enemy_band_high_water[1], 6);
    EXPECT_EQ(enemy_band_high_water[4], 801);
    std::copy(&default_balance_table[0][0], &default_balance_table[0][0] + 45, &balance_table[0][0]);
    // slot 5 is a multiple of 5: the halved reduction of NORMAL (20 / 2 percent)
    EXPECT_EQ(scaled_first_delay(enemy_table[5], 100, 0, 5), 90);
}

// The window's rows: floor(-scroll_y / 16) - 6 to floor((224 - scroll_y) / 16)
// + 5, and the columns likewise over 448: at scroll_y -400 rows 19-44, at
// -408 still 19-44 (25.5 and 39.5 floor to 25 and 39), at -416 rows 20-45.
TEST_F(MapSpawns, TheWindowsRowsReachSixAboveAndFiveBelowTheView)
{
    map_height = 60;
    struct Case {
        double player_y;
        double scroll_y;
        int first_row, last_row;
        int first_column, last_column;
        double player_x;
    } cases[] = {
        {512, -400, 19, 44, 56, 95, 1224},
        {520, -408, 19, 44, 57, 96, 1232},
        {528, -416, 20, 45, 57, 96, 1239},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player_y);
        reset_stage_objects();
        view_anchor_x = 224;
        view_anchor_y = 112;
        for (int r = 0; r < map_grid_rows; ++r) {
            std::fill_n(map_enemy_id[r], map_grid_columns, -1);
            std::fill_n(map_respawn_timer[r], map_grid_columns, static_cast<short>(-1));
        }
        player.player_x = c.player_x;
        player.player_y = c.player_y;
        for (int row : {c.first_row - 1, c.first_row, c.last_row, c.last_row + 1}) place(75, row, 5, 0);
        for (int column : {c.first_column - 1, c.first_column, c.last_column, c.last_column + 1})
            place(column, 30, 5, 0);
        run_frame(2);
        ASSERT_DOUBLE_EQ(scroll_y, c.scroll_y);
        auto spawned_at = [](int column, int row) {
            int n = 0;
            for (const Enemy& e : enemy_table)
                n += e.state != 0 && e.cell_column == column && e.cell_row == row;
            return n;
        };
        EXPECT_EQ(spawned_at(75, c.first_row - 1), 0);
        EXPECT_EQ(spawned_at(75, c.first_row), 1);
        EXPECT_EQ(spawned_at(75, c.last_row), 1);
        EXPECT_EQ(spawned_at(75, c.last_row + 1), 0);
        EXPECT_EQ(spawned_at(c.first_column - 1, 30), 0);
        EXPECT_EQ(spawned_at(c.first_column, 30), 1);
        EXPECT_EQ(spawned_at(c.last_column, 30), 1);
        EXPECT_EQ(spawned_at(c.last_column + 1, 30), 0);
    }
}

// The first frame's set pieces (id and spawn flags, in the reserved slots
// 0-3), the stage-start banner, the back layers and area 8's boss count.
TEST_F(MapSpawns, EachStageStartsWithItsSetPiecesBannerAndBackLayers)
{
    struct Piece {
        int kind;   // -1: the slot stays free
        short flags;
    };
    struct Case {
        short stage;
        uint8_t chips_shown;
        Piece pieces[3];
        int layers;    // background layers 0 and 1 after the frame; -1 left as they were (7)
        bool banner;
        short bosses;
    } cases[] = {
        {1, 1, {{27, 0}, {27, 1}, {-1, 0}}, -1, true, 0},
        {8, 1, {{27, 0}, {27, 1}, {-1, 0}}, -1, true, 0},
        {9, 1, {{27, 0}, {-1, 0}, {-1, 0}}, 1, true, 0},
        {11, 1, {{27, 0}, {-1, 0}, {-1, 0}}, 1, true, 0},
        {12, 1, {{27, 0}, {-1, 0}, {-1, 0}}, 0, true, 0},
        {13, 1, {{-1, 0}, {-1, 0}, {-1, 0}}, -1, true, 0},
        {17, 1, {{27, 2}, {-1, 0}, {-1, 0}}, -1, true, 0},
        {21, 1, {{36, 0}, {36, 1}, {36, 2}}, 1, true, 0},
        {22, 1, {{-1, 0}, {-1, 0}, {-1, 0}}, 0, true, 0},
        {25, 0, {{-1, 0}, {-1, 0}, {-1, 0}}, -1, false, 0},
        {29, 1, {{-1, 0}, {-1, 0}, {-1, 0}}, -1, true, 2},
        {30, 1, {{-1, 0}, {-1, 0}, {-1, 0}}, -1, true, 0},
        {201, 1, {{-1, 0}, {-1, 0}, {-1, 0}}, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        stage_id = c.stage;
        reset_stage_objects();
        chip_layer_shown[1] = c.chips_shown;
        background_layer_shown[0] = background_layer_shown[1] = 7;
        frame_counter = 1;
        stage_start_events();
        for (int i = 0; i < 3; ++i) {
            const Enemy& e = enemy_table[i];
            if (c.pieces[i].kind < 0) {
                EXPECT_EQ(e.state, 0) << "slot " << i;
                continue;
            }
            EXPECT_EQ(e.state, enemy_spawned) << "slot " << i;
            EXPECT_EQ(e.kind, c.pieces[i].kind) << "slot " << i;
            EXPECT_EQ(e.frame, c.pieces[i].flags) << "slot " << i;
            EXPECT_EQ(e.cell_column, -1);
            EXPECT_DOUBLE_EQ(e.x, 0.0);
        }
        EXPECT_EQ(enemy_table[3].state, 0);
        int layers = c.layers < 0 ? 7 : c.layers;
        EXPECT_EQ(background_layer_shown[0], layers);
        EXPECT_EQ(background_layer_shown[1], layers);
        EXPECT_EQ(stage_events[0].state != 0, c.banner);
        if (c.banner) {
            EXPECT_EQ(stage_events[0].kind, 0);
        }
        EXPECT_EQ(boss_count, c.bosses);
    }
    chip_layer_shown[1] = 1;
}

// Later frames of stage 3 of area 3 and stage 1 of area 6 hide the back
// layers while the view is 1280 or more below the top; other stages leave
// them alone.
TEST_F(MapSpawns, DeepViewsHideTheBackLayersInTheirStages)
{
    struct Case {
        short stage;
        double scroll_y;
        int layers;
    } cases[] = {
        {11, -1280, 0}, {11, -1279, 1}, {11, -2000, 0}, {21, -1280, 0}, {21, -1279, 1},
        {10, -1280, 7}, {22, -1280, 7}, {12, -1280, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.scroll_y);
        stage_id = c.stage;
        reset_stage_objects();
        background_layer_shown[0] = background_layer_shown[1] = 7;
        scroll_y = c.scroll_y;
        frame_counter = 2;
        stage_start_events();
        EXPECT_EQ(background_layer_shown[0], c.layers);
        EXPECT_EQ(background_layer_shown[1], c.layers);
        EXPECT_EQ(enemy_table[0].state, 0);
    }
}

// The background layers move by the camera's step over their divisor; a
// divisor of 0 or less freezes its layer. While the robot is destroyed the
// camera follows its respawn point instead.
TEST_F(MapSpawns, TheBackgroundLayersFollowTheCameraByTheirDivisors)
{
    const double saved[3] = {parallax_divisor[0], parallax_divisor[1], parallax_divisor[2]};
    run_frame(1);
    ASSERT_DOUBLE_EQ(scroll_x, -1000);
    ASSERT_DOUBLE_EQ(scroll_y, -50);
    parallax_divisor[0] = 0;
    parallax_divisor[1] = -2;
    parallax_divisor[2] = 4;
    for (int i = 0; i < 3; ++i) background_scroll_x[i] = background_scroll_y[i] = 5;
    player.player_x = 1264;   // the camera steps -40 across and -8 down
    player.player_y = 170;
    run_frame(50);
    EXPECT_DOUBLE_EQ(scroll_x, -1040);
    EXPECT_DOUBLE_EQ(scroll_y, -58);
    const double want_x[3] = {5, 5, 5 - 40 / 4.0}, want_y[3] = {5, 5, 5 - 8 / 4.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(background_scroll_x[i], want_x[i]) << i;
        EXPECT_DOUBLE_EQ(background_scroll_y[i], want_y[i]) << i;
    }
    // destroyed: the respawn point leads the camera, not the wreck
    player.destroyed_timer = 1;
    player.respawn_point[0] = 1224;
    player.respawn_point[1] = 162;
    run_frame(51);
    EXPECT_DOUBLE_EQ(scroll_x, -1000);
    EXPECT_DOUBLE_EQ(scroll_y, -50);
    EXPECT_DOUBLE_EQ(background_scroll_x[2], -5 + 40 / 4.0);
    EXPECT_DOUBLE_EQ(background_scroll_x[0], 5);
    player.destroyed_timer = 0;
    for (int i = 0; i < 3; ++i) parallax_divisor[i] = saved[i];
}

// A map cell's parameter: its ones digit is the trigger, its tens and
// hundreds the spawn flags (0 below 10); the enemy stands at the cell's
// centre, knows its cell, and one of trigger 2 is marked as map-placed.
TEST_F(MapSpawns, ACellsParameterGivesTheTriggerAndTheSpawnFlags)
{
    struct Case {
        int column, param;
        short flags;
        uint8_t spawn_flag;
    } cases[] = {{60, 1230, 23, 0}, {61, 2, 0, 1}, {62, 40, 4, 0}, {63, 992, 99, 1}, {64, 0, 0, 0}, {65, 10, 1, 0}};
    for (const Case& c : cases) place(c.column, 10, 5, c.param);
    run_frame(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        const Enemy* found = nullptr;
        for (const Enemy& e : enemy_table)
            if (e.state != 0 && e.cell_column == c.column) found = &e;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->frame, c.flags);
        EXPECT_EQ(found->spawn_flag, c.spawn_flag);
        EXPECT_DOUBLE_EQ(found->x, c.column * 16 + 8);
        EXPECT_DOUBLE_EQ(found->y, 10 * 16 + 8);
        EXPECT_EQ(found->cell_row, 10);
    }
}
