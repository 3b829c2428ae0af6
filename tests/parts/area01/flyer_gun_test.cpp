// The area flyer's body gun (part kind 22, frame 4, stage 1) on an owner
// set up by hand: start, bursts, turns, aim, holds and hand-off; and on a
// flyer flying in as in play, its view gate and aim from its muzzle point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/view_test.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"
#include "support/wait_in_view.h"
#include "tests/parts/area01/area1_guns_world.h"
#include "tests/parts/area01/area_flyer_in_play.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

// ---------------------------------------------------------------- flyer gun

// Stage 1 is the first stage of area 1 on NORMAL: scaled_interval(48, 0) =
// 48 x 2000 / 1000 x 20 / 10 = 192, (32, 0) = 128; the first delay 192 x
// 80 / 100 x 15 / 10 = 229 is past the interval, so the gun starts its
// first burst on its first update: phase 1, raised to 2 in that frame.
TEST_F(Area1Guns, FlyerGunStartsItsFirstBurstAtOnce)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    gun.interval = 7;
    gun.rough_radius = 3;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 2);
    EXPECT_DOUBLE_EQ(gun.rough_radius, 32);
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], 1);
    EXPECT_EQ(gun.work_i[1], 1);
    EXPECT_EQ(gun.interval, 192);
    EXPECT_EQ(gun.countdown, 1);
    EXPECT_EQ(gun.behind_when_left, 1);
    EXPECT_EQ(gun.behind_when_right, 0);
}

// Outside the area's first stage (stage 2) n 4 divides the owner's slot
// (4): the first delay is 192 x 90 / 100 = 172, short of the interval.
TEST_F(Area1Guns, FlyerGunInALaterStageShortensItsFirstDelayBySlot)
{
    stage_id = 2;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.interval, 192);
    EXPECT_EQ(gun.countdown, 173);
    EXPECT_EQ(gun.phase, 0);
}

// Pointing left (512) the gun's muzzle point (0, 13) lies 13 below it: a
// gun at x -32 has it on the view's margin and attacks, one at -33 holds.
// The robot stands further left, in front of it.
TEST_F(Area1Guns, FlyerGunHoldsWithItsMuzzlePastTheViewMargin)
{
    struct Row {
        double x;
        bool attacks;
    };
    const Row rows[] = {{-32, true}, {-33, false}};
    for (const Row& r : rows) {
        SetUp();
        player.player_x = -100;
        player.last_player_x = -100;
        Enemy& owner = live_enemy(r.x, owner_y, 100);
        EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
        SCOPED_TRACE(r.x);
        expect_attack_from_a_full_countdown(gun, 192, r.attacks, 2);
    }
}

// A burst: the phase climbs by 1 a frame (2 after the attack's frame); the
// six shots (kind 1, speed 3.4) leave on phases 64, 80, ... 144, each
// with recoil 6; at phase 160 the burst ends and the second work int
// changes sign. The robot is straight left: the shots fly left.
TEST_F(Area1Guns, FlyerGunBurstsSixShotsOnEverySixteenthPhaseAbove48)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // phase 2
    std::vector<int> shot_phases;
    for (int n = 2; n <= 160; ++n) {
        auto earlier = bullets_of_kind(1);
        size_t before = earlier.size();
        update_enemy_part(gun, 0);
        if (bullets_of_kind(1).size() > before) {
            shot_phases.push_back(gun.phase);
            EXPECT_DOUBLE_EQ(gun.recoil, 5.5) << n;   // 6, faded once by the driver
            // the muzzle: 28 along the barrel and 13 to its side, the side
            // taken negative while the owner faces left
            const EnemyBullet* b = nullptr;
            for (const EnemyBullet* s : bullets_of_kind(1))
                if (std::find(earlier.begin(), earlier.end(), s) == earlier.end()) b = s;
            ASSERT_NE(b, nullptr);
            EXPECT_NEAR(b->x, rotated_offset_x(gun.x, 28, -13, gun.base_angle), 1e-9) << n;
            EXPECT_NEAR(b->y, rotated_offset_y(gun.y, 28, -13, gun.base_angle), 1e-9) << n;
        }
        if (n == 158) {
            EXPECT_EQ(gun.phase, 159);
            EXPECT_EQ(gun.counter, 6);
        }
    }
    EXPECT_EQ(shot_phases, (std::vector<int>{64, 80, 96, 112, 128, 144}));
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[1], -1);
    for (const EnemyBullet* b : bullets_of_kind(1)) {
        EXPECT_DOUBLE_EQ(b->spawn_speed, 3.4);
        EXPECT_GE(b->slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_NEAR(b->angle, 512, 24);
        EXPECT_LT(b->x, owner_x - 20);
    }
}

