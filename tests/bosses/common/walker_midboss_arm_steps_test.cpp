// The walker mid-boss's arm gun one frame at a time on a stand-in walker
// (the area-1 member, stage 1): the steps of a burst for each arm type:
// the turn, the hold, the beats and the end; the turning barrel of type 1
// with its slow aim and its frames.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/walker_gun_stand_in.h"

namespace {

class WalkerArmSteps : public WalkerGunStandIn {
protected:
    WalkerArmSteps() : WalkerGunStandIn(1, 2800) {}
    EnemyPart& arm_gun(int frame) const { return gun(frame); }
};

// First update: rough radius 48, the interval scaled_interval(24, 0),
// sixteen times that in the tutorial's stages (from 201), burst counter 0;
// who fires first is the frame's first draw % 2; the countdown starts at
// the first delay of that interval and is held back by one at once (the
// robot is down).
TEST_F(WalkerArmSteps, TheArmGunStartsWithItsInterval)
{
    struct Row {
        short stage;
        int factor;
        unsigned int seed;
    };
    const Row rows[] = {{1, 1, 1}, {200, 1, 2}, {201, 16, 12345}, {206, 16, 99999}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        stage_id = r.stage;
        EnemyPart& g = arm_gun(4);
        g.counter = 3;
        g.work_i[0] = 7;
        RuntimeRand draws{r.seed};
        const int first_turn = draws.next() % 2;
        sys_set_rand_state(r.seed);
        update_midboss_part_k31_area1(g);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.rough_radius, 48);
        const int interval = scaled_interval(24, 0) * r.factor;
        EXPECT_EQ(g.interval, interval);
        EXPECT_EQ(g.counter, 0);
        EXPECT_EQ(g.work_i[0], first_turn);
        EXPECT_EQ(g.countdown, scaled_first_delay(*g.owner, interval, 0, 0) - 1);
        g.owner->state = enemy_free;
    }
    stage_id = 1;
}

// A burst step: the phase rises (countdown held at 0); up to step 32 the
// base turns toward the aim (about 512 here) by 8, to 48 it holds, and on
// from 49 type 1 keeps turning by 0.8; every fifth step the counter rises
// and shoots on the type's counters (type 0: six bullets of kind 1 on
// counter 1; type 1: one of kind 1 on counters 1-12; type 2: one of kind
// 4 on counter 1), the burst ending on counter 2 (13 for type 1). Type 1
// turns its barrel (frames 5-8) on every fourth frame of its age.
struct StepCase {
    const char* name;
    int frame;
    short phase, counter, age;
    double base;
    short to_phase, to_counter, to_frame;
    double to_base;
    int bullets1, bullets4;
    double recoil;
};

const StepCase step_cases[] = {
    {"Type0Turn", 4, 1, 0, 1, 700, 2, 0, 4, 692, 0, 0, 0},
    {"Type0LastTurn", 4, 31, 0, 1, 700, 32, 0, 4, 692, 0, 0, 0},
    {"Type0FirstHold", 4, 32, 0, 1, 700, 33, 0, 4, 700, 0, 0, 0},
    {"Type0LastHold", 4, 47, 0, 1, 700, 48, 0, 4, 700, 0, 0, 0},
    {"Type0AfterTheHoldOffBeat", 4, 48, 0, 1, 700, 49, 0, 4, 700, 0, 0, 0},
    {"Type0Volley", 4, 49, 0, 1, 700, 50, 1, 4, 700, 6, 0, 6},
    {"Type0End", 4, 54, 1, 1, 700, 0, 2, 4, 700, 0, 0, 0},
    {"Type1SlowAim", 5, 50, 1, 1, 700, 51, 1, 5, 699.2, 0, 0, 0},
    {"Type1HoldsStill", 5, 40, 0, 1, 700, 41, 0, 5, 700, 0, 0, 0},
    {"Type1BarrelOnAge", 6, 10, 0, 4, 700, 11, 0, 7, 692, 0, 0, 0},
    {"Type1BarrelWraps", 8, 10, 0, 8, 700, 11, 0, 5, 692, 0, 0, 0},
    {"Type1TwelfthShot", 5, 104, 11, 1, 700, 105, 12, 5, 699.2, 1, 0, 6},
    {"Type1End", 5, 109, 12, 1, 700, 0, 13, 5, 699.2, 0, 0, 0},
    {"Type2Shot", 9, 49, 0, 1, 700, 50, 1, 9, 700, 0, 1, 8},
    {"Type2End", 9, 54, 1, 1, 700, 0, 2, 9, 700, 0, 0, 0},
};

