// The standard gun cycle, through a cycle of its own: the first update, each
// gate and its edge, the idle target and turn, the trigger, the burst's beat
// and shots and its end, the shot's muzzle and the drawn angle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_rules_fixture.h"
#include "parts/shared/gun_cycle.h"
#include "parts/shared/part_mounts.h"

namespace {

// Every gate flag at once; test_cycle uses it by default, and the gate table isolates or removes
// one flag from it.
constexpr unsigned all_gates = gate_dead | gate_front | gate_appear | gate_aim | gate_busy | gate_air | gate_view;

// B 40, n 3, arcs 384-640 (facing 0) and 896-1152 (facing 255), fixed
// angles 500 / 10 with the player behind, beat 8 and 2 shots of bullet kind
// 1 from (10, 2) at speed 2.0, recoil 5.0, idle turn 8.0.
GunCycle test_cycle(unsigned gates = all_gates)
{
    // The 20 is the rough radius start_gun gives, and 32 the margin past the view's edge, as the
    // start and view-gate rows show.
    return {20, 40, 3, 2.0, 384, 640, 896, 1152, 500, 10, gates, 32, 8, 2, 1, 10, 2, 2.0, 5.0, 8.0};
}

class GunCycleRules : public PartRulesTest {
protected:
    // A live gun on an owner facing 0 (the robot in front, to its left).
    static EnemyPart& live_gun(Enemy& owner)
    {
        owner.facing = 0;
        int slot = spawn_enemy_part(0, 7, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        EnemyPart& g = enemy_part_table[slot];
        GunCycle c = test_cycle();
        start_gun(g, c);
        g.facing = 0;
        g.x = owner.x;
        g.y = owner.y;
        g.base_angle = 512;
        return g;
    }
};

TEST_F(GunCycleRules, StartGunSetsTheTimersFromTheCycle)
{
    stage_id = 2;   // every third owner slot takes half the delay reduction here
    for (short slot : {3, 4, 5, 6}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        int s = spawn_enemy_part(0, 7, 0, 0, 0, &owner, nullptr, 0);
        EnemyPart& g = enemy_part_table[s];
        // Nonzero phase, counter and work value show that start_gun clears them.
        g.phase = 4;
        g.counter = 5;
        g.work_i[0] = 6;
        start_gun(g, test_cycle());
        int interval = scaled_interval(40, 0);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.rough_radius, 20);
        EXPECT_EQ(g.phase, 0);
        EXPECT_EQ(g.counter, 0);
        EXPECT_EQ(g.work_i[0], 0);
        EXPECT_EQ(g.interval, interval);
        // Each slot 3 to 6 is checked against scaled_first_delay with n 3, the cycle's own n.
        EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, 3)) << slot;
        reset_enemy_part(g);
    }
}

// One gate-table row: it trips at most one condition, and gated is the expected result with every
// gate on.
struct GateCase {
    const char* name;
    unsigned gate;   // the one gate the case trips (0: none)
    int destroyed_timer;
    short gun_facing;
    short appear_phase;
    short aim;
    double base;
    short owner_phase;
    uint8_t airborne;
    double gun_x;
    short hit_offset_y;
    bool gated;
};

