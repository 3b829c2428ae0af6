// The area-1 boss's body one frame at a time, on a stand-in record with no
// parts: the hover toward its fighting place beside its home, the end of a
// fight, the start of the charge, the turn round and the unfolding.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

constexpr short unfolding = -1;
constexpr short fighting = 0;
constexpr short starting_travel = 1;
constexpr short turning_left = 2;
constexpr short turning_right = 3;
constexpr short travelling = 100;

class AreaOneBossBody : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 4;
        boss_script_state = 1;   // the right home, x 432
        boss_script_value = 0;
    }
    // The boss fighting at its right home, facing left toward the robot
    // (at x 224), its bob about to point straight down (angle 256) with no
    // swing yet.
    static Enemy& boss(double x, double y)
    {
        Enemy& e = live_enemy(x, y, 10890);
        e.phase = fighting;
        e.facing = 0;
        e.facing_target = 0;
        e.airborne = 1;
        e.angle = 0;
        e.work_d0 = 0;
        e.work_d1 = 252;
        return e;
    }
    static void firing_sweep_gun(Enemy& e)
    {
        int slot = spawn_enemy_part(4, 32, 0, 0, 0, &e, nullptr, 7);
        e.part_list_1[4] = static_cast<short>(slot);
        e.part_count_1 = 5;
        enemy_part_table[slot].state = 2;
        enemy_part_table[slot].phase = 1;
    }
};

// The hover, facing left at the right home: the fighting place is x 432 +
// 32 = 464 and 48 px above the robot's target point. Across: 1.2 a frame,
// within 16 px dx x 1.2 / 16 (at least 0.1), none within 1 px. Up and down:
// 2.4, within 32 px dy x 2.4 / 32 (at least 0.1), none within 1.2 px; two
// thirds while a gun fires. The speeds move by at most 0.8 a frame; the bob
// (amplitude toward 0.6, or 0.2 while firing, by 0.3; angle + 4) adds
// 0.8 x amplitude x cos to vx and amplitude x sin to vy; at angle 256 the
// cos is 0.
struct HoverCase {
    const char* name;
    double dx, dy;      // from the fighting place: boss left of it by dx, below it by dy
    bool firing;
    double vx0, vy0;
    double vx, vy;      // without the bob
    double bob;
};

const HoverCase hover_cases[] = {
    {"Far", 40, 40, false, 0.5, -1.9, 1.2, -2.4, 0.3},
    {"AtTheAcrossEdge", 16, 32, false, 0.5, -1.9, 1.2, -2.4, 0.3},
    {"JustInside", 15, 31, false, 0.5, -1.9, 1.125, -2.325, 0.3},
    {"Near", 2, 2, false, 0.5, 0.35, 0.15, -0.15, 0.3},
    {"AtTheStopEdges", 1, 1.2, false, 0.5, 0.4, 0.1, -0.1, 0.3},
    {"Stopped", 0.9, 1.1, false, 0.5, 0.4, 0, 0, 0.3},
    {"SpeedLimited", 40, 40, false, 0, 0, 0.8, -0.8, 0.3},
    {"FiringFar", 40, 48, true, 0.5, -1.1, 1.2, -1.6, 0.2},
    {"FiringNear", 40, 16, true, 0.5, 0, 1.2, -0.8, 0.2},
};

