// Every extra-area boss member that moves with move_circle, against a wall:
// the heading it leaves with. The mid-boss escort and the extra boss take
// the wall's own angle (768 off a wall on the right, 0 off a floor), not
// the heading mirrored off it; the boss's escorts ignore the result. One
// row each, so that no member can quietly take the other rule.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "tests/bosses/area08/extra_boss_fixture.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

enum class Wall { right, floor };

struct WallRow {
    const char* name;
    Wall wall;
    short heading_in;
    short heading_out;
};

// A column of solid tiles from the map's top to the given row (exclusive).
void solid_column(int col, int rows)
{
    for (int r = 0; r < rows; ++r) tile_collision[r][col] = 1;
}

// Every wall tile made breakable with 5 hit points.
void make_walls_breakable()
{
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            if (tile_collision[r][c] == 1) {
                tile_durability[r][c] = 1;
                tile_hp[r][c] = 5;
            }
}

// Hit points the breakable wall tiles have lost; clears them as it counts.
int wall_points_lost()
{
    int lost = 0;
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            if (tile_durability[r][c] == 1) {
                lost += 5 - tile_hp[r][c];
                tile_durability[r][c] = 0;
                tile_hp[r][c] = 0;
            }
    return lost;
}

// --- the twins' escort drone ----------------------------------------------

class EscortAtAWall : public ExtraTwins, public ::testing::WithParamInterface<WallRow> {};

// The drone waits to fly home (saw out, cutting mode) at 2 px a frame; the
// wall it meets is unbreakable, so the cut turns into a slide.
TEST_P(EscortAtAWall, TakesTheWallsAngle)
{
    const WallRow& row = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    hatch(*pair[0]).phase = 1;
    run({pair[0]}, 1);
    Enemy* found = escort();
    ASSERT_NE(found, nullptr);
    Enemy& d = *found;
    constexpr int wall_col = 20;   // x 320-335
    if (row.wall == Wall::right) {
        solid_column(wall_col, floor_row);
        d.x = wall_col * 16 - 11 - 1;   // its box one pixel short of the wall
        d.y = 100;
    } else {
        d.x = 200;
        d.y = floor_row * 16 - 11 - 1;   // one pixel above the floor
    }
    d.phase = 200;
    d.spawn_value = 0;
    d.heading = row.heading_in;
    d.work_d4 = 2.0;
    run({}, 1);
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.heading, row.heading_out);
    EXPECT_EQ(d.heading_copy, row.heading_out);
    EXPECT_DOUBLE_EQ(d.work_d4, 1.0) << "half the speed, at least 0.8";
}

// Mirrored, these would leave at 512, 768 and 896.
const WallRow escort_rows[] = {
    {"RightWallHeadOn", Wall::right, 0, 768},
    {"FloorStraightDown", Wall::floor, 256, 0},
    {"FloorDownAndRight", Wall::floor, 128, 0},
};
INSTANTIATE_TEST_SUITE_P(MidbossEscort, EscortAtAWall, ::testing::ValuesIn(escort_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the extra boss and its escorts ---------------------------------------

class ExtraBossAtAWall : public ExtraBossWorld, public ::testing::WithParamInterface<WallRow> {
protected:
    void SetUp() override { start_open_stage(); }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        ExtraBossWorld::TearDown();
    }
};

// In the slow frames after a bounce (phase 10) the heading does not turn;
// the speed steps from 3.0 toward 0.8 by 0.2, so the body moves 2.8.
TEST_P(ExtraBossAtAWall, TakesTheWallsAngleAndSixtyFourSlowFrames)
{
    const WallRow& row = GetParam();
    Enemy& b = chasing_boss();
    if (row.wall == Wall::right) {
        int col = static_cast<int>(b.x + 61) / 16 + 1;
        b.x = col * 16 - 60 - 1;
        solid_column(col, map_height);
    } else {
        int r = static_cast<int>(b.y + 41) / 16 + 1;
        b.y = r * 16 - 40 - 1;
        for (int c = 0; c < map_width; ++c) tile_collision[r][c] = 1;
    }
    b.phase = 10;
    b.spawn_value = 20;
    b.heading = row.heading_in;
    b.work_d4 = 3.0;
    run_world(true);
    EXPECT_EQ(b.state, enemy_live);
    EXPECT_EQ(b.heading, row.heading_out);
    EXPECT_EQ(b.heading_copy, row.heading_out);
    EXPECT_EQ(b.phase, 64);
    EXPECT_EQ(b.spawn_value, 0) << "the hold timer ends";
    EXPECT_DOUBLE_EQ(b.work_d4, 1.4) << "2.8 halved";
}

// The body bounces off walls without cutting: a breakable wall keeps every
// hit point.
TEST_P(ExtraBossAtAWall, LeavesABreakableWallWhole)
{
    const WallRow& row = GetParam();
    Enemy& b = chasing_boss();
    if (row.wall == Wall::right) {
        int col = static_cast<int>(b.x + 61) / 16 + 1;
        b.x = col * 16 - 60 - 1;
        solid_column(col, map_height);
    } else {
        int r = static_cast<int>(b.y + 41) / 16 + 1;
        b.y = r * 16 - 40 - 1;
        for (int c = 0; c < map_width; ++c) tile_collision[r][c] = 1;
    }
    make_walls_breakable();
    b.phase = 10;
    b.spawn_value = 20;
    b.heading = row.heading_in;
    b.work_d4 = 3.0;
    run_world(true);
    EXPECT_EQ(b.heading, row.heading_out);
    EXPECT_EQ(wall_points_lost(), 0);
}

const WallRow boss_rows[] = {
    {"RightWallHeadOn", Wall::right, 0, 768},
    {"FloorStraightDown", Wall::floor, 256, 0},
};
INSTANTIATE_TEST_SUITE_P(ExtraBoss, ExtraBossAtAWall, ::testing::ValuesIn(boss_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss's escorts cut through what breaks and do nothing with a wall
// result: a leaving escort keeps its heading against an unbreakable wall.
TEST_F(ExtraBossAtAWall, AnEscortLeavingIgnoresTheWall)
{
    boss_script_value = -1;   // no boss: the escort rings round its own point
    Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    run_world();
    int col = static_cast<int>(e.x + 9) / 16 + 1;
    e.x = col * 16 - 8 - 1;
    solid_column(col, map_height);
    e.phase = 101;
    e.heading = 0;
    e.work_d4 = 3.2;
    run_world();
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.phase, 101);
}


// A leaving escort cuts a breakable block in its way at once.
TEST_F(ExtraBossAtAWall, AnEscortLeavingCutsABreakableBlock)
{
    boss_script_value = -1;
    Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    run_world();
    const int col = static_cast<int>(e.x + 9) / 16 + 1, row = static_cast<int>(e.y) / 16;
    e.x = col * 16 - 8 - 1;
    tile_collision[row][col] = 1;
    make_walls_breakable();
    e.phase = 101;
    e.heading = 0;
    e.work_d4 = 3.2;
    run_world();
    EXPECT_EQ(tile_collision[row][col], 0) << "broken";
    EXPECT_EQ(e.heading, 0);
    tile_durability[row][col] = 0;
}

}  // namespace
