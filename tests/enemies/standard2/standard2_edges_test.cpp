// The exact edges of the second set's walkers, small flyer and wall hatch:
// each threshold on both sides of its equal case.
#include <gtest/gtest.h>

#include "core/stage/camera.h"
#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr int walker_column = 20;
constexpr double walker_x = walker_column * 16 + 8;
constexpr double walker_y = (floor_row - 1) * 16 + 8;

class SecondSetEdges : public SecondSetFlyerWorld {
protected:
    static Enemy& spawn_walker(int kind, double x, uint8_t placed = 0)
    {
        return *spawn_enemy(standard_id_base + kind, 0, x, walker_y, -1, -1, 0, placed, 0, 0, 0);
    }
    // The walker's gun would start a burst at once and stop the walk.
    static void hold_gun(Enemy& e)
    {
        EnemyPart& gun = enemy_part_table[e.part_list_1[3]];
        gun.phase = 0;
        gun.countdown = -100000;
    }
    // The wall hatch on the floor at column 16: seated at x 272, y 144, facing up (768).
    static Enemy& spawn_floor_hatch()
    {
        Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                hatch_row, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
};

// The ground target is 160 beside the robot on the walker's side, kept
// inside the view 32 from its edges (32 .. 416 at scroll 0), and taken only
// once it moved 32 or more from the one held. The robot stands at 224 for
// the first target (384).
TEST_F(SecondSetEdges, WalkerTakesANewGroundTargetOnlyThirtyTwoAway)
{
    struct Case {
        double robot_x;
        double target_x;
    };
    const Case cases[] = {
        {255, 384},   // 415: 31 away, kept
        {256, 416},   // 416: 32 away, taken
        {193, 384},   // 353: 31 away, kept
        {192, 352},   // 352: 32 away, taken
        {300, 416},   // 460, held at the view's edge less 32
        {240, 384},   // 400: 16 away, kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot_x);
        player.player_x = 224;
        Enemy& e = spawn_walker(0, walker_x);
        update_enemy(e, 0);
        hold_gun(e);
        update_enemy(e, 0);
        ASSERT_EQ(e.target_x, 384);
        player.player_x = c.robot_x;
        update_enemy(e, 0);
        EXPECT_EQ(e.target_x, c.target_x);
        remove_enemy(e);
    }
}

// The view's edges move with the scroll: [32 - scroll_x, 448 - scroll_x - 32].
TEST_F(SecondSetEdges, WalkerGroundTargetStaysInsideTheScrolledView)
{
    struct Case {
        double scroll, robot_x, walker_x, target_x;
    };
    const Case cases[] = {
        {-64, 224, walker_x, 384},   // 384: inside 96 .. 480
        {-64, 340, 400, 480},        // 500, held at 480
        {64, 224, walker_x, 352},    // 384, held at 352
        {-64, 224, 150, 96},         // 64, held at 96
        {64, 120, 100, -32},         // -40, held at -32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " robot " << c.robot_x);
        scroll_x = c.scroll;
        player.player_x = c.robot_x;
        Enemy& e = spawn_walker(0, c.walker_x);
        update_enemy(e, 0);
        hold_gun(e);
        update_enemy(e, 0);
        EXPECT_EQ(e.target_x, c.target_x);
        remove_enemy(e);
        scroll_x = 0;
    }
}

// Within 4 of its ground target a walker stops choosing a way (direction 0).
TEST_F(SecondSetEdges, WalkerArrivesWithinFourOfItsTarget)
{
    struct Case {
        double x;
        short direction;
    };
    // the robot at 224, the walker right of it: the target is 384
    const Case cases[] = {{388, 0}, {380, 0}, {389, -1}, {379, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = spawn_walker(0, c.x);
        update_enemy(e, 0);
        hold_gun(e);
        update_enemy(e, 0);
        EXPECT_EQ(e.target_x, 384);
        EXPECT_EQ(e.direction, c.direction);
        remove_enemy(e);
    }
}

// A placed walker may leave the screen from its state timer 256 (kind 0) or
// 320 (kinds 1 and 2); one let out by something else never does.
TEST_F(SecondSetEdges, PlacedWalkerMayLeaveFromItsStateTimer)
{
    struct Case {
        int kind;
        uint8_t placed;
        int state_timer;
        short leaves;
    };
    const Case cases[] = {
        {0, 1, 255, 0}, {0, 1, 256, 1}, {1, 1, 319, 0}, {1, 1, 320, 1},
        {2, 1, 319, 0}, {2, 1, 320, 1}, {0, 0, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " timer " << c.state_timer);
        Enemy& e = spawn_walker(c.kind, walker_x, c.placed);
        update_enemy(e, 0);
        hold_gun(e);
        e.leave_off_screen = 0;
        e.state_timer = c.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.leave_off_screen, c.leaves);
        remove_enemy(e);
    }
}

// The small flyer sets off straight at the robot's side: left (512) or right (0).
TEST_F(SecondSetEdges, SmallFlyerSetsOffLevelTowardTheRobot)
{
    struct Case {
        double x;
        short heading;
        double vx;
    };
    const Case cases[] = {{320, 512, -1.8}, {120, 0, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = *spawn_enemy(standard_id_base + 7, 0, c.x, 80, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.heading, c.heading);
        EXPECT_EQ(e.facing, 0);
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.vx, c.vx);
        EXPECT_DOUBLE_EQ(e.vy, 0);
        remove_enemy(e);
    }
}

// The hatch holds its release while the robot is more than 336 away or more
// than 320 off the way it faces. Held, its timer stands still; else the
// driver steps it. The robot's point is set through the decoy.
TEST_F(SecondSetEdges, WallHatchHoldsItsReleaseOutsideItsReachAndArc)
{
    struct Case {
        const char* name;
        double dx, dy;
        int counter_after;
    };
    const Case cases[] = {
        {"Reach336", 0, -336, 1},
        {"Reach337", 0, -337, 0},
        {"Arc320", 100, 41.8, 1},    // toward 64: 320 from 768
        {"Arc321", 100, 42.5, 0},    // toward 65: 321 from 768
        {"Arc319", 100, 41.0, 1},    // toward 63
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = spawn_floor_hatch();
        ASSERT_EQ(e.angle, 768);
        ASSERT_DOUBLE_EQ(e.x, 272);
        ASSERT_DOUBLE_EQ(e.y, 144);
        player.decoy_active = 1;
        player.decoy_x = e.x + c.dx;
        player.decoy_y = e.y + c.dy;
        e.counter = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.counter, c.counter_after);
        EXPECT_EQ(e.phase, 0);
        player.decoy_active = 0;
        remove_enemy(e);
    }
}