// While bursting the gun turns toward its aim (about 512) by 8 a frame up
// to phase 32, by 1.6 after it.
TEST_F(Area1Guns, FlyerGunTurnsFastThenSlowInItsBurst)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // phase 2
    expect_burst_turns(gun, {{2, 8}, {31, 8}, {32, 1.6}, {40, 1.6}});
}

// A robot no longer in front when a shot's step comes ends the burst after
// that shot: the counter jumps to 7, the phase and counter go back to 0
// and the second work int changes sign.
TEST_F(Area1Guns, FlyerGunEndsItsBurstOnceTheRobotIsBehind)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // phase 2
    gun.phase = 63;
    player.player_x = owner_x + 50;
    player.last_player_x = player.player_x;
    update_enemy_part(gun, 0);
    EXPECT_EQ(bullets_of_kind(1).size(), 1u);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[1], -1);
}

struct FrontArcCase {
    const char* name;
    double owner_x;
    short facing;
    double robot_dx, robot_dy;   // from the owner
    double aim;
};

// The front-arc aim: facing left (0) kept in 384-768, facing right in
// 768-1152 (through 0); a robot behind gives the lower diagonal (384 or
// 128) when it is lower than the gun, else the horizontal (512 or 0).
const FrontArcCase front_arc_cases[] = {
    {"LeftRobotFarBelow", owner_x, 0, -10, 200, 384},
    {"LeftRobotBehindLower", owner_x, 0, 60, 30, 384},
    {"LeftRobotBehindHigher", owner_x, 0, 60, -30, 512},
    {"RightRobotFarBelow", 124, 255, 10, 200, 128},
    {"RightRobotBehindLower", 124, 255, -60, 30, 128},
    {"RightRobotBehindHigher", 124, 255, -60, -30, 0},
};

class FlyerGunFrontArc : public Area1Guns, public ::testing::WithParamInterface<FrontArcCase> {};

// Bursting, the gun turns by 8 a frame: 20 frames take it onto its aim.
TEST_P(FlyerGunFrontArc, AimsWithinItsFrontArc)
{
    const FrontArcCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // the first burst starts at once
    ASSERT_EQ(gun.phase, 2);
    player.player_x = c.owner_x + c.robot_dx;
    player.player_y = owner_y + c.robot_dy;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    run_part(gun, 20);
    EXPECT_DOUBLE_EQ(gun.base_angle, c.aim);
}

INSTANTIATE_TEST_SUITE_P(Area1, FlyerGunFrontArc, ::testing::ValuesIn(front_arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The front arc also bounds a lead aim: facing left, with the robot 10 to
// the gun's left and 100 up but walking right at 1.5 a frame, a shot of
// 3.57 (3.4 at NORMAL) meets it up and to the right of the gun, outside
// 384-768, which keeps the aim at its near end, 768.
TEST_F(Area1Guns, FlyerGunKeepsALeadAimInItsFrontArc)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // the first burst starts at once
    ASSERT_EQ(gun.phase, 2);
    player.player_x = gun.x - 10;
    player.player_y = gun.y - 100;
    player.last_player_x = player.player_x - 1.5;
    player.last_player_y = player.player_y;
    gun.base_angle = 740;
    run_part(gun, 8);
    EXPECT_DOUBLE_EQ(gun.base_angle, 768);
}

// Idle, the flyer's gun turns toward its rest angle by 8 a frame: 384
// facing left, 128 facing right.
TEST_F(Area1Guns, FlyerGunRestsOnItsSide)
{
    struct Row {
        double x;
        short facing;
        double rest;
    };
    const Row rows[] = {{owner_x, 0, 384}, {124, 255, 128}};
    for (const Row& r : rows) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(r.x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
        update_enemy_part(gun, 0);
        gun.base_angle = r.rest + 20;
        update_enemy_part(gun, 0);
        EXPECT_DOUBLE_EQ(gun.base_angle, r.rest + 12) << r.facing;
        run_part(gun, 2);
        EXPECT_DOUBLE_EQ(gun.base_angle, r.rest) << r.facing;
    }
}

// Mounted on its owner, a gun is drawn back by its recoil along its base
// angle: recoil 4 at 384 (down-left) puts it 4 up and right along that line.
TEST_F(Area1Guns, FlyerGunIsDrawnBackByItsRecoil)
{
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);
    gun.base_angle = 384;
    gun.recoil = 4;
    update_enemy_part(gun, 0);
    EXPECT_NEAR(gun.x, owner_x - 4 * cos_table[384], 1e-9);
    EXPECT_NEAR(gun.y, owner_y - 4 * sin_table[384], 1e-9);
    EXPECT_GT(gun.x, owner_x);
    EXPECT_LT(gun.y, owner_y);
}

