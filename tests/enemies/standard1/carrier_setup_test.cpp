// The kind-20 carrier's set-up, the child kind its spawn flags choose, and
// the launch: where the child comes out and what it is given.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "support/standard_set_world.h"

namespace {

class CarrierSetup : public StandardSetWorld {
protected:
    void TearDown() override
    {
        stage_id = 1;
        StandardSetWorld::TearDown();
    }
    static Enemy& carrier(short flags, double x = 320, double y = 120, short map_value = 0)
    {
        Enemy& e = *spawn_enemy(standard_id_base + 20, 0, x, y, -1, -1, flags, 0, 0, map_value, 0);
        update_enemy_k20(e);
        return e;
    }
};

// Set-up on NORMAL (difficulty 1): launch interval = (660 - 60) / 2 = 300
// outside areas 3, 6 and 8, (550 - 50) / 2 = 250 in area 3, (440 - 40) / 2 =
// 200 in area 6; the first launch after half of it.
TEST_F(CarrierSetup, SetUpMovesItAndMakesItIndestructibleWithAClosedHatch)
{
    struct Row {
        short stage;
        int interval;
    } const rows[] = {{1, 300}, {9, 250}, {21, 200}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        fresh_world();
        stage_id = r.stage;
        difficulty = 1;
        Enemy& e = carrier(1, 320, 120, 7);   // the launch direction starts at 0 whatever the map gave
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.x, 328);
        EXPECT_DOUBLE_EQ(e.y, 96);
        EXPECT_DOUBLE_EQ(e.rough_radius, 64);
        EXPECT_DOUBLE_EQ(e.margin_x, 192);
        EXPECT_DOUBLE_EQ(e.margin_y, 192);
        EXPECT_EQ(e.hp, -1);
        EXPECT_EQ(e.hp_max, -1);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_EQ(e.phase, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.work_i1, r.interval);
        EXPECT_EQ(e.counter, r.interval / 2);
        EXPECT_EQ(e.work_i2, -1);
        EXPECT_DOUBLE_EQ(e.work_d5, 0);
        EXPECT_EQ(e.frame, 0);
        ASSERT_GE(e.part_list_2[0], 0);
        const EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
        EXPECT_EQ(hatch.kind, 20);
        EXPECT_EQ(hatch.frame, 1);
        EXPECT_DOUBLE_EQ(hatch.base_angle, 0);
        remove_enemy(e);
    }
}

// Areas 3 and 6 take flags 0-2 as they are and anything else as 0; every
// other stage takes 1, 2, 3, 9 and 10 and anything else as 1.
TEST_F(CarrierSetup, SpawnFlagsChooseTheChildKind)
{
    struct Row {
        short stage;
        short flags;
        int code;
    } const rows[] = {
        {9, -1, 0}, {9, 0, 0}, {9, 1, 1},  {9, 2, 2},  {9, 3, 0},  {12, 2, 2}, {12, 3, 0},  {21, 0, 0},
        {21, 2, 2}, {21, 3, 0}, {24, 1, 1}, {1, -1, 1}, {1, 0, 1},  {1, 1, 1},  {1, 2, 2},   {1, 3, 3},
        {1, 4, 1},  {1, 8, 1},  {1, 9, 9},  {1, 10, 10}, {1, 11, 1}, {8, 0, 1},  {8, 3, 3},   {13, 3, 3},
        {20, 0, 1}, {25, 3, 3}, {25, 0, 1}, {201, 0, 1}, {201, 3, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " flags " << r.flags);
        stage_id = r.stage;
        Enemy& e = carrier(r.flags);
        EXPECT_EQ(e.work_i0, r.code);
        remove_enemy(e);
    }
}

// The launch direction is +1 when the carrier is at or left of the aim
// point, -1 right of it; the hatch then opens by a frame every fourth count.
TEST_F(CarrierSetup, LaunchDirectionFollowsTheAimPointWithTheEqualCaseOnTheLeft)
{
    struct Row {
        double dx;   // carrier x less the aim point's x
        short direction;
    } const rows[] = {{-1, 1}, {0, 1}, {1, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dx);
        Enemy& e = carrier(1);
        e.x = aim_point_x() + r.dx;
        EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
        hatch.interval = 16;
        hatch.age = 1;
        e.counter = e.work_i1;
        update_enemy_k20(e);
        EXPECT_EQ(e.phase, 1);
        EXPECT_EQ(e.spawn_value, r.direction);
        EXPECT_EQ(e.counter, 0);
        remove_enemy(e);
    }
}

// Closed for 15 frames or short of the interval, nothing starts.
TEST_F(CarrierSetup, NoLaunchBeforeSixteenClosedFramesAndTheFullInterval)
{
    struct Row {
        int closed;   // the hatch's closed count before the frame's step
        int below;    // the counter this much below the interval
        short phase;
    } const rows[] = {{15, 0, 1}, {14, 0, 0}, {16, 1, 0}, {16, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.closed << " " << r.below);
        Enemy& e = carrier(1);
        EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
        hatch.interval = r.closed;
        hatch.age = 1;
        e.counter = e.work_i1 - r.below;
        update_enemy_k20(e);
        EXPECT_EQ(e.phase, r.phase);
        remove_enemy(e);
    }
}

// The child (here flags 2: spawn id 66) comes out 24 px below the carrier,
// fading in (state 1, appear phase 1), map-placed, with spawn value 0 and
// the carrier as its parent; the carrier closes again.
TEST_F(CarrierSetup, TheChildComesOutBelowFadingInWithTheCarrierAsParent)
{
    Enemy& e = carrier(2);
    EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
    e.phase = 2;
    hatch.age = 7;
    update_enemy_k20(e);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(hatch.age, 0);
    ASSERT_GE(e.work_i2, 0);
    const Enemy& child = enemy_table[e.work_i2];
    EXPECT_EQ(child.kind, 2);
    EXPECT_EQ(child.state, enemy_spawned);
    EXPECT_EQ(child.appear_phase, 1);
    EXPECT_EQ(child.parent, &e);
    EXPECT_DOUBLE_EQ(child.x, e.x);
    EXPECT_DOUBLE_EQ(child.y, e.y + 24);
    EXPECT_EQ(child.spawn_flag, 1);
    EXPECT_EQ(child.spawn_value, 0);
    EXPECT_EQ(child.angle, 0);
}

}  // namespace
