// The first set's tracked walkers (part kinds 9 and 10): the lobbing gun's
// timers, remembered target, lob angle and its arc, its settling and single
// shot, its gates and idle turn; the tread wheel's roll, picture and bob.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

class TrackedWalker : public PartRulesTest {
protected:
    static void run(EnemyPart& p)
    {
        if (p.kind == 9) update_part_k09_std1(p);
        else update_part_k10_std1(p);
    }
    static EnemyPart& add(Enemy& owner, int kind, int frame, double angle = 0)
    {
        owner.appear_phase = 0;
        int slot = spawn_enemy_part(0, kind, 0, 0, angle, &owner, nullptr, frame);
        owner.part_list_2[0] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
    static EnemyPart& lobber(Enemy& owner, int kind)
    {
        owner.facing = 0;
        EnemyPart& g = add(owner, kind, 4);
        hold_first_update(g, run);
        return g;
    }
};

struct StartCase {
    int kind;
    int base;
};

TEST_F(TrackedWalker, TheLobberStartsWithItsTimers)
{
    stage_id = 2;
    for (StartCase c : {StartCase{9, 64}, StartCase{10, 80}}) {
        for (short slot : {2, 3}) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            owner.slot = slot;
            EnemyPart& g = lobber(owner, c.kind);
            int interval = scaled_interval(c.base, 0);
            EXPECT_EQ(g.state, 2);
            EXPECT_EQ(g.rough_radius, 32);
            EXPECT_EQ(g.work_i[0], interval);
            g.state = 1;
            g.rough_radius = 0;
            held_update(g, run);
            EXPECT_EQ(g.rough_radius, 32);   // set by the first update itself
            EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, 2) - 1) << c.kind << " " << slot;
            reset_enemy_part(g);
        }
    }
}

// The lob angle: the steeper solution, clamped into 512-736 (kind 9) or
// 576-736 (kind 10) facing 0, 800-1024 or 800-960 facing 255; out of reach
// it falls back to 640 or 896.
struct LobCase {
    const char* name;
    int kind;
    short facing;
    double robot_x, robot_y;
    int lob;
};

const LobCase lob_cases[] = {
    {"Kind9FarLeft", 9, 0, -600, 100, 640},
    {"Kind10FarLeft", 10, 0, -600, 100, 640},
    {"Kind9FarRight", 9, 255, 1200, 100, 896},
    {"Kind10FarRight", 10, 255, 1200, 100, 896},
    {"Kind9CloseLeftIsSteep", 9, 0, 300, 100, 736},
    {"Kind10CloseLeftIsSteep", 10, 0, 300, 100, 736},
    {"Kind9CloseRightIsSteep", 9, 255, 340, 100, 800},
    {"Kind10CloseRightIsSteep", 10, 255, 340, 100, 800},
};

class TrackedWalkerLob : public TrackedWalker, public ::testing::WithParamInterface<LobCase> {};