class WalkerArmStep : public WalkerArmSteps, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WalkerArmStep, TakesOneStepOfItsBurst)
{
    const StepCase& c = GetParam();
    EnemyPart& g = arm_gun(c.frame);
    update_midboss_part_k31_area1(g);
    ASSERT_EQ(g.state, 2);
    g.frame = static_cast<short>(c.frame);
    g.phase = c.phase;
    g.counter = c.counter;
    g.age = c.age;
    g.base_angle = c.base;
    g.countdown = 3;
    g.recoil = 0;
    update_midboss_part_k31_area1(g);
    EXPECT_EQ(g.phase, c.to_phase);
    EXPECT_EQ(g.counter, c.to_counter);
    EXPECT_EQ(g.frame, c.to_frame);
    EXPECT_NEAR(g.base_angle, c.to_base, 1e-9);
    EXPECT_EQ(g.countdown, 0);
    EXPECT_EQ(live_bullets(1), c.bullets1);
    EXPECT_EQ(live_bullets(4), c.bullets4);
    EXPECT_DOUBLE_EQ(g.recoil, c.recoil);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerArmStep, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// At rest the arm gun turns toward 384 (facing left) or 128 by 8.
TEST_F(WalkerArmSteps, AtRestTheArmGunTurnsToItsRestAngle)
{
    const struct {
        short facing;
        double from, to;
    } cases[] = {{0, 300, 308}, {0, 380, 384}, {255, 100, 108}, {255, 124, 128}, {255, 200, 192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.facing << " from " << c.from);
        EnemyPart& g = arm_gun(4);
        g.owner->facing = c.facing;
        update_midboss_part_k31_area1(g);
        g.phase = 0;
        g.base_angle = c.from;
        update_midboss_part_k31_area1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to);
        EXPECT_DOUBLE_EQ(g.angle, c.facing == 0 ? c.to + 512 : c.to);
        reset_enemy(*g.owner, true);
    }
}

// The decision at the interval, with the robot in front and in play and
// the walker on the ground: the turns alternate; the arm gun's own turn
// starts its burst afresh (phase 1, stepped to 2 at once, counter 0), the
// other starts the launcher; either way countdown 0 and a fresh interval.
TEST_F(WalkerArmSteps, TheTurnsAlternateBetweenTheArmGunAndTheLauncher)
{
    player.destroyed_timer = 0;
    for (int turn : {1, 0}) {
        SCOPED_TRACE(turn);
        EnemyPart& g = arm_gun(4);
        Enemy& o = *g.owner;
        int holder_slot = spawn_enemy_part(4, 31, 0, 0, 0, &o, nullptr, 10);
        o.part_list_1[4] = static_cast<short>(holder_slot);
        o.part_count_1 = 5;
        enemy_part_table[holder_slot].state = 2;
        enemy_part_table[holder_slot].work_i[0] = 3;
        enemy_part_table[holder_slot].work_i[1] = 4;
        int launcher_slot = spawn_enemy_part(3, 32, 19, -23, 0, &o, nullptr, 0);
        o.part_list_2[3] = static_cast<short>(launcher_slot);
        EnemyPart& launcher = enemy_part_table[launcher_slot];
        launcher.state = 2;
        update_midboss_part_k31_area1(g);
        o.airborne = 0;
        launcher.phase = 0;
        g.work_i[0] = turn;
        g.counter = 2;
        g.phase = 0;
        g.interval = 40;
        g.countdown = 40;
        update_midboss_part_k31_area1(g);
        EXPECT_EQ(g.work_i[0], 1 - turn);
        EXPECT_EQ(g.phase, turn == 1 ? 2 : 0);
        EXPECT_EQ(launcher.phase, turn == 1 ? 0 : 1);
        if (turn == 1) {
            EXPECT_EQ(g.counter, 0);
        }
        EXPECT_EQ(g.countdown, 0);
        EXPECT_EQ(g.interval, scaled_interval(24, 0));
        reset_enemy(o, true);
    }
}

