// A ground walker in the air keeps no back-off: whatever distance it was
// still to back off (work_d5, either side, any size, even 1) is dropped,
// so it blocks no side (its walker count stays 0). And one standing on a
// registered solid enemy is carried rather than walking.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

class GroundWalkerInTheAir : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_F(GroundWalkerInTheAir, DropsAnyBackOffDistance)
{
    const double backoffs[] = {1, -1, 0.5, 7};
    for (double d : backoffs) {
        SCOPED_TRACE(d);
        Enemy& e = live_enemy(200, 100, 10);
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        e.airborne = 1;
        e.speed = 0;
        e.work_d5 = d;
        e.walker_count = 0;
        EXPECT_EQ(move_ground_walker(e, 8, 2.0, 0.25, 0, 0), 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_DOUBLE_EQ(e.work_d5, 0);
        EXPECT_EQ(e.walker_count, 0);
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// Standing on an enemy registered as solid (its solid word 2) it is carried
// and does not walk; on any other enemy, or on none, it walks.
TEST_F(GroundWalkerInTheAir, OnTheGroundItWalksUnlessItRidesARegisteredSolidEnemy)
{
    struct Row {
        bool riding;
        short solid;
        double vx_after;
    } const rows[] = {{true, 2, 0}, {true, 1, 0.25}, {true, 0, 0.25}, {false, 2, 0.25}};
    for (int c = 0; c < map_width; ++c) tile_collision[10][c] = 1;   // a floor from y 160
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "riding " << r.riding << " solid " << r.solid);
        Enemy& carrier = live_enemy(100, 300, 10);
        carrier.solid = r.solid;
        Enemy& e = live_enemy(200, 152, 10);
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        e.direction = 1;
        e.facing = 255;
        e.riding_enemy = r.riding ? carrier.slot : -1;
        move_ground_walker(e, 8, 2.0, 0.25, 0, 0);
        EXPECT_DOUBLE_EQ(e.vx, r.vx_after);
        carrier.solid = 0;
        e.state = enemy_free;
        carrier.state = enemy_free;
    }
}

}  // namespace

namespace {

// Walking off the end of a floor onto nothing under its whole body (the
// next floor 16 lower, a drop within its step limit, so not backed off
// from), it starts to fall straight down: airborne, no speed through the
// air, no x speed, at the height it walked at.
TEST_F(GroundWalkerInTheAir, WalkingOffAnEdgeItFallsStraightDown)
{
    for (int c = 0; c < map_width; ++c) tile_collision[c < 14 ? 10 : 11][c] = 1;
    Enemy& e = live_enemy(231.5, 152, 10);
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.direction = 1;
    e.facing = 255;
    e.vx = 2.0;
    EXPECT_EQ(move_ground_walker(e, 8, 2.0, 0.25, 3, 16), 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_DOUBLE_EQ(e.vx, 0);
    EXPECT_DOUBLE_EQ(e.speed, 0);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_DOUBLE_EQ(e.y, 152);
    EXPECT_DOUBLE_EQ(e.x, 233.5);
    EXPECT_DOUBLE_EQ(e.work_d5, 0);
    EXPECT_EQ(e.walker_count, 0);
}

}  // namespace
