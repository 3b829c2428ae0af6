// The turn schedules of the enemies' homing and zig-zag missiles, heading by
// heading. On EASY (k2 1600) the homing missile's rate limit is
// 6.4 x 1000 / 1600 = 4 and the zig-zag's 7.2 x 1000 / 1600 = 4.5, so every
// step below is a binary fraction and the headings are exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"

namespace {

class MissileTurns : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        difficulty = 0;
    }
};

struct HomingStep {
    int flight_frame;
    double rate;
    double heading;
};

// Launched at (224, 400) heading right, with the robot straight above at
// (224, 112): it turns the short way, down through 1023. The rate climbs by
// 4 / 16 = 0.25 a frame to 4 in flight frame 16 and then holds; the heading
// is 1024 - 0.125 n (n + 1) while it climbs, then falls by 4 a frame.
const HomingStep homing_steps[] = {
    {1, 0.25, 1023.75}, {2, 0.5, 1023.25}, {3, 0.75, 1022.5},  {4, 1.0, 1021.5},
    {5, 1.25, 1020.25}, {8, 2.0, 1015.0},  {12, 3.0, 1004.5},  {15, 3.75, 994.0},
    {16, 4.0, 990.0},   {17, 4.0, 986.0},  {20, 4.0, 974.0},
};

TEST_F(MissileTurns, AHomingMissilesTurnRateClimbsThenHolds)
{
    HeavyProjectile* h = spawn_heavy_projectile(0, 0, 224, 400, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    ASSERT_EQ(h->state, 2);
    int frame = 0;
    for (const HomingStep& step : homing_steps) {
        while (frame < step.flight_frame) {
            run_projectile_frames(1);
            ++frame;
        }
        EXPECT_EQ(h->spawn_value, step.rate) << frame;
        EXPECT_EQ(h->angle, step.heading) << frame;
        EXPECT_EQ(h->sprite_angle, static_cast<short>(step.heading)) << frame;
        // the hold starts when the rate reaches its limit
        EXPECT_EQ(h->param, frame < 16 ? 0 : frame - 15) << frame;
    }
}

struct ZigZagCase {
    int pattern;
    std::vector<std::pair<int, double>> headings;   // (flight frame, heading)
};

// Launched at (60, 112) heading right, 8 steps a frame toward each waypoint:
// patterns 0-3 first to +128, -64, -128, +64, then back to the launch
// heading; pattern 4 (seeded with 1: the first draw, 41, is odd) only to
// -96. Then they home in: the first homing frame turns by 4.5 / 16 = 0.28125
// toward the robot at (224, 112), down for a missile below its line and up
// for one above it.
const ZigZagCase zigzag_cases[] = {
    {0, {{1, 8}, {8, 64}, {16, 128}, {17, 120}, {24, 64}, {32, 0}, {33, 1023.71875}}},
    {1, {{1, 1016}, {8, 960}, {9, 968}, {16, 0}, {17, 0.28125}}},
    {2, {{1, 1016}, {16, 896}, {17, 904}, {32, 0}, {33, 0.28125}}},
    {3, {{1, 8}, {8, 64}, {9, 56}, {16, 0}, {17, 1023.71875}}},
    {4, {{1, 1016}, {12, 928}, {13, 928.28125}}},
};

class ZigZagTurns : public MissileTurns, public ::testing::WithParamInterface<ZigZagCase> {};

TEST_P(ZigZagTurns, AZigZagMissileFliesItsPatternThenHomes)
{
    const ZigZagCase& c = GetParam();
    HeavyProjectile* h = spawn_heavy_projectile(1, c.pattern, 60, 112, 0, 0);
    ASSERT_NE(h, nullptr);
    sys_srand(1);
    run_projectile_frames(1);
    ASSERT_EQ(h->state, 2);
    int frame = 0;
    for (const auto& [flight_frame, heading] : c.headings) {
        while (frame < flight_frame) {
            run_projectile_frames(1);
            ++frame;
        }
        EXPECT_EQ(h->angle, heading) << frame;
    }
    EXPECT_GE(h->param, 100);   // in the homing leg
    EXPECT_EQ(h->spawn_value, 0.28125);
}

INSTANTIATE_TEST_SUITE_P(Patterns, ZigZagTurns, ::testing::ValuesIn(zigzag_cases));

}  // namespace

