// Area 6's leaper (kind 25): it waits below the map (100 x 50 tiles, so its
// resting depth B is 800 + 32), leaps in half circles through the terrain,
// lunges now and then, and comes back after its death.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "enemies/shared/area_rules.h"
#include "area6_world.h"

namespace {

constexpr int leaper_id = 89;   // kind 25 in the band of slots 160-479
constexpr double depth = 832;

class Leaper : public Area6World {
protected:
    void SetUp() override
    {
        Area6World::SetUp();
        // no floor: an unbreakable floor would stand near every column
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
    }
    void TearDown() override
    {
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        Area6World::TearDown();
    }
    static Enemy& spawn_leaper(int column)
    {
        Enemy& e = *spawn_enemy(leaper_id, 0, column * 16 + 8, 300, column, 18, 0, 1, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart& leap(const Enemy& e) { return enemy_part_table[e.part_list_1[0]]; }
    static void wall_at(int column)
    {
        tile_collision[20][column] = 1;
        tile_durability[20][column] = 0;
    }
};

// Score max(2, 43 x 4) x 2 x 10 = 3440; 21 segments: ten plain ones, the
// head (parameter 8), nine chained at 32 px (1) and the tail (2).
TEST_F(Leaper, StartsHiddenBelowTheMapWithItsSegments)
{
    Enemy& e = spawn_leaper(12);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 1920);
    EXPECT_EQ(e.score_value, 3440);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_DOUBLE_EQ(e.y, 800 + 32);
    EXPECT_EQ(e.phase, -2);
    EXPECT_EQ(e.spawn_value, 1);
    ASSERT_EQ(e.part_count_1, 21);
    for (int i = 0; i < 21; ++i) {
        const EnemyPart& p = part(e, 1, i);
        int parameter = i < 10 ? 0 : i == 10 ? 8 : i < 20 ? 1 : 2;
        EXPECT_EQ(p.kind, 25) << i;
        EXPECT_EQ(p.frame, parameter) << i;
        EXPECT_DOUBLE_EQ(p.offset_x, i > 10 ? 32 : 0) << i;
        if (i > 10) {
            EXPECT_EQ(p.parent_part, &part(e, 1, i - 1)) << i;
        }
    }
}

// Placed at x 200: the robot's aim point must pass x 256.
TEST_F(Leaper, FirstLeapWaitsForTheRobotToPassItsColumn)
{
    Enemy& e = spawn_leaper(12);
    player.player_x = 256;
    run_frames(e, 20);
    EXPECT_EQ(e.phase, -2);
    EXPECT_EQ(e.collision_class, 0);
    player.player_x = 257;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.facing, 255);
    EXPECT_EQ(e.collision_class, 2);
    EXPECT_EQ(leap(e).interval, 12);
    EXPECT_EQ(leap(e).counter, 12);
    EXPECT_DOUBLE_EQ(e.work_d4, 2.7);
}

struct LeapStart {
    int column;
    double aim_x;
    int wall_column;   // -1 none
    short facing;
    int width;
};

// W 100 (the leap starts at x = 16 C): facing left, width 6 below column 24 and right below column 12;
// facing right, width 6 from column 76 and left from column 88; an
// unbreakable wall beside the landing column swaps the width.
TEST_F(Leaper, LeapSideAndWidthFromItsColumn)
{
    const LeapStart cases[] = {
        {30, 100, -1, 0, 12},  {20, 100, -1, 0, 6},    {10, 50, -1, 255, 6},  {70, 1500, -1, 255, 12},
        {80, 1500, -1, 255, 6}, {90, 1500, -1, 0, 6},  {30, 100, 7, 0, 6},    {70, 1500, 83, 255, 12},
        {70, 1500, 95, 255, 6},
        // the edges: 2 x 12 from column 0 or the map's width of 100, 2 x 6 for the turn back
        {24, 100, -1, 0, 12},  {23, 100, -1, 0, 6},    {12, 100, -1, 0, 6},   {11, 100, -1, 255, 6},
        {75, 1500, -1, 255, 12}, {76, 1500, -1, 255, 6}, {87, 1500, -1, 255, 6}, {88, 1500, -1, 0, 6},
    };
    for (const LeapStart& c : cases) {
        Enemy& e = spawn_leaper(12);
        if (c.wall_column >= 0) wall_at(c.wall_column);
        e.phase = -1;
        e.state_timer = 64;
        leap(e).interval = c.column;
        player.player_x = c.aim_x;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0) << c.column;
        // the start frame still moves along the old heading, 0 here
        EXPECT_DOUBLE_EQ(e.x, c.column * 16 + 2.7) << c.column;
        EXPECT_DOUBLE_EQ(e.y, depth) << c.column;
        EXPECT_EQ(e.facing, c.facing) << c.column << " wall " << c.wall_column;
        EXPECT_EQ(leap(e).counter, c.width) << c.column << " wall " << c.wall_column;
        EXPECT_EQ(e.spawn_value, 2);
        e.state = enemy_free;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
}

// After two leaps a start within 336 px of the robot is a lunge.
TEST_F(Leaper, ThirdStartNearTheRobotIsALunge)
{
    struct Case {
        int counter;
        double aim_x;
        short phase;
        int counter_after;
    };
    const Case cases[] = {{3, 480 + 335, 10, 0}, {3, 480 + 336, 0, 3}, {2, 480 + 100, 0, 3}};
    for (const Case& c : cases) {
        Enemy& e = spawn_leaper(12);
        e.phase = -1;
        e.state_timer = 64;
        e.spawn_value = c.counter;
        leap(e).interval = 30;
        player.player_x = c.aim_x;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, c.phase) << c.counter << " " << c.aim_x;
        EXPECT_EQ(e.spawn_value, c.counter_after) << c.counter << " " << c.aim_x;
        e.state = enemy_free;
    }
}

