// The fields around the robot against the breakable tiles under them: the
// energy field hurts them by its damage on every frame it lives, the arrival
// field never; tiles of durability 100000 or more are never hit.
#include <gtest/gtest.h>

#include "core/geometry/terrain.h"
#include "support/shot_fixture.h"

namespace {

struct FieldTileCase {
    const char* name;
    int kind;
    int durability;
    int hp_after_two;     // its start leaves it at the spawn point (0, 0); the
    int hp_after_three;   // second frame puts it on the robot
};

// From its second frame the field sits at the robot's feet, (200, 108): the
// tile of column 12, row 6 (centre (200, 104)) lies under it. Energy field
// damage 32.
const FieldTileCase field_tile_cases[] = {
    {"energy field", 34, 2048, 2016, 1984},
    {"energy field on the hardest breakable", 34, 99999, 99967, 99935},
    {"energy field on an unbreakable", 34, 100000, 100000, 100000},
    {"arrival field", 35, 2048, 2048, 2048},
};

class FieldTileTest : public ShotTest, public ::testing::WithParamInterface<FieldTileCase> {};

TEST_P(FieldTileTest, OnlyTheEnergyFieldWearsTheTilesUnderIt)
{
    const FieldTileCase& c = GetParam();
    const int column = 12, row = 6;
    tile_collision[row][column] = edge_bits_all;
    tile_durability[row][column] = c.durability;
    tile_hp[row][column] = c.durability;
    player.energy_field_timer = player.arrival_field_timer = 100;
    spawn_player_shot(10, c.kind, 0, 0, 0, 0, 0);
    run_shot_frames(1);
    EXPECT_EQ(tile_hp[row][column], c.durability);
    run_shot_frames(1);
    EXPECT_EQ(tile_hp[row][column], c.hp_after_two);
    run_shot_frames(1);
    EXPECT_EQ(tile_hp[row][column], c.hp_after_three);
    EXPECT_EQ(player_shots.x[10], 200);
    EXPECT_EQ(player_shots.y[10], 108);
    tile_collision[row][column] = 0;
    tile_durability[row][column] = 0;
    tile_hp[row][column] = 0;
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTileTest, ::testing::ValuesIn(field_tile_cases));

}  // namespace