TEST_P(TrackedWalkerLob, TheTriggerTakesTheLobAngleIntoItsArc)
{
    const LobCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = lobber(owner, c.kind);
    owner.facing = c.facing;
    place_robot(c.robot_x, c.robot_y);
    g.base_angle = c.facing == 0 ? 512 : 0;
    g.countdown = g.work_i[0];
    run(g);
    ASSERT_GT(g.phase, 0);
    EXPECT_EQ(g.interval, c.lob);
    EXPECT_DOUBLE_EQ(g.work_d[0], c.robot_x);
    EXPECT_EQ(g.work_i[0], scaled_interval(c.kind == 9 ? 64 : 80, 0));
    EXPECT_EQ(g.countdown, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackedWalkerLob, ::testing::ValuesIn(lob_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackedWalker, TheLobberRemembersTheRobotOnlyWhileIdle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = lobber(owner, 9);
    place_robot(150, 80);
    run(g);
    EXPECT_DOUBLE_EQ(g.work_d[0], 150);
    EXPECT_DOUBLE_EQ(g.work_d[1], 80);
    g.phase = 3;
    place_robot(170, 90);
    run(g);
    EXPECT_DOUBLE_EQ(g.work_d[0], 150);
    EXPECT_DOUBLE_EQ(g.work_d[1], 80);
}

// The burst: it turns toward the lob angle by 6.4; once the phase is 8 or
// more with the angle exactly on it, one grenade; the burst ends 14 frames on.
TEST_F(TrackedWalker, TheLobberFiresOnceSettledAndEndsFourteenFramesLater)
{
    struct Case {
        int kind;
        int bullet_kind;
    } cases[] = {{9, 6}, {10, 7}};
    difficulty = 4;   // the grenade's speed is not scaled by the level
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = lobber(owner, c.kind);
        g.interval = 640;
        g.base_angle = 627.2;
        g.phase = 1;
        g.counter = 0;
        g.countdown = 5;
        run(g);   // phase 2
        EXPECT_DOUBLE_EQ(g.base_angle, 633.6);
        EXPECT_EQ(g.countdown, 0);   // held at 0 through the burst
        int shot_phase = -1, frames_after = 0;
        for (int f = 0; f < 40 && g.phase > 0; ++f) {
            int before = live_bullets_of_kind(c.bullet_kind);
            run(g);
            if (live_bullets_of_kind(c.bullet_kind) > before) shot_phase = g.phase;
            else if (shot_phase > 0) ++frames_after;
        }
        EXPECT_EQ(shot_phase, 8);
        EXPECT_EQ(frames_after, 14);
        EXPECT_EQ(live_bullets_of_kind(c.bullet_kind), 1);
        EXPECT_EQ(g.recoil, 6.0);
        EXPECT_EQ(g.counter, 0);
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0) continue;
            expect_fresh_shot(b);
            EXPECT_EQ(b.spawn_angle, 640);
            EXPECT_DOUBLE_EQ(b.speed, 5.0);
            EXPECT_DOUBLE_EQ(b.view_margin, 128);
        }
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        reset_enemy_part(g);
    }
}

TEST_F(TrackedWalker, TheGrenadeLeavesFromTheMuzzle)
{
    struct Case {
        int kind;
        double along;
    } cases[] = {{9, 13}, {10, 17}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = lobber(owner, c.kind);
        g.interval = 512;
        g.base_angle = 512;
        g.phase = 9;
        run(g);
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0) continue;
            expect_fresh_shot(b);
            ++n;
            EXPECT_NEAR(b.spawn_x, owner_x - c.along, 1e-9);
            EXPECT_NEAR(b.spawn_y, owner_y, 1e-9);
        }
        EXPECT_EQ(n, 1) << c.kind;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        reset_enemy_part(g);
    }
}

const std::vector<GunGateCase> gate_cases = gun_gate_rows({
    {"MuzzleOnTheEdge", 0, 224, 0, 0, playfield_width + 13, true},
    {"MuzzlePastTheEdge", 0, 224, 0, 0, playfield_width + 14, false},
});

class TrackedWalkerGate : public TrackedWalker, public ::testing::WithParamInterface<GunGateCase> {};