// Aim rows allow 64 either way of the base, across 0 too: base 10 takes 970 (1024 - 970 + 10 = 64)
// but not 969; busy rows leave owner phases 2 to 4 open; the view rows show 32 past the edge is
// still open and 33 is not.
const GateCase gate_cases[] = {
    {"Open", 0, 0, 0, 0, 512, 512, 0, 0, owner_x, 0, false},
    {"RobotDestroyed", gate_dead, 1, 0, 0, 512, 512, 0, 0, owner_x, 0, true},
    {"RobotBehind", gate_front, 0, 255, 0, 512, 512, 0, 0, owner_x, 0, true},
    {"GunTurning", gate_front, 0, 96, 0, 512, 512, 0, 0, owner_x, 0, true},
    // a respawned owner waiting unseen still faces 0; fading in it would
    // face one step short of a side, which the front gate reads too
    {"OwnerAppearing", gate_appear, 0, 0, 2, 512, 512, 0, 0, owner_x, 0, true},
    {"AimAtTheToleranceAbove", gate_aim, 0, 0, 0, 576, 512, 0, 0, owner_x, 0, false},
    {"AimPastTheToleranceAbove", gate_aim, 0, 0, 0, 577, 512, 0, 0, owner_x, 0, true},
    {"AimAtTheToleranceBelow", gate_aim, 0, 0, 0, 448, 512, 0, 0, owner_x, 0, false},
    {"AimPastTheToleranceBelow", gate_aim, 0, 0, 0, 447, 512, 0, 0, owner_x, 0, true},
    {"AimAcrossZeroAtTheTolerance", gate_aim, 0, 0, 0, 970, 10, 0, 0, owner_x, 0, false},
    {"AimAcrossZeroPastTheTolerance", gate_aim, 0, 0, 0, 969, 10, 0, 0, owner_x, 0, true},
    {"AimAcrossZeroTheOtherWay", gate_aim, 0, 0, 0, 10, 970.5, 0, 0, owner_x, 0, false},
    {"AimHalfACircleOff", gate_aim, 0, 0, 0, 0, 512, 0, 0, owner_x, 0, true},
    {"OwnerPhaseTwo", gate_busy, 0, 0, 0, 512, 512, 2, 0, owner_x, 0, false},
    {"OwnerPhaseThree", gate_busy, 0, 0, 0, 512, 512, 3, 0, owner_x, 0, false},
    {"OwnerPhaseFour", gate_busy, 0, 0, 0, 512, 512, 4, 0, owner_x, 0, false},
    {"OwnerPhaseOne", gate_busy, 0, 0, 0, 512, 512, 1, 0, owner_x, 0, true},
    {"OwnerPhaseFive", gate_busy, 0, 0, 0, 512, 512, 5, 0, owner_x, 0, true},
    {"OwnerPhaseMinusOne", gate_busy, 0, 0, 0, 512, 512, -1, 0, owner_x, 0, true},
    {"OwnerInTheAir", gate_air, 0, 0, 0, 512, 512, 0, 1, owner_x, 0, true},
    {"InsideTheMargin", gate_view, 0, 0, 0, 512, 512, 0, 0, playfield_width + 32, 0, false},
    {"PastTheMargin", gate_view, 0, 0, 0, 512, 512, 0, 0, playfield_width + 33, 0, true},
    {"BelowTheViewByTheHitOffset", gate_view, 0, 0, 0, 512, 512, 0, 0, owner_x, 200, true},
};

