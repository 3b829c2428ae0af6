// The flyers' move through the terrain and what a wall or a crush does to
// them, on a bare record in open air, beside a wall filling tile column 20
// (x 320-335) and buried in a solid block.
//
// The move is one step to (x + vx, y + vy): its steps of 17 px are longer
// than a tile, so the terrain is tested once, at the end point. A contact
// puts the body back where it was. Met from the side, a wall's angle is 768
// and the heading comes back mirrored about it (2 x 768 - heading, into
// 0-1023). A probe that already stood in the column it touches finds no way
// out (1024): the move stops at once and hands the heading back untouched,
// as does a stop-mode move at any contact.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/flyer_move.h"
#include "support/opposition_fixture.h"

namespace {

enum class Terrain { open, wall, buried };

class FlyerMove : public OppositionTest {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }

    static constexpr int wall_column = 20;
    // 4 px right and a little down, on a heading with a fraction
    static constexpr double vx = 4, vy = 0.5, heading = 32.3;

    // A flyer with a box of 8 each way at x 310, its right edge (x 318) 2 px
    // short of the wall's face. Buried, a block of 9 x 9 tiles surrounds it
    // and it starts at x 314, so that its left probe (x 306, then 310 after
    // the step) stays in column 19.
    static Enemy flyer_in(Terrain terrain)
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        if (terrain == Terrain::wall)
            for (int r = 0; r < map_height; ++r) tile_collision[r][wall_column] = 1;
        if (terrain == Terrain::buried)
            for (int r = 2; r <= 10; ++r)
                for (int c = 14; c <= 22; ++c) tile_collision[r][c] = 1;
        Enemy e;
        e.state = enemy_live;
        e.x = terrain == Terrain::buried ? 314 : 310;
        e.y = 100;
        e.vx = vx;
        e.vy = vy;
        e.heading = heading;
        e.heading_copy = 7;
        e.phase = 0;
        e.work_d4 = 3;
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        return e;
    }
};

struct MoveCase {
    const char* name;
    Terrain terrain;
    short mode;
    int result;
    short turned;
    double x, y;
};

const MoveCase move_cases[] = {
    {"FreeInOpenAir", Terrain::open, circle_mode_slide, wall_free, 32, 314, 100.5},
    // 2 x 768 - 32 = 1504, 480 once a turn is taken off: left and a little down
    {"MirroredOffASideWall", Terrain::wall, circle_mode_slide, wall_vertical, 480, 310, 100},
    {"StoppedAtTheWallInStopMode", Terrain::wall, circle_mode_stop, wall_stopped, 32, 310, 100},
    {"StuckInsideTheTerrain", Terrain::buried, circle_mode_slide, wall_stopped, 32, 314, 100},
};

