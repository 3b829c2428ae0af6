// What stops a bullet before the robot: a drill, an energy field, a wall;
// and what a piercing shot breaks through.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "bullets/driver/bullet_tail.h"
#include "core/world/player_state.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

class BulletBlockingTest : public BulletWorld {
protected:
    // A small shot (kind 1, damage 34) from 74 px left of the robot.
    EnemyBullet& fire_small_shot()
    {
        return *spawn_enemy_bullet(1, 1, 1, 0, 0, 150, 112, 2, 0, 32, 0);
    }

    // A drill of the player (block class 2) at x 190 with a block circle of 10.
    void put_drill(int slot, short block_hp)
    {
        PlayerShotTable& s = player_shots;
        clear_player_shot(static_cast<short>(slot));
        s.state[slot] = 2;
        s.kill_through[slot] = 2;
        s.circle_radius[slot][0] = 6;
        s.can_hit[slot] = 1;
        s.x[slot] = 190;
        s.y[slot] = 112;
        s.block_radius[slot] = 10;
        s.block_offset_x[slot][0] = 0;
        s.block_offset_x[slot][1] = 0;
        s.block_hp[slot] = block_hp;
        player_shot_high_water[0] = static_cast<short>(slot + 1);
        player.drill_active_last = 1;
    }
};

TEST_F(BulletBlockingTest, ADrillTakesTheShotsDamageAndEndsIt)
{
    put_drill(5, 100);
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(player_shots.block_hp[5], 100 - 34);
    EXPECT_EQ(player_shots.param_a[5], 1);
    EXPECT_EQ(player_shots.state[5], 2);
    EXPECT_NE(b.state, 2);
    EXPECT_EQ(robot_hp(), 1000);
}

// A drill in the upper band (from slot 100) is found below that band's own
// high-water mark, whatever the lower band's mark is.
TEST_F(BulletBlockingTest, ADrillInTheUpperBandCountsBelowThatBandsMark)
{
    const struct {
        short low_mark;
        short high_mark;
        bool blocked;
    } cases[] = {{0, 121, true}, {0, 120, false}, {6, 130, true}, {100, 120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low_mark << " " << c.high_mark);
        reset_stage_objects();
        run.robot_hp[0] = 1000;
        player.hit_recovery_timer = 0;
        put_drill(120, 100);
        player_shot_high_water[0] = c.low_mark;
        player_shot_high_water[1] = c.high_mark;
        fire_small_shot();
        run_bullet_frames(40);
        EXPECT_EQ(player_shots.block_hp[120], c.blocked ? 100 - 34 : 100);
        EXPECT_EQ(robot_hp(), c.blocked ? 1000 : 1000 - 34);
        clear_player_shot(120);
        player_shot_high_water[0] = 0;
        player_shot_high_water[1] = 100;
    }
}

// The blocking drills are listed by slot, the lower band first, and counted.
TEST_F(BulletBlockingTest, TheBlockingDrillsAreListedInWalkOrderAndCounted)
{
    short slots[PLAYER_SHOT_CAPACITY];
    EXPECT_EQ(find_blocking_drills(slots), 0);
    put_drill(120, 100);
    put_drill(5, 100);
    put_drill(7, 100);
    player_shots.kill_through[7] = 1;   // not a drill
    player_shot_high_water[0] = 8;
    player_shot_high_water[1] = 121;
    ASSERT_EQ(find_blocking_drills(slots), 2);
    EXPECT_EQ(slots[0], 5);
    EXPECT_EQ(slots[1], 120);
    clear_player_shot(5);
    clear_player_shot(7);
    clear_player_shot(120);
    player_shot_high_water[0] = 0;
    player_shot_high_water[1] = 100;
}

TEST_F(BulletBlockingTest, AShotThatBreaksTheDrillStillEnds)
{
    put_drill(5, 30);
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(player_shots.state[5], 3);
    EXPECT_EQ(player_shots.pending_state[5], 3);
    EXPECT_NE(b.state, 2);
    EXPECT_EQ(robot_hp(), 1000);
}

