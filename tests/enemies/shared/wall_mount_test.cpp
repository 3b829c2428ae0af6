// Seating a pod, hatch or launcher on the terrain, for every kind that is
// fixed to it: the side it takes when several hold it, where the seat puts
// it, and which tiles keep it seated.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/wall_mount.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int column = 20, row = 9;        // the record's map cell
constexpr double cell_x = 328, cell_y = 152;   // its centre, where the map places it

class WallMount : public OppositionTest {
protected:
    static Enemy& placed_record()
    {
        return *spawn_enemy(1, 0, cell_x, cell_y, column, row, 0, 0, 0, 0, 0);
    }
};

struct SideCase {
    const char* solid;          // the neighbours that are ground
    bool below, above, left, right;
    int side;
    short angle;
    double x, y;
};

// A hatch left at the spawn's radius 32 (spawn flags 2-7): 16 out from its
// tile, 8 along its face, so that a side mixed up with another shows in x, y.
constexpr WallSeat seat = {16, 8};

const SideCase side_cases[] = {
    {"every side", true, true, true, true, wall_below, 768, cell_x + 8, cell_y - 16},
    {"above, left and right", false, true, true, true, wall_above, 256, cell_x + 8, cell_y + 16},
    {"left and right", false, false, true, true, wall_left, 0, cell_x + 16, cell_y + 8},
    {"right alone", false, false, false, true, wall_right, 512, cell_x - 16, cell_y + 8},
    {"none", false, false, false, false, no_wall, 0, cell_x, cell_y},
};

TEST_F(WallMount, TheFirstSolidSideInTheOrderBelowAboveLeftRightSeatsIt)
{
    for (const SideCase& c : side_cases) {
        SCOPED_TRACE(c.solid);
        tile_collision[row + 1][column] = c.below ? 1 : 0;
        tile_collision[row - 1][column] = c.above ? 1 : 0;
        tile_collision[row][column - 1] = c.left ? 1 : 0;
        tile_collision[row][column + 1] = c.right ? 1 : 0;
        Enemy& e = placed_record();
        EXPECT_EQ(mount_on_wall(e, seat), c.side);
        EXPECT_EQ(e.angle, c.angle);
        EXPECT_DOUBLE_EQ(e.x, c.x);
        EXPECT_DOUBLE_EQ(e.y, c.y);
        e.state = enemy_free;
        e.kind = -1;
    }
}

// The three tiles across a seat's neighbour, along the face: rightward under
// or over the cell, downward beside it.
struct HeldCase {
    const char* side;
    short angle;
    int tiles[3][2];   // column, row of the tiles 1 before, at and 1 after the neighbour
};

const HeldCase held_cases[] = {
    {"floor", 768, {{column - 1, row + 1}, {column, row + 1}, {column + 1, row + 1}}},
    {"ceiling", 256, {{column - 1, row - 1}, {column, row - 1}, {column + 1, row - 1}}},
    {"left wall", 0, {{column - 1, row - 1}, {column - 1, row}, {column - 1, row + 1}}},
    {"right wall", 512, {{column + 1, row - 1}, {column + 1, row}, {column + 1, row + 1}}},
};

TEST_F(WallMount, ASeatHoldsWhileEveryTileItSpansIsSolid)
{
    Enemy& e = placed_record();
    for (const HeldCase& c : held_cases) {
        e.angle = c.angle;
        for (int gone = -1; gone <= 2; ++gone) {   // 2: none gone
            SCOPED_TRACE(std::string(c.side) + ", tile gone " + std::to_string(gone));
            for (int i = 0; i < 3; ++i) tile_collision[c.tiles[i][1]][c.tiles[i][0]] = i - 1 == gone ? 0 : 1;
            EXPECT_EQ(is_wall_mount_held(e, 0, 0), gone != 0);            // the tile alone
            EXPECT_EQ(is_wall_mount_held(e, 0, 1), gone != 0 && gone != 1);   // it and the next
            EXPECT_EQ(is_wall_mount_held(e, -1, 1), gone == 2);           // the three
        }
        for (const auto& t : c.tiles) tile_collision[t[1]][t[0]] = 0;
    }
}

}  // namespace