class GunGate : public GunCycleRules, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GunGate, EachGateHoldsOnlyWhenTheCycleHasIt)
{
    const GateCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    g.facing = c.gun_facing;
    owner.appear_phase = c.appear_phase;
    g.base_angle = c.base;
    owner.phase = c.owner_phase;
    owner.airborne = c.airborne;
    // The row's x is given against the camera, so it is shifted by scroll_x.
    g.x = c.gun_x - scroll_x;
    g.hit_offset_y = c.hit_offset_y;
    // With every gate the case is gated as expected; with only its own gate the same; with all
    // gates but its own never, which shows that one gate alone holds it.
    EXPECT_EQ(is_gun_gated(g, test_cycle(), c.aim), c.gated);
    if (c.gate != 0) {
        EXPECT_EQ(is_gun_gated(g, test_cycle(c.gate), c.aim), c.gated);
        EXPECT_FALSE(is_gun_gated(g, test_cycle(all_gates & ~c.gate), c.aim));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GunGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The robot in front: its angle clamped into the facing's arc; behind (its
// aim point strictly past the gun's x on the back side): the fixed angle.
struct TargetCase {
    const char* name;
    short facing;
    double robot_x, robot_y;
    double target;
};

// A robot at the gun's own x counts as in front; one unit past it on the back side gives the fixed
// angle (500 facing 0, 10 facing 255).
const TargetCase target_cases[] = {
    {"LeftInTheArc", 0, 220, 100, 512},
    {"LeftBelowTheArcClampsTo384", 0, 300, 300, 384},
    {"LeftAboveTheArcClampsTo640", 0, 300, -100, 640},
    {"LeftRobotLevelIsInFront", 0, owner_x, 300, 384},
    {"LeftRobotBehind", 0, owner_x + 1, 100, 500},
    {"RightInTheArc", 255, 420, 100, 0},
    {"RightBelowClampsTo128", 255, 340, 300, 128},
    {"RightAboveClampsTo896", 255, 340, -100, 896},
    {"RightRobotBehind", 255, owner_x - 1, 100, 10},
};

class GunTarget : public GunCycleRules, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GunTarget, TheIdleTargetIsTheClampedAimOrTheFixedAngle)
{
    const TargetCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    g.facing = c.facing;
    place_robot(c.robot_x, c.robot_y);
    short aim = -1;
    EXPECT_DOUBLE_EQ(gun_target_angle(g, test_cycle(), &aim), c.target);
    // The aim returned is the unclamped aim from the owner's spot, whatever target the row
    // expects.
    EXPECT_EQ(aim, aim_at_player(0, owner_x, owner_y, 2.0));
}

INSTANTIATE_TEST_SUITE_P(Table, GunTarget, ::testing::ValuesIn(target_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunCycleRules, TheAimIsTakenFromTheHitOffsetPoint)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    g.hit_offset_y = 30;
    // The hit offset lowers the aim point by 30; the robot 100 to the left and 30 lower is then
    // level with it, aim 512.
    place_robot(owner_x - 100, owner_y + 30);
    short aim = -1;
    gun_target_angle(g, test_cycle(), &aim);
    EXPECT_EQ(aim, 512);
}

TEST_F(GunCycleRules, ABurstFiresOnEachBeatPastSixteenAndEndsAfterItsShots)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    GunCycle c = test_cycle();
    g.phase = 1;
    // A base angle of 0 leaves the muzzle (10, 2) unturned and gives each shot angle 0.
    g.base_angle = 0;
    std::vector<int> shots_on;
    int last = 0;
    // At most 60 frames, stopping once the phase falls back to 0; the countdown is set to 9 each
    // frame to show the burst step clears it.
    for (int f = 0; f < 60 && g.phase > 0; ++f) {
        int before = live_bullets_of_kind(1);
        g.countdown = 9;
        step_gun_burst(g, c, nullptr);
        EXPECT_EQ(g.countdown, 0);
        if (live_bullets_of_kind(1) > before) shots_on.push_back(g.phase);
        if (g.phase > 0) last = g.phase;
    }
    // A beat of 8 past 16 fires on 24 and 32, the cycle's 2 shots.
    EXPECT_EQ(shots_on, (std::vector<int>{24, 32}));
    EXPECT_EQ(last, 39);   // the third beat, phase 40, ends it
    EXPECT_EQ(g.counter, 3);
    EXPECT_EQ(g.recoil, 5.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_NEAR(b.spawn_x, owner_x + 10, 1e-9);
        EXPECT_NEAR(b.spawn_y, owner_y + 2, 1e-9);
        EXPECT_EQ(b.spawn_angle, 0);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 2.0);
    }
}

