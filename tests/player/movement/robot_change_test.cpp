// Holding a change key on the ground: the count, the jitter, the carrier
// called at 49, and what cancels it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/settings/input.h"
#include "core/world/aux_object.h"
#include "player/items/aux_objects.h"
#include "player/robots.h"
#include "core/world/player_state.h"
#include "support/player_world.h"

namespace {

class RobotChangeTest : public PlayerWorld {};

struct HoldCase {
    const char* name;
    int action;
    int sign;
};

class RobotChangeHoldTest : public RobotChangeTest, public ::testing::WithParamInterface<HoldCase> {};

// The press starts the count at 1 and the same frame's hold takes it to 2;
// each later held frame adds 1; the jitter is -1..1 below 32 and -4..4 from
// 32; at 49 a carrier is called: switching 1, the count and jitter cleared.
TEST_P(RobotChangeHoldTest, HoldingForFortyEightFramesCallsTheCarrier)
{
    const HoldCase& c = GetParam();
    run_player_frames(2);
    ASSERT_EQ(player.air_state, 0);
    ASSERT_GE(run.robots_remaining, 2);
    int changes_before = run.switch_count;
    hold(c.action, true);
    int widest = 0;
    for (int f = 1; f <= 47; ++f) {
        run_player_frames(1);
        ASSERT_EQ(player.change_hold_counter, c.sign * (f + 1)) << f;
        int jx = std::abs(player.shake_offset_x);
        int jy = std::abs(player.shake_offset_y);
        if (f + 1 < 32) {
            EXPECT_LE(jx, 1) << f;
            EXPECT_LE(jy, 1) << f;
        } else {
            EXPECT_LE(jx, 4) << f;
            EXPECT_LE(jy, 4) << f;
            widest = std::max(widest, std::max(jx, jy));
        }
        EXPECT_EQ(player.switching, 0);
    }
    EXPECT_GE(widest, 2);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
    EXPECT_EQ(player.shake_offset_y, 0);
    // the change's fade starts at 1, and the carrier, which starts in the
    // same frame, raises it by 16 at once
    EXPECT_EQ(player.switching, 17);
    EXPECT_EQ(run.switch_count, changes_before + 1);
    release_all();
}

INSTANTIATE_TEST_SUITE_P(Sides, RobotChangeHoldTest,
                         ::testing::Values(HoldCase{"left", ACTION_CHANGE_LEFT, -1},
                                           HoldCase{"right", ACTION_CHANGE_RIGHT, 1}));

// Letting go before 49 cancels it, count and jitter.
TEST_F(RobotChangeTest, LettingGoCancelsTheChange)
{
    run_player_frames(2);
    hold(ACTION_CHANGE_LEFT, true);
    run_player_frames(40);
    ASSERT_EQ(player.change_hold_counter, -41);
    hold(ACTION_CHANGE_LEFT, false);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
    EXPECT_EQ(player.shake_offset_y, 0);
    EXPECT_EQ(player.switching, 0);
}

// With one robot left nothing starts.
TEST_F(RobotChangeTest, TheLastRobotCannotChange)
{
    run_player_frames(2);
    run.robots_remaining = 1;
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(60);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.switching, 0);
}


// The carrier called at 49 is spawned falling, at the robot; the change
// count of the run stops at 100.
TEST_F(RobotChangeTest, TheCalledCarrierLiesAtTheRobotAndTheCountStopsAt100)
{
    struct Case {
        int action, kind, count_before, count_after;
    } cases[] = {
        {ACTION_CHANGE_RIGHT, AUX_CHANGE_RIGHT, 0, 1},
        {ACTION_CHANGE_LEFT, AUX_CHANGE_LEFT, 99, 100},
        {ACTION_CHANGE_RIGHT, AUX_CHANGE_RIGHT, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_before);
        SetUp();
        run.switch_count = c.count_before;
        hold(c.action, true);
        run_player_frames(48);
        ASSERT_NE(player.switching, 0);
        EXPECT_EQ(run.switch_count, c.count_after);
        const AuxObject& a = aux_objects[0];
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.falls, 1);
        EXPECT_EQ(a.x, 224);
        EXPECT_EQ(a.y, floor_y - 15);
        EXPECT_EQ(aux_objects[1].state, 0);
        release_all();
        TearDown();
    }
}

// Only a fresh press starts a change: a key already held when the robot
// became free does not; with both pressed at once LEFT wins.
TEST_F(RobotChangeTest, OnlyAFreshPressStartsAChangeAndLeftComesFirst)
{
    for (int action : {ACTION_CHANGE_LEFT, ACTION_CHANGE_RIGHT}) {
        SCOPED_TRACE(action);
        player.switching = 5;   // a change fading out
        hold(action, true);
        run_player_frames(3);
        EXPECT_EQ(player.change_hold_counter, 0);
        player.switching = 0;
        run_player_frames(3);
        EXPECT_EQ(player.change_hold_counter, 0);
        release_all();
    }

    run_player_frames(1);
    hold(ACTION_CHANGE_LEFT, true);
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, -2);
}

// A robot lifted off the ground during the hold loses the change; in the air
// a press does not start one.
TEST_F(RobotChangeTest, LeavingTheGroundCancelsTheChange)
{
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(10);
    ASSERT_EQ(player.change_hold_counter, 11);
    player.player_y = 200;
    player.air_state = 1;
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
    EXPECT_EQ(player.shake_offset_y, 0);

    release_all();
    run_player_frames(1);
    hold(ACTION_CHANGE_LEFT, true);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_NE(player.air_state, 0);
}


// Landing with a change key held starts the change only while two robots or
// more are left.
TEST_F(RobotChangeTest, ALandingStartsAHeldChangeOnlyWithTwoRobotsLeft)
{
    struct Case {
        int remaining;
        int count;
    } cases[] = {{2, 1}, {3, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        SetUp();
        run.robots_remaining = c.remaining;
        player.player_y = floor_y - 15 - 1;   // 1 px over the floor, sinking
        player.player_vy = 1;
        player.air_state = 1;
        hold(ACTION_CHANGE_RIGHT, true);
        run_player_frames(1);
        ASSERT_EQ(player.air_state, 0);
        EXPECT_EQ(player.change_hold_counter, c.count);
        release_all();
        TearDown();
    }
}

}  // namespace
