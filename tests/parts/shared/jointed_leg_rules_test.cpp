// The jointed legs (hip, upper piece, foot) of the walkers of both sets:
// each kind's lengths, radius, landing dip and bob; the foot's steps on the
// ground and in the air, its lift, and the target point it hands up the
// chain; the upper piece pointing at it and the hip opening the knee.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double owner_x = 320, owner_y = 100;
using Member = void (*)(EnemyPart&);

struct LegKind {
    const char* name;
    Member member;
    int kind;
    double rough_radius;
    int upper, lower;
    short landing;
    double bob;
    short radius, stride, lift_step;
    bool bent;   // the knee opens backward while facing 0
    bool pose_from_angle = false;   // the first pose is the angle then, not the creation angle
};

const LegKind leg_kinds[] = {
    {"FirstSetKind1", update_part_k01_std1, 1, 16, 6, 7, 6, 4.0, 3, 5, 1, false},
    {"FirstSetKind2", update_part_k02_std1, 2, 32, 9, 10, 12, 6.0, 4, 7, 1, false},
    {"FirstSetKind3", update_part_k03_std1, 3, 32, 9, 10, 12, 6.0, 4, 7, 1, false},
    {"SecondSetKind0", update_part_k00_std2, 0, 16, 8, 8, 6, 4.0, 3, 7, 1, true},
    {"SecondSetKind1", update_part_k01_std2, 1, 24, 13, 13, 6, 6.0, 4, 9, 2, true},
    {"HeavyWalker", update_part_k11_std1, 11, 32, 12, 12, 12, 8.0, 5, 9, 2, false},
    {"AreaWalker", update_part_k23_area1, 23, 32, 12, 13, 12, 8.0, 5, 9, 2, false, true},
};

class JointedLegKind : public OppositionTest, public ::testing::WithParamInterface<LegKind> {
protected:
    static EnemyPart& piece(Enemy& owner, const LegKind& k, int frame, double angle, EnemyPart* parent = nullptr,
                            short index = 0)
    {
        int slot = spawn_enemy_part(index, k.kind, 0, 2, angle, &owner, parent, frame);
        owner.part_list_1[index] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
};

TEST_P(JointedLegKind, FirstUpdatesTakeTheKindsLengthsAndRadius)
{
    const LegKind& k = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hip = piece(owner, k, 0, 256.7, nullptr, 0);
    hip.work_d[0] = 5;
    hip.work_d[1] = 6;
    k.member(hip);
    EXPECT_EQ(hip.state, 2);
    EXPECT_EQ(hip.rough_radius, k.rough_radius);
    EXPECT_EQ(hip.interval, k.upper);
    EXPECT_EQ(hip.counter, k.lower);
    EXPECT_EQ(hip.pose_angle, 256);
    EnemyPart& upper = piece(owner, k, 3, 256, &hip, 1);
    upper.work_d[0] = 5;
    upper.work_d[1] = 6;
    k.member(upper);
    EXPECT_EQ(upper.state, 2);
    EXPECT_EQ(upper.rough_radius, k.rough_radius);
    EXPECT_DOUBLE_EQ(upper.offset_y, k.upper);
    EXPECT_EQ(upper.work_d[0], 0);   // its target is cleared until a foot gives one
    EXPECT_EQ(upper.work_d[1], 0);
    EnemyPart& upper1 = piece(owner, k, 1, 256, &hip, 3);
    upper1.work_d[0] = 7;
    upper1.work_d[1] = 8;
    k.member(upper1);
    EXPECT_DOUBLE_EQ(upper1.offset_y, k.upper);
    EXPECT_EQ(upper1.work_d[0], 0);
    EXPECT_EQ(upper1.work_d[1], 0);
    EnemyPart& foot = piece(owner, k, 2, 768, &upper, 2);
    foot.angle = 99;
    k.member(foot);
    EXPECT_EQ(foot.state, 2);
    EXPECT_EQ(foot.pose_angle, k.pose_from_angle ? 99 : 768);
    // the foot's own picture stands flat, whatever angle it was made with;
    // nothing but its picture reads that angle until the walker first leaves
    // the ground
    EXPECT_DOUBLE_EQ(foot.angle, 0);
    // the hip's target came from the foot this frame; the first-update clear
    // shows on a piece without a foot below it
    EnemyPart& lone = piece(owner, k, 0, 0, nullptr, 4);
    lone.work_d[0] = 5;
    lone.work_d[1] = 6;
    lone.x = owner_x + 100;
    k.member(lone);
    EXPECT_EQ(lone.work_d[0], 0);
    EXPECT_EQ(lone.work_d[1], 0);
}

TEST_P(JointedLegKind, TheBackFootDipsAndBobsTheBody)
{
    const LegKind& k = GetParam();
    struct Case {
        short facing;
        short pose;
        uint8_t airborne, was_airborne;
        short pause_before;
        short pause_after;
    } cases[] = {
        {0, 512, 0, 1, 0, k.landing},   // landing: the back foot sets pose 512
        {0, 0, 0, 0, 3, 3},
        {100, 0, 0, 0, 3, 3},
    };
    for (const auto& c : cases) {
        // anything below full brightness is drawn behind the body
        for (int brightness : {192, 254}) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            owner.facing = c.facing;
            EnemyPart& foot = piece(owner, k, 2, c.pose);
            foot.brightness = brightness;
            k.member(foot);
            owner.airborne = c.airborne;
            owner.was_airborne = c.was_airborne;
            owner.landing_pause = c.pause_before;
            owner.vx = 0;
            owner.prev_x = owner.x;
            k.member(foot);
            EXPECT_EQ(owner.landing_pause, c.pause_after);
            short bob = c.facing == 100 ? 0
                                        : static_cast<short>(static_cast<int>(std::fabs(k.bob * std::cos(c.pose * M_PI / 512))) +
                                                             c.pause_after / 3);
            EXPECT_EQ(owner.hit_y_offset, bob) << c.facing << " " << c.pose;
            EXPECT_EQ(owner.heading_copy, c.pose);
            reset_enemy_part(foot);
        }
    }
}

