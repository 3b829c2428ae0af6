// The second set's body guns (first frame 4 of part kinds 0, 1 and 2), frame
// by frame through their members: the first update of each, the gates, the
// idle turn and spin-down, the target with the robot behind, the lobber's
// remembered point, lob angle and count, and the spinners' aim and shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/shared/jointed_leg.h"
#include "parts/part_rules_fixture.h"
#include "support/runtime_rand.h"

namespace {

class BodyGunRules : public PartRulesTest {
protected:
    void SetUp() override
    {
        PartRulesTest::SetUp();
        stage_id = 9;
    }
    static void run(EnemyPart& g)
    {
        if (g.kind == 0) update_part_k00_std2(g);
        else update_part_k01_std2(g);
    }
    // A gun past a held first update, its countdown short of the interval.
    static EnemyPart& body_gun(Enemy& owner, int kind)
    {
        owner.facing = 0;
        int slot = spawn_enemy_part(3, kind, 0, 0, 0, &owner, nullptr, 4);
        owner.part_list_1[3] = static_cast<short>(slot);
        owner.part_count_1 = 4;
        EnemyPart& g = enemy_part_table[slot];
        hold_first_update(g, run);
        return g;
    }
};

struct StartCase {
    const char* name;
    int kind;
    double rough_radius;
    int base;
};

const StartCase start_cases[] = {
    {"Spinner", 0, 16, 45},
    {"SlowSpinner", 1, 24, 50},
    {"Lobber", 2, 24, 30},
};

class BodyGunStart : public BodyGunRules, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BodyGunStart, FirstUpdateTakesTheKindsRadiusAndTimers)
{
    const StartCase& c = GetParam();
    stage_id = 10;   // not an area's first stage: every third owner slot waits less
    for (short slot : {3, 4, 5}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = body_gun(owner, c.kind);
        int interval = scaled_interval(c.base, 0);
        EXPECT_EQ(g.back_brightness, 255);
        expect_gun_start(g, owner, c.rough_radius, interval, 3, run);
        reset_enemy_part(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BodyGunStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<GunGateCase> gate_cases = gun_gate_rows({
    {"MuzzleOnTheViewEdge", 0, 224, 0, 0, playfield_width, true},
    {"MuzzlePastTheViewEdge", 0, 224, 0, 0, playfield_width + 1, false},
});

class BodyGunGate : public BodyGunRules, public ::testing::WithParamInterface<GunGateCase> {};

TEST_P(BodyGunGate, AGateHoldsTheTrigger)
{
    const GunGateCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 0);
    g.base_angle = 512;
    g.countdown = g.interval;
    int interval = g.interval;
    set_gate(c, owner);
    run(g);
    if (c.triggers) {
        EXPECT_EQ(g.phase, 2);
        EXPECT_EQ(g.countdown, 0);
    } else {
        EXPECT_EQ(g.phase, 0);
        EXPECT_EQ(g.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BodyGunGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each gun holds its fire while its muzzle point (its muzzle along the base
// angle: 0 on the spinner, 16 on the others) lies past the view's edge.
struct MuzzleEdgeCase {
    const char* name;
    int kind;
    double muzzle;
    int past_edge;
    bool triggers;
};

const MuzzleEdgeCase muzzle_edge_cases[] = {
    {"SpinnerOnTheEdge", 0, 0, 0, true},      {"SpinnerPastTheEdge", 0, 0, 1, false},
    {"SlowSpinnerOnTheEdge", 1, 16, 0, true}, {"SlowSpinnerPastTheEdge", 1, 16, 1, false},
    {"LobberOnTheEdge", 2, 16, 0, true},      {"LobberPastTheEdge", 2, 16, 1, false},
};

class BodyGunMuzzleEdge : public BodyGunRules, public ::testing::WithParamInterface<MuzzleEdgeCase> {};

TEST_P(BodyGunMuzzleEdge, HoldsItsFireWhileTheMuzzleIsOutOfView)
{
    const MuzzleEdgeCase& c = GetParam();
    // facing 0 at base angle 512 the muzzle lies muzzle to the left of the gun
    Enemy& owner = live_enemy(playfield_width + c.past_edge + c.muzzle - scroll_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, c.kind);
    g.base_angle = 512;
    g.countdown = g.interval;
    run(g);
    EXPECT_EQ(g.phase > 0, c.triggers);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyGunMuzzleEdge, ::testing::ValuesIn(muzzle_edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyGunRules, OneShortOfTheIntervalItWaits)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 0);
    g.countdown = g.interval - 1;
    run(g);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.countdown, g.interval - 1);
}

// With the robot behind: straight ahead, or diagonally down when it is lower.
struct TargetCase {
    const char* name;
    short facing;
    double robot_x, robot_y;
    double aim;
    double target;
};

const TargetCase target_cases[] = {
    {"LeftBehindLevel", 0, 330, 100, 0, 512},
    {"LeftBehindBelow", 0, 330, 101, 0, 384},
    {"LeftLevelWithTheGunInFront", 0, 320, 100, 500, 500},
    {"LeftInFrontClampedLow", 0, 200, 100, 300, 384},
    {"LeftInFrontClampedHigh", 0, 200, 100, 800, 768},
    {"RightBehindLevel", 255, 310, 100, 500, 0},
    {"RightBehindBelow", 255, 310, 101, 500, 128},
    {"RightInFrontInTheArc", 255, 400, 100, 100, 100},
    {"RightInFrontClampedHigh", 255, 400, 100, 200, 128},
    {"RightInFrontClampedLow", 255, 400, 100, 700, 768},
};

class BodyGunTarget : public BodyGunRules, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BodyGunTarget, ClampsTheAimToTheForwardHalf)
{
    const TargetCase& c = GetParam();
    EnemyPart g;
    g.facing = c.facing;
    g.x = 320;
    g.y = 100;
    place_robot(c.robot_x, c.robot_y);
    EXPECT_DOUBLE_EQ(body_gun_target(g, c.aim), c.target);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyGunTarget, ::testing::ValuesIn(target_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyGunRules, PartPointTurnsAlongAndSideByTheBaseAngleFromTheHitOffsetPoint)
{
    EnemyPart g;
    g.x = 10;
    g.y = 20;
    g.hit_offset_y = 3;
    g.base_angle = 256;
    double x = 0, y = 0;
    part_point(g, 5, 2, &x, &y);
    EXPECT_NEAR(x, 10 - 2, 1e-9);
    EXPECT_NEAR(y, 23 + 5, 1e-9);
}

TEST_F(BodyGunRules, IdleItTurnsStraightAheadAndSpinsDownOnEveryThirdFrame)
{
    struct Case {
        short facing;
        double from, to;
        int frame, age, frame_after;
    } cases[] = {
        {0, 400, 408, 7, 3, 6},   {0, 600, 592, 7, 4, 7}, {0, 508, 512, 4, 3, 4},
        {255, 100, 92, 5, 6, 4},  {255, 1020, 0, 11, 0, 10},
    };
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = body_gun(owner, 0);
        owner.facing = c.facing;
        place_robot(c.facing == 0 ? 224 : 420, owner_y);
        g.base_angle = c.from;
        g.frame = c.frame;
        g.age = c.age;
        run(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.facing << " " << c.from;
        EXPECT_EQ(g.frame, c.frame_after) << c.frame << " " << c.age;
        EXPECT_DOUBLE_EQ(g.angle, c.facing == 0 ? reduce_angle_double(c.to + 512) : c.to);
        reset_enemy_part(g);
    }
}

TEST_F(BodyGunRules, TheLobberRemembersTheRobotWhileIdleAndKeepsItThroughABurst)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 2);
    place_robot(150, 90);
    g.work_d[2] = 7;
    run(g);
    EXPECT_DOUBLE_EQ(g.work_d[0], 150);
    EXPECT_DOUBLE_EQ(g.work_d[1], 90);
    EXPECT_DOUBLE_EQ(g.work_d[2], 0.0);
    place_robot(-100, 100);   // far out of its reach: the lob falls back to 640
    g.countdown = g.interval;
    g.counter = 6;   // as the last burst left them
    g.work_i[0] = 64;
    run(g);
    ASSERT_EQ(g.phase, 2);
    EXPECT_DOUBLE_EQ(g.work_d[0], -100);
    EXPECT_DOUBLE_EQ(g.work_d[2], 4.5);
    EXPECT_EQ(g.work_i[1], 640);
    EXPECT_EQ(g.work_i[0], 0);
    EXPECT_EQ(g.counter, 0);
    place_robot(200, 100);
    run(g);
    EXPECT_DOUBLE_EQ(g.work_d[0], -100);
    EXPECT_DOUBLE_EQ(g.work_d[1], 100);
    EXPECT_DOUBLE_EQ(g.work_d[2], 4.5);
}

// The lobber settles on its lob angle at 6.4 a frame and counts spins only
// from phase 8 on with its angle exactly on it; five shots on every eighth
// count past 16, the burst ends on the sixth beat.
TEST_F(BodyGunRules, TheLobberFiresFiveTimesOnceSettledOnItsLobAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 2);
    place_robot(-100, 100);
    g.base_angle = 627.2;   // two steps short of 640
    g.countdown = g.interval;
    run(g);   // phase 2
    EXPECT_DOUBLE_EQ(g.base_angle, 633.6);
    EXPECT_EQ(g.work_i[0], 0);
    run(g);   // phase 3, on the angle but not settled for 8 phases
    EXPECT_DOUBLE_EQ(g.base_angle, 640);
    for (int f = 0; f < 4; ++f) run(g);   // phases 4-7
    EXPECT_EQ(g.work_i[0], 0);
    run(g);   // phase 8
    EXPECT_EQ(g.work_i[0], 1);
    std::vector<int> shots_at;
    for (int f = 0; f < 80 && g.phase > 0; ++f) {
        int before = live_bullets_of_kind(13);
        run(g);
        if (live_bullets_of_kind(13) > before) shots_at.push_back(g.work_i[0]);
    }
    EXPECT_EQ(shots_at, (std::vector<int>{24, 32, 40, 48, 56}));
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.counter, 0);
    EXPECT_EQ(g.work_i[0], 64);
    EXPECT_EQ(g.recoil, 6.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_fresh_shot(b);
        EXPECT_EQ(b.spawn_angle, 640);
        EXPECT_DOUBLE_EQ(b.speed, 4.5);
        EXPECT_DOUBLE_EQ(b.view_margin, 128);
    }
}

