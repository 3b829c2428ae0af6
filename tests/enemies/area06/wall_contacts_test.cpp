// What each area-6 member that moves with move_circle does with a wall
// result, one row per member and wall: the heading it goes in with, the
// heading it comes out with (the one move_circle hands back, mirrored about
// the wall), and what else the contact changes. The members that take no
// heading from a wall are listed at the end.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "area6_world.h"

namespace {

constexpr int spinner_id = 85;   // kind 21 in the band of slots 160-479
constexpr int bubble_id = 86;    // kind 22
constexpr int drone_id = 91;     // kind 27

enum class Wall { right, ceiling };

struct WallCase {
    const char* member;
    int spawn_id;
    double x, y;             // where the frame starts
    Wall wall;
    short phase;             // set before the frame (the spinner's slow frames, the drone's dash)
    short spawn_value;       // 4: a bubble that pops at its first wall
    double heading_in;
    short state_out;
    double heading_out;
};

// Walls are whole solid tiles: a right wall in column 8 (x 128-143), a
// ceiling in row 4 (y 64-79).
//
// Spinner (body box 20): slow frames set, so it does not steer; its velocity
// is the start speed 1.9 along the heading. At x 107.5 going right its edge
// 127.5 reaches 129.4: the side wall (768) mirrors 0 into 1536 - 0 = 512. At
// y 100.5 going up (768) its top 80.5 reaches 78.6: the ceiling (0) mirrors
// 768 into 256. Either contact also sets 64 slow frames and halves the speed.
//
// Bubble and drone bubble (box 6), set up at y 87 heading straight up with
// the wobble step 0 (its cosine term at 256 is exactly 0): the wanted point
// is 1.92 straight above, and the heading handed to the move is the angle to
// it, where dx 0 counts as 0.0001: trunc(-255.99) + 1024 = 769. The top edge
// 81 - 1.92 = 79.08 reaches the ceiling, and 769 comes out as 1024 - 769 =
// 255. A bubble given spawn value 4 pops there instead (state 3, heading
// kept at 768).
//
// Hatched drone, dashing up: any contact ends it (state 3).
//
// The others take nothing from a wall: the orb bursts when its wanted point
// is in a solid tile before it moves (ReleasedOrbBurstsOnTerrain), and the
// leaper goes through whatever the move meets (LeapsAHalfCircleThroughThe-
// Terrain); both hand move_circle a heading of 0 and never read it back.
const WallCase wall_cases[] = {
    {"spinner, right wall", spinner_id, 107.5, 120, Wall::right, 10, 0, 0, enemy_live, 512},
    {"spinner, ceiling", spinner_id, 300, 100.5, Wall::ceiling, 10, 0, 768, enemy_live, 256},
    {"bubble, ceiling", bubble_id, 200, 87, Wall::ceiling, 0, 0, 768, enemy_live, 255},
    {"bubble popping at a wall", bubble_id, 200, 87, Wall::ceiling, 0, 4, 768, enemy_dying, 768},
    {"drone bubble, ceiling", drone_id, 200, 87, Wall::ceiling, 0, 0, 768, enemy_live, 255},
    {"hatched drone, ceiling", drone_id, 200, 87, Wall::ceiling, 12, 0, 768, enemy_dying, 768},
};

class AreaSixWallContacts : public Area6World, public ::testing::WithParamInterface<WallCase> {};

TEST_P(AreaSixWallContacts, TakesTheHeadingItsMemberWrites)
{
    const WallCase& c = GetParam();
    if (c.wall == Wall::right)
        for (int r = 0; r < map_height; ++r) tile_collision[r][8] = 1;
    else
        for (int col = 0; col < map_width; ++col) tile_collision[4][col] = 1;
    Enemy& e = *spawn_enemy(c.spawn_id, 0, c.x, c.y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live) << c.member;
    e.heading = c.heading_in;
    e.spawn_value = c.spawn_value;
    if (c.spawn_id != spinner_id) e.target_y = 0;   // the wobble step
    if (c.phase != 0) e.phase = c.phase;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, c.state_out) << c.member;
    EXPECT_DOUBLE_EQ(e.heading, c.heading_out) << c.member;
    if (c.spawn_id == spinner_id) {
        EXPECT_EQ(e.phase, 64) << c.member;
        // the speed first steps from 1.9 toward cap x 0.25 by cap / 32, then halves
        double cap = (e.slot % 5 - 2) * 0.5 + 1.9;
        EXPECT_DOUBLE_EQ(e.work_d4, (1.9 - cap / 32) / 2) << c.member;
        EXPECT_DOUBLE_EQ(e.heading_copy, c.heading_out) << c.member;
    }
}

INSTANTIATE_TEST_SUITE_P(Area6, AreaSixWallContacts, ::testing::ValuesIn(wall_cases),
                         [](const auto& info) {
                             std::string name = info.param.member;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
