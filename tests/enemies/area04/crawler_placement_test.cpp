// A crawler's set-up places it on the terrain by its map cell's centre, not
// by where it was spawned: on a curved tile it goes onto the curve's circle
// at the angle from the circle's centre to the cell centre, heading along
// the curve (a quarter turn on from that angle, for a heading of 0 coming
// in); on a straight tile it takes that tile's heading and stays put; on a
// plain cell it keeps heading 0. It stands still this frame (speed 0).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "area4_world.h"

namespace {

constexpr int column = 20, row = 5;   // cell centre (328, 88)
constexpr double spawn_x = 300, spawn_y = 60;

struct PlaceCase {
    const char* name;
    short shape;
    bool curve;        // placed on the circle about (x, y) of radius 8
    double x, y;
    double heading;    // on a curve: added to the angle from the circle's centre
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Shape 10: a circle of radius 8 about the tile's far corner (336, 96); the
// cell centre lies up-left of it, at a = angle_to_point(336, 96, 328, 88)
// (639: the angle rule truncates): the crawler goes to (336 + 8 cos a,
// 96 + 8 sin a) heading a + 256. Shape 42: a straight run heading 512.
const PlaceCase place_cases[] = {
    {"OnACurve", 10, true, 336, 96, 256},
    {"OnAStraight", 42, false, spawn_x, spawn_y, 512},
    {"OnAPlainCell", 0, false, spawn_x, spawn_y, 0},
};

class CrawlerPlacement : public Area4World, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void TearDown() override
    {
        std::memset(tile_shape, 0, sizeof tile_shape);
        Area4World::TearDown();
    }
};

TEST_P(CrawlerPlacement, SetsOutFromItsCellsCentre)
{
    const PlaceCase& c = GetParam();
    tile_shape[row][column] = c.shape;
    double x = c.x, y = c.y, heading = c.heading;
    if (c.curve) {
        short a = angle_to_point(c.x, c.y, column * 16 + 8, row * 16 + 8);
        ASSERT_EQ(a, 639);
        x = c.x + 8 * cos_table[a];
        y = c.y + 8 * sin_table[a];
        heading = a + c.heading;
    }
    for (int id : {85, 87}) {
        SCOPED_TRACE(id);
        Enemy& e = *spawn_enemy(id, 0, spawn_x, spawn_y, column, row, 1, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.x, x);
        EXPECT_DOUBLE_EQ(e.y, y);
        EXPECT_DOUBLE_EQ(e.heading, heading);
        EXPECT_DOUBLE_EQ(e.vx, 0);
        EXPECT_DOUBLE_EQ(e.vy, 0);
        EXPECT_EQ(e.angle, 0);
        EXPECT_DOUBLE_EQ(e.anchor_x, e.x);
        EXPECT_DOUBLE_EQ(e.anchor_y, e.y);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, CrawlerPlacement, ::testing::ValuesIn(place_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
