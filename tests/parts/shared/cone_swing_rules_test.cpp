// The cone swing of hanging parts, through the area flyers' leg (its cone:
// frame 0 448/384/256, frame 1 288/128/64, the others 352/256/64, each less
// 256 for lo/mid/hi): the leg's first-frame values, its swing modes and the
// rate and target of each move of its owner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/world/blend_codes.h"
#include "parts/shared/flyer_leg.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

constexpr FlyerLeg leg = {32, 9};

class ConeSwing : public OppositionTest {
protected:
    static EnemyPart& add_leg(Enemy& owner, short index = 0, int frame = 0, EnemyPart* parent = nullptr)
    {
        int slot = spawn_enemy_part(index, 22, 0, 0, 0, &owner, parent, frame);
        owner.part_list_2[index] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
};

TEST_F(ConeSwing, TheLegsFirstFrameTakesItsRadiiAndStopsShotsForItsOwner)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& p = add_leg(owner);
    p.hit_x[0] = 3;
    p.hit_y[0] = 4;
    p.seekable = 1;
    swing_flyer_leg(p, leg);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, 32);
    EXPECT_EQ(p.hit_radius[0], 9);
    EXPECT_EQ(p.hit_x[0], 0);
    EXPECT_EQ(p.hit_y[0], 0);
    EXPECT_EQ(p.collision_class, 2);
    EXPECT_EQ(p.damage_mode, 0);
    EXPECT_EQ(p.seekable, 0);
    EXPECT_EQ(p.blend_mode, 0);   // only frame 3 fades in
    // later frames leave them
    p.hit_radius[0] = 5;
    p.damage_mode = 1;
    p.collision_class = 3;
    swing_flyer_leg(p, leg);
    EXPECT_EQ(p.hit_radius[0], 5);
    EXPECT_EQ(p.damage_mode, 1);
    EXPECT_EQ(p.collision_class, 3);
}

TEST_F(ConeSwing, AFrameThreePieceStartsTransparent)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& parent = add_leg(owner, 0);
    swing_flyer_leg(parent, leg);
    EnemyPart& p = add_leg(owner, 1, 3, &parent);
    swing_flyer_leg(p, leg);
    EXPECT_EQ(p.blend_mode, blend_alpha);
    EXPECT_EQ(p.blend_value, 0);
}

// Standing, each frame hangs at its mid angle (mirrored, 1024 - a, facing 255).
struct HangCase {
    int frame;
    short facing;
    double angle;
};

const HangCase hang_cases[] = {
    {0, 0, 128}, {0, 255, 896}, {1, 0, 896}, {1, 255, 128}, {2, 0, 0}, {2, 255, 0}, {4, 0, 0},
};

TEST_F(ConeSwing, StandingEachPieceHangsAtItsMidAngle)
{
    for (const HangCase& c : hang_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = c.facing;
        EnemyPart& root = add_leg(owner, 0);
        swing_flyer_leg(root, leg);
        EnemyPart& p = c.frame == 0 ? root : add_leg(owner, 1, c.frame, &root);
        if (c.frame != 0) swing_flyer_leg(p, leg);
        p.angle = 333;
        swing_flyer_leg(p, leg);
        EXPECT_DOUBLE_EQ(p.angle, c.angle) << c.frame << " " << c.facing;
        EXPECT_EQ(p.facing, c.facing);
    }
}

TEST_F(ConeSwing, CreatedInTheAirItSnapsOnceAndThenFollows)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.airborne = 1;
    EnemyPart& p = add_leg(owner);
    p.angle = 300;
    swing_flyer_leg(p, leg);
    EXPECT_DOUBLE_EQ(p.angle, 128);
    EXPECT_EQ(p.interval, 0);
}

TEST_F(ConeSwing, CreatedOnTheGroundItSwingsHighThenLowOnItsFirstJump)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& p = add_leg(owner);
    swing_flyer_leg(p, leg);
    EXPECT_EQ(p.interval, -2);
    ASSERT_DOUBLE_EQ(p.angle, 128);
    owner.airborne = 1;
    // toward hi (0) by 12.8: ten frames
    swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, 115.2, 1e-9);
    EXPECT_EQ(p.interval, -2);
    for (int f = 1; f < 10; ++f) swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, 0, 1e-9);
    EXPECT_EQ(p.interval, -1);
    // toward lo (192) by 3.2, none while the owner's phase is negative
    owner.phase = -1;
    swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, 0, 1e-9);
    owner.phase = 0;
    swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, 3.2, 1e-9);
    EXPECT_EQ(p.interval, -1);
    for (int f = 1; f < 59; ++f) swing_flyer_leg(p, leg);
    EXPECT_EQ(p.interval, -1);
    // the sixtieth step lands a hair short of 192 in floating point; the
    // next one reaches it
    swing_flyer_leg(p, leg);
    swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, 192, 1e-9);
    EXPECT_EQ(p.interval, 0);
}

