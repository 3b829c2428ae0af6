// The tail every bullet runs: removal at the map's edges (strict, from age
// 4 on), removal with a gone owner, and the age itself.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/world_reset.h"

namespace {

class BulletTailTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
        stage_id = 1;
    }

    // A still plain shot (kind 1, cull margin 8) that the view test never
    // removes.
    static EnemyBullet* still_shot(double x, double y)
    {
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, x, y, 0, 0, 8192, 0);
        EXPECT_NE(b, nullptr);
        return b;
    }
};

// 16 x 100 + 8 = 1608 and 16 x 50 + 8 = 808 stay, one pixel beyond goes;
// likewise -8 and -9. The removal waits for age 4: the ninth frame.
TEST_F(BulletTailTest, TheMapEdgeRemovesStrictlyFromAge4)
{
    const struct {
        double x;
        double y;
        bool kept;
    } cases[] = {{1608, 112, true}, {1609, 112, false}, {-8, 112, true}, {-9, 112, false},
                 {224, 808, true},  {224, 809, false},  {224, -8, true}, {224, -9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_stage_objects();
        EnemyBullet* b = still_shot(c.x, c.y);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(8);
        EXPECT_EQ(b->age, 4);
        EXPECT_EQ(b->state, 2);
        run_bullet_frames(1);
        EXPECT_EQ(b->state, c.kept ? 2 : 0);
    }
}

// A cull margin of 0 is a margin like any other: the map's own edges, half
// a pixel beyond removes.
TEST_F(BulletTailTest, ACullMarginOf0RemovesJustBeyondTheMap)
{
    const struct {
        double x;
        double y;
        bool kept;
    } cases[] = {{0, 112, true}, {-0.5, 112, false}, {1600, 112, true}, {1600.5, 112, false},
                 {224, 800, true}, {224, 800.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_stage_objects();
        EnemyBullet* b = still_shot(c.x, c.y);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        b->cull_margin = 0;
        run_bullet_frames(8);
        EXPECT_EQ(b->state, c.kept ? 2 : 0);
    }
}

// A negative cull margin is never removed by the map test.
TEST_F(BulletTailTest, ANegativeCullMarginKeepsABulletOffTheMap)
{
    EnemyBullet* b = still_shot(1700, 112);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    b->cull_margin = -1;
    run_bullet_frames(12);
    EXPECT_EQ(b->state, 2);
}

// The age rises on frames whose advanced counter is even.
TEST_F(BulletTailTest, TheAgeCountsEverySecondFrame)
{
    EnemyBullet* b = still_shot(224, 112);
    ASSERT_NE(b, nullptr);
    const int expected[][2] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {9, 4}, {10, 5}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(b->age, e[1]) << "frame " << e[0];
        EXPECT_EQ(b->frame_counter, e[0]);
    }
}

// A bullet whose owner part is free, dying or destroyed (state 0 or 3 and
// up) is freed; one whose owner is new or live flies on.
TEST_F(BulletTailTest, ABulletEndsWithItsOwner)
{
    EnemyPart& owner = enemy_part_table[12];
    const int cases[][2] = {{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        reset_stage_objects();
        reset_enemy_part(owner);
        EnemyBullet* b = still_shot(224, 112);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        owner.state = static_cast<short>(c[0]);
        b->source = &owner;
        run_bullet_frames(1);
        EXPECT_EQ(b->state, c[1]);
        b->source = nullptr;
    }
}

}  // namespace

namespace {

// A field around the robot, in any shot slot (0 included), keeps bullets
// from hurting it.
TEST_F(BulletTailTest, AFieldInAnySlotShieldsTheRobot)
{
    const struct {
        short energy;
        short arrival;
        bool hurt;
    } cases[] = {{-1, -1, true}, {0, -1, false}, {-1, 0, false}, {5, -1, false}, {-1, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " " << c.arrival);
        reset_stage_objects();
        player.destroyed_timer = 0;
        player.hit_recovery_timer = 0;
        run.robot_hp[0] = 1000;
        player.energy_field_slot = c.energy;
        player.arrival_field_slot = c.arrival;
        EnemyBullet* b = still_shot(224, 112);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        player.energy_field_slot = -1;
        player.arrival_field_slot = -1;
        EXPECT_EQ(run.robot_hp[0] < 1000, c.hurt);
        player.destroyed_timer = 1;
    }
}

}  // namespace