class FlyFlyer : public FlyerMove, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FlyFlyer, MovesTheBoxAndHandsBackTheTurnedHeading)
{
    const MoveCase& c = GetParam();
    Enemy e = flyer_in(c.terrain);
    short turned = -1;
    EXPECT_EQ(fly_flyer(e, 0, &turned, c.mode), c.result);
    EXPECT_EQ(turned, c.turned);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    EXPECT_DOUBLE_EQ(e.heading, heading) << "the move itself turns nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, FlyFlyer, ::testing::ValuesIn(move_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box reaching 8 px above its centre and 24 below, at x 200 (tile column
// 12), moved 4 px straight up or down. Probes stand at -8, 8 and 24 from
// the centre. A floor fills tile row 9 (y 144-159): from y 118 down to 122
// the bottom probe goes from 142 to 146, into the floor, which it came
// from above: a floor's angle (0), the heading 240 mirrored to 784, the
// body back at 118. A ceiling fills tile row 4 (y 64-79): from y 102 up to
// 98 the top probe stands at 90, clear of its underside at 80, and the move
// is free; a box read upside down (24 above) would reach 74 and stop.
enum class Slab { floor, ceiling };

struct UnevenBoxCase {
    const char* name;
    Slab slab;
    double y, vy, heading;
    int result;
    short turned;
    double y_after;
};

const UnevenBoxCase uneven_box_cases[] = {
    {"BottomMeetsTheFloor", Slab::floor, 118, 4, 240.3, wall_horizontal, 784, 118},
    {"TopClearsTheCeiling", Slab::ceiling, 102, -4, 784.3, wall_free, 784, 98},
};

class FlyFlyerUnevenBox : public FlyerMove, public ::testing::WithParamInterface<UnevenBoxCase> {};

TEST_P(FlyFlyerUnevenBox, MeetsTheTerrainWithTheBoxAboveAndBelowItsCentre)
{
    const UnevenBoxCase& c = GetParam();
    Enemy e = flyer_in(Terrain::open);
    int slab_row = c.slab == Slab::floor ? 9 : 4;
    for (int col = 0; col < map_width; ++col) tile_collision[slab_row][col] = 1;
    e.x = 200;
    e.y = c.y;
    e.vx = 0;
    e.vy = c.vy;
    e.heading = c.heading;
    e.box_top = 8;
    e.box_bottom = 24;
    short turned = -1;
    EXPECT_EQ(fly_flyer(e, 0, &turned), c.result);
    EXPECT_EQ(turned, c.turned);
    EXPECT_DOUBLE_EQ(e.x, 200);
    EXPECT_DOUBLE_EQ(e.y, c.y_after);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyFlyerUnevenBox, ::testing::ValuesIn(uneven_box_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// What follows the move. The standard sets' flyers die of a crush and keep
// their heading, slow frames and speed; the area flyers die of it too, yet
// bounce as off a wall. A wall bounces both alike: the mirrored heading in
// heading and its integer copy, 64 slow frames, half the speed of 3.
enum class Rule { standard, area };

struct AfterCase {
    const char* name;
    Rule rule;
    Terrain terrain;
    bool contact;
    short state;
    double heading;
    short heading_copy, phase;
    double speed;
};

const AfterCase after_cases[] = {
    {"StandardFree", Rule::standard, Terrain::open, false, enemy_live, 32.3, 7, 0, 3},
    {"StandardWall", Rule::standard, Terrain::wall, true, enemy_live, 480, 480, 64, 1.5},
    {"StandardCrushed", Rule::standard, Terrain::buried, true, enemy_dying, 32.3, 7, 0, 3},
    {"AreaFree", Rule::area, Terrain::open, false, enemy_live, 32.3, 7, 0, 3},
    {"AreaWall", Rule::area, Terrain::wall, true, enemy_live, 480, 480, 64, 1.5},
    {"AreaCrushed", Rule::area, Terrain::buried, true, enemy_dying, 32, 32, 64, 1.5},
};

class AfterTheMove : public FlyerMove, public ::testing::WithParamInterface<AfterCase> {};

TEST_P(AfterTheMove, AWallBouncesAndACrushKills)
{
    const AfterCase& c = GetParam();
    Enemy e = flyer_in(c.terrain);
    bool contact = false;
    if (c.rule == Rule::standard) {
        contact = fly_and_bounce(e);
    } else {
        short turned = 0;
        int result = fly_flyer(e, 0, &turned);
        contact = bounce_flyer(e, result, turned);
    }
    EXPECT_EQ(contact, c.contact);
    EXPECT_EQ(e.state, c.state);
    EXPECT_DOUBLE_EQ(e.heading, c.heading);
    EXPECT_EQ(e.heading_copy, c.heading_copy);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_DOUBLE_EQ(e.work_d4, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Table, AfterTheMove, ::testing::ValuesIn(after_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A bounce halves the speed, but not below the least speed given.
TEST(BounceOffWall, HalvesTheSpeedDownToTheLeastSpeed)
{
    struct Row {
        double speed, least, speed_then;
    } const rows[] = {{3, 2, 2}, {3, 1, 1.5}, {3, 1.5, 1.5}, {0.4, 0.8, 0.8}};
    for (const Row& r : rows) {
        Enemy e;
        e.work_d4 = r.speed;
        e.phase = 0;
        bounce_off_wall(e, 300, r.least);
        EXPECT_DOUBLE_EQ(e.work_d4, r.speed_then) << r.speed << " " << r.least;
        EXPECT_DOUBLE_EQ(e.heading, 300);
        EXPECT_EQ(e.heading_copy, 300);
        EXPECT_EQ(e.phase, 64);
    }
    Enemy plain;
    plain.work_d4 = 0.4;
    bounce_off_wall(plain, 10);
    EXPECT_DOUBLE_EQ(plain.work_d4, 0.2);
}

}  // namespace
