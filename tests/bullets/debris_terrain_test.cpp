// How debris and emitters meet what lies in their way: they move as a point,
// bounce off walls without breaking them, and fly through solid enemies.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/world/enemy.h"

namespace {

class DebrisTerrainTest : public BulletWorld {
protected:
    Enemy& block = enemy_table[20];

    void TearDown() override
    {
        solid_enemy_count = 0;
        solid_enemy_list[0] = -1;
        BulletWorld::TearDown();
    }

    // An emitter of particle kind 12 (bounce factor 0.75) thrown right at
    // speed 10 from (x, 100): frame n puts it at x + 10 n.
    static EnemyBullet& throw_emitter(double x)
    {
        EnemyBullet* b = spawn_enemy_bullet(14, 1, 1, 0, 120, x, 100, 10, 0, 4096, 0);
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

struct PointCase {
    double start_x;
    int durability;   // of the wall at column 12 (x 192 to 208)
};

// From 101.5 the ninth frame ends at 191.5, half a pixel short of the wall:
// as a point it has not touched it; the tenth frame's move would cross it,
// so it stays at 191.5, its speed down to 7.5 and turned back. A breakable
// wall bounces it the same and keeps its hit points.
const PointCase point_cases[] = {{101.5, 30000}, {101.5, 100}, {101.5, 1}, {101.9, 100}};

class DebrisPointTest : public DebrisTerrainTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(DebrisPointTest, MovesAsAPointAndBouncesWithoutBreakingTheWall)
{
    const PointCase& c = GetParam();
    wall(12, 0, 20, c.durability);
    EnemyBullet& b = throw_emitter(c.start_x);
    run_bullet_frames(9);
    EXPECT_EQ(b.state, 2);
    EXPECT_NEAR(b.x, c.start_x + 90, 1e-9);
    EXPECT_EQ(b.speed, 10);
    EXPECT_EQ(b.vx, 10);
    run_bullet_frames(1);
    EXPECT_EQ(b.state, 2);
    EXPECT_NEAR(b.x, c.start_x + 90, 1e-9);
    EXPECT_EQ(b.speed, 7.5);
    EXPECT_LT(b.vx, -7);
    for (int r = 0; r <= 20; ++r)
        EXPECT_EQ(tile_hp[r][12], c.durability) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Walls, DebrisPointTest, ::testing::ValuesIn(point_cases));

struct SolidCase {
    int collision_class;
};

// A solid block (box 16 each way) at (150, 100) that shots can hit is no
// wall for debris: the emitter flies on through it at its full speed.
const SolidCase solid_cases[] = {{1}, {2}, {3}};

class DebrisSolidTest : public DebrisTerrainTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(DebrisSolidTest, FliesThroughASolidEnemyThatShotsCanHit)
{
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = 1;
    block.solid = 1;
    block.collision_class = GetParam().collision_class;
    block.hp = 1000;
    block.rough_radius = 10;
    block.box_half_width = 16;
    block.box_top = 16;
    block.box_bottom = 16;
    block.x = block.target_x = 150;
    block.y = block.target_y = 100;
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;
    EnemyBullet& b = throw_emitter(100);
    run_bullet_frames(8);
    EXPECT_EQ(b.state, 2);
    EXPECT_NEAR(b.x, 180, 1e-9);
    EXPECT_EQ(b.speed, 10);
    EXPECT_EQ(block.hp, 1000);
}

INSTANTIATE_TEST_SUITE_P(Classes, DebrisSolidTest, ::testing::ValuesIn(solid_cases));

}  // namespace
