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

namespace {

// Any shot that passes through enemies (ends_on_hit 0), can hit and does
// damage wears the breakable tiles near its circles: a circle counts with a
// radius above 0 and a multiplier of 1.0 or more. Here a record of a kind
// that runs nothing sits on the centre of the tile of column 12, row 6.
TEST_F(ShotTest, AShotsCirclesWearTheTilesUnderThem)
{
    struct Case {
        short radius;
        double multiplier;
        int can_hit, damage;
        int hp_after;
    } cases[] = {
        {1, 1.0, 1, 10, 90},
        {0, 1.0, 1, 10, 100},
        {1, 0.99, 1, 10, 100},
        {1, 1.0, 0, 10, 100},
        {1, 1.0, 1, 0, 100},
    };
    const int column = 12, row = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " x" << c.multiplier << " can hit " << c.can_hit << " damage "
                                        << c.damage);
        SetUp();
        tile_collision[row][column] = edge_bits_all;
        tile_durability[row][column] = 100;
        tile_hp[row][column] = 100;
        spawn_player_shot(10, 40, 0, 0, 0, 200, 104);
        PlayerShotTable& s = player_shots;
        s.state[10] = 2;
        s.circle_radius[10][0] = c.radius;
        s.circle_multiplier[10][0] = c.multiplier;
        s.circle_radius[10][1] = 0;
        s.can_hit[10] = c.can_hit;
        s.damage[10] = c.damage;
        s.ends_on_hit[10] = 0;
        update_player_shots(0);
        EXPECT_EQ(tile_hp[row][column], c.hp_after);
        tile_collision[row][column] = 0;
        tile_durability[row][column] = 0;
        tile_hp[row][column] = 0;
        TearDown();
    }
}

}  // namespace