TEST_F(ConeSwing, OnTheGroundTheModeStays)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& p = add_leg(owner);
    swing_flyer_leg(p, leg);
    for (int f = 0; f < 20; ++f) swing_flyer_leg(p, leg);
    EXPECT_EQ(p.interval, -2);
    EXPECT_DOUBLE_EQ(p.angle, 128);
}

// Following (mode 0) in the air, from angle 100 of frame 0 (lo 192, mid 128,
// hi 0): a push toward the nose beyond 0.8 swings to hi, a push from behind
// to lo, at (|vx| - 0.8) x 3.2 + 0.8 (at least 0.8); slower, to mid at twice
// that, four times at 0.4 or less.
struct FollowCase {
    const char* name;
    short facing;
    double vx;
    double start;
    double angle;
};

const FollowCase follow_cases[] = {
    {"NoseFast", 0, -1.0, 100, 98.56},
    {"NoseJustPastTheEdge", 0, -0.85, 100, 99.04},
    {"NoseAtTheEdge", 0, -0.8, 100, 101.6},
    {"TailFast", 0, 1.0, 100, 101.44},
    {"TailAtTheEdge", 0, 0.8, 100, 101.6},
    {"Gentle", 0, 0.5, 100, 101.6},
    {"AtTheSlowEdge", 0, 0.4, 100, 103.2},
    {"Still", 0, 0.0, 100, 103.2},
    {"RightNoseFast", 255, 1.0, 924, 925.44},   // hi mirrored: 1024
    {"RightTailFast", 255, -1.0, 924, 922.56},  // lo mirrored: 832
    {"RightStill", 255, 0.0, 924, 920.8},       // mid mirrored: 896
    {"RightNoseAtTheEdge", 255, 0.8, 924, 922.4},   // not past 0.8: mid at 1.6
    {"RightNoseJustPastTheEdge", 255, 0.85, 924, 924.96},
    {"RightTailAtTheEdge", 255, -0.8, 924, 922.4},
    {"RightTailJustPastTheEdge", 255, -0.85, 924, 923.04},
    // turning (neither 0 nor 255): no push counts, mid unmirrored at 2 x 1.44
    {"TurningNoseFast", 128, -1.0, 100, 102.88},
    {"TurningTailFast", 254, 1.0, 100, 102.88},
    {"LeftHalfNoseFast", 127, -1.0, 100, 98.56},   // up to 127 it counts as facing left
};

class ConeFollow : public ConeSwing, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ConeFollow, SwingsWithTheOwnersRun)
{
    const FollowCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.facing;
    owner.airborne = 1;
    EnemyPart& p = add_leg(owner);
    swing_flyer_leg(p, leg);   // snaps, mode 0
    ASSERT_EQ(p.interval, 0);
    owner.vx = c.vx;
    p.angle = c.start;
    swing_flyer_leg(p, leg);
    EXPECT_NEAR(p.angle, c.angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, ConeFollow, ::testing::ValuesIn(follow_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConeSwing, AFacingChangeSnapsToTheTarget)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.airborne = 1;
    EnemyPart& p = add_leg(owner);
    swing_flyer_leg(p, leg);
    p.angle = 100;
    owner.facing = 255;
    swing_flyer_leg(p, leg);
    EXPECT_DOUBLE_EQ(p.angle, 896);
}

// The foot (frame 2): still in the air, the target lies halfway from mid
// (0) to hi (-192, i.e. 832) and the rate is 0.8 x 2 x 2 x 1.25 = 4.
TEST_F(ConeSwing, TheFootSwingsHalfwayTowardHiAndCarriesItsChild)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    owner.airborne = 1;
    EnemyPart& root = add_leg(owner, 1, 0);
    swing_flyer_leg(root, leg);
    EnemyPart& foot = add_leg(owner, 3, 2, &root);
    swing_flyer_leg(foot, leg);
    EXPECT_DOUBLE_EQ(foot.angle, 928);
    // the child in list 2 entry 2 (the leg's child index) rides on the foot
    int cs = spawn_enemy_part(2, 22, 4, 0, 0, &owner, &foot, 5);
    owner.part_list_2[2] = static_cast<short>(cs);
    EnemyPart& child = enemy_part_table[cs];
    foot.angle = 950;
    swing_flyer_leg(foot, leg);
    EXPECT_DOUBLE_EQ(foot.angle, 946);
    EXPECT_DOUBLE_EQ(child.angle, 178);   // 946 + 256, reduced
    // placed 4 along the foot's angle
    double turn = 946 * 2 * 3.141592653589793 / 1024;
    EXPECT_NEAR(child.x, foot.x + 4 * std::cos(turn), 1e-6);
    EXPECT_NEAR(child.y, foot.y + 4 * std::sin(turn), 1e-6);
}