TEST_F(BulletBlockingTest, AnEnergyFieldEndsTheShot)
{
    clear_player_shot(7);
    player_shots.state[7] = 2;
    player_shots.x[7] = 190;
    player_shots.y[7] = 112;
    player_shots.circle_radius[7][0] = 12;
    player.energy_field_slot = 7;
    EnemyBullet& b = fire_small_shot();
    // frame f (from 2 on) puts it at 150 + 2 (f - 1); the field takes it once
    // it is closer than 12 + 3 to x 190, at 176 in frame 14
    run_bullet_frames(13);
    EXPECT_EQ(b.state, 2);
    EXPECT_EQ(b.x, 174);
    run_bullet_frames(1);
    EXPECT_EQ(b.state, 3);
    EXPECT_EQ(b.x, 176);
    run_bullet_frames(30);
    EXPECT_EQ(robot_hp(), 1000);
}

TEST_F(BulletBlockingTest, AWallEndsTheShotWhereItStands)
{
    wall(12, 0, 49, 0);   // x 192-207
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(robot_hp(), 1000);
    EXPECT_GT(tile_collision[7][12], 0);
}

TEST_F(BulletBlockingTest, APiercingShotBreaksThroughBreakableTilesAndHitsTheRobot)
{
    stage_id = 17;        // area 5: kind 21 pierces with 9999
    wall(12, 0, 49, 128);
    spawn_enemy_bullet(21, 1, 1, 0, 0, 150, 112, 2, 0, 32, 0);
    run_bullet_frames(40);
    EXPECT_EQ(tile_collision[7][12], 0);
    EXPECT_EQ(robot_hp(), 1000 - 89);
}

TEST_F(BulletBlockingTest, ABossFlashWipesHarmfulShotsButNotDebris)
{
    EnemyBullet& shot = fire_small_shot();
    EnemyBullet& debris = *spawn_enemy_bullet(15, 1, 1, 0, 181, 224, 100, 2.0, 768, 0, 0);
    run_bullet_frames(2);
    screen_flash = 271;
    run_bullet_frames(1);
    EXPECT_EQ(shot.state, 3);
    EXPECT_EQ(debris.state, 2);
}

}  // namespace

namespace {

// The drill's blocks stand at its x plus each of its two offsets: a still
// shot at x + offset is stopped by it, one at x - offset (where no block
// stands) is not.
TEST_F(BulletBlockingTest, ADrillsBlocksStandAtItsOffsets)
{
    const struct {
        double shot_x;
        short front;
        short back;
        bool blocked;
    } cases[] = {{190 + 40, 40, -60, true}, {190 - 40, 40, -60, false}, {190 - 60, 40, -60, true},
                 {190 + 60, 40, -60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot_x);
        reset_stage_objects();
        put_drill(5, 100);
        player_shots.block_offset_x[5][0] = c.front;
        player_shots.block_offset_x[5][1] = c.back;
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, c.shot_x, 112, 0, 0, 32, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        EXPECT_EQ(player_shots.block_hp[5], c.blocked ? 100 - 34 : 100);
        EXPECT_EQ(b->state != 2, c.blocked);
    }
}

}  // namespace

namespace {

struct DrillGateCase {
    short kill_through;
    short circle_radius;
    short can_hit;
    short state;
    int drill_active_last;
    bool blocks;
};

// Only a drill (block class 2) with a hit circle above 0, able to hit, in
// state 2, while the drill was active last frame, stands in the way; the
// shot otherwise flies on into the robot.
const DrillGateCase drill_gate_cases[] = {
    {2, 6, 1, 2, 1, true},  {2, 1, 1, 2, 1, true},  {2, 0, 1, 2, 1, false}, {2, -1, 1, 2, 1, false},
    {1, 6, 1, 2, 1, false}, {3, 6, 1, 2, 1, false}, {2, 6, 0, 2, 1, false}, {2, 6, 1, 3, 1, false},
    {2, 6, 1, 1, 1, false}, {2, 6, 1, 2, 0, false}, {2, 6, 2, 2, 1, true},
};

class DrillGateTest : public BulletBlockingTest, public ::testing::WithParamInterface<DrillGateCase> {};

TEST_P(DrillGateTest, OnlyALiveHittingDrillBlocks)
{
    const DrillGateCase& c = GetParam();
    put_drill(5, 100);
    PlayerShotTable& s = player_shots;
    s.kill_through[5] = c.kill_through;
    s.circle_radius[5][0] = c.circle_radius;
    s.can_hit[5] = c.can_hit;
    s.state[5] = c.state;
    player.drill_active_last = static_cast<uint8_t>(c.drill_active_last);
    fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(s.block_hp[5], c.blocks ? 100 - 34 : 100);
    EXPECT_EQ(robot_hp(), c.blocks ? 1000 : 1000 - 34);
}

INSTANTIATE_TEST_SUITE_P(Gates, DrillGateTest, ::testing::ValuesIn(drill_gate_cases));

}  // namespace