// The start frame moves along the old heading 0 (x 322.7); then rising at
// 2.7 from 832 it starts its arc once at or above 736: after 36 frames up
// (y 734.8). The arc centre is 192 to its right, the landing column 24
// further; the arc turns it over the top and straight down 384 px to the
// right, breaking the weak blocks in its way.
TEST_F(Leaper, LeapsAHalfCircleThroughTheTerrain)
{
    Enemy& e = spawn_leaper(20);
    for (int r = 44; r <= 46; ++r) {
        tile_collision[r][20] = 1;
        tile_durability[r][20] = 1;
        tile_hp[r][20] = 10;
    }
    player.player_x = 1000;
    e.phase = -1;
    e.state_timer = 64;
    leap(e).interval = 20;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    run_frames(e, 36);
    EXPECT_EQ(e.phase, 0);
    EXPECT_NEAR(e.y, 832 - 36 * 2.7, 1e-9);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 1);
    EXPECT_DOUBLE_EQ(leap(e).work_d[0], 322.7 + 192);
    EXPECT_NEAR(leap(e).work_d[1], 832 - 36 * 2.7, 1e-9);
    EXPECT_EQ(leap(e).interval, 44);
    for (int r = 44; r <= 46; ++r) EXPECT_EQ(tile_collision[r][20], 0) << r;
    double top = e.y;
    for (int i = 0; i < 400 && e.phase == 1; ++i) {
        update_enemy(e, 0);
        if (e.y < top) top = e.y;
    }
    ASSERT_EQ(e.phase, 2);
    EXPECT_DOUBLE_EQ(e.heading, 256);
    EXPECT_NEAR(e.x, 514.7 + 192, 4);
    EXPECT_NEAR(top, 734.8 - 192, 4);
}

// Its picture follows its heading, turned half round while it faces 0:
// rising straight up (768) it is drawn at 256 facing 0 and at 768 facing
// 255; diving straight down (256) at 768 and 256. Its one circle sits on its
// centre, and its head (which draws the body at this angle before phase 10)
// reads nothing else from it, so only the picture shows the angle.
TEST_F(Leaper, ItsPictureFollowsItsHeadingTurnedHalfRoundFacingLeft)
{
    struct Case {
        double aim_x;
        short facing, rising_angle, diving_angle;
    } cases[] = {{100, 0, 256, 768}, {1500, 255, 768, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Enemy& e = spawn_leaper(50);
        player.player_x = c.aim_x;
        e.phase = -1;
        e.state_timer = 64;
        leap(e).interval = 50;
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        ASSERT_EQ(e.facing, c.facing);
        for (int f = 0; f < 30; ++f) {
            update_enemy(e, 0);
            ASSERT_EQ(e.phase, 0);
            ASSERT_DOUBLE_EQ(e.heading, 768);
            EXPECT_EQ(e.angle, c.rising_angle) << f;
        }
        for (int i = 0; i < 400 && e.phase <= 1; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 2);
        ASSERT_DOUBLE_EQ(e.heading, 256);
        EXPECT_EQ(e.angle, c.diving_angle);
        e.state = enemy_free;
    }
}

// D = 440 - 40 at NORMAL. Killed where it was placed (column 40) with the
// robot at x 224 (column 14): the new column steps down by six, 40, 34,
// 28, 22, 16, until within three of 14; a wall at column 17 moves it to 22.
TEST_F(Leaper, ComesBackInAColumnNearTheRobot)
{
    struct Case {
        int wall_column;
        int column;
    };
    const Case cases[] = {{-1, 16}, {17, 22}};
    for (const Case& c : cases) {
        Enemy& e = spawn_leaper(40);
        if (c.wall_column >= 0) wall_at(c.wall_column);
        int before = run.score;
        damage_enemy(e, 1920);
        EXPECT_EQ(run.score - before, 3440);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_waiting);
        const WaitTimes t = time_the_wait(e, 420);
        EXPECT_EQ(t.alert_at, 352);
        EXPECT_EQ(t.back_at, 401);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_NE(t.alert, nullptr);
        EXPECT_EQ(t.alert->angle, 256);
        EXPECT_DOUBLE_EQ(t.alert->x, c.column * 16);
        // the segments waited with the body and come back with it
        EXPECT_EQ(leap(e).interval, c.column);
        EXPECT_EQ(e.part_count_1, 21);
        EXPECT_DOUBLE_EQ(e.y, depth);
        EXPECT_EQ(e.hp, 1920);
        EXPECT_EQ(e.phase, -1);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_EQ(e.spawn_value, 0);
        e.state = enemy_free;
        for (StageEvent& s : stage_events) s.state = 0;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
}

// Shot down as it starts its first arc (placed in column 5, the robot at x
// 224 passes it at once; the view on the map's bottom rows), it leaves its
// life out of sight: from the wait's first frame it rests at B, and it
// comes back there (on the 401st frame after its death's, in column 11:
// 5 + 6, within three of 14) to wait a fresh 64 frames between leaps, its
// count started at 0 with the return, before it comes up again.
TEST_F(Leaper, ShotDownMidLeapItComesBackBelowTheMapAndWaitsItsSixtyFourFrames)
{
    scroll_y = -(map_height * 16.0 - 224);
    player.player_y = 760;
    Enemy& e = spawn_leaper(5);
    for (int f = 0; f < 200 && e.phase != 1; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 1);
    ASSERT_EQ(e.collision_class, 2);
    ASSERT_LT(e.y, depth - 96 + 1);
    damage_enemy(e, 1920);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_waiting);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.y, depth);
    const WaitTimes t = time_the_wait(e, 420);
    EXPECT_EQ(t.back_at, 400);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, 11 * 16);
    for (int k = 1; k < 64; ++k) {
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1) << k;
        EXPECT_DOUBLE_EQ(e.y, depth) << k;
    }
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.collision_class, 2);
    EXPECT_EQ(leap(e).interval, 11);
    e.state = enemy_free;
}

