// The pilot face of the status strip: the blink every 204 frames, the
// held expressions and what they return to.
#include <gtest/gtest.h>

#include "core/world/aux_object.h"
#include "player/items/aux_objects.h"

#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/movement/movement_steps.h"
#include "support/player_world.h"

namespace {

struct FaceCase {
    const char* name;
    short blink;
    int counter;
    short expression;
    short hold;
    int boss_gauges;
    short expression_after;
    short blink_after;
    short hold_after;
};

const FaceCase face_cases[] = {
    {"waiting to blink", 10, 0, 0, 0, 0, 0, 9, 0},
    {"about to blink", 2, 8, 0, 0, 0, 0, 1, 0},
    {"blinking on a multiple of 8", 1, 8, 0, 0, 0, 1, 1, 0},
    {"blinking waits for a multiple of 8", 1, 9, 0, 0, 0, 0, 1, 0},
    {"blink from 2 to 3", 1, 16, 2, 0, 0, 3, 1, 0},
    {"blink done at 4", 1, 16, 3, 0, 0, 0, 204, 0},
    {"boss face blink done at 8", 1, 24, 7, 0, 1, 4, 204, 0},
    {"boss face blinking", 1, 24, 5, 0, 1, 6, 1, 0},
    {"held face", 0, 3, 10, 5, 0, 10, 0, 4},
    {"hold running out", 0, 3, 10, 1, 0, 0, 204, 0},
    {"hold running out in a boss fight", 0, 3, 12, 1, 2, 4, 204, 0},
    {"nothing running", 0, 3, 12, 0, 0, 12, 0, 0},
};

class PilotFaceTest : public PlayerWorld, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(PilotFaceTest, FollowsTheFaceRules)
{
    const FaceCase& c = GetParam();
    pilot_blink_timer = c.blink;
    frame_counter = c.counter;
    pilot_expression = c.expression;
    pilot_expression_hold = c.hold;
    boss_gauge_count = static_cast<decltype(boss_gauge_count)>(c.boss_gauges);
    update_pilot_face();
    EXPECT_EQ(pilot_expression, c.expression_after);
    EXPECT_EQ(pilot_blink_timer, c.blink_after);
    EXPECT_EQ(pilot_expression_hold, c.hold_after);
    boss_gauge_count = 0;
}

INSTANTIATE_TEST_SUITE_P(Faces, PilotFaceTest, ::testing::ValuesIn(face_cases));

}  // namespace

