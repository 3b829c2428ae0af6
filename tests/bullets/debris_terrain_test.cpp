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

struct BlockingCase {
    const char* what;
    double start_x;   // thrown right at 10 along y 100
    int frames;
    short state;      // 0 freed, 2 flying
    double x;         // where it is after those frames
    double speed;
};

// A solid block that shots cannot hit (class 0, box 16 each way at (150,
// 100), 134 to 166 across) is a wall for debris. Met from outside, it
// pushes the body back onto the edge it came through and bounces it (speed
// 10 x 0.75); a body that was already strictly inside the box is stopped
// there and freed in that frame, even while far from its lifetime.
const BlockingCase blocking_cases[] = {
    {"from the left: put on the left edge", 100, 4, 2, 134, 7.5},
    {"from the right: put on the right edge", 200, 4, 2, 166, 7.5},
    {"from inside: freed where it was", 140, 1, 0, 140, 10},
    {"on the left edge, inside the closed box: pushed back onto it", 134, 1, 2, 134, 7.5},
};

class DebrisBlockingTest : public DebrisTerrainTest, public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(DebrisBlockingTest, ASolidEnemyThatShotsCannotHitBouncesOrStopsIt)
{
    const BlockingCase& c = GetParam();
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = 1;
    block.solid = 1;
    block.collision_class = 0;
    block.hp = 1000;
    block.rough_radius = 10;
    block.box_half_width = 16;
    block.box_top = 16;
    block.box_bottom = 16;
    block.x = block.target_x = 150;
    block.y = block.target_y = 100;
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;
    short angle = c.start_x > 150 ? 512 : 0;
    EnemyBullet* b = spawn_enemy_bullet(14, 1, 1, 0, 120, c.start_x, 100, 10, angle, 4096, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    EXPECT_EQ(b->state, c.state);
    EXPECT_NEAR(b->x, c.x, 1e-9);
    EXPECT_EQ(b->speed, c.speed);
    if (c.state == 0) {
        // a freed body stays freed: it neither moves nor trails again
        run_bullet_frames(3);
        EXPECT_EQ(b->state, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, DebrisBlockingTest, ::testing::ValuesIn(blocking_cases));

struct VerticalCase {
    short angle;        // 256 down, 768 up
    double start_y;
    int row;            // the floor or ceiling row, columns 0-20
    double ninth_y;     // y0 +- 90 + 0.18 x 36 (single-precision 0.18)
};

// Thrown straight down onto a floor at 160 or up against a ceiling at 48,
// its ninth frame ends half a pixel short; the tenth frame's move would
// cross, so it stays there and bounces back at 7.5.
const VerticalCase vertical_cases[] = {
    {256, 63.02, 10, 63.02 + 90 + 0.18000000715255737 * 36},
    {768, 132, 2, 132 - 90 + 0.18000000715255737 * 36},
};

class DebrisVerticalTest : public DebrisTerrainTest, public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(DebrisVerticalTest, MeetsFloorsAndCeilingsAsAPoint)
{
    const VerticalCase& c = GetParam();
    for (int column = 0; column <= 20; ++column)
        wall(column, c.row, c.row, 30000);
    EnemyBullet* b = spawn_enemy_bullet(14, 1, 1, 0, 120, 100, c.start_y, 10, c.angle, 4096, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(9);
    EXPECT_NEAR(b->y, c.ninth_y, 1e-6);
    EXPECT_EQ(b->speed, 10);
    run_bullet_frames(1);
    EXPECT_NEAR(b->y, c.ninth_y, 1e-6);
    EXPECT_EQ(b->speed, 7.5);
    EXPECT_EQ(b->state, 2);
}

INSTANTIATE_TEST_SUITE_P(Directions, DebrisVerticalTest, ::testing::ValuesIn(vertical_cases));

// Its move goes in steps of at most 16 along its heading: thrown at 30
// toward the wall at 192, it is at 170 after two frames; the third frame's
// first step reaches 186, the second would enter the wall, so it stays at
// 186 and bounces.
TEST_F(DebrisTerrainTest, AFastEmitterStopsAtItsLastFreeStepOf16)
{
    wall(12, 0, 20, 30000);
    EnemyBullet* b = spawn_enemy_bullet(14, 1, 1, 0, 120, 110, 100, 30, 0, 4096, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(2);
    EXPECT_NEAR(b->x, 170, 0.01);
    run_bullet_frames(1);
    EXPECT_NEAR(b->x, 186, 0.01);
    EXPECT_EQ(b->speed, 22.5);
    EXPECT_EQ(b->state, 2);
}

}  // namespace
