// Which breakable tiles a blast damages: once, when its picture reaches
// column 4 (frame 17), every tile inside the map whose centre lies strictly
// closer than its radius + 8 (38 + 8 = 46 at scale 100), by at least 128.
#include <gtest/gtest.h>

#include <algorithm>

#include "bullet_world.h"
#include "core/world/world_reset.h"

namespace {

// The blast is set down near tile (10, 3), whose centre is (168, 56): far
// enough from the robot at (224, 112) that it never reaches it.
constexpr int centre_column = 10;
constexpr int centre_row = 3;
constexpr double centre_x = 16.0 * centre_column + 8;
constexpr double centre_y = 16.0 * centre_row + 8;

struct BlastTileCase {
    double off_x;     // the blast's offset from the centre of tile (10, 3)
    double off_y;
    int tile_di;      // the tile tried, relative to tile (10, 3)
    int tile_dj;
    int durability;
    int loss;         // what the tile's hit points lose
};

// Distances from the blast to the tile's centre, against the reach 46:
const BlastTileCase blast_tile_cases[] = {
    {0, 0, 0, 0, 1000, 128},     // 0: the tile under it; 60 damage is raised to 128
    {0, 0, 2, 2, 1000, 128},     // 45.25 < 46
    {0, 0, -2, -2, 1000, 128},   // 45.25
    {2, 0, 3, 0, 1000, 0},       // 46: the edge itself stays whole
    {-2, 0, -3, 0, 1000, 0},     // 46
    {0, 2, 0, 3, 1000, 0},       // 46
    {0, -2, 0, -3, 1000, 0},     // 46
    {6, 0, 3, 0, 1000, 128},     // 42: three tiles away still counts
    {-6, 0, -3, 0, 1000, 128},   // 42
    {0, 6, 0, 3, 1000, 128},     // 42
    {0, -6, 0, -3, 1000, 128},   // 42
    {7, 0, -2, 0, 1000, 128},    // 39
    {-7, 0, 2, 0, 1000, 128},    // 39
    {0, 0, 3, 0, 1000, 0},       // 48
    {0, 0, 0, 1, 100000, 0},     // 16, but too hard for any circle
    {0, 0, 0, 1, 99999, 128},    // 16, the hardest it still breaks into
};

class BlastTileTest : public BulletWorld, public ::testing::WithParamInterface<BlastTileCase> {};

TEST_P(BlastTileTest, DamagesTheTilesWithinItsRadiusPlus8OnceAtColumn4)
{
    const BlastTileCase& c = GetParam();
    int column = centre_column + c.tile_di;
    int row = centre_row + c.tile_dj;
    wall(column, row, row, c.durability);
    EnemyBullet* b = spawn_enemy_bullet(2, 1, 1, 0, 0, centre_x + c.off_x, centre_y + c.off_y, 0, 0, 64, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(16);
    EXPECT_EQ(b->anim_frame, 3);
    EXPECT_EQ(tile_hp[row][column], c.durability);
    run_bullet_frames(1);
    EXPECT_EQ(b->anim_frame, 4);
    EXPECT_EQ(b->hit_radius[0], 38);
    EXPECT_EQ(tile_hp[row][column], c.durability - c.loss);
    // tiles inside the map were in reach: the blast notes it did its harm to them
    EXPECT_EQ(b->param, 1);
    run_bullet_frames(3);
    EXPECT_EQ(b->state, 2);
    EXPECT_EQ(b->harmful, 1);
    EXPECT_EQ(tile_hp[row][column], c.durability - c.loss);
    EXPECT_EQ(robot_hp(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Tiles, BlastTileTest, ::testing::ValuesIn(blast_tile_cases));

struct BlastScaleTileCase {
    double scale;
    int loss;   // max(damage, 128), damage = 60 - trunc((scale - 100) x -0.48)
};

// A blast of scale 300 does 156 damage and keeps it; scale 250 does 132.
const BlastScaleTileCase blast_scale_tile_cases[] = {
    {300, 156},
    {250, 132},
    {100, 128},
};

class BlastScaleTileTest : public BulletWorld, public ::testing::WithParamInterface<BlastScaleTileCase> {};

TEST_P(BlastScaleTileTest, ALargerBlastBreaksTilesByItsOwnDamage)
{
    const BlastScaleTileCase& c = GetParam();
    // kept far from the robot even at its largest
    wall(4, 10, 10, 1000);
    EnemyBullet* b = spawn_enemy_bullet(2, 1, 1, 0, 0, 72, 168, 0, 0, 64, c.scale);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(17);
    EXPECT_EQ(tile_hp[10][4], 1000 - c.loss);
}

INSTANTIATE_TEST_SUITE_P(Scales, BlastScaleTileTest, ::testing::ValuesIn(blast_scale_tile_cases));

// A blast's reach is its radius at column 4, trunc(s x 38 / 100), + 8. Set
// down 15.5 (or 15) right of the left edge of tile (10, 3), on its row, the
// tile k columns to the right lies 16 k - 7.5 (or 16 k - 7) away.
TEST_F(BulletWorld, ABlastReachesTilesUpToItsRadiusPlus8AtAnyScale)
{
    const struct {
        double scale;
        double off_x;
        int tile_di;
        short radius;
        int loss;
    } cases[] = {
        {87, 15.5, 3, 33, 128},    // reach 41: 40.5; 54 damage is raised to 128
        {87, 15, 3, 33, 0},        // 41: the edge stays whole
        {132, 15.5, 4, 50, 128},   // reach 58: 56.5
        {132, 15.5, 5, 50, 0},     // 72.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.off_x << " " << c.tile_di);
        reset_stage_objects();
        std::fill(&tile_hp[0][0], &tile_hp[0][0] + map_grid_rows * map_grid_columns, 0);
        std::fill(&tile_collision[0][0], &tile_collision[0][0] + map_grid_rows * map_grid_columns, short{0});
        wall(centre_column + c.tile_di, centre_row, centre_row, 1000);
        EnemyBullet* b = spawn_enemy_bullet(2, 1, 1, 0, 0, 16.0 * centre_column + c.off_x, centre_y, 0, 0, 64, c.scale);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(17);
        EXPECT_EQ(b->hit_radius[0], c.radius);
        EXPECT_EQ(tile_hp[centre_row][centre_column + c.tile_di], 1000 - c.loss);
        EXPECT_EQ(robot_hp(), 1000);
    }
}

// Near the map's corner the tiles outside the map are skipped, but the ones
// inside still count once: the blast's param goes from 0 to 1 only.
TEST_F(BulletWorld, ABlastAtTheMapCornerDamagesOnlyTilesInsideTheMap)
{
    wall(0, 0, 0, 1000);
    EnemyBullet* b = spawn_enemy_bullet(2, 1, 1, 0, 0, 8, 8, 0, 0, 64, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(17);
    EXPECT_EQ(tile_hp[0][0], 1000 - 128);
    EXPECT_EQ(b->param, 1);
}

}  // namespace