namespace {

struct DrillHpCase {
    short block_hp;
    short hp_after;
    short state_after;   // 3 once its hit points are 0 or less
};

const DrillHpCase drill_hp_cases[] = {{35, 1, 2}, {34, 0, 3}, {33, -1, 3}, {100, 66, 2}};

class DrillHpTest : public BulletBlockingTest, public ::testing::WithParamInterface<DrillHpCase> {};

TEST_P(DrillHpTest, ADrillBreaksAtZeroHitPoints)
{
    const DrillHpCase& c = GetParam();
    put_drill(5, c.block_hp);
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(player_shots.block_hp[5], c.hp_after);
    EXPECT_EQ(player_shots.state[5], c.state_after);
    EXPECT_EQ(player_shots.pending_state[5], c.state_after == 3 ? 3 : 0);
    EXPECT_NE(b.state, 2);
    EXPECT_EQ(robot_hp(), 1000);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, DrillHpTest, ::testing::ValuesIn(drill_hp_cases));

// Two drills on the same spot: the first one the shot touches takes it, the
// second is spared.
TEST_F(BulletBlockingTest, OnlyTheFirstDrillTouchedTakesTheShot)
{
    put_drill(5, 100);
    put_drill(6, 100);
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(player_shots.block_hp[5], 100 - 34);
    EXPECT_EQ(player_shots.block_hp[6], 100);
    EXPECT_EQ(player_shots.param_a[6], 0);
    EXPECT_NE(b.state, 2);
}

// A drill met through its second block circle (offset +20 here, the first
// one far off at -200) takes the shot just the same.
TEST_F(BulletBlockingTest, ADrillsSecondCircleAlsoTakesTheShot)
{
    put_drill(5, 100);
    player_shots.x[5] = 170;
    player_shots.block_offset_x[5][0] = -200;
    player_shots.block_offset_x[5][1] = 20;
    EnemyBullet& b = fire_small_shot();
    run_bullet_frames(40);
    EXPECT_EQ(player_shots.block_hp[5], 100 - 34);
    EXPECT_NE(b.state, 2);
    EXPECT_EQ(robot_hp(), 1000);
}

}  // namespace

namespace {

// A shot that slides along walls (terrain mode 2), stepping from (200, 124)
// down and right at 45 degrees onto the floor at y 128 (rows 8-9): the
// contact puts it back where it stood and it flies on; one that stops at
// walls (mode 1) ends there.
TEST_F(BulletBlockingTest, ASlidingShotTouchingAFloorIsPutBack)
{
    for (short mode : {2, 1}) {
        SCOPED_TRACE(mode);
        reset_stage_objects();
        for (int column = 10; column <= 16; ++column)
            wall(column, 8, 9, 30000);
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, 200, 115, 8, 128, 32, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        b->terrain_mode = mode;
        b->x = 200;
        b->y = 124;
        run_bullet_frames(1);
        if (mode == 2) {
            EXPECT_EQ(b->state, 2);
            EXPECT_EQ(b->x, 200);
            EXPECT_EQ(b->y, 124);
        } else {
            EXPECT_EQ(b->state, 3);
        }
    }
}

}  // namespace