TEST_P(JointedLegKind, AFrontPieceLeavesTheBodyAlone)
{
    const LegKind& k = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& foot = piece(owner, k, 2, 0);
    k.member(foot);
    owner.was_airborne = 1;
    owner.hit_y_offset = 9;
    owner.landing_pause = 1;
    owner.heading_copy = 7;
    k.member(foot);
    EXPECT_EQ(owner.landing_pause, 1);
    EXPECT_EQ(owner.hit_y_offset, 9);
    EXPECT_EQ(owner.heading_copy, 7);
}

// The foot of each kind steps by its stride along its pose, rolls as a wheel
// of its radius (1 + 60 |vx| / radius a frame) and lifts by its lift step.
TEST_P(JointedLegKind, TheFootStepsRollsAndLiftsByItsKindsValues)
{
    const LegKind& k = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& foot = piece(owner, k, 2, 0);
    foot.offset_y = 0;
    k.member(foot);
    owner.vx = 0;
    owner.prev_x = owner.x;
    foot.pose_angle = 0;
    k.member(foot);
    EXPECT_NEAR(foot.x, owner_x + k.stride, 1e-9);
    owner.vx = 1.0;
    foot.pose_angle = 600;
    owner.prev_x = owner.x - 1.0;   // moved: the foot past half lifts
    foot.lift = 0;
    k.member(foot);
    EXPECT_EQ(foot.pose_angle, 600 + 1 + 60 / k.radius);
    EXPECT_EQ(foot.lift, k.lift_step);
    EXPECT_EQ(foot.lifting, 1);
}

