// The area-1 guns in stage 1 on owners set up by hand: the hover pod's gun
// pod (kind 21) and the area flyer's body gun (kind 22, frame 4).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/world/blend_codes.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

class Area1Guns : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
        // a still robot: aimed shots need no lead
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
    }
    static EnemyPart& add_part(Enemy& owner, int list, short position, int kind, int frame, double ox, double oy,
                               double angle = 0)
    {
        int slot = spawn_enemy_part(position, kind, ox, oy, angle, &owner, nullptr, frame);
        short& count = list == 1 ? owner.part_count_1 : owner.part_count_2;
        short& entry = list == 1 ? owner.part_list_1[static_cast<size_t>(position)]
                                 : owner.part_list_2[static_cast<size_t>(position)];
        entry = static_cast<short>(slot);
        if (count < position + 1) count = static_cast<short>(position + 1);
        return enemy_part_table[slot];
    }
    static void run_part(EnemyPart& p, int frames)
    {
        for (int i = 0; i < frames; ++i) update_enemy_part(p, 0);
    }
    static std::vector<const EnemyBullet*> bullets_of_kind(int kind)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) found.push_back(&b);
        return found;
    }
};

// ---------------------------------------------------------------- gun pod

// Set up: rough radius 16, countdown 0, its work doubles 0, additive and
// dark; it sits on the owner.
TEST_F(Area1Guns, GunPodStartsDarkOnItsOwner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 6, 10, 256);
    pod.countdown = 40;
    pod.work_d[0] = 3;
    pod.work_d[1] = 3;
    pod.blend_mode = 0;
    pod.blend_value = 200;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 2);
    EXPECT_DOUBLE_EQ(pod.rough_radius, 16);
    EXPECT_EQ(pod.countdown, 1);   // 0, and the driver's step
    EXPECT_DOUBLE_EQ(pod.work_d[0], 0);
    EXPECT_DOUBLE_EQ(pod.work_d[1], 0);
    EXPECT_EQ(pod.blend_mode, blend_additive);
    EXPECT_EQ(pod.blend_value, 0);
    // on the owner as stored (facing 0): 6 right of it and 10 down
    EXPECT_NEAR(pod.x, owner_x + 6, 1e-9);
    EXPECT_NEAR(pod.y, owner_y + 10, 1e-9);
}

// Ordered to fire it glows up by 8 (full on the 32nd frame), the countdown
// held at 0 until then; 32 frames after full glow, three kind-0 shots at
// 1.8 leave along its angle and 96 either side; then phase 2, no more.
TEST_F(Area1Guns, GunPodFiresOneThreeWaySpreadThirtyTwoFramesAfterFullGlow)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 0, 0, 256);
    update_enemy_part(pod, 0);
    pod.phase = 1;
    run_part(pod, 31);
    EXPECT_EQ(pod.blend_value, 248);
    EXPECT_EQ(pod.countdown, 1);
    update_enemy_part(pod, 0);   // 32: full
    EXPECT_EQ(pod.blend_value, 255);
    EXPECT_EQ(pod.countdown, 2);
    run_part(pod, 30);   // 62: the countdown was 31 at its start
    EXPECT_TRUE(bullets_of_kind(0).empty());
    EXPECT_EQ(pod.phase, 1);
    update_enemy_part(pod, 0);   // 63
    EXPECT_EQ(pod.phase, 2);
    auto shots = bullets_of_kind(0);
    ASSERT_EQ(shots.size(), 3u);
    std::vector<int> angles;
    for (const EnemyBullet* b : shots) {
        angles.push_back(b->angle);
        EXPECT_DOUBLE_EQ(b->spawn_speed, 1.8);
        EXPECT_NEAR(b->x, owner_x, 1e-6);
        EXPECT_NEAR(b->y, owner_y, 1e-6);
        EXPECT_DOUBLE_EQ(b->view_margin, b->angle == 256 ? 64 : 32) << b->angle;
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{160, 256, 352}));
    run_part(pod, 200);
    EXPECT_EQ(bullets_of_kind(0).size(), 3u);
    EXPECT_EQ(pod.blend_value, 255);
}

// Told to stop (phase 0 or less) it dims by 16 a frame and rests (phase 0)
// once dark: 255 takes 16 frames.
TEST_F(Area1Guns, GunPodDimsBy16AndRestsWhenDark)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 0, 0, 256);
    update_enemy_part(pod, 0);
    pod.phase = -1;
    pod.blend_value = 255;
    pod.countdown = 20;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.blend_value, 239);
    EXPECT_EQ(pod.countdown, 1);
    run_part(pod, 14);
    EXPECT_EQ(pod.blend_value, 15);
    EXPECT_EQ(pod.phase, -1);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.blend_value, 0);
    EXPECT_EQ(pod.phase, 0);
    pod.state = 3;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 0);
}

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