TEST_F(ConeSwing, InStateThreeThePieceFreesItself)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& p = add_leg(owner);
    swing_flyer_leg(p, leg);
    p.state = 3;
    p.angle = 7;
    swing_flyer_leg(p, leg);
    EXPECT_EQ(p.state, 0);
    EXPECT_DOUBLE_EQ(p.angle, 7);
}

}  // namespace

namespace {

class ConeSwingDirect : public OppositionTest {};

// The routine itself: a child at entry 0 of list 2 rides on a frame-2 piece
// for a child index of 0; none rides for -1; the turn factor scales the rate.
TEST_F(ConeSwingDirect, AChildIndexOfZeroCarriesTheFirstEntry)
{
    struct Case {
        short child_index;
        bool carried;
    } cases[] = {{0, true}, {-1, false}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        int cs = spawn_enemy_part(0, 22, 4, 0, 0, &owner, nullptr, 5);
        owner.part_list_2[0] = static_cast<short>(cs);
        EnemyPart& child = enemy_part_table[cs];
        int ps = spawn_enemy_part(1, 22, 0, 0, 0, &owner, nullptr, 2);
        EnemyPart& piece = enemy_part_table[ps];
        piece.state = 2;
        piece.facing = 0;
        piece.interval = 0;
        child.parent_part = &piece;
        child.angle = 7;
        child.x = -1;
        // a frame-2 piece without a parent stays put; give it one on the owner
        int rs = spawn_enemy_part(2, 22, 0, 0, 0, &owner, nullptr, 0);
        EnemyPart& root = enemy_part_table[rs];
        root.state = 2;
        root.x = 320;
        root.y = 100;
        piece.parent_part = &root;
        aim_part_in_cone(owner, piece, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, c.child_index, 1.0);
        if (c.carried) {
            EXPECT_DOUBLE_EQ(child.angle, reduce_angle_double(piece.angle + 256));
            EXPECT_NE(child.x, -1);
        } else {
            EXPECT_DOUBLE_EQ(child.angle, 7);
            EXPECT_DOUBLE_EQ(child.x, -1);
        }
        reset_enemy_part(child);
        reset_enemy_part(piece);
        reset_enemy_part(root);
    }
}

TEST_F(ConeSwingDirect, TheTurnFactorScalesTheRate)
{
    struct Case {
        double factor;
        double to;
    } cases[] = {{1.0, 101.6}, {0.5, 100.8}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.airborne = 1;
        int ps = spawn_enemy_part(0, 22, 0, 0, 0, &owner, nullptr, 0);
        EnemyPart& p = enemy_part_table[ps];
        aim_part_in_cone(owner, p, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, -1, c.factor);
        owner.vx = 0.5;   // hovering: toward mid 128 at 0.8 x 2
        p.angle = 100;
        aim_part_in_cone(owner, p, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, -1, c.factor);
        EXPECT_NEAR(p.angle, c.to, 1e-9) << c.factor;
        reset_enemy_part(p);
    }
}

TEST_F(ConeSwingDirect, AWheelStartsClearedAndRollsOnlyWhileLive)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.vx = 1.0;
    int ws = spawn_enemy_part(0, 9, 0, 0, 0, &owner, nullptr, 0);
    EnemyPart& w = enemy_part_table[ws];
    w.score_value = 5;
    w.age = 6;
    w.phase = 7;
    w.interval = 8;
    w.counter = 9;
    w.x = -1;
    update_wheel_part(3, owner, w, owner);
    EXPECT_EQ(w.state, 2);
    EXPECT_EQ(w.score_value, 0);
    EXPECT_EQ(w.age, 0);
    EXPECT_EQ(w.phase, 0);
    EXPECT_EQ(w.interval, 0);
    EXPECT_EQ(w.counter, 0);
    EXPECT_DOUBLE_EQ(w.x, -1);   // the first update only starts it
    w.pose_angle = 0;
    update_wheel_part(3, owner, w, owner);
    EXPECT_DOUBLE_EQ(w.x, 320);
    EXPECT_EQ(w.pose_angle, 21);
    w.state = 3;
    update_wheel_part(3, owner, w, owner);
    EXPECT_EQ(w.pose_angle, 21);   // placed, not rolled
    w.state = 0;
    w.x = -1;
    update_wheel_part(3, owner, w, owner);
    EXPECT_DOUBLE_EQ(w.x, -1);
}

}  // namespace
