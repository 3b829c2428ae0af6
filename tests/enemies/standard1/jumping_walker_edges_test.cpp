// Exact edges of the jumping walker. While a boss gauge is up, one more than
// 64 px outside the view keeps its restlessness count at 0, so it never
// jumps in from off screen; within 64 px, or with no gauge up, the count
// stands.
#include <gtest/gtest.h>

#include <cstring>

#include "core/stage/stage_state.h"
#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

class JumpingWalkerView : public StandardKindWorld {};

TEST_F(JumpingWalkerView, OffScreenByMoreThan64WithABossGaugeItsCountIsHeldAt0)
{
    struct Row {
        double x;
        short gauges;
        int counter_then;
    } const rows[] = {
        {448 + 64, 1, 100}, {448 + 65, 1, 0}, {448 + 65, 0, 100}, {448 + 200, 2, 0}, {300, 1, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " gauges " << r.gauges);
        Enemy& e = spawn_kind(11, r.x);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.airborne, 0);
        // a busy arm gun holds the walker where it stands
        part_of(e, 1, 3).phase = 1;
        e.vx = 0;
        e.counter = 100;
        boss_gauge_count = r.gauges;
        update_enemy_k11_std1(e);
        boss_gauge_count = 0;
        EXPECT_DOUBLE_EQ(e.x, r.x);
        EXPECT_EQ(e.counter, r.counter_then);
        EXPECT_EQ(e.phase, 0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Crossing right (aim 0, on its heading: it wants 4), mirrored from the
// crossing left: within 32 px of its landing column its speed is first held
// to distance x 4 / 32 (at least 0.1); at or past the column it wants 0
// (phase 4); the speed steps by 0.075.
TEST_F(JumpingWalkerView, CrossingRightSlowsNearItsColumnAndStopsOnIt)
{
    struct Row {
        const char* name;
        double short_of;   // the landing column less x
        double speed;
        double speed_then;
        short phase_then;
    } const rows[] = {
        {"Far", 100, 1.0, 1.075, 3},
        {"Within32", 16, 3.0, 2.075, 3},
        {"Reached", 0, 1.0, 0.025, 4},
        {"Past", -0.5, 1.0, 0.025, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 3;
        e.airborne = 1;
        e.y = 60;
        e.x = 300 - r.short_of;
        e.target_x = 300;
        e.direction = 1;
        e.heading = 0;
        e.work_d4 = r.speed;
        e.counter = 50;
        update_enemy_k11_std1(e);
        EXPECT_NEAR(e.work_d4, r.speed_then, 1e-12);
        EXPECT_EQ(e.phase, r.phase_then);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Standing on a lone breakable tile (no more than one solid tile under its
// box), the jumping walker wears it down: 16 a frame while it walks, 8 on
// the frame it comes down from a drop. A walk that damages the tile with
// nothing solid below it down to the map bottom makes it restless at once
// (192); the landing never does.
TEST_F(JumpingWalkerView, OnALoneTileItWearsItDown16WalkingAnd8Landing)
{
    struct Row {
        const char* name;
        short phase;
        int hp;
        bool ground_below;   // a solid tile two rows further down
        int hp_then;
        int counter_then;
    } const rows[] = {
        {"WalkingOverGround", 0, 100, true, 84, 0},
        {"WalkingOverNothing", 0, 100, false, 84, 192},
        {"WalkingBreaksItOverNothing", 0, 10, false, 0, 192},
        {"LandingOverNothing", 5, 100, false, 92, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        // column 20 (x 320-335) of the floor row alone
        tile_collision[floor_row][20] = 1;
        tile_durability[floor_row][20] = 100;
        tile_hp[floor_row][20] = r.hp;
        if (r.ground_below) tile_collision[floor_row + 2][20] = 1;
        Enemy& e = spawn_kind(11, 328);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.airborne, 0);
        part_of(e, 1, 3).phase = 1;   // a busy arm: it stands and does not jump
        e.counter = 0;
        e.phase = r.phase;
        e.vx = 0;
        update_enemy_k11_std1(e);
        EXPECT_EQ(tile_hp[floor_row][20], r.hp_then);
        EXPECT_EQ(e.counter, r.counter_then);
        remove_enemy(e);
    }
    std::memset(tile_collision, 0, sizeof tile_collision);
    std::memset(tile_durability, 0, sizeof tile_durability);
    std::memset(tile_hp, 0, sizeof tile_hp);
}

}  // namespace

namespace {

// At the top of its rise (phase 2) a heading from 128 to 384, both ends
// included, means a ceiling sent it down: it goes straight to the landing
// phases (4); any other heading crosses (3).
TEST_F(JumpingWalkerView, AtTheTopOfItsRiseAHeadingFrom128To384SendsItDown)
{
    struct Row {
        double heading;
        short phase_then;
    } const rows[] = {{127, 3}, {128, 4}, {256, 4}, {384, 4}, {385, 3}, {768, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 2;
        e.airborne = 1;
        e.y = 60;
        e.target_y = 100;
        e.target_x = 100;
        e.heading = r.heading;
        e.work_d4 = 0.5;
        e.counter = 50;
        update_enemy_k11_std1(e);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_EQ(e.counter, 0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Crossing into a wall it climbs again: straight up at 1.0, its count
// started over, its rise limit 16 px higher; a limit that would go above
// the map top sends it to the landing phases instead.
TEST_F(JumpingWalkerView, CrossingIntoAWallItRisesSixteenHigher)
{
    struct Row {
        double limit;
        short phase_then;
        double limit_then;
    } const rows[] = {{40, 1, 24}, {16, 1, 0}, {10, 4, -6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.limit);
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        std::memset(tile_collision, 0, sizeof tile_collision);
        // a wall right ahead of it: column 22 (x 352-367) from the top down
        for (int row = 0; row < floor_row; ++row) tile_collision[row][22] = 1;
        e.phase = 3;
        e.airborne = 1;
        e.x = 352 - 12 - 1;
        e.y = 60;
        e.target_x = 420;
        e.target_y = r.limit;
        e.direction = 1;
        e.heading = 0;
        e.work_d4 = 3.0;
        e.counter = 50;
        update_enemy_k11_std1(e);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_DOUBLE_EQ(e.target_y, r.limit_then);
        if (r.phase_then == 1) {
            EXPECT_DOUBLE_EQ(e.heading, 768);
            EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
            EXPECT_EQ(e.counter, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Crossing off its aim, the heading turns by 4.8 toward it and the speed
// wanted falls off: (516 - |d|) x 4 / 516.
TEST_F(JumpingWalkerView, CrossingOffItsAimTurnsBy4Point8AndWantsTheFalloff)
{
    struct Row {
        short direction;
        double heading;
        double heading_then;
        double off_then;   // from its aim (0 right, 512 left) after the turn
    } const rows[] = {{1, 20, 15.2, 15.2}, {1, 1000, 1004.8, 19.2}, {-1, 530, 525.2, 13.2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.heading);
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 3;
        e.airborne = 1;
        e.x = 300;
        e.y = 60;
        e.target_x = 300 + 200 * r.direction;
        e.direction = r.direction;
        e.heading = r.heading;
        e.work_d4 = 3.9;
        e.counter = 50;
        update_enemy_k11_std1(e);
        EXPECT_EQ(e.phase, 3);
        EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
        EXPECT_NEAR(e.work_d4, (516 - r.off_then) * 4 / 516, 1e-9);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// In the air it turns by 32 a frame toward its facing target and shows
// picture 1 while mid-turn, 0 once settled.
TEST_F(JumpingWalkerView, InTheAirItShowsPictureOneWhileTurning)
{
    struct Row {
        short facing, target;
        short facing_then, frame_then;
    } const rows[] = {{100, 255, 132, 1}, {240, 255, 255, 0}, {0, 0, 0, 0}, {20, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 3;
        e.airborne = 1;
        e.x = 300;
        e.y = 60;
        e.target_x = 100;
        e.direction = -1;
        e.heading = 512;
        e.work_d4 = 1.0;
        e.facing = r.facing;
        e.facing_target = r.target;
        e.frame = 7;
        update_enemy_k11_std1(e);
        EXPECT_EQ(e.facing, r.facing_then);
        EXPECT_EQ(e.frame, r.frame_then);
        remove_enemy(e);
    }
}

}  // namespace