// Out of reach the fallback (640 left, 896 right) lies on the arc and stays.
// A robot 40 out in front and 400 below is reached by a flatter lob pointing
// steeply down (about 230 to the right, 280 to the left, wherever the muzzle
// stands within 30 of the gun): off the arc, it takes the nearer end, 128 of
// the arc 800 through 0 to 128, 384 of the arc 384-736.
TEST_F(BodyGunRules, TheLobAngleIsClampedIntoTheFacingsArc)
{
    struct Case {
        short facing;
        double robot_x, robot_y;
        int lob;
    } cases[] = {
        {0, -100, owner_y, 640},
        {255, 800, owner_y, 896},
        {0, owner_x - 40, owner_y + 400, 384},
        {255, owner_x + 40, owner_y + 400, 128},
    };
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = body_gun(owner, 2);
        owner.facing = c.facing;
        place_robot(c.robot_x, c.robot_y);
        run(g);
        g.countdown = g.interval;
        run(g);
        ASSERT_GT(g.phase, 0);
        EXPECT_EQ(g.work_i[1], c.lob) << c.facing << " " << c.robot_y;
        reset_enemy_part(g);
    }
}

// The spinners aim by 8.0 for the first 32 phases and then hold.
TEST_F(BodyGunRules, TheSpinnersAimForThirtyTwoPhasesThenHold)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 0);
    place_robot(220, 300);   // down-left: the aim lies below 384, clamped to 384
    g.base_angle = 512;
    g.countdown = g.interval;
    run(g);   // phase 2
    EXPECT_DOUBLE_EQ(g.base_angle, 504);
    for (int f = 0; f < 14; ++f) run(g);   // to phase 16
    EXPECT_DOUBLE_EQ(g.base_angle, 392);
    run(g);   // phase 17
    EXPECT_DOUBLE_EQ(g.base_angle, 384);
    g.base_angle = 400;
    for (int f = 0; f < 14; ++f) run(g);   // to phase 31
    EXPECT_DOUBLE_EQ(g.base_angle, 384);
    g.base_angle = 400;
    run(g);   // phase 32, the last that aims
    EXPECT_EQ(g.phase, 32);
    EXPECT_DOUBLE_EQ(g.base_angle, 392);
    g.base_angle = 400;
    run(g);   // phase 33
    EXPECT_EQ(g.phase, 33);
    EXPECT_DOUBLE_EQ(g.base_angle, 400);
}