namespace {

// The end of the hold: the hold counter (param of the homing missiles,
// counter of the zig-zags once homing) rises to the hold's end (128, 160 for
// area 3's missile) with the rate held at its limit m; from there the rate
// dies away by m / 128 a frame. At rate 0 the view margin becomes the cull
// margin and the speed climbs by 1/80 of the final speed toward it. On EASY
// m = 4 (6.4), 4.5 (7.2), 7.5 (12.0) and 5 (8.0).
struct HoldCase {
    const char* name;
    short stage;
    int kind;
    bool zigzag;
    double m;
    int hold_end;
    double cull_margin;
};

const HoldCase hold_cases[] = {
    {"homing missile, set 1", 1, 0, false, 4, 128, 8},     {"homing missile, set 2", 9, 0, false, 4, 128, 8},
    {"homing missile, area 3", 9, 4, false, 7.5, 160, 12}, {"zig-zag missile, set 1", 1, 1, true, 4.5, 128, 16},
    {"zig-zag missile, set 2", 9, 1, true, 4, 128, 8},     {"zig-zag missile, area 5", 17, 4, true, 5, 128, 24},
};

class MissileHold : public MissileTurns, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MissileHold, TheRateHoldsToTheHoldsEndThenDiesAway)
{
    const HoldCase& c = GetParam();
    stage_id = c.stage;
    HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    ASSERT_EQ(h->state, 2);
    int& hold = c.zigzag ? h->counter : h->param;
    if (c.zigzag)
        h->param = 110;
    h->spawn_value = c.m;
    hold = c.hold_end - 1;
    run_projectile_frames(1);
    EXPECT_EQ(hold, c.hold_end);
    EXPECT_EQ(h->spawn_value, c.m);
    run_projectile_frames(1);
    EXPECT_EQ(hold, c.hold_end);
    EXPECT_EQ(h->spawn_value, c.m - c.m / 128);
    EXPECT_EQ(h->view_margin, 320);