TEST_F(GunCycleRules, AShotLeavesFromTheMuzzleTurnedByItsAngleBelowTheHitOffset)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    g.hit_offset_y = 5;
    // The muzzle is turned by 256 and the shot flies at 300: (10, 2) turned a quarter is (-2, 10),
    // then the hit offset adds 5 to y.
    fire_gun_shot(g, test_cycle(), 256, 300);
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        ++n;
        EXPECT_NEAR(b.spawn_x, owner_x - 2, 1e-9);   // (10, 2) turned a quarter
        EXPECT_NEAR(b.spawn_y, owner_y + 5 + 10, 1e-9);
        EXPECT_EQ(b.spawn_angle, 300);
        EXPECT_EQ(b.kind, 1);
    }
    EXPECT_EQ(n, 1);
    EXPECT_EQ(g.recoil, 5.0);
}

TEST_F(GunCycleRules, ACustomFireReplacesTheShot)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    // At 23 the next step reaches phase 24, the first beat, so the custom fire runs once in place
    // of a bullet.
    g.phase = 23;
    // Static so the captureless lambda can reach it; reset here so a rerun starts from 0.
    static int fired;
    fired = 0;
    step_gun_burst(g, test_cycle(), [](EnemyPart&, const GunCycle&) { ++fired; });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(live_bullets(), 0);
}

TEST_F(GunCycleRules, TheDrawnAngleTurnsHalfACircleWhileFacingZero)
{
    struct Case {
        short facing;
        double base, drawn;
    } cases[] = {{0, 600, 88}, {0, 100, 612}, {255, 600, 600}, {255, 100, 100}};
    for (const Case& c : cases) {
        EnemyPart g;
        g.facing = c.facing;
        g.base_angle = c.base;
        set_gun_drawn_angle(g);
        EXPECT_DOUBLE_EQ(g.angle, c.drawn);
    }
}

TEST_F(GunCycleRules, AGunMountedOnItsOwnerFollowsItAndPullsBackByTheRecoil)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    owner.facing = 255;
    owner.depth = 2;
    g.offset_x = 3;
    g.recoil = 2;
    g.base_angle = 0;
    // The gun takes the owner's facing and its offset scaled by the owner's depth.
    mount_area_gun(g, false);
    EXPECT_EQ(g.facing, 255);
    EXPECT_NEAR(g.x, owner_x - 6 - 4, 1e-9);   // mirrored offset 3 x 2, then pulled 2 x 2 back
    EXPECT_NEAR(g.y, owner_y, 1e-9);
    EXPECT_DOUBLE_EQ(g.base_angle, 0);   // facing 255 keeps an aim of 0
    owner.facing = 0;
    mount_area_gun(g, false);
    EXPECT_DOUBLE_EQ(g.base_angle, 512);   // mirrored into the left half
}

TEST_F(GunCycleRules, AMountedGunIsPulledBackAlongItsAimBeforeTheAimIsMirrored)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);   // the owner faces 0
    owner.depth = 2;
    g.offset_x = 0;
    g.offset_y = 0;
    g.recoil = 2;
    g.base_angle = 0;   // on the side the owner turns away from
    mount_area_gun(g, false);
    // Had the pull gone along the mirrored 512, x would have moved 4 the other way.
    EXPECT_NEAR(g.x, owner_x - 4, 1e-9);   // 2 x 2 back along 0, not along the mirrored 512
    EXPECT_NEAR(g.y, owner_y, 1e-9);
    EXPECT_DOUBLE_EQ(g.base_angle, 512);
}

// A run-table row: where the countdown sits against the interval, whether the robot is down, and
// what phase and countdown follow.
struct RunCase {
    const char* name;
    int countdown_less_interval;
    int destroyed_timer;
    int phase_after;
    int countdown_after_less_interval;   // countdown - interval afterwards (unless triggered)
};

// Reaching or passing the interval starts a burst and reports phase 2; one short or gated, no
// burst starts and the countdown ends at interval - 1 in both rows.
const RunCase run_cases[] = {
    {"OnTheInterval", 0, 0, 2, 0},
    {"PastTheInterval", 5, 0, 2, 0},
    {"OneShort", -1, 0, 0, -1},
    {"Gated", 0, 1, 0, -1},
};