// The spin-up: one frame on every third burst phase up to 11, then the spin
// count runs one a frame.
TEST_F(BodyGunRules, TheSpinUpStepsEveryThirdPhaseUntilFrameEleven)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 1);
    g.countdown = g.interval;
    std::vector<int> frames;
    for (int f = 0; f < 24; ++f) {
        run(g);
        frames.push_back(g.frame);
    }
    // phases 2..25: up on 3, 6, ..., 21
    std::vector<int> expected;
    for (int phase = 2; phase <= 25; ++phase) expected.push_back(std::min(11, 4 + phase / 3));
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(g.work_i[0], 4);   // phases 22-25
}

// The lobbed shot leaves 16 out along the lob angle, nothing to the side.
TEST_F(BodyGunRules, TheLobbersShotLeavesFromItsMuzzleAlongTheLobAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 2);
    g.phase = 40;
    g.frame = 11;
    g.work_i[1] = 640;
    g.base_angle = 640;
    g.work_i[0] = 23;
    run(g);   // count 24: the first shot
    ASSERT_EQ(live_bullets_of_kind(13), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_NEAR(b.spawn_x, g.x + 16 * cos_table[640], 1e-9);
        EXPECT_NEAR(b.spawn_y, g.y + g.hit_offset_y + 16 * sin_table[640], 1e-9);
    }
}