TEST_P(TrackedWalkerGate, AGateHoldsTheTrigger)
{
    const GunGateCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    EnemyPart& g = lobber(owner, 9);
    g.base_angle = 512;
    g.countdown = g.work_i[0];
    int interval = g.work_i[0];
    set_gate(c, owner);
    run(g);
    EXPECT_EQ(g.phase > 0, c.triggers);
    if (!c.triggers) {
        EXPECT_EQ(g.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TrackedWalkerGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A walker that turns round just after a lob: the gun still aims to the
// side it faced (896 up and right, or 640 up and left) with its recoil of
// 6. It is placed on the owner, pulled back 6 along that aim (3 root 2
// each way), and only then mirrored to the new side (640, or 896), from
// which the idle turn takes 4.8 toward straight ahead.
TEST_F(TrackedWalker, TheGunIsPulledBackAlongItsAimBeforeTheAimIsMirrored)
{
    const double d = 3 * std::sqrt(2.0);
    struct Case {
        short facing;
        double aim, dx, dy, aim_after;
    } cases[] = {{0, 896, -d, d, 635.2}, {255, 640, d, d, 900.8}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = lobber(owner, 9);
        owner.facing = c.facing;
        g.base_angle = c.aim;
        g.recoil = 6;
        held_update(g, run);
        EXPECT_NEAR(g.x, owner_x + c.dx, 1e-9) << c.facing;
        EXPECT_NEAR(g.y, owner_y + c.dy, 1e-9) << c.facing;
        EXPECT_NEAR(g.base_angle, c.aim_after, 1e-9) << c.facing;
        reset_enemy_part(g);
    }
}

TEST_F(TrackedWalker, IdleTheLobberTurnsSlowlyStraightAhead)
{
    struct Case {
        short facing;
        double from, to;
    } cases[] = {{0, 500, 504.8}, {0, 520, 515.2}, {255, 20, 15.2}, {255, 1000, 1004.8},
                 {0, 510, 512}, {255, 3, 0}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = lobber(owner, 9);
        owner.facing = c.facing;
        g.base_angle = c.from;
        run(g);
        EXPECT_NEAR(g.base_angle, c.to, 1e-9) << c.facing << " " << c.from;
        reset_enemy_part(g);
    }
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = lobber(owner, 10);
    g.state = 3;
    run(g);
    EXPECT_EQ(g.state, 0);
}

// The tread wheel: it starts from its creation angle, rolls by radius 5
// (kind 9) or 6 (kind 10), shows picture 3 - (pose / 128) % 4 and bobs the
// body by |4 cos pose| plus a third of the landing pause.
TEST_F(TrackedWalker, TheTreadWheelStartsFromItsCreationAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& w = add(owner, 9, 0, 300);
    w.interval = 4;
    run(w);
    EXPECT_EQ(w.state, 2);
    EXPECT_EQ(w.interval, 0);
    EXPECT_EQ(w.rough_radius, 40);
    EXPECT_EQ(w.pose_angle, 300);
}

struct WheelCase {
    const char* name;
    int kind;
    short facing;
    short pose;
    double vx;
    short landing_pause;
    short pose_after;
    int frame;
    short bob;
};

const WheelCase wheel_cases[] = {
    {"Kind9Still", 9, 0, 0, 0, 0, 0, 3, 4},
    {"Kind9Rolling", 9, 0, 0, 1.0, 0, 13, 3, 3},
    {"Kind10Rolling", 10, 0, 0, 1.0, 0, 11, 3, 3},
    {"Kind9Backward", 9, 255, 0, -1.0, 0, 1011, 0, 3},
    {"AtTheFirstStep", 9, 0, 128, 0, 0, 128, 2, 2},
    {"JustBeforeTheFirstStep", 9, 0, 127, 0, 0, 127, 3, 2},
    {"AtAQuarter", 9, 0, 256, 0, 6, 256, 1, 2},
    {"PastThreeQuarters", 9, 0, 900, 0, 0, 900, 0, 2},
    {"Turning", 9, 100, 0, 0, 6, 0, 3, 0},
};

class TreadWheel : public TrackedWalker, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(TreadWheel, RollsAndBobsTheBody)
{
    const WheelCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& w = add(owner, c.kind, 0);
    run(w);
    owner.vx = c.vx;
    owner.landing_pause = c.landing_pause;
    w.pose_angle = c.pose;
    w.hit_offset_y = 5;
    w.angle = 40;
    run(w);
    EXPECT_EQ(w.pose_angle, c.pose_after);
    EXPECT_EQ(w.frame, c.frame);
    EXPECT_EQ(owner.hit_y_offset, c.bob);
    EXPECT_EQ(w.hit_offset_y, 0);
    EXPECT_DOUBLE_EQ(w.angle, 0);
    EXPECT_EQ(w.facing, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Table, TreadWheel, ::testing::ValuesIn(wheel_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
