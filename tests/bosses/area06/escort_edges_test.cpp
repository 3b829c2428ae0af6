// The mid-boss's escort flyer (enemy kind 32 of stage 22) at the edges of
// its flight: released toward the map's edge it brakes four times as hard,
// and a wall bounces it while it comes in but ends it on its way out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr short area6_second_stage = 22;
constexpr int flyer_id = 224;
constexpr double flyer_y = 112;

class Area6EscortEdges : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = area6_second_stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        player.player_x = 100;
        player.player_y = flyer_y;
    }
    static Enemy& release(double x, short angle)
    {
        Enemy& e = *spawn_enemy(flyer_id, angle, x, flyer_y, -1, -1, 1, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    // k5 x 1 x 1.4 x 0.0015 over scaled_interval(50, 2) frames
    static double acceleration()
    {
        return balance_table[balance_level()][5] * 1.4 * 0.0015 / scaled_interval(50, 2);
    }
};

// Released leftward 40 px from the map's left side, it is past x 16 long
// before it could reach its cruising speed (24 px at a growing speed below
// 1.89); released mid-map it reaches that speed first.
struct EdgeCase {
    const char* name;
    double x;
    int brake_factor;
};

const EdgeCase edge_cases[] = {
    {"NearTheLeftEdge", 40, 4},
    {"MidMap", 400, 1},
};

class Area6EscortEdgeBrake : public Area6EscortEdges, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(Area6EscortEdgeBrake, BrakesByItsFactorTimesItsAcceleration)
{
    const EdgeCase& c = GetParam();
    Enemy& e = release(c.x, 512);
    ASSERT_EQ(e.state, enemy_live);
    int f = 0;
    for (; f < 400 && e.spawn_value == 0; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, 1) << "braking";
    EXPECT_EQ(e.work_i2, c.brake_factor);
    if (c.brake_factor > 1) {
        EXPECT_LT(e.work_d4, e.work_d1) << "below its cruising speed";
    }
    double a = acceleration();
    EXPECT_DOUBLE_EQ(e.work_d0, a);
    double before = e.work_d4;
    update_enemy(e, 0);
    EXPECT_NEAR(e.work_d4, before - c.brake_factor * a, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Releases, Area6EscortEdgeBrake, ::testing::ValuesIn(edge_cases),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });

// Speeding up, it brakes four times as hard from the frame it is within
// 16 px of the map's edges: x or y below 16, or above the map's size less 16.
TEST_F(Area6EscortEdges, ItTurnsToBrakingWithinSixteenOfTheMapsEdges)
{
    const double w = map_width * 16.0, h = map_height * 16.0;
    struct Case {
        double x, y;
        bool near;
    };
    const Case cases[] = {
        {16, 112, false},    {15.5, 112, true},   {w - 16, 112, false}, {w - 15.5, 112, true},
        {200, 16, false},    {200, 15.5, true},   {200, h - 16, false}, {200, h - 15.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        Enemy& e = release(200, 512);
        ASSERT_EQ(e.state, enemy_live);
        e.x = c.x;
        e.y = c.y;
        e.spawn_value = 0;
        e.work_d4 = 0;   // far below its cruising speed
        e.work_i2 = 1;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.near ? 1 : 0);
        EXPECT_EQ(e.work_i2, c.near ? 4 : 1);
        reset_enemy(e, true);
    }
}

// A wall of tile column 25 (x 400): reached at x 391 by the flyer's box of
// 9. Released at x 380 toward it, the flyer meets it while it speeds up
// and turns back; released toward the robot, it fires its three shots,
// turns away from the robot, and meets it on its way out.
struct WallCase {
    const char* name;
    short angle;
    bool dies;
};

const WallCase wall_cases[] = {
    {"ComingInItBounces", 0, false},
    {"LeavingItDies", 512, true},
};

class Area6EscortWall : public Area6EscortEdges, public ::testing::WithParamInterface<WallCase> {};

constexpr int wall_column = 25;
constexpr short solid_word = 0x3FF;

TEST_P(Area6EscortWall, AWallEndsItOnlyOnItsWayOut)
{
    const WallCase& c = GetParam();
    for (int r = 0; r < 20; ++r) {
        tile_collision[r][wall_column] = solid_word;
        tile_durability[r][wall_column] = 128;
        tile_hp[r][wall_column] = 128;
    }
    Enemy& e = release(380, c.angle);
    int last_step = 0;
    double last_x = 0;
    bool bounced = false;
    for (int f = 0; f < 1500 && e.state == enemy_live && !bounced; ++f) {
        last_step = e.spawn_value;
        last_x = e.x;
        update_enemy(e, 0);
        bounced = e.phase == 64;
    }
    if (c.dies) {
        ASSERT_EQ(e.state, enemy_dying) << "it hit the wall";
        EXPECT_EQ(last_step, 4) << "on its way out";
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_GT(last_x, 300);
        EXPECT_LE(last_x, 391) << "still in view: the wall, not the view's edge, ended it";
        EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0) << "its small blast";
        EXPECT_EQ(tile_collision[7][wall_column], solid_word) << "it breaks nothing";
    } else {
        ASSERT_TRUE(bounced);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.spawn_value, 0) << "still speeding up";
        EXPECT_DOUBLE_EQ(e.heading, 512) << "turned back";
    }
    for (int r = 0; r < 20; ++r) EXPECT_EQ(tile_hp[r][wall_column], 128) << "its move does the wall no harm, row " << r;
}

INSTANTIATE_TEST_SUITE_P(Walls, Area6EscortWall, ::testing::ValuesIn(wall_cases),
                         [](const ::testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

// Walled in on every side, its move finds no way out (1024): that ends it
// and is no wall contact, so it keeps its heading, speed and cooldown.
TEST_F(Area6EscortEdges, StuckItOnlyDies)
{
    Enemy& e = release(380, 0);
    int c = static_cast<int>(e.x / 16), r = static_cast<int>(e.y / 16);
    for (int row = r - 3; row <= r + 3; ++row)
        for (int col = c - 3; col <= c + 3; ++col) {
            tile_collision[row][col] = 0x3FF;
            tile_durability[row][col] = tile_hp[row][col] = 99999;
        }
    for (int k = 0; k < 4 && e.state == enemy_live; ++k) {
        double heading = e.heading;
        short cooldown = e.phase;
        update_enemy(e, 0);
        if (e.state == enemy_dying) {
            EXPECT_EQ(e.phase, cooldown > 0 ? cooldown - 1 : 0);
            EXPECT_NE(e.heading_copy, static_cast<short>(heading + 512) % 1024) << "not turned off a wall";
        }
    }
    EXPECT_EQ(e.state, enemy_dying);
}

}  // namespace