TEST_F(BodyGunRules, TheSlowSpinnersShotLeavesFromItsMuzzleAtSpeedClassOne)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 1);
    g.base_angle = 512;
    g.phase = 40;
    g.frame = 11;
    g.work_i[0] = 19;
    run(g);   // count 20: the one shot
    ASSERT_EQ(live_bullets_of_kind(12), 1);
    EXPECT_EQ(g.counter, 1);
    EXPECT_EQ(g.recoil, 6.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_fresh_shot(b);
        EXPECT_NEAR(b.spawn_x, g.x - 16, 1e-9);   // (16, 6) along 512
        EXPECT_NEAR(b.spawn_y, g.y + g.hit_offset_y - 6, 1e-9);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.2);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(1, 1.2));   // speed class 1
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        EXPECT_GE(b.spawn_angle, 492);
        EXPECT_LE(b.spawn_angle, 532);
    }
    for (int f = 0; f < 4; ++f) run(g);
    EXPECT_EQ(g.phase, 45);
    run(g);   // count 25: the burst ends
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(live_bullets_of_kind(12), 1);
}

TEST_F(BodyGunRules, InStateThreeTheGunFreesItself)
{
    for (int kind : {0, 1, 2}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = body_gun(owner, kind);
        g.state = 3;
        g.base_angle = 300;
        run(g);
        EXPECT_EQ(g.state, 0);
        EXPECT_DOUBLE_EQ(g.base_angle, 300);
        reset_enemy_part(g);
    }
}

}  // namespace

namespace {

TEST_F(BodyGunRules, TheSpinnersBulletsScatterWithinTwentyOfItsAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = body_gun(owner, 0);
    g.base_angle = 512;
    g.phase = 33;   // aiming done: the angle holds
    g.frame = 11;
    g.work_i[0] = 16;
    for (int f = 0; f < 80 && g.phase > 0; ++f) run(g);
    EXPECT_EQ(live_bullets_of_kind(1), 7);
    int low = 1024, high = -1;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, 2.5));
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        // from (8, 3) at 512: 8 left, 3 up of the gun (1 up by the bob), which
        // sits pulled back by 6 after its first shot
        double off = b.spawn_x - (owner_x - 8);
        EXPECT_TRUE(std::fabs(off) < 1e-9 || std::fabs(off - 6) < 1e-9) << b.spawn_x;
        EXPECT_NEAR(b.spawn_y, owner_y - 1 - 3, 1e-9);
        low = std::min<int>(low, b.spawn_angle);
        high = std::max<int>(high, b.spawn_angle);
    }
    EXPECT_GE(low, 492);
    EXPECT_LE(high, 532);
    EXPECT_EQ(g.recoil, 6.0);
}

}  // namespace

namespace {

class SpinnerDraws : public BodyGunRules, public ::testing::WithParamInterface<SeedRow> {};

// Each spinner's shot draws one scatter of 41 about its angle.
TEST_P(SpinnerDraws, EachShotDrawsOneScatterOfFortyOne)
{
    struct Case {
        int kind;
        int bullet_kind;
    } cases[] = {{0, 1}, {1, 12}};
    for (const auto& c : cases) {
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = body_gun(owner, c.kind);
        g.base_angle = 512;
        g.phase = 40;
        g.frame = 11;
        g.work_i[0] = 19;
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        run(g);
        ASSERT_EQ(live_bullets_of_kind(c.bullet_kind), 1) << c.kind;
        EXPECT_EQ(enemy_bullet_table[enemy_bullet_half].spawn_angle, reduce_angle(512 + r.next() % 41 - 20));
        expect_draws_taken(r, 0, "the spinner's shot");
        reset_enemy_part(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpinnerDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