class GunRun : public GunCycleRules, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GunRun, TheCountdownTriggersABurstOnceItReachesTheInterval)
{
    const RunCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    GunCycle cycle = test_cycle();
    g.base_angle = 512;
    g.interval = 100;
    // A leftover counter shows that a trigger clears it.
    g.counter = 5;   // as the last burst left it
    g.countdown = 100 + c.countdown_less_interval;
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    run_gun_cycle(g, cycle, nullptr);
    EXPECT_EQ(g.phase, c.phase_after);
    if (c.phase_after > 0) {
        EXPECT_EQ(g.countdown, 0);
        // A trigger rescales the interval from the cycle's 40, dropping the 100 set above.
        EXPECT_EQ(g.interval, scaled_interval(40, 0));
        EXPECT_EQ(g.counter, 0);
    } else {
        EXPECT_EQ(g.interval, 100);
        EXPECT_EQ(g.countdown, 100 + c.countdown_after_less_interval);
    }
    EXPECT_DOUBLE_EQ(g.angle, 0);   // drawn: 512 + 512
}

INSTANTIATE_TEST_SUITE_P(Table, GunRun, ::testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunCycleRules, ATriggerOfTheGunsOwnStartsTheBurstInstead)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    g.interval = 10;
    g.countdown = 10;
    g.counter = 4;
    // The gun's own trigger sets phase 30, which the same update advances to 31, leaving the
    // counter at 4 and the countdown at 0.
    run_gun_cycle(g, test_cycle(), [](EnemyPart& gun) { gun.phase = 30; });
    EXPECT_EQ(g.phase, 31);
    EXPECT_EQ(g.counter, 4);
    EXPECT_EQ(g.countdown, 0);
}

TEST_F(GunCycleRules, IdleTheGunTurnsTowardItsTargetByTheIdleStep)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    place_robot(owner_x - 100, owner_y);   // target 512
    struct Case {
        double from, to;
    } cases[] = {{400, 408}, {600, 592}, {508, 512}, {512, 512}};
    for (const Case& c : cases) {
        g.base_angle = c.from;
        // A countdown of 0 keeps each update far from the trigger, so only the turn is measured.
        g.countdown = 0;
        run_gun_cycle(g, test_cycle(), nullptr);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.from;
    }
}

TEST_F(GunCycleRules, DuringABurstTheGunHoldsItsAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    g.base_angle = 400;
    // A nonzero phase is a burst in progress: the angle holds and the phase advances by one.
    g.phase = 3;
    run_gun_cycle(g, test_cycle(), nullptr);
    EXPECT_DOUBLE_EQ(g.base_angle, 400);
    EXPECT_EQ(g.phase, 4);
}

TEST_F(GunCycleRules, TheCycleEndsWithItsOwnerOrWithout)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = live_gun(owner);
    // State 3 frees the gun, leaving state 0.
    g.state = 3;
    run_gun_cycle(g, test_cycle(), nullptr);
    EXPECT_EQ(g.state, 0);
    EnemyPart& h = live_gun(owner);
    h.owner = nullptr;
    // Without an owner nothing runs: a countdown far past the interval starts no burst.
    h.countdown = 1000;
    run_gun_cycle(h, test_cycle(), nullptr);
    EXPECT_EQ(h.phase, 0);
    EXPECT_EQ(h.countdown, 1000);
    EnemyPart& first = live_gun(owner);
    first.state = 1;
    first.countdown = 0;
    // A gun in state 1 starts even with the robot down, and its first delay is already counted
    // down once.
    player.destroyed_timer = 1;
    run_gun_cycle(first, test_cycle(), nullptr);
    EXPECT_EQ(first.state, 2);
    EXPECT_EQ(first.countdown, scaled_first_delay(owner, scaled_interval(40, 0), 0, 3) - 1);
}

}  // namespace