class AreaOneBossHover : public AreaOneBossBody, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(AreaOneBossHover, MovesTowardItsFightingPlace)
{
    const HoverCase& c = GetParam();
    const double tx = 464, ty = player_target_y() - 48;
    Enemy& e = boss(tx - c.dx, ty + c.dy);
    if (c.firing) firing_sweep_gun(e);
    e.vx = c.vx0;
    e.vy = c.vy0;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.phase, fighting);
    EXPECT_EQ(e.facing, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, c.bob);
    EXPECT_DOUBLE_EQ(e.work_d1, 256);
    EXPECT_NEAR(e.vx, c.vx, 1e-12);
    EXPECT_NEAR(e.vy, c.vy + c.bob * sin_table[256], 1e-12);
    EXPECT_NEAR(e.x, tx - c.dx + e.vx, 1e-12);
    EXPECT_NEAR(e.y, ty + c.dy + e.vy, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossHover, ::testing::ValuesIn(hover_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fight lasts until its counter passes 512 (256 at ULTRA) with no gun
// firing: then the fold starts (phase 1, counter 0) with the stage's
// folding sound 69, and the home it leaves is kept. The entry countdown runs down by one each fighting frame.
struct FightEndCase {
    const char* name;
    short level;
    short counter;
    bool firing;
    short phase;
    short counter_after;
    int sound;   // -1 none
};

const FightEndCase fight_end_cases[] = {
    {"AtTheLength", 1, 512, false, fighting, 512, -1},
    {"PastTheLength", 1, 513, false, starting_travel, 0, 69},
    {"PastTheLengthFiring", 1, 600, true, fighting, 600, -1},
    {"UltraAtTheLength", 4, 256, false, fighting, 256, -1},
    {"UltraPastTheLength", 4, 257, false, starting_travel, 0, 69},
    {"InsanePastUltrasLength", 3, 257, false, fighting, 257, -1},
};

class AreaOneBossFightEnd : public AreaOneBossBody, public ::testing::WithParamInterface<FightEndCase> {};

TEST_P(AreaOneBossFightEnd, FoldsOnceTheFightIsLongEnough)
{
    const FightEndCase& c = GetParam();
    difficulty = c.level;
    boss_script_value = 5;
    boss_k32_area1_work = -1;
    Enemy& e = boss(464, player_target_y() - 48);
    if (c.firing) firing_sweep_gun(e);
    e.counter = c.counter;
    StandInSounds sounds;
    update_boss_k32_area1(e);
    StandInSounds::expect_only(c.sound);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_EQ(e.counter, c.counter_after);
    EXPECT_EQ(boss_script_value, 4);
    EXPECT_DOUBLE_EQ(boss_k32_area1_work, c.phase == starting_travel ? 432 : -1);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossFightEnd, ::testing::ValuesIn(fight_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The countdown stops at 0.
TEST_F(AreaOneBossBody, TheEntryCountdownStopsAtZero)
{
    Enemy& e = boss(464, player_target_y() - 48);
    boss_script_value = 1;
    update_boss_k32_area1(e);
    EXPECT_EQ(boss_script_value, 0);
    update_boss_k32_area1(e);
    EXPECT_EQ(boss_script_value, 0);
}

// The start of the charge: the boss jumps to the home it leaves (x 432 or
// 48), stops, and the position flips; it heads for the other home (512 =
// left toward x 48, 0 = right toward 432) and turns round first.
struct StartCase {
    const char* name;
    short from;
    double x;
    short to;
    double heading;
    short phase;
};

const StartCase start_cases[] = {
    {"FromTheRight", 1, 432, 0, 512, turning_left},
    {"FromTheLeft", 0, 48, 1, 0, turning_right},
};

class AreaOneBossChargeStart : public AreaOneBossBody, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AreaOneBossChargeStart, LeavesFromItsHomeTowardTheOther)
{
    const StartCase& c = GetParam();
    boss_script_state = c.from;
    boss_k32_area1_work = c.x;
    Enemy& e = boss(c.x + 50, 100);
    e.phase = starting_travel;
    e.counter = 9;
    e.work_d4 = 3;
    e.vx = 1;
    e.vy = 1;
    update_boss_k32_area1(e);
    EXPECT_EQ(boss_script_state, c.to);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_EQ(e.counter, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    EXPECT_DOUBLE_EQ(e.vx, 0);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_DOUBLE_EQ(e.heading, c.heading);
    EXPECT_EQ(e.phase, c.phase);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossChargeStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn round: the facing steps 32 a frame toward 0 (charging left) or
// 255 (right), showing the turning frame 1 until it is there; then the
// charge runs (phase 100) with frame 0.
struct TurnCase {
    const char* name;
    short phase;
    short facing;
    short to_facing;
    short frame;
    short to_phase;
};

const TurnCase turn_cases[] = {
    {"LeftStart", turning_left, 255, 223, 1, turning_left},
    {"LeftLastStep", turning_left, 32, 0, 0, travelling},
    {"LeftShortStep", turning_left, 31, 0, 0, travelling},
    {"LeftOneStepOut", turning_left, 33, 1, 1, turning_left},
    {"RightStart", turning_right, 0, 32, 1, turning_right},
    {"RightLastStep", turning_right, 223, 255, 0, travelling},
};

class AreaOneBossTurnRound : public AreaOneBossBody, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AreaOneBossTurnRound, StepsItsFacingThirtyTwoAFrame)
{
    const TurnCase& c = GetParam();
    Enemy& e = boss(200, 100);
    e.phase = c.phase;
    e.facing = c.facing;
    e.facing_target = -1;
    e.frame = 7;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.facing_target, c.phase == turning_left ? 0 : 255);
    EXPECT_EQ(e.facing, c.to_facing);
    EXPECT_EQ(e.frame, c.frame);
    EXPECT_EQ(e.phase, c.to_phase);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossTurnRound, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unfolding holds the entry countdown at 64 and lasts 32 frames of its
// counter.
struct UnfoldCase {
    short counter;
    short phase;
    short counter_after;
};

TEST_F(AreaOneBossBody, UnfoldsForThirtyTwoFramesHoldingTheCountdown)
{
    const UnfoldCase cases[] = {{31, unfolding, 31}, {32, fighting, 0}, {40, fighting, 0}};
    for (const UnfoldCase& c : cases) {
        SCOPED_TRACE(c.counter);
        boss_script_value = 3;
        Enemy& e = boss(200, 100);
        e.phase = unfolding;
        e.counter = c.counter;
        update_boss_k32_area1(e);
        EXPECT_EQ(boss_script_value, 64);
        EXPECT_EQ(e.phase, c.phase);
        EXPECT_EQ(e.counter, c.counter_after);
        reset_enemy(e, true);
    }
}

}  // namespace

namespace {

// The charge toward the home at x 432: the speed holds for its first 96
// frames (the stage's charge sound 70 on the 96th), then moves by 0.8 a
// frame toward 6.4, or within 96 px toward distance x 6.4 / 96 (at least
// 0.4); on reaching or passing the home it stops exactly there (phase 102,
// counter 0). The body levels by 2 a frame.
struct ChargeCase {
    const char* name;
    double heading;
    double x;
    short counter;
    double speed;
    double to_speed;
    double to_x;
    short to_phase, to_counter;
    int sound;   // -1 none
};

const ChargeCase charge_cases[] = {
    {"HoldsItsSpeedEarly", 512, 600, 50, 5.0, 5.0, 595.0, travelling, 50, -1},
    {"HoldsOnTheSoundFrame", 512, 600, 96, 5.0, 5.0, 595.0, travelling, 96, 70},
    {"Accelerates", 512, 600, 97, 5.0, 5.8, 594.2, travelling, 97, -1},
    {"Brakes", 512, 480, 100, 5.0, 4.2, 475.8, travelling, 100, -1},
    {"BrakesByDistance", 512, 440, 100, 0.8, 8 * 6.4 / 96, 440 - 8 * 6.4 / 96, travelling, 100, -1},
    {"BrakesToTheSlowest", 512, 435, 100, 0.8, 0.4, 434.6, travelling, 100, -1},
    {"ArrivesLeft", 512, 434, 100, 5.0, 0, 432, 102, 0, -1},
    {"ChargingRight", 0, 300, 100, 6.0, 6.4, 306.4, travelling, 100, -1},
    {"ArrivesRight", 0, 430, 100, 3.0, 0, 432, 102, 0, -1},
    // landing exactly on the home is reaching it, from either side
    {"ArrivesLeftExactlyOnHome", 512, 437, 50, 5.0, 0, 432, 102, 0, -1},
    {"ArrivesRightExactlyOnHome", 0, 427, 50, 5.0, 0, 432, 102, 0, -1},
};

class AreaOneBossChargeStep : public AreaOneBossBody, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(AreaOneBossChargeStep, RunsAtItsSpeedAndStopsAtHome)
{
    const ChargeCase& c = GetParam();
    Enemy& e = boss(c.x, 100);
    e.phase = travelling;
    e.heading = c.heading;
    e.counter = c.counter;
    e.work_d4 = c.speed;
    e.angle = 10;
    e.facing = c.heading == 0 ? 255 : 0;
    StandInSounds sounds;
    update_boss_k32_area1(e);
    StandInSounds::expect_only(c.sound);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-9);
    EXPECT_NEAR(e.x, c.to_x, 1e-9);
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_EQ(e.counter, c.to_counter);
    EXPECT_EQ(e.angle, 8);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossChargeStep, ::testing::ValuesIn(charge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The wreck shows frame 3 while it falls and in its last blast, keeps its
// rough radius of 192 between frames, and its last blast frees it and
// ends the fight.
TEST_F(AreaOneBossBody, TheWreckShowsItsWreckFrame)
{
    Enemy& e = boss(300, 60);
    e.state = boss_wreck_state;
    e.frame = 0;
    e.vy = 1.0;
    e.box_bottom = 16;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.state, boss_wreck_state);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.rough_radius, 192);
    e.state = boss_last_blast_state;
    e.frame = 0;
    stage_clear_state = 0;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(stage_clear_state, 1);
    stage_clear_state = 0;
}

}  // namespace

namespace {

class AreaOneBossWreckBlast : public AreaOneBossBody, public ::testing::WithParamInterface<SeedRow> {};

// Shot down (state 3), it becomes a falling wreck showing frame 0, in a
// large blast in layer 2 at its point, and ends the fight.
TEST_F(AreaOneBossBody, ShotDownItBlastsLargeAndStartsToFall)
{
    Enemy& e = boss(300, 60);
    e.state = enemy_dying;
    e.frame = 5;
    stage_clear_state = 0;
    BlastWatch watch;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.state, boss_wreck_state);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(stage_clear_state, 1);
    expect_one_blast(watch, 2, large_blast);
    expect_one_core_at(2, 300, 60);
    stage_clear_state = 0;
}

// Every 16th frame of the fall a medium blast without fragments or debris
// goes off in layer 2 within 25 px of the wreck: the y offset drawn first,
// r % 51 - 25, then the x offset, r % 51 - 25. Other frames draw nothing.
TEST_P(AreaOneBossWreckBlast, BlastsWithinTwentyFivePixelsEverySixteenthFrame)
{
    const struct {
        int timer;
        bool blasts;
    } frames[] = {{32, true}, {16, true}, {15, false}, {17, false}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.timer);
        Enemy& e = boss(300, 60);
        e.state = boss_wreck_state;
        e.vy = 0;
        e.box_bottom = 16;
        e.state_timer = f.timer;
        BlastWatch watch;
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        update_boss_k32_area1(e);
        ASSERT_EQ(e.state, boss_wreck_state);
        ASSERT_DOUBLE_EQ(e.y, 60);
        if (f.blasts) {
            RuntimeRand want = r;
            double by = 60 + (want.next() % 51 - 25);
            double bx = 300 + (want.next() % 51 - 25);
            expect_one_blast(watch, 2, medium_plain_blast);
            expect_one_core_at(2, bx, by);
        } else {
            expect_draws_taken(r, 0, "a wreck's quiet frame");
        }
        for (Effect& x : effect_table) x.state = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AreaOneBossWreckBlast, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