TEST_F(Leaper, DestroyedAfterTheBossIsGoneNeverReturns)
{
    Enemy& e = spawn_leaper(12);
    stage_clear_state = 1;
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    stage_clear_state = 0;
}

// A won stage frees a waiting leaper on any frame of its wait, not only on
// the first. The rest of that frame still runs: on the frame that ends the
// wait (the 401st at NORMAL) it comes back all the same.
TEST_F(Leaper, WaitingLeaperIsFreedOnAnyFrameOnceTheStageIsWon)
{
    struct Case {
        int won_on;
        short state;
    };
    const Case cases[] = {{1, enemy_free}, {2, enemy_free}, {200, enemy_free}, {401, enemy_live}};
    for (const Case& c : cases) {
        Enemy& e = spawn_leaper(40);
        damage_enemy(e, 1920);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_waiting);
        for (int k = 1; k < c.won_on; ++k) update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_waiting) << c.won_on;
        stage_clear_state = 1;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, c.state) << c.won_on;
        stage_clear_state = 0;
        e.state = enemy_free;
        for (StageEvent& s : stage_events) s.state = 0;
    }
}

struct ColumnCase {
    int wall_column;
    int durability;
    int asked;
    unsigned char near;
};

// Columns asked -1, 0, +1 inside the map; breakable walls do not count.
TEST_F(Leaper, SolidColumnNearCountsOnlyUnbreakableWallsBeside)
{
    const ColumnCase cases[] = {
        {10, 0, 10, 1}, {10, 0, 11, 1}, {10, 0, 9, 1}, {10, 0, 12, 0}, {10, 1, 10, 0},
        {0, 0, -1, 1},  {0, 0, -2, 0},  {99, 0, 100, 1}, {99, 0, 101, 0},
    };
    for (const ColumnCase& c : cases) {
        std::memset(tile_collision, 0, sizeof tile_collision);
        tile_collision[49][c.wall_column] = 1;
        tile_durability[49][c.wall_column] = c.durability;
        EXPECT_EQ(has_solid_column_near(c.asked), c.near) << c.wall_column << " " << c.asked;
        tile_durability[49][c.wall_column] = 0;
    }
}

}  // namespace

namespace {

// Lunging (phase 10) up past 168 above its resting depth it slows by 0.4 a
// frame; stopped, it holds (phase 11) with its count started over, and its
// head, which runs after it in the frame, may already end the hold (12);
// 0.4 short of a stop it lunges on.
TEST_F(Leaper, LungeHoldsOnceStoppedHigh)
{
    struct Case {
        double speed;
        short phase;
    };
    const Case cases[] = {{0.4, 11}, {0.8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Enemy& e = spawn_leaper(12);
        e.phase = 10;
        e.y = depth - 200;
        e.work_d4 = c.speed;
        e.work_i0 = 5;
        update_enemy(e, 0);
        if (c.phase == 11) {
            EXPECT_GE(e.phase, 11);
            EXPECT_LE(e.phase, 12);
            EXPECT_DOUBLE_EQ(e.work_d4, 0);
        } else {
            EXPECT_EQ(e.phase, 10);
            EXPECT_DOUBLE_EQ(e.work_d4, 0.4);
        }
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

}  // namespace