namespace {

struct DestroyedCase {
    const char* name;
    int wreck;
    short facing;
    short destroyed;
    int clear;
    int remaining;
    int time_limit;
    short destroyed_after;
    bool next_robot;
    bool run_ends;
};

// The count runs for a robot destroyed without a wreck (wreck -1) or whose
// wreck has exploded (facing 256); past 64 the next robot enters at the
// respawn point, or the run ends; after a clear the count holds at 62.
const DestroyedCase destroyed_cases[] = {
    {"quiet destruction counts", -1, 255, 1, 0, 2, 100, 2, false, false},
    {"exploded wreck counts", 0, 256, 5, 0, 2, 100, 6, false, false},
    {"lying wreck waits", 0, 255, 5, 0, 2, 100, 5, false, false},
    {"not destroyed", 0, 256, 0, 0, 2, 100, 0, false, false},
    {"64: not yet", -1, 255, 63, 0, 2, 100, 64, false, false},
    {"65: the next robot", -1, 255, 64, 0, 2, 100, 0, true, false},
    {"no robot left", -1, 255, 64, 0, 0, 100, 65, false, true},
    {"no time left", -1, 255, 64, 0, 2, 0, 65, false, true},
    {"after a clear, held at 62", -1, 255, 61, 2, 2, 100, 62, false, false},
    {"after a clear, 62 stays", -1, 255, 62, 2, 2, 100, 62, false, false},
    {"before the clear hold", -1, 255, 60, 2, 2, 100, 61, false, false},
};

class DestroyedTimerTest : public PlayerWorld, public ::testing::WithParamInterface<DestroyedCase> {};

TEST_P(DestroyedTimerTest, CountsAndBringsTheNextRobot)
{
    const DestroyedCase& c = GetParam();
    PlayerState& p = player;
    p.wreck_timer = c.wreck;
    p.body_facing = c.facing;
    p.destroyed_timer = c.destroyed;
    stage_clear_state = c.clear;
    run.robots_remaining = c.remaining;
    p.time_limit = c.time_limit;
    p.respawn_point[0] = 300;
    p.respawn_point[1] = 150;
    p.switching = 0;
    p.change_hold_counter = 5;
    leave_stage = 0;
    stage_exit_reason = 0;
    step_destruction_timer();
    EXPECT_EQ(p.destroyed_timer, c.destroyed_after);
    EXPECT_EQ(p.switching, c.next_robot ? 1 : 0);
    EXPECT_EQ(p.change_hold_counter, c.next_robot ? 0 : 5);
    if (c.next_robot) {
        EXPECT_EQ(p.player_x, 300);
        EXPECT_EQ(p.player_y, 150);
    }
    EXPECT_EQ(leave_stage, c.run_ends ? 1 : 0);
    EXPECT_EQ(stage_exit_reason, c.run_ends ? 1 : 0);
    stage_clear_state = 0;
    leave_stage = 0;
    stage_exit_reason = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyedTimerTest, ::testing::ValuesIn(destroyed_cases));

// The time limit runs down unless scripted (except during a change), and
// not after a clear; at 0 the red veil rises by 2 to 255, and then the
// robot loses 259 hit points and is destroyed without a wreck.
TEST_F(PlayerWorld, TheTimeLimitRunsDownAndItsEndDestroysTheRobot)
{
    const struct {
        int scripted;
        short switching;
        int clear;
        int limit_after;
    } cases[] = {{0, 0, 0, 9}, {1, 0, 0, 10}, {1, 3, 0, 9}, {0, 0, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scripted << " " << c.switching << " " << c.clear);
        player.time_limit = 10;
        scripted_input = c.scripted;
        player.switching = c.switching;
        stage_clear_state = c.clear;
        step_time_limit();
        EXPECT_EQ(player.time_limit, c.limit_after);
    }
    scripted_input = 0;
    player.switching = 0;
    stage_clear_state = 0;
    player.time_limit = 0;
    time_out_fade = 250;
    run.robot_hp[0] = 300;
    step_time_limit();
    EXPECT_EQ(time_out_fade, 252);
    EXPECT_EQ(run.robot_hp[0], 300);
    step_time_limit();
    EXPECT_EQ(time_out_fade, 254);
    step_time_limit();
    EXPECT_EQ(time_out_fade, 255);
    EXPECT_EQ(run.robot_hp[0], 41);
    EXPECT_EQ(pilot_expression, 10);
    EXPECT_EQ(pilot_expression_hold, 64);
    EXPECT_EQ(player.destroyed_timer, 0);
    run.robot_hp[0] = 200;
    step_time_limit();
    EXPECT_EQ(run.robot_hp[0], 0);
    EXPECT_EQ(player.destroyed_timer, 1);
    EXPECT_EQ(player.wreck_timer, -1);
    time_out_fade = 0;
}


// The next robot's entry: the arrival carrier is spawned falling at the
// respawn point, and the change's jitter is cleared.
TEST_F(PlayerWorld, TheNextRobotArrivesByACarrierAtTheRespawnPoint)
{
    PlayerState& p = player;
    p.wreck_timer = -1;
    p.destroyed_timer = 64;
    p.respawn_point[0] = 300;
    p.respawn_point[1] = 150;
    p.shake_offset_x = 3;
    p.shake_offset_y = -2;
    step_destruction_timer();
    EXPECT_EQ(p.destroyed_timer, 0);
    EXPECT_EQ(p.shake_offset_x, 0);
    EXPECT_EQ(p.shake_offset_y, 0);
    const AuxObject& a = aux_objects[0];
    EXPECT_EQ(a.state, 1);
    EXPECT_EQ(a.kind, AUX_ARRIVAL);
    EXPECT_EQ(a.falls, 1);
    EXPECT_EQ(a.x, 300);
    EXPECT_EQ(a.y, 150);
    EXPECT_EQ(aux_objects[1].state, 0);
}

// In the clear's first state a destroyed robot past 64 ends the run only
// when the run cannot go on (no robot left, and the stage is not one that
// goes on without one, as stage 30 does); no robot enters.
TEST_F(PlayerWorld, AfterTheClearADestroyedRobotEndsTheRunOnlyWhenNothingCanGoOn)
{
    struct Case {
        int stage, remaining;
        bool run_ends;
    } cases[] = {{1, 0, true}, {30, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " left " << c.remaining);
        SetUp();
        stage_id = c.stage;
        stage_clear_state = 1;
        run.robots_remaining = c.remaining;
        player.wreck_timer = -1;
        player.destroyed_timer = 64;
        step_destruction_timer();
        EXPECT_EQ(player.destroyed_timer, 65);
        EXPECT_EQ(player.switching, 0);
        EXPECT_EQ(aux_objects[0].state, 0);
        EXPECT_EQ(leave_stage, c.run_ends ? 1 : 0);
        EXPECT_EQ(stage_exit_reason, c.run_ends ? 1 : 0);
        stage_clear_state = 0;
        stage_id = 1;
        TearDown();
    }
}

// The time-out's blow: 259 hit points (not below 0), the hurt face with its
// blink stopped; a robot already destroyed is not hit again.
TEST_F(PlayerWorld, TheTimeOutHitsOnlyARobotStillInPlay)
{
    struct Case {
        int hp;
        short destroyed;
        int hp_after;
    } cases[] = {{260, 0, 1}, {259, 0, 0}, {300, 1, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " destroyed " << c.destroyed);
        SetUp();
        player.time_limit = 0;
        time_out_fade = 253;
        run.robot_hp[0] = c.hp;
        player.destroyed_timer = c.destroyed;
        pilot_blink_timer = 100;
        step_time_limit();
        EXPECT_EQ(time_out_fade, 255);
        EXPECT_EQ(run.robot_hp[0], c.hp_after);
        EXPECT_EQ(pilot_blink_timer, c.destroyed == 0 ? 0 : 100);
        time_out_fade = 0;
        TearDown();
    }
}

}  // namespace