// A robot exactly above the gun (its x the gun's) is not behind it: the
// gun turns up toward it (the aim, clamped to 384-768, is about 768), not
// toward 512, the aim for a robot behind and above.
TEST_F(WalkerArmSteps, ARobotStraightAboveIsNotBehind)
{
    EnemyPart& g = arm_gun(4);
    update_midboss_part_k31_area1(g);
    g.phase = 10;
    g.base_angle = 700;
    g.recoil = 0;
    // the gun's place this frame, from a first run of the same frame
    EnemyPart probe = g;
    update_midboss_part_k31_area1(g);
    const double gun_x = g.x;
    g = probe;
    player.decoy_x = gun_x;
    player.decoy_y = -200;
    update_midboss_part_k31_area1(g);
    ASSERT_DOUBLE_EQ(g.x, gun_x);
    EXPECT_DOUBLE_EQ(g.base_angle, 708);
    // a hair to the right it is behind: the gun turns toward 512
    g = probe;
    player.decoy_x = gun_x + 0.001;
    update_midboss_part_k31_area1(g);
    EXPECT_DOUBLE_EQ(g.base_angle, 692);
}

// The aim from the arm gun's origin (6 px to the side of the barrel for
// arm type 0) is kept within the front arc: 384-768 facing left, 768-128
// through 0 facing right. Each edge, met exactly, is the aim; one step
// outside, the edge is; one step inside, the angle itself. Straight up
// (768) is no angle to a point (767 just left of the origin, 769 just
// right), so that edge is met from either side only. The gun starts on the
// edge, so the turn by 8 lands on the aim.
TEST_F(WalkerArmSteps, TheArmGunAimsWithinItsFrontArc)
{
    const struct {
        short facing;
        double base;
        short toward;
        double to_base;
    } cases[] = {
        {255, 768, 767, 768}, {255, 768, 769, 769},
        {255, 128, 127, 127}, {255, 128, 128, 128}, {255, 128, 129, 128},
        {0, 768, 767, 767},   {0, 768, 769, 768},
        {0, 384, 383, 384},   {0, 384, 384, 384},   {0, 384, 385, 385},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "facing " << c.facing << " toward " << c.toward);
        EnemyPart& g = arm_gun(4);
        g.owner->facing = c.facing;
        update_midboss_part_k31_area1(g);
        g.phase = 10;
        g.base_angle = c.base;
        g.recoil = 0;
        // the aim origin this frame, from the gun carried on a copy
        EnemyPart probe = g;
        double ox = 0, oy = 0;
        carry_walker_arm(probe, 6, &ox, &oy);
        // the robot about 200 px off, where the angle from the origin is exactly `toward`
        bool placed = false;
        for (double d = 150; d < 250 && !placed; d += 0.25) {
            for (double nudge = -2; nudge <= 2 && !placed; nudge += 0.25) {
                player.decoy_x = ox + d * cos_table[c.toward] + nudge;
                player.decoy_y = oy + d * sin_table[c.toward];
                placed = angle_to_point(ox, oy, player_target_x(), player_target_y()) == c.toward;
            }
        }
        ASSERT_TRUE(placed);
        // in front of the gun, so the aim is the robot's
        ASSERT_EQ(c.facing == 0, player_target_x() <= probe.x);
        ASSERT_EQ(c.facing != 0, player_target_x() >= probe.x);
        update_midboss_part_k31_area1(g);
        EXPECT_EQ(g.phase, 11);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to_base);
        reset_enemy(*g.owner, true);
    }
}

}  // namespace

namespace {

// The holder sits on the walker and turns the jump flame (list 1 place 3)
// with the back foot (list 1 place 1): the flame at the foot's angle + 256.
TEST_F(WalkerArmSteps, TheHolderTurnsTheFlameWithTheBackFoot)
{
    Enemy& o = live_enemy(300, 100, 2800);
    o.facing = 0;
    auto add = [&o](short index, int kind, int frame) -> EnemyPart& {
        int slot = spawn_enemy_part(index, kind, 0, 0, 0, &o, nullptr, frame);
        o.part_list_1[index] = static_cast<short>(slot);
        if (o.part_count_1 < index + 1) o.part_count_1 = static_cast<short>(index + 1);
        return enemy_part_table[slot];
    };
    EnemyPart& foot = add(1, 31, 2);
    EnemyPart& flame = add(3, 14, 90);
    EnemyPart& holder = add(4, 31, 10);
    foot.state = 2;
    flame.state = 2;
    const struct {
        double foot_angle, flame_angle;
    } cases[] = {{0, 256}, {700, 956}, {900, 132}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.foot_angle);
        foot.angle = c.foot_angle;
        update_midboss_part_k31_area1(holder);
        EXPECT_EQ(holder.state, 2);
        EXPECT_DOUBLE_EQ(flame.angle, c.flame_angle);
        EXPECT_DOUBLE_EQ(holder.x, 300);
        EXPECT_DOUBLE_EQ(holder.y, 100);
    }
}

