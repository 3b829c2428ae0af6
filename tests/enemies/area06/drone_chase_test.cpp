// The hatched bubble drone's chase (phase 11): the chase step with T 8,
// Dx = Dy = 64 and its cap turns it toward its chase point by at most 8 a
// frame and wants (516 - the turn still left) x cap / 516; its speed moves
// toward that by 0.2. Once its chase frames are over it wants 0, and on the
// frame it stands still it turns on the aim point and dashes (phase 12).
#include <gtest/gtest.h>

#include "core/geometry/angles.h"
#include "enemies/shared/area_rules.h"
#include "area6_world.h"

namespace {

// At (400, 136 - 64 / 3) the chase point (224 + 1.5 x 64, 136 - 64 / 3)
// lies 80 px straight left: angle 512, beyond the 32 px of the near rule.
Enemy& chasing_drone(double heading, double speed, short frames, short limit)
{
    Enemy& e = *spawn_enemy(91, 0, 400, 136 - 64.0 / 3, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    e.phase = 11;
    e.heading = heading;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 2.0;   // its cap
    e.work_d4 = speed;
    e.spawn_value = frames;
    e.work_i0 = limit;
    return e;
}

TEST_F(Area6World, HatchedDroneTurnsEightTowardItsChasePoint)
{
    const double wanted = (516.0 - 20) * 2.0 / 516;   // 540 turned to 532: 20 left
    Enemy& e = chasing_drone(540, wanted - 0.1, 0, 100);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, 11);
    EXPECT_DOUBLE_EQ(e.heading, 532);
    EXPECT_DOUBLE_EQ(e.work_d4, wanted);
    EXPECT_EQ(e.spawn_value, 1);
}

// Dashing, its picture turns toward its heading by at most 16 a frame and
// then holds it. It has no gun and its circle and its part sit on its
// centre, so only the picture reads the angle.
TEST_F(Area6World, HatchedDroneTurnsItsPictureSixteenAFrameTowardItsHeading)
{
    Enemy& e = chasing_drone(0, 0, 0, 100);
    e.phase = 12;
    e.angle = 100;
    for (short angle : {84, 68, 52, 36, 20, 4, 0, 0}) {
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.heading, 0);
        EXPECT_EQ(e.angle, angle);
    }
}

// Its frame count passes its limit (40 > 39): it wants 0 and slows from
// 0.1 to 0, still chasing; the next frame it is still: it dashes at the aim
// point, speeding up by 0.2 toward 4.8.
TEST_F(Area6World, HatchedDroneStopsAfterItsChaseFramesThenDashes)
{
    Enemy& e = chasing_drone(512, 0.1, 39, 39);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 11);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 12);
    EXPECT_EQ(e.heading, angle_to_point(x, y, aim_point_x(), aim_point_y()));
    EXPECT_DOUBLE_EQ(e.work_d4, 0.2);
}

}  // namespace

namespace {

// On the frame its count reaches its limit (39, not past it) it still
// chases: from 0.1 toward the full cap by 0.2.
TEST_F(Area6World, HatchedDroneStillChasesOnTheLastOfItsChaseFrames)
{
    Enemy& e = chasing_drone(512, 0.1, 38, 39);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 39);
    EXPECT_EQ(e.phase, 11);
    EXPECT_DOUBLE_EQ(e.work_d4, 0.1 + 0.2);
}

}  // namespace

namespace {

// Still a bubble, the drone hatches (phase 10) on the frame its hit points
// are below 9: 8 hatches, 9 does not.
TEST_F(Area6World, BubbleDroneHatchesBelowNineHitPoints)
{
    struct Case {
        int hp;
        short phase;
    };
    const Case cases[] = {{9, 0}, {8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Enemy& e = *spawn_enemy(91, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.hp = c.hp;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, c.phase);
        remove_enemy(e);
    }
}

// Hatching (phase 10) its hit points are capped at 8, and it counts the
// distance it flies on from where it was: at 32 or more it starts its
// chase (phase 11).
TEST_F(Area6World, HatchingDroneIsCappedAtEightAndChasesFromThirtyTwo)
{
    struct Case {
        int hp, hp_after;
        double flown;      // before this frame's speed of 1
        short phase;
    };
    const Case cases[] = {{9, 8, 0, 10}, {8, 8, 0, 10}, {5, 5, 0, 10}, {8, 8, 30.5, 10}, {8, 8, 31, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " " << c.flown);
        Enemy& e = *spawn_enemy(91, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 10;
        e.hp = c.hp;
        e.work_d0 = c.flown;
        e.work_d4 = 1;
        update_enemy(e, 0);
        EXPECT_EQ(e.hp, c.hp_after);
        EXPECT_EQ(e.phase, c.phase);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Straight up at speed 2 without wobble (wobble step 0): a bubble whose
// move ends at or above y -16 is gone (state 0), the drone's bubble at or
// above -24 hatches (phase 10); just below, each goes on rising.
TEST_F(Area6World, BubblesLeaveTheMapTopAtTheirHeights)
{
    ASSERT_EQ(sin_table[768], -1.0);
    struct Case {
        int id;
        double y;   // before the frame's 2 px
        short state;
        short phase;
    };
    const Case cases[] = {
        {86, -14, enemy_free, 0}, {86, -13.5, enemy_live, 0},
        {91, -22, enemy_live, 10}, {91, -21.5, enemy_live, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.y);
        Enemy& e = *spawn_enemy(c.id, 0, 330, c.y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.heading = 768;
        e.target_y = 0;
        e.work_d4 = 2;
        e.work_d0 = e.x;
        e.work_d1 = c.y;
        e.y = c.y;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.y, c.y - 2);
        EXPECT_EQ(e.state, c.state);
        if (c.state == enemy_live) {
            EXPECT_EQ(e.phase, c.phase);
        }
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A drone bubble given spawn value 4 (pop at its first wall) starts its
// chase count over when it hatches: 1 after its first chasing frame.
TEST_F(Area6World, HatchedDroneStartsItsChaseCountOver)
{
    Enemy& e = *spawn_enemy(91, 0, 330, 100, -1, -1, 0, 0, 0, 4, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.spawn_value, 4);
    e.phase = 10;
    e.work_d0 = 31;
    e.work_d4 = 1;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 11);
    EXPECT_EQ(e.spawn_value, 1);
}

}  // namespace