// The head (any other frame above 2) only gets the basic set-up and draws
// behind while the owner faces right.
TEST_F(Area1Guns, FlyerHeadStartsIdle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    head.countdown = 50;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.state, 2);
    EXPECT_DOUBLE_EQ(head.rough_radius, 32);
    EXPECT_EQ(head.countdown, 1);
    EXPECT_EQ(head.interval, 0);
    EXPECT_EQ(head.work_i[1], 0);
    EXPECT_EQ(head.behind_when_left, 0);
    EXPECT_EQ(head.behind_when_right, 1);
    head.state = 3;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.state, 0);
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
    struct Row {
        short phase_before;
        double step;
    };
    const Row rows[] = {{2, 8}, {31, 8}, {32, 1.6}, {40, 1.6}};
    for (const Row& r : rows) {
        gun.phase = r.phase_before;
        gun.base_angle = 600;
        gun.recoil = 0;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.phase, r.phase_before + 1);
        EXPECT_NEAR(gun.base_angle, 600 - r.step, 1e-9) << r.phase_before;
    }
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
    {"OwnerAppearing", owner_x, owner_y, 0, 1, 0, 191},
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

// ---------------------------------------------------------------- flyer head

struct HeadCase {
    const char* name;
    short stage;
    short difficulty;
    bool fires;
};

// The area-1 flyer's head stays quiet below the top difficulty; elsewhere
// it takes its turn: the phase climbs from 1.
const HeadCase head_cases[] = {
    {"Area1Hard", 1, 3, false},
    {"Area1Top", 1, 4, true},
    {"Area2Normal", 5, 1, true},
};

class FlyerHeadTurn : public Area1Guns, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(FlyerHeadTurn, TakesItsTurnOutsideArea1BelowTheTop)
{
    const HeadCase& c = GetParam();
    stage_id = c.stage;
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    update_enemy_part(head, 0);
    head.phase = 1;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.phase, c.fires ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area1, FlyerHeadTurn, ::testing::ValuesIn(head_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Given its turn (area 2, stage 5), the head turns toward its aim (about
// 512) by 8 a frame up to phase 32 and holds still after it.
TEST_F(Area1Guns, FlyerHeadAimsUpToPhase32ThenHolds)
{
    stage_id = 5;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    update_enemy_part(head, 0);
    struct Row {
        short phase_before;
        double step;
    };
    const Row rows[] = {{1, 8}, {31, 8}, {32, 0}, {45, 0}};
    for (const Row& r : rows) {
        head.phase = r.phase_before;
        head.base_angle = 600;
        head.recoil = 0;
        update_enemy_part(head, 0);
        EXPECT_EQ(head.phase, r.phase_before + 1);
        EXPECT_EQ(head.countdown, 1);
        EXPECT_NEAR(head.base_angle, 600 - r.step, 1e-9) << r.phase_before;
    }
}

// Idle, the head turns toward its rest angle by at most 8 a frame: 384
// while the owner faces left (0), 128 while it faces right; drawn turned
// by 512 while facing left.
TEST_F(Area1Guns, FlyerHeadTurnsToItsRestAngleByEight)
{
    struct Row {
        short facing;
        double from;
        double after_one;
        double rest;
        double drawn;
    };
    const Row rows[] = {{0, 400, 392, 384, 896}, {255, 100, 108, 128, 128}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
        update_enemy_part(head, 0);
        head.base_angle = r.from;
        update_enemy_part(head, 0);
        EXPECT_DOUBLE_EQ(head.base_angle, r.after_one) << r.facing;
        run_part(head, 10);
        EXPECT_DOUBLE_EQ(head.base_angle, r.rest) << r.facing;
        EXPECT_DOUBLE_EQ(head.angle, r.drawn) << r.facing;
    }
}

// ---------------------------------------------------------------- flyer legs

// The leg segments of the area flyer (kind 22 in area 1) and of the escort
// flyer (kind 27 in area 4) take rough radius 32 and one circle of radius 9
// at their centre whose hits count on the flyer.
TEST_F(Area1Guns, FlyerLegSegmentsTakeOneCircleThatHitsTheFlyer)
{
    struct Row {
        short stage;
        int kind;
    };
    const Row rows[] = {{1, 22}, {13, 27}};
    for (const Row& r : rows) {
        for (int frame = 0; frame <= 2; ++frame) {
            SetUp();
            stage_id = r.stage;
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            EnemyPart& leg = add_part(owner, 2, 0, r.kind, frame, 0, 0);
            leg.rough_radius = 1;
            leg.hit_x[0] = 3;
            leg.hit_y[0] = 3;
            leg.collision_class = 1;
            update_enemy_part(leg, 0);
            EXPECT_EQ(leg.state, 2) << r.kind << " " << frame;
            EXPECT_DOUBLE_EQ(leg.rough_radius, 32) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_radius[0], 9) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_x[0], 0) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_y[0], 0) << r.kind << " " << frame;
            EXPECT_EQ(leg.collision_class, 2) << r.kind << " " << frame;
            EXPECT_EQ(leg.damage_mode, 0) << r.kind << " " << frame;
        }
    }
}

}  // namespace
