// Every area-5 boss member that moves with move_circle, against a wall: the
// heading it leaves with. The pieces and the hopping funnel bits take the
// heading mirrored off the wall (they glance off: 512 off a wall on the
// right, 768 off a floor); a leaving bit breaks on it; the mid-boss's leap
// takes the wall's own angle (0 off a ceiling, so it glides on rather than
// brakes). One row each, so that no member can quietly take the other
// rule. (The boss's run ignores the result: it breaks what it meets.)
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

enum class Wall { right, floor };

struct WallRow {
    const char* name;
    Wall wall;
    short heading_in;
    short heading_out;
};

class A5Walls : public AreaFiveBossWorld {
protected:
    void SetUp() override
    {
        start_boss_stage(1);
        // the view over the map's middle, where the walls are made
        scroll_y = -(mid_y() - 112);
        // open sky; a wall made here is plain rock (durability 0)
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        AreaFiveBossWorld::TearDown();
    }
    static double mid_y() { return map_height * 8.0; }
    // Every wall tile made breakable with 5 hit points.
    static void make_walls_breakable()
    {
        for (int r = 0; r < map_height; ++r)
            for (int c = 0; c < map_width; ++c)
                if (tile_collision[r][c] == 1) {
                    tile_durability[r][c] = 1;
                    tile_hp[r][c] = 5;
                }
    }
    // Hit points the breakable wall tiles have lost.
    static int wall_points_lost()
    {
        int lost = 0;
        for (int r = 0; r < map_height; ++r)
            for (int c = 0; c < map_width; ++c)
                if (tile_durability[r][c] == 1) lost += 5 - tile_hp[r][c];
        return lost;
    }
    // A wall one pixel beyond a box of the given half size moving that way.
    static void wall_beside(Enemy& e, Wall wall, double half_width, double bottom)
    {
        if (wall == Wall::right) {
            int col = static_cast<int>(e.x + half_width) / 16 + 1;
            e.x = col * 16 - half_width - 1;
            for (int r = 0; r < map_height; ++r) tile_collision[r][col] = 1;
        } else {
            int row = static_cast<int>(e.y + bottom) / 16 + 1;
            e.y = row * 16 - bottom - 1;
            for (int c = 0; c < map_width; ++c) tile_collision[row][c] = 1;
        }
    }
};

class PieceAtAWall : public A5Walls, public ::testing::WithParamInterface<WallRow> {};

