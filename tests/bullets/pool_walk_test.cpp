// The walks of the enemy bullet pool and the heavy projectile pool: which
// records hold the half's high-water mark after a frame, and what happens
// to a freed record.
#include <gtest/gtest.h>

#include "bullet_world.h"

namespace {

class PoolWalkTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }

    // A still plain shot (kind 1) far from the robot, in the upper half.
    static EnemyBullet& still_shot()
    {
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, 300, 40, 0, 0, 512, 0);
        EXPECT_NE(b, nullptr);
        return *b;
    }

    static int slot_of(const EnemyBullet& b) { return static_cast<int>(&b - enemy_bullet_table); }
    static int slot_of(const HeavyProjectile& h) { return static_cast<int>(&h - heavy_projectile_table); }
};

struct BulletWalkCase {
    int freed;        // which of the three shots (0-2) is free at the frame's start; -1 none
    short top_kind;   // the third shot's kind for the frame
    int high_water;   // after the frame: one past the last slot in use, from 128
};

const BulletWalkCase bullet_walk_cases[] = {
    {-1, 1, 131},
    {2, 1, 130},
    {1, 1, 131},
    {-1, -1, 130},   // a record of no kind does not hold the mark
};

class BulletWalkTest : public PoolWalkTest, public ::testing::WithParamInterface<BulletWalkCase> {};

TEST_P(BulletWalkTest, TheHighWaterMarkFallsToOnePastTheLastRecordInUse)
{
    const BulletWalkCase& c = GetParam();
    EnemyBullet* shots[3] = {&still_shot(), &still_shot(), &still_shot()};
    ASSERT_EQ(slot_of(*shots[0]), 128);
    ASSERT_EQ(slot_of(*shots[2]), 130);
    EXPECT_EQ(enemy_bullet_high_water[1], 131);
    run_bullet_frames(1);
    ASSERT_EQ(shots[2]->state, 2);
    if (c.freed >= 0)
        shots[c.freed]->state = 0;
    shots[2]->kind = c.top_kind;
    run_bullet_frames(1);
    EXPECT_EQ(enemy_bullet_high_water[1], c.high_water);
    if (c.freed >= 0) {
        // the walk resets a freed record it passes
        EXPECT_EQ(shots[c.freed]->kind, 0);
        EXPECT_EQ(shots[c.freed]->x, 0);
        EXPECT_EQ(shots[c.freed]->y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, BulletWalkTest, ::testing::ValuesIn(bullet_walk_cases));

// A shot spawned outside the walk in state 1 holds the mark from its first
// frame and runs on after it; a record that frees itself in its member
// still holds it for that frame (it was in use when the walk reached it)
// and lets it fall the next.
TEST_F(PoolWalkTest, ANewShotHoldsTheMarkAndAShotFreedInItsFrameHoldsItOnce)
{
    still_shot();
    EnemyBullet& fresh = still_shot();
    ASSERT_EQ(slot_of(fresh), 129);
    ASSERT_EQ(fresh.state, 1);
    run_bullet_frames(1);
    EXPECT_EQ(enemy_bullet_high_water[1], 130);
    EXPECT_EQ(fresh.state, 2);
    run_bullet_frames(1);
    EXPECT_EQ(fresh.frame_counter, 2);
    // a companion without its beam frees itself in its member
    EnemyBullet* lost = spawn_enemy_bullet(16, 1, 0, 0, 0, 300, 40, 0, 0, -1, 0);
    ASSERT_NE(lost, nullptr);
    ASSERT_EQ(slot_of(*lost), 130);
    run_bullet_frames(2);
    ASSERT_EQ(lost->state, 0);
    EXPECT_EQ(enemy_bullet_high_water[1], 131);
    run_bullet_frames(1);
    EXPECT_EQ(enemy_bullet_high_water[1], 130);
}

// A record of no kind runs no member, only the tail: its counter goes on
// for that frame; holding no mark, it is not walked again.
TEST_F(PoolWalkTest, ARecordOfNoKindRunsOnlyTheTail)
{
    EnemyBullet& b = still_shot();
    run_bullet_frames(1);
    b.kind = -1;
    b.anim_frame = 5;
    run_bullet_frames(1);
    EXPECT_EQ(b.frame_counter, 2);
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.anim_frame, 5);
    EXPECT_EQ(enemy_bullet_high_water[1], 128);
    run_bullet_frames(1);
    EXPECT_EQ(b.frame_counter, 2);
}

struct HeavyWalkCase {
    int change;       // 0 none, 1 the second bomb falls out below the map, 2 it loses its kind, 3 it is set back to state 1
    int high_water;   // after that frame, from 64
};

// Unlike the bullets, projectiles count as they are after their update: a
// projectile removed in its frame lets the mark fall in that frame.
const HeavyWalkCase heavy_walk_cases[] = {{0, 66}, {1, 65}, {2, 65}, {3, 66}};

class HeavyWalkTest : public PoolWalkTest, public ::testing::WithParamInterface<HeavyWalkCase> {};

TEST_P(HeavyWalkTest, TheMarkFallsToOnePastTheLastLiveProjectile)
{
    const HeavyWalkCase& c = GetParam();
    HeavyProjectile* first = spawn_heavy_projectile(2, 90, 100, 40, 0, 0);
    HeavyProjectile* second = spawn_heavy_projectile(2, 90, 140, 40, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(slot_of(*second), 65);
    run_projectile_frames(1);
    EXPECT_EQ(heavy_projectile_high_water[1], 66);
    if (c.change == 1)
        second->y = 900;
    if (c.change == 2)
        second->kind = -1;
    if (c.change == 3)
        second->state = 1;
    run_projectile_frames(1);
    EXPECT_EQ(heavy_projectile_high_water[1], c.high_water);
}

INSTANTIATE_TEST_SUITE_P(Changes, HeavyWalkTest, ::testing::ValuesIn(heavy_walk_cases));

}  // namespace