// Burst, burst, head shot: after the second burst's attack the next
// interval is 192 (w 2), after the head's 128 (w 0 next); the head's
// turn sets its phase and holds the gun's countdown while it lasts.
TEST_F(Area1Guns, FlyerGunHandsEveryThirdAttackToTheHead)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, -20);
    update_enemy_part(gun, 0);
    update_enemy_part(head, 0);
    gun.phase = 0;
    gun.countdown = 192;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.work_i[0], 2);
    EXPECT_EQ(gun.interval, 192);
    EXPECT_EQ(head.phase, 0);
    gun.phase = 0;
    gun.countdown = 191;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.countdown, 192);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(head.phase, 1);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.interval, 128);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 10);
    EXPECT_EQ(gun.countdown, 1);
    head.phase = 0;
    run_part(gun, 10);
    EXPECT_EQ(gun.countdown, 11);
}

struct FlyerHoldCase {
    const char* name;
    double x, y;
    short owner_phase, appear_phase, destroyed_timer;
    int countdown_after;   // from 192
};

// Each hold takes one off the countdown that the driver gives back (not
// while the owner appears); no attack starts.
const FlyerHoldCase flyer_hold_cases[] = {
    {"OwnerPhaseNegative", owner_x, owner_y, -1, 0, 0, 192},
    {"RobotBehind", 124, owner_y, 0, 0, 0, 192},
    {"OwnerAppearing", owner_x, owner_y, 0, 2, 0, 191},
    {"MuzzleAboveTheView", owner_x, -60, 0, 0, 0, 192},
    {"RobotDestroyed", owner_x, owner_y, 0, 0, 3, 192},
    {"Free", owner_x, owner_y, 0, 0, 0, 1},
};

class FlyerGunHold : public Area1Guns, public ::testing::WithParamInterface<FlyerHoldCase> {};

TEST_P(FlyerGunHold, HoldsItsAttack)
{
    const FlyerHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);
    gun.phase = 0;
    gun.counter = 0;
    owner.phase = c.owner_phase;
    owner.appear_phase = c.appear_phase;
    player.destroyed_timer = c.destroyed_timer;
    gun.countdown = 192;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, c.countdown_after);
    EXPECT_EQ(gun.phase, c.countdown_after == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area1, FlyerGunHold, ::testing::ValuesIn(flyer_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// On a flyer flying in as in play, the gun's wait counts (or, the wait run
// out, the gun attacks) only while its muzzle point (0, 13) lies within 32
// of the view, from where the gun stands this frame.
TEST_F(AreaFlyerInPlay, TheGunsWaitCountsFromTheFrameItsPointComesWithin32OfTheView)
{
    Enemy& e = spawn_flyer();
    const EnemyPart& gun = gun_of(e);
    auto in_view = [](const EnemyPart& g, double base) {
        return !is_outside_view(point_x(g, 13, base), point_y(g, 13, base), 32, 1.0);
    };
    const WaitInViewRun run = run_until_the_wait_counts(gun, 200, [&e] {
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, 0);
    }, in_view);
    EXPECT_TRUE(run.counting) << "it came into view";
    EXPECT_GT(run.held, 0);
    EXPECT_EQ(run.told_apart, 1);
}

// Through its burst the gun turns toward the front-arc aim from its muzzle
// point (0, 13) by up to 8 a frame (1.6 from phase 33 on), and once within
// that step points right at it, frame after frame as the flyer moves.
TEST_F(AreaFlyerInPlay, TheGunTracksTheAimFromItsMuzzlePointThroughItsBurst)
{
    Enemy& e = spawn_flyer();
    const EnemyPart& gun = gun_of(e);
    int tracked = 0;
    for (int f = 0; f < 200; ++f) {
        const EnemyPart before = gun;
        update_enemy(e, 0);
        if (before.phase == 0 || gun.phase == 0) continue;
        ASSERT_EQ(e.facing, 0);
        ASSERT_LT(player_target_x(), gun.x) << "the robot in front";
        const double step = gun.phase <= 32 ? 8 : 1.6;
        const double aim = front_arc_aim_from(gun, 13, before.base_angle);
        if (std::fabs(aim - before.base_angle) > step) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(gun.base_angle, aim);
        ++tracked;
    }
    EXPECT_GT(tracked, 20);
}

}  // namespace