// The legs' first update: rough radius 32; the hip keeps its two bone
// lengths (12 and 12 for the area-1 walker); the knee hangs one hip bone
// below its hip; both start with their target points at (0, 0); the foot
// starts at angle 0.
TEST_F(WalkerArmSteps, TheLegsStartWithTheirBones)
{
    Enemy& o = live_enemy(300, 100, 2800);
    o.facing = 0;
    int hip_slot = spawn_enemy_part(0, 31, 0, 8, 768, &o, nullptr, 0);
    o.part_list_2[0] = static_cast<short>(hip_slot);
    EnemyPart& hip = enemy_part_table[hip_slot];
    int knee_slot = spawn_enemy_part(2, 31, 0, 0, 768, &o, &hip, 3);
    o.part_list_2[2] = static_cast<short>(knee_slot);
    o.part_count_2 = 3;
    EnemyPart& knee = enemy_part_table[knee_slot];
    update_midboss_part_k31_area1(hip);
    update_midboss_part_k31_area1(knee);
    for (const EnemyPart* p : {&hip, &knee}) {
        EXPECT_EQ(p->work_d[0], 0);
        EXPECT_EQ(p->work_d[1], 0);
    }
    EXPECT_EQ(hip.state, 2);
    EXPECT_EQ(hip.rough_radius, 32);
    EXPECT_EQ(hip.interval, 12);
    EXPECT_EQ(hip.counter, 12);
    EXPECT_EQ(knee.state, 2);
    EXPECT_EQ(knee.rough_radius, 32);
    EXPECT_EQ(knee.offset_y, 12);
    EXPECT_EQ(hip.pose_angle, 768);
    EXPECT_EQ(knee.pose_angle, 768);
    // the foot keeps the angle it was made with (768) as its pose and is
    // drawn square from its first update
    int foot_slot = spawn_enemy_part(1, 31, 0, 32, 768, &o, &knee, 2);
    o.part_list_2[1] = static_cast<short>(foot_slot);
    EnemyPart& foot = enemy_part_table[foot_slot];
    update_midboss_part_k31_area1(foot);
    EXPECT_EQ(foot.state, 2);
    EXPECT_EQ(foot.rough_radius, 32);
    EXPECT_EQ(foot.pose_angle, 768);
    EXPECT_EQ(foot.angle, 0);
    update_midboss_part_k31_area1(foot);
    EXPECT_EQ(foot.angle, 0) << "and stays so";
}

}  // namespace

namespace {

// The back foot (list 1, drawn at brightness 192) lifts the walker's body
// picture while it stands square (facing 0 or 255): by |8 cos(its pose)|
// plus a third of the landing pause; not at all while it turns.
TEST_F(WalkerArmSteps, TheBackFootBobsTheBodyOnlyWhileItStandsSquare)
{
    const struct {
        short facing;
        short lift;
    } cases[] = {{0, 8 + 3}, {255, 8 + 3}, {100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        Enemy& o = live_enemy(300, 100, 2800);
        o.facing = c.facing;
        o.airborne = 1;
        o.was_airborne = 1;
        o.landing_pause = 9;
        int slot = spawn_enemy_part(1, 31, 0, 32, 0, &o, nullptr, 2);
        o.part_list_1[1] = static_cast<short>(slot);
        o.part_count_1 = 2;
        EnemyPart& foot = enemy_part_table[slot];
        foot.brightness = 192;
        update_midboss_part_k31_area1(foot);
        ASSERT_EQ(foot.pose_angle, 0);
        EXPECT_EQ(o.hit_y_offset, c.lift);
        EXPECT_EQ(o.heading_copy, 0);
        reset_enemy(o, true);
    }
}

}  // namespace