    // the last step of the rate: 0, and the missile leaves
    h->spawn_value = c.m / 256;
    double speed = h->speed;
    double final_speed = h->work2;
    run_projectile_frames(1);
    EXPECT_EQ(h->spawn_value, 0);
    EXPECT_EQ(h->view_margin, c.cull_margin);
    EXPECT_NEAR(h->speed, std::min(speed + final_speed / 80, final_speed), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissileHold, ::testing::ValuesIn(hold_cases));

// A homing zig-zag's rate climbs by m / 16 (4.5 / 16 on EASY) from 0; the
// frame it reaches m its hold counter becomes 1, and it counts on from there.
TEST_F(MissileTurns, AZigZagsHoldStartsAt1TheFrameItsRateReachesItsLimit)
{
    stage_id = 1;
    HeavyProjectile* h = spawn_heavy_projectile(1, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    h->param = 110;
    run_projectile_frames(15);
    EXPECT_EQ(h->spawn_value, 15 * 4.5 / 16);
    EXPECT_EQ(h->counter, 0);
    run_projectile_frames(1);
    EXPECT_EQ(h->spawn_value, 4.5);
    EXPECT_EQ(h->counter, 1);
    run_projectile_frames(1);
    EXPECT_EQ(h->spawn_value, 4.5);
    EXPECT_EQ(h->counter, 2);
}

}  // namespace

namespace {

// A zig-zag missile launched heading 0 with a param from the spawner: 100
// or more homes in from its first flight frame (its rate up by 4.5 / 16);
// 10-99 is the second leg, 5-9 the first, both toward waypoint 0, which it
// already holds: + 100 and + 10.
TEST_F(MissileTurns, AZigZagMissilesParamPicksItsLeg)
{
    const struct {
        int param;
        int param_after;
        double rate_after;
    } cases[] = {{100, 100, 0.28125}, {150, 150, 0.28125}, {99, 199, 0}, {10, 110, 0}, {9, 19, 0}, {5, 15, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        reset_stage_objects();
        stage_id = 1;
        HeavyProjectile* h = spawn_heavy_projectile(1, c.param, 60, 112, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        ASSERT_EQ(h->state, 2);
        EXPECT_EQ(h->work_angle, 0);
        run_projectile_frames(1);
        EXPECT_EQ(h->param, c.param_after);
        EXPECT_EQ(h->spawn_value, c.rate_after);
    }
}

}  // namespace

namespace {

// Steering only while the robot in play has hit points above 0 and input is
// not blocked; otherwise the heading holds (the move goes on).
TEST_F(MissileTurns, AMissileSteersOnlyAtALiveRobotWithInputOpen)
{
    const struct {
        const char* name;
        short robot;
        int hp;
        int block;
        double heading;
    } cases[] = {{"robot with 1 hit point", 0, 1, 0, 1023.75}, {"robot at 0", 0, 0, 0, 0},
                 {"input blocked", 0, 1000, 1, 0},              {"second robot in play", 1, 5, 0, 1023.75},
                 {"no robot in play", -1, 1000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        stage_id = 1;
        HeavyProjectile* h = spawn_heavy_projectile(0, 0, 224, 400, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        run.current_robot = c.robot;
        if (c.robot >= 0)
            run.robot_hp[c.robot] = c.hp;
        input_block = c.block;
        double x = h->x;
        double y = h->y;
        run_projectile_frames(1);
        input_block = 0;
        run.current_robot = 0;
        EXPECT_EQ(h->spawn_value, 0.25);
        EXPECT_EQ(h->angle, c.heading);
        EXPECT_NEAR(h->x, x + cos_table[static_cast<int>(c.heading)] * h->speed, 1e-9);
        EXPECT_NEAR(h->y, y + sin_table[static_cast<int>(c.heading)] * h->speed, 1e-9);
    }
}

}  // namespace

namespace {

// The zig-zag missiles' picture: a step when the counter they see is a
// multiple of 3, above 7 back to 4.
TEST_F(MissileTurns, AZigZagMissilesColumnsStepEveryThirdFrame)
{
    const struct {
        short stage;
        int kind;
        int counter;
        short column;
        short after;
    } cases[] = {{1, 1, 3, 0, 1}, {1, 1, 2, 0, 0}, {1, 1, 3, 7, 4}, {9, 1, 6, 6, 7}, {17, 4, 4, 5, 5}, {17, 4, 9, 7, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " column " << c.column << " at " << c.counter);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 60, 112, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->anim_frame = c.column;
        h->frame_counter = c.counter;
        run_projectile_frames(1);
        EXPECT_EQ(h->anim_frame, c.after);
    }
}

}  // namespace

namespace {

// The missiles' smoke: on frames whose counter is a multiple of 4 (frame 5,
// 9, ...), one particle of kind 8 on effect layer 0, 9 pixels behind the
// missile along its picture angle, turned with it, still, at scale 1.
TEST_F(MissileTurns, AMissileLeavesSmokeBehindItEveryFourthFrame)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        for (Effect& e : effect_table)
            e.state = 0;
        stage_id = 1;
        HeavyProjectile* h = spawn_heavy_projectile(kind, 0, 150, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        auto smoke = [] {
            std::vector<int> slots;
            for (int i = 0; i < effect_capacity; ++i)
                if (effect_table[i].state != 0 && effect_table[i].kind == 8)
                    slots.push_back(i);
            return slots;
        };
        run_projectile_frames(4);
        EXPECT_TRUE(smoke().empty());
        run_projectile_frames(1);
        std::vector<int> slots = smoke();
        ASSERT_EQ(slots.size(), 1u);
        const Effect& e = effect_table[slots[0]];
        EXPECT_LT(slots[0], effect_layer_end[0]);
        EXPECT_EQ(e.picture_angle, h->sprite_angle);
        EXPECT_NEAR(e.x, rotated_offset_x(h->x, -9, 0, h->sprite_angle), 1e-9);
        EXPECT_NEAR(e.y, rotated_offset_y(h->y, -9, 0, h->sprite_angle), 1e-9);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.scale, 1.0);
        run_projectile_frames(3);
        EXPECT_EQ(smoke().size(), 1u);
        run_projectile_frames(1);
        EXPECT_EQ(smoke().size(), 2u);
    }
}

}  // namespace

namespace {

// While it turns, the homing missile of areas 3 and 6 (kind 4) speeds up from
// rest toward half its final speed, by a 80th of the final speed a frame;
// the set-2 missile (kind 0) keeps its launch speed. On NORMAL (k4 800) the
// launch speed s0 is 800 x 1.6 x 0.0015 = 1.92 and the final one 2 s0.
TEST_F(MissileTurns, TheMissileFromRestSpeedsUpToHalfItsFinalSpeedWhileItTurns)
{
    difficulty = 1;
    const double s0 = 800 * 1.6 * 0.0015;
    const struct {
        int kind;
        int flight_frames;
        double speed;
    } cases[] = {{4, 1, 2 * s0 / 80},  {4, 2, 2 * 2 * s0 / 80}, {4, 39, 39 * 2 * s0 / 80},
                 {4, 40, s0},          {4, 45, s0},             {0, 1, s0},
                 {0, 30, s0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", flight frame " << c.flight_frames);
        reset_stage_objects();
        stage_id = 9;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 100, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        ASSERT_EQ(h->state, 2);
        EXPECT_NEAR(h->work2, 2 * s0, 1e-12);
        run_projectile_frames(c.flight_frames);
        ASSERT_EQ(h->state, 2);
        ASSERT_GT(h->spawn_value, 0) << "still turning";
        EXPECT_NEAR(h->speed, c.speed, 1e-12);
    }
}

}  // namespace

namespace {

// Whatever param its spawner hands over (a drone's gun passes a work value of
// its own), the homing missile's first update starts its turn phase at 0, so
// its first flight frame climbs the rate by the climb step: on EASY 4 / 16
// for both sets' missiles and 7.5 / 128 for area 3's, whose speed then rises
// from rest by 2 s0 / 80 (s0 = 700 x 1.6 x 0.0015 = 1.68). A phase left at
// 1-127 would hold the rate at 0, one of 128 or more would let it die away
// and start the leaving speed-up.
TEST_F(MissileTurns, AHomingMissileStartsItsTurnPhaseAt0WhateverItsParam)
{
    const double s0 = 700 * 1.6 * 0.0015;
    const struct {
        short stage;
        int kind;
        int param;
        double rate;
        double speed;
    } cases[] = {
        {1, 0, 1, 0.25, s0},           {1, 0, 50, 0.25, s0},         {1, 0, 127, 0.25, s0},
        {1, 0, 128, 0.25, s0},         {9, 0, 200, 0.25, s0},        {9, 0, -1, 0.25, s0},
        {9, 4, 1, 7.5 / 128, s0 / 40}, {9, 4, 159, 7.5 / 128, s0 / 40}, {9, 4, 160, 7.5 / 128, s0 / 40},
        {9, 4, 300, 7.5 / 128, s0 / 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << c.kind << " param " << c.param);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, c.param, 100, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->param, c.param);
        run_projectile_frames(1);
        ASSERT_EQ(h->state, 2);
        EXPECT_EQ(h->param, 0);
        EXPECT_EQ(h->spawn_value, 0);
        run_projectile_frames(1);
        EXPECT_EQ(h->param, 0) << "still climbing";
        EXPECT_EQ(h->spawn_value, c.rate);
        EXPECT_NEAR(h->speed, c.speed, 1e-12);
        EXPECT_EQ(h->view_margin, 320) << "not leaving";
    }
}

}  // namespace