// Closed again after a release, the hatch's picture steps back one every
// fourth frame, down to 0 and no further. The robot is held out of reach.
TEST_F(SecondSetEdges, WallHatchClosesAStepEveryFourthFrame)
{
    Enemy& e = spawn_floor_hatch();
    player.decoy_active = 1;
    player.decoy_x = e.x;
    player.decoy_y = e.y - 400;
    e.frame = 6;
    e.work_i0 = 0;
    const int frames[] = {6, 6, 6, 5, 5, 5, 5, 4};
    for (int f : frames) {
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, f);
    }
    for (int i = 0; i < 16; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.frame, 0);
    for (int i = 0; i < 8; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.phase, 0);
    player.decoy_active = 0;
}

// The drone fires three single shots, then stops, turns away from the robot
// and leaves: shots fired counts 1, 2, 3, and the third starts the stop with
// the leave flag set.
TEST_F(SecondSetEdges, DroneLeavesAfterItsThirdShot)
{
    struct Case {
        int fired_before;
        int step_after;
        int leaves;
    };
    const Case cases[] = {{0, 2, 0}, {1, 2, 0}, {2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fired_before);
        Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.leave_off_screen, 0);
        e.spawn_value = 2;   // firing
        e.work_i1 = c.fired_before;
        int kind = -1;
        int f = 0;
        while (live_bullets(&kind) == 0 && f < 300) {
            update_enemy(e, 0);
            ++f;
        }
        ASSERT_EQ(live_bullets(&kind), 1);
        EXPECT_EQ(kind, 10);
        EXPECT_EQ(e.work_i1, c.fired_before + 1);
        EXPECT_EQ(e.spawn_value, c.step_after);
        EXPECT_EQ(e.leave_off_screen, c.leaves);
        remove_enemy(e);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    }
}

// One opening lets out three small fry, then the hatch closes (phase 0).
TEST_F(SecondSetEdges, WallHatchLetsOutThreeFryAnOpening)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 3, 0, 0, 0, 0);
    bool opened = false;
    int f = 0;
    for (; f < 600; ++f) {
        update_enemy(e, 0);
        if (e.phase > 0) opened = true;
        if (opened && e.phase == 0) break;
    }
    ASSERT_TRUE(opened);
    ASSERT_EQ(e.phase, 0);
    EXPECT_EQ(live_enemies_of_kind(12, &e), 3);
}

}  // namespace
