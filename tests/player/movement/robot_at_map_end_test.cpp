// The robot driven into the wall column that closes a generated stage on the
// right, on foot and boosting up and down along it, through the real frame
// loop. The wall stops it with its right edge just short of the column, and
// the view, held at the map's end, shows it whole left of the wall.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "support/stage_run.h"

namespace {

constexpr int push_frames = 2400;   // long enough to cross either map on foot and in the air
constexpr int boost_pulse = 29;     // frames of UP, then twice as long without, over and over
constexpr double view_width = 448;

struct MapEnd {
    short stage;
    int map_columns;    // the generated map's width; its last column is the wall
    double robot_x;     // robot 0 (half width 8) with its right edge 0.01 px short of the wall
    double scroll_x;    // the view held at the map's end: 448 - 16 x columns
};

// x = 16 x (columns - 1) - 8 - 0.01; on screen x + scroll_x = 423.99, the
// box 415.99 .. 431.99 left of the wall's 432 .. 448
const MapEnd map_ends[] = {
    {1, 160, 2535.99, -2112},
    {201, 128, 2023.99, -1600},
};

class RobotAtMapEnd : public StageRun, public ::testing::WithParamInterface<MapEnd> {};

TEST_P(RobotAtMapEnd, TheWallColumnStopsItWholeInsideTheHeldView)
{
    const MapEnd& c = GetParam();
    ASSERT_TRUE(start_stage(c.stage, 1, 7, {0, 5, 8}, 3));
    ASSERT_EQ(map_width, c.map_columns);
    const int wall = map_width - 1;
    for (int row = 0; row < map_height; ++row) ASSERT_GT(tile_collision[row][wall], 0) << "row " << row;
    const double wall_left = tile_size * wall;

    double furthest = 0;
    for (int frame = 0; frame < push_frames; ++frame) {
        bool down[action_count] = {};
        down[ACTION_RIGHT] = true;
        down[ACTION_UP] = frame / boost_pulse % 3 == 0;
        set_hands(down);
        run_frame_invincible();
        furthest = std::max(furthest, player.player_x + player.body_half_width);
    }
    ASSERT_EQ(run.current_robot, 0);
    EXPECT_NEAR(player.player_x, c.robot_x, 1e-9);
    EXPECT_LT(furthest, wall_left) << "the robot's edge went into the wall column";
    EXPECT_DOUBLE_EQ(scroll_x, c.scroll_x);
    double screen_right = player.player_x + player.body_half_width + scroll_x;
    double screen_left = player.player_x - player.body_half_width + scroll_x;
    EXPECT_GT(screen_left, 0);
    EXPECT_LT(screen_right, view_width - tile_size) << "left of the wall as shown";
}

INSTANTIATE_TEST_SUITE_P(Stages, RobotAtMapEnd, ::testing::ValuesIn(map_ends),
                         [](const ::testing::TestParamInfo<MapEnd>& i) {
                             return "Stage" + std::to_string(i.param.stage);
                         });

}  // namespace
