// The second set's ramming flyer cruising level from its cell in stage 22
// into a platform of the stage's map, as the map leaves it.
#include <gtest/gtest.h>

#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_flow.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/empty_map.h"
#include "support/respawned_enemy.h"
#include "support/stage_data_kit.h"
#include "support/stage_frames.h"

namespace {

class RammingFlyerOnStage22 : public StageDataKit {};

// The map places the flyer at column 24 of row 10 (x 392, y 168; the second
// set's kind 8 comes in the band from slot 800 there). A flight level with
// its chase point keeps that height exactly, and its box (8 each way,
// probed at y - 8 and y + 8) then touches tile edges: y 160 and 176. Along
// that line lies the platform of row 10, columns 66-69 (x 1056-1119), with
// open air under it. The robot hovers far to the right at the flyer's
// height, and the flyer cruises right at heading 0, its eye's beat just
// started again (as at the end of a charge), short of the platform. When
// its right side reaches column 66, the probe at 160 goes into the
// platform from the side and the one at 176 meets its underside. The
// cruise's move takes the first contact it finds, each column from the
// top: the side, so the heading comes back off it, 2 x 768 - 0 = 512 (a
// move that looked on would take the underside and keep 0); the flyer
// stays where the frame began, slowed for 64 frames.
TEST_F(RammingFlyerOnStage22, CruisingLevelIntoAPlatformItTurnsOffItsSide)
{
    constexpr int column = 24, row = 10;
    constexpr double platform_left = 66 * 16.0;
    ASSERT_TRUE(start_generated_stage(22, 1, 7));
    empty_the_map();
    for (int c = 66; c <= 69; ++c) ASSERT_GT(tile_collision[10][c], 0) << "the platform, column " << c;
    ASSERT_EQ(tile_collision[11][66], 0) << "open under its left end";
    for (int c = column; c < 66; ++c)
        for (int r = 9; r <= 11; ++r) ASSERT_EQ(tile_collision[r][c], 0) << "the line is open at " << c << ", " << r;
    scroll_x = -(column * 16.0 - 100);
    scroll_y = 0;
    player.hit_offset_x = 0;
    player.hit_offset_y = 0;
    player.player_x = 1400;
    player.player_y = 168;
    Enemy* spawned = spawn_from_cell(200, column, row);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    ASSERT_EQ(e.kind, 8);
    for (int f = 0; f < 200 && (e.state != enemy_live || e.appear_phase != 0); ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.appear_phase, 0);
    ASSERT_EQ(e.y, 168);
    // further along its line, cruising right
    e.x = 1030;
    e.heading = 0;
    e.phase = 0;
    e.spawn_value = 0;
    e.work_d4 = e.work_d2;
    EnemyPart& eye = enemy_part_table[e.part_list_1[0]];
    eye.countdown = 0;
    double x_before = e.x;
    for (int f = 0; f < 40 && e.phase == 0; ++f) {
        scroll_x = -(e.x - 200);
        x_before = e.x;
        update_enemy(e, 0);
        ASSERT_EQ(e.y, 168) << "level, frame " << f;
    }
    ASSERT_EQ(e.phase, 64) << "it met the platform";
    EXPECT_LT(x_before + 8, platform_left);
    EXPECT_GE(x_before + 8 + e.work_d2, platform_left) << "within a frame's move of the platform's side";
    EXPECT_EQ(e.heading, 512);
    EXPECT_EQ(e.x, x_before);
}

}  // namespace