// In its slow frames after a wall (phase 10) a piece does not turn; it moves
// 2.0 along the heading while its speed steps toward 1.0 by 0.125 (1.875),
// then halves (0.9375) and starts 64 slow frames.
TEST_P(PieceAtAWall, GlancesOff)
{
    const WallRow& row = GetParam();
    Enemy* found = spawn_enemy(98, 0, centre_x(), mid_y(), -1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& p = *found;
    run_frames(p, 1, true);
    wall_beside(p, row.wall, 8, 16);
    p.phase = 10;
    p.heading = row.heading_in;
    p.work_d4 = 2.0;
    run_frames(p, 1, true);
    EXPECT_EQ(p.state, enemy_live);
    EXPECT_EQ(p.heading, row.heading_out);
    EXPECT_EQ(p.heading_copy, row.heading_out);
    EXPECT_EQ(p.phase, 64);
    EXPECT_DOUBLE_EQ(p.work_d4, 0.9375);
}

// Glancing off (not dashing), a piece cuts nothing: a breakable wall keeps
// every hit point and turns it as rock would.
TEST_P(PieceAtAWall, LeavesABreakableWallWhole)
{
    const WallRow& row = GetParam();
    Enemy* found = spawn_enemy(98, 0, centre_x(), mid_y(), -1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& p = *found;
    run_frames(p, 1, true);
    wall_beside(p, row.wall, 8, 16);
    make_walls_breakable();
    p.phase = 10;
    p.heading = row.heading_in;
    p.work_d4 = 2.0;
    run_frames(p, 1, true);
    EXPECT_EQ(wall_points_lost(), 0);
    EXPECT_EQ(p.heading, row.heading_out);
}

const WallRow piece_rows[] = {
    {"RightWallHeadOn", Wall::right, 0, 512},
    {"FloorStraightDown", Wall::floor, 256, 768},
};
INSTANTIATE_TEST_SUITE_P(Pieces, PieceAtAWall, ::testing::ValuesIn(piece_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// From the call to dash (phase 100, braking to a stop before it turns on
// the robot) through the dash (101) and the braking after it (102) a piece
// breaks the blocks it flies into; in its slow frames (99 down) it cuts nothing.
TEST_F(A5Walls, APieceBreaksBlocksFromItsCallToDash)
{
    struct Case {
        short phase;
        bool breaks;
    };
    const Case cases[] = {{99, false}, {100, true}, {101, true}, {102, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        Enemy* found = spawn_enemy(98, 0, centre_x(), mid_y(), -1, 0, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& p = *found;
        run_frames(p, 1, true);
        wall_beside(p, Wall::right, 8, 16);
        make_walls_breakable();
        int points = 0;
        for (int r = 0; r < map_height; ++r)
            for (int col = 0; col < map_width; ++col) points += tile_collision[r][col] == 1 ? tile_hp[r][col] : 0;
        p.phase = c.phase;
        p.heading = 0;
        p.work_d4 = 2.0;
        p.work_d5 = 1000;   // a dash far from its length
        run_frames(p, 1, true);
        int left = 0;
        for (int r = 0; r < map_height; ++r)
            for (int col = 0; col < map_width; ++col) left += tile_collision[r][col] == 1 ? tile_hp[r][col] : 0;
        EXPECT_EQ(left < points, c.breaks) << points << " points of wall, " << left << " left";
        reset_enemy(p, true);
    }
}

// A small platform of area 5 (kind 29, sinking with a wall pod under it)
// brought to its stop at cell (c, r) and locked there while its pod lives:
// a solid enemy with a box 24 wide and 8 high about (16 c + 8, 16 r + 8),
// over the three cells it locks (which circles do not see).
class A5PlatformWall : public A5Walls {
protected:
    static Enemy& locked_platform(int column, int row)
    {
        Enemy* found = spawn_enemy(64 + 29, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
        EXPECT_NE(found, nullptr);
        Enemy& platform = *found;
        // the pod in its band first, the platform in the solid enemies' late pass
        for (int f = 0; f < 600 && platform.phase != 2; ++f) {
            if (platform.spawn_value > 0) update_enemy(enemy_table[platform.spawn_value], 0);
            update_enemy(platform, 1);
        }
        EXPECT_EQ(platform.phase, 2);
        EXPECT_EQ(platform.solid, 1);
        return platform;
    }
};

// In its slow frames (phase 10) a piece flying right meets the platform's
// left side, 1 px off (the platform's box widened by the piece's 8 starts
// at x - 32): its move gives the side's angle, 768, and it glances off as
// from a wall (heading 512, 64 slow frames, half its speed: 0.9375), put
// against the side; the platform unhurt. A dash's move would stop at it.
TEST_F(A5PlatformWall, APieceGlancesOffALiftPlatform)
{
    int column = static_cast<int>(centre_x()) / 16 + 4, row = static_cast<int>(mid_y()) / 16;
    Enemy& platform = locked_platform(column, row);
    ASSERT_DOUBLE_EQ(platform.x, column * 16 + 8);
    ASSERT_DOUBLE_EQ(platform.y, row * 16 + 8);
    Enemy* found = spawn_enemy(98, 0, centre_x(), mid_y(), -1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& p = *found;
    run_frames(p, 1, true);
    double side = platform.x - 24 - 8;
    p.x = side - 1;
    p.y = platform.y;
    p.phase = 10;
    p.heading = 0;
    p.work_d4 = 2.0;
    run_frames(p, 1, true);
    EXPECT_EQ(p.state, enemy_live);
    EXPECT_DOUBLE_EQ(p.x, side);
    EXPECT_EQ(p.heading, 512);
    EXPECT_EQ(p.phase, 64);
    EXPECT_DOUBLE_EQ(p.work_d4, 0.9375);
    EXPECT_EQ(platform.hp, platform.hp_max);
}

class FunnelBitAtAWall : public A5Walls, public ::testing::WithParamInterface<WallRow> {};

// A bit on its first hop, far from its stop, glances off; leaving (hop step
// 7) it breaks on the same wall.
TEST_P(FunnelBitAtAWall, GlancesOffWhileHoppingAndBreaksWhileLeaving)
{
    const WallRow& row = GetParam();
    for (int step : {1, 7}) {
        Enemy* found = spawn_enemy(funnel_bit_id, 896, centre_x(), mid_y(), -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& b = *found;
        run_frames(b, 1);
        std::memset(tile_collision, 0, sizeof tile_collision);
        b.x = centre_x();
        b.y = mid_y();
        wall_beside(b, row.wall, 8, 8);
        b.work_i0 = step;
        b.work_i1 = 1000;   // the hop's length: no braking yet
        b.work_d1 = 0;
        b.heading = row.heading_in;
        b.work_d4 = 2.0;
        run_frames(b, 1);
        if (step == 1) {
            EXPECT_EQ(b.state, enemy_live) << "hopping";
            EXPECT_EQ(b.heading, row.heading_out) << "hopping";
        } else {
            EXPECT_EQ(b.state, enemy_dying) << "leaving";
        }
        b.state = enemy_free;
    }
}

// Hopping, a bit cuts nothing either: a breakable wall keeps every hit point.
TEST_P(FunnelBitAtAWall, LeavesABreakableWallWholeWhileHopping)
{
    const WallRow& row = GetParam();
    Enemy* found = spawn_enemy(funnel_bit_id, 896, centre_x(), mid_y(), -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& b = *found;
    run_frames(b, 1);
    std::memset(tile_collision, 0, sizeof tile_collision);
    b.x = centre_x();
    b.y = mid_y();
    wall_beside(b, row.wall, 8, 8);
    make_walls_breakable();
    b.work_i0 = 1;
    b.work_i1 = 1000;
    b.work_d1 = 0;
    b.heading = row.heading_in;
    b.work_d4 = 2.0;
    run_frames(b, 1);
    EXPECT_EQ(wall_points_lost(), 0);
    EXPECT_EQ(b.heading, row.heading_out);
}

INSTANTIATE_TEST_SUITE_P(FunnelBits, FunnelBitAtAWall, ::testing::ValuesIn(piece_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