// Each kind's hip opens its knee by k = acos((L1^2 + d^2 - L2^2) / (2 d L1))
// toward the target d below it: forward (+k facing 0, -k facing 255), or the
// other way on a bent leg.
TEST_P(JointedLegKind, TheHipOpensTheKneeOnItsKindsSide)
{
    const LegKind& k = GetParam();
    // a target on the hip itself counts as 1 away
    for (double below : {static_cast<double>(k.upper), 0.0}) {
        for (short facing : {0, 255}) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            owner.facing = facing;
            EnemyPart& hip = piece(owner, k, 0, 0);
            k.member(hip);
            hip.offset_y = 0;
            hip.work_d[0] = owner_x;
            hip.work_d[1] = owner_y + below;
            k.member(hip);
            double d = below == 0 ? 1 : below;
            double cosine = std::clamp((k.upper * k.upper + d * d - k.lower * k.lower) / (2 * d * k.upper), -1.0, 1.0);
            double opening = std::acos(cosine) * 512 / M_PI;
            int sign = (facing == 0) != k.bent ? 1 : -1;
            double turn = facing == 255 ? 768 : -256;
            double toward = angle_to_point(hip.x, hip.y, owner_x, owner_y + below);
            double expected = std::fmod(toward + sign * opening + turn + 2048, 1024);
            EXPECT_NEAR(hip.angle, expected, 1e-6) << facing << " " << below;
            reset_enemy_part(hip);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JointedLegKind, ::testing::ValuesIn(leg_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The foot through the first set's kind 1 (radius 3, stride 5, lift step 1,
// no bend), on an owner at rest unless said otherwise.
class JointedFoot : public OppositionTest {
protected:
    static EnemyPart& foot_of(Enemy& owner, short pose, int brightness = 255)
    {
        int hs = spawn_enemy_part(0, 1, 0, 2, pose, &owner, nullptr, 0);
        EnemyPart& hip = enemy_part_table[hs];
        int us = spawn_enemy_part(1, 1, 0, 0, pose, &owner, &hip, 3);
        EnemyPart& upper = enemy_part_table[us];
        int fs = spawn_enemy_part(2, 1, 0, 0, pose, &owner, &upper, 2);
        EnemyPart& foot = enemy_part_table[fs];
        foot.brightness = brightness;
        update_part_k01_std1(hip);
        update_part_k01_std1(upper);
        update_part_k01_std1(foot);
        return foot;
    }
};

struct GroundCase {
    const char* name;
    short pose;
    double moved;
    uint8_t lifting;
    int lift;
    double dx;
    int lift_after;
    uint8_t lifting_after;
};

const GroundCase ground_cases[] = {
    {"StandingAtZero", 0, 0, 0, 0, 5, 0, 0},
    {"StandingAtAQuarter", 256, 0, 0, 0, 0, 0, 0},
    {"StandingAtAHalf", 512, 0, 0, 2, -5, 1, 0},
    {"MovingPastHalfLifts", 600, 0.6, 0, 0, 5 * std::cos(600 * M_PI / 512), 1, 1},
    {"MovingPastHalfLiftsToThree", 600, 0.6, 1, 3, 5 * std::cos(600 * M_PI / 512), 3, 1},
    {"MovingAtHalfLowers", 512, 0.6, 1, 2, -5, 1, 0},
    {"MovingByTheEdgeIsStill", 600, 0.5, 0, 2, 5 * std::cos(600 * M_PI / 512), 1, 0},
    {"StoppedWhileLiftedKeepsIt", 600, 0, 1, 2, 5 * std::cos(600 * M_PI / 512), 2, 1},
};

class JointedFootGround : public JointedFoot, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(JointedFootGround, StepsAlongItsPoseAndLiftsOnlyWhileMovingPastHalf)
{
    const GroundCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& foot = foot_of(owner, c.pose);
    owner.prev_x = owner.x - c.moved;
    owner.vx = 0;
    foot.pose_angle = c.pose;
    foot.lifting = c.lifting;
    foot.lift = c.lift;
    update_part_k01_std1(foot);
    EXPECT_NEAR(foot.x, owner_x + c.dx, 1e-9);
    EXPECT_EQ(foot.lift, c.lift_after);
    EXPECT_EQ(foot.lifting, c.lifting_after);
    EXPECT_NEAR(foot.y, owner_y - c.lift_after, 1e-9);
    // the upper piece and the hip aim at where the foot ended
    EXPECT_DOUBLE_EQ(foot.parent_part->work_d[0], foot.x);
    EXPECT_DOUBLE_EQ(foot.parent_part->work_d[1], foot.y);
    EXPECT_DOUBLE_EQ(foot.parent_part->parent_part->work_d[0], foot.x);
    EXPECT_DOUBLE_EQ(foot.parent_part->parent_part->work_d[1], foot.y);
}

INSTANTIATE_TEST_SUITE_P(Table, JointedFootGround, ::testing::ValuesIn(ground_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointedFoot, LandingResetsTheStep)
{
    struct Case {
        int brightness;
        short pose;
    } cases[] = {{192, 512}, {255, 0}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& foot = foot_of(owner, 300, c.brightness);
        foot.angle = 40;
        foot.lift = 2;
        owner.was_airborne = 1;
        update_part_k01_std1(foot);
        EXPECT_EQ(foot.pose_angle, c.pose);
        EXPECT_DOUBLE_EQ(foot.angle, 0);
        EXPECT_EQ(foot.lift, 0);
    }
}

TEST_F(JointedFoot, RollsWithTheOwnersSpeedOnlyOnTheGround)
{
    struct Case {
        double vx;
        uint8_t airborne;
        short pose_after;
    } cases[] = {{1.0, 0, 100 + 21}, {-1.0, 0, 100 - 21}, {0.0, 0, 100}, {1.0, 1, 100}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& foot = foot_of(owner, 100);
        owner.vx = c.vx;
        owner.airborne = c.airborne;
        owner.was_airborne = c.airborne;
        foot.pose_angle = 100;
        update_part_k01_std1(foot);
        EXPECT_EQ(foot.pose_angle, c.pose_after) << c.vx << " " << int(c.airborne);
    }
}

struct AirCase {
    const char* name;
    short facing;
    int brightness;
    uint8_t was_airborne;
    double vy;
    double angle_before;
    short pose_after;
    double angle_after;
    double dx;
};

const AirCase air_cases[] = {
    {"TakeOffBackLeftFacing", 0, 192, 0, 0, 0, 256, 992, 5 * std::cos(256 * M_PI / 512)},
    {"TakeOffFrontRightFacing", 255, 255, 0, 0, 0, 768, 32, 0},
    {"RisingLeft", 0, 255, 1, -1, 0, 300, 1008, 5 * std::cos(192 * M_PI / 512)},
    {"FallingLeft", 0, 255, 1, 1, 0, 300, 16, 5 * std::cos(320 * M_PI / 512)},
    {"RisingRight", 255, 255, 1, -1, 0, 300, 16, 5 * std::cos(320 * M_PI / 512)},
    {"FallingRight", 255, 255, 1, 1, 0, 300, 1008, 5 * std::cos(192 * M_PI / 512)},
    {"RisingLeftAtTheTarget", 0, 255, 1, -1, 965, 300, 960, 5 * std::cos(192 * M_PI / 512)},
    {"FallingLeftAtTheTarget", 0, 255, 1, 1, 60, 300, 64, 5 * std::cos(320 * M_PI / 512)},
    // up to 127 a turning owner's foot swings as facing left
    {"RisingHalfTurnedLeft", 127, 255, 1, -1, 0, 300, 1008, 5 * std::cos(192 * M_PI / 512)},
    {"RisingPastHalfTurnedRight", 128, 255, 1, -1, 0, 300, 16, 5 * std::cos(320 * M_PI / 512)},
    // at rest in the air or falling slowly counts as falling
    {"StillLeftFalls", 0, 255, 1, 0, 0, 300, 16, 5 * std::cos(320 * M_PI / 512)},
    {"SlowlyFallingLeft", 0, 255, 1, 0.5, 0, 300, 16, 5 * std::cos(320 * M_PI / 512)},
    {"BarelyRisingLeft", 0, 255, 1, -0.01, 0, 300, 1008, 5 * std::cos(192 * M_PI / 512)},
};

class JointedFootAir : public JointedFoot, public ::testing::WithParamInterface<AirCase> {};

TEST_P(JointedFootAir, SwingsWhileTheOwnerIsInTheAir)
{
    const AirCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& foot = foot_of(owner, 300, c.brightness);
    owner.airborne = 1;
    owner.was_airborne = c.was_airborne;
    owner.vy = c.vy;
    foot.angle = c.angle_before;
    foot.pose_angle = 300;
    foot.lift = 0;
    update_part_k01_std1(foot);
    EXPECT_EQ(foot.pose_angle, c.pose_after);
    EXPECT_DOUBLE_EQ(foot.angle, c.angle_after);
    if (c.was_airborne) {
        EXPECT_NEAR(foot.x, owner_x + c.dx, 1e-9);
    }
    EXPECT_EQ(foot.lift, 1);   // toward 3 by the lift step
    EXPECT_NEAR(foot.y, owner_y - 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, JointedFootAir, ::testing::ValuesIn(air_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointedFoot, ANewLegShowsFromItsThirdFrame)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& foot = foot_of(owner, 0);
    struct Case {
        int age;
        uint8_t collidable;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}};
    for (const auto& c : cases) {
        foot.age = c.age;
        update_part_k01_std1(foot);
        EXPECT_EQ(foot.collidable, c.collidable) << c.age;
    }
}

// The upper piece points at the target: the angle to it, turned back a
// quarter facing 0, on by three quarters facing 255.
TEST_F(JointedFoot, TheUpperPiecePointsAtItsTarget)
{
    struct Case {
        short facing;
        double tx, ty;
        double angle;
    } cases[] = {{0, 460, 110, 768}, {0, 360, 310, 1023}, {255, 460, 110, 768}, {255, 260, 110, 256}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        EnemyPart& hip = enemy_part_table[spawn_enemy_part(0, 1, 0, 0, 0, &owner, nullptr, 0)];
        update_part_k01_std1(hip);
        hip.facing = 0;
        hip.angle = 0;
        hip.x = owner_x + 40;   // the upper piece hangs on the hip, not on the owner
        hip.y = owner_y + 10;
        EnemyPart& upper = enemy_part_table[spawn_enemy_part(1, 1, 0, 0, 0, &owner, &hip, 3)];
        update_part_k01_std1(upper);
        upper.offset_y = 0;
        upper.work_d[0] = c.tx;
        upper.work_d[1] = c.ty;
        update_part_k01_std1(upper);
        EXPECT_DOUBLE_EQ(upper.x, owner_x + 40);
        EXPECT_DOUBLE_EQ(upper.y, owner_y + 10);
        EXPECT_DOUBLE_EQ(upper.angle, c.angle) << c.facing << " " << c.tx << " " << c.ty;
        reset_enemy_part(upper);
        reset_enemy_part(hip);
    }
}

// The hip opens the knee so that bones of 6 and 7 reach the target:
// k = acos((36 + d^2 - 49) / (12 d)) in 1024ths, added facing 0 without a bend.
TEST_F(JointedFoot, TheHipOpensTheKneeToReachTheTarget)
{
    struct Case {
        short facing;
        short hit_y_offset;
        double d;
        int sign;
    } cases[] = {{0, 0, 7, 1}, {0, 0, 13, 1}, {255, 0, 7, -1}, {0, 3, 7, 1}, {0, 0, 0, 1},
                 // out of reach both ways: the knee's cosine is held to -1 and 1
                 {0, 0, 0.5, 1}, {0, 0, 20, 1}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        owner.hit_y_offset = c.hit_y_offset;
        EnemyPart& hip = enemy_part_table[spawn_enemy_part(0, 1, 0, 0, 0, &owner, nullptr, 0)];
        update_part_k01_std1(hip);
        double hy = owner_y + c.hit_y_offset;
        hip.work_d[0] = owner_x;
        hip.work_d[1] = hy + c.d;   // straight below: toward 256 (the point itself when d is 0)
        update_part_k01_std1(hip);
        EXPECT_NEAR(hip.y, hy, 1e-9);
        double d = c.d == 0 ? 1 : c.d;
        double cosine = std::clamp((36 + d * d - 49) / (12 * d), -1.0, 1.0);
        double k = std::acos(cosine) * 512 / M_PI;
        double toward = angle_to_point(owner_x, hy, owner_x, hy + c.d);
        double turn = c.facing == 255 ? 768 : -256;
        double expected = std::fmod(toward + c.sign * k + turn + 2048, 1024);
        EXPECT_NEAR(hip.angle, expected, 1e-6) << c.facing << " " << c.d;
        reset_enemy_part(hip);
    }
}

TEST_F(JointedFoot, ABentLegOpensTheKneeTheOtherWay)
{
    struct Case {
        short facing;
        int sign;
    } cases[] = {{0, -1}, {255, 1}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        // the second set's kind 0: bones of 8 and 8, bent
        EnemyPart& hip = enemy_part_table[spawn_enemy_part(0, 0, 0, 0, 0, &owner, nullptr, 0)];
        update_part_k00_std2(hip);
        hip.work_d[0] = owner_x;
        hip.work_d[1] = owner_y + 8;
        update_part_k00_std2(hip);
        double k = std::acos(0.5) * 512 / M_PI;   // (64 + 64 - 64) / 128
        double turn = c.facing == 255 ? 768 : -256;
        double toward = angle_to_point(owner_x, owner_y, owner_x, owner_y + 8);
        double expected = std::fmod(toward + c.sign * k + turn + 2048, 1024);
        EXPECT_NEAR(hip.angle, expected, 1e-6) << c.facing;
        reset_enemy_part(hip);
    }
}

}  // namespace

namespace {

class JointedFootTilt : public OppositionTest {};

// The foot is placed as if its owner stood level, and the owner keeps its tilt.
TEST_F(JointedFootTilt, TheFootIgnoresItsOwnersTilt)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    int fs = spawn_enemy_part(2, 1, 4, 0, 0, &owner, nullptr, 2);
    EnemyPart& foot = enemy_part_table[fs];
    update_part_k01_std1(foot);
    owner.angle = 256;
    foot.pose_angle = 256;   // no step along x
    update_part_k01_std1(foot);
    EXPECT_NEAR(foot.x, owner_x + 4, 1e-9);
    EXPECT_NEAR(foot.y, owner_y, 1e-9);
    EXPECT_EQ(owner.angle, 256);
}

}  // namespace
