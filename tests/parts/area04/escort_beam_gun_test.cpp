// The escort flyer's beam gun (kind 27, frames 3 and 4) in stage 13 (area
// 4, first stage) on NORMAL: sounds, holds, arcs and rest angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area04/area4_gunship_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

// ---------------------------------------------------------------- escort beam gun

// The escort's beam gun (kind 27, frame 4): interval 134, first delay 128,
// so the aim starts on update 7 and lasts 33 frames; the warning line
// (parameter -24, charge sound 62) comes on update 40, the beam (parameter
// 28, beam sound 64, recoil 16) 100 frames later. Both are spawned with
// the value 0.
TEST_F(GunshipParts, EscortBeamGunSoundsItsWarningAndItsBeam)
{
    ready_beam_sounds();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 4, 27, 4);
    gun.rough_radius = 1;
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.rough_radius, 64);
    EXPECT_EQ(gun.interval, 134);
    EXPECT_EQ(gun.countdown, 129);
    run_part(gun, 38);
    EXPECT_EQ(gun.phase, 240);
    EXPECT_EQ(se_request[62], 0);
    update_enemy_part(gun, 0);   // 40
    EXPECT_EQ(se_request[62], 1);
    EXPECT_EQ(se_request[63], 0);
    EXPECT_EQ(se_request[64], 0);
    auto lines = bullets_of_kind(9);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0]->spawn_value, 0);
    se_request[62] = 0;
    run_part(gun, 99);
    EXPECT_EQ(se_request[64], 0);
    update_enemy_part(gun, 0);   // 140
    EXPECT_EQ(se_request[64], 1);
    EXPECT_EQ(se_request[63], 0);
    EXPECT_EQ(se_request[62], 0);
    EXPECT_EQ(gun.phase, 59);
    EXPECT_DOUBLE_EQ(gun.recoil, 15.5);   // 16, faded once by the driver
    auto beams = bullets_of_kind(9);
    ASSERT_EQ(beams.size(), 2u);
    for (const EnemyBullet* b : beams) {
        EXPECT_DOUBLE_EQ(b->spawn_value, 0);
        // spawned at (0, 0): the gun places it from its muzzle
        EXPECT_DOUBLE_EQ(b->spawn_x, 0);
        EXPECT_DOUBLE_EQ(b->spawn_y, 0);
        // an absolute speed: not scaled by the balance
        EXPECT_DOUBLE_EQ(b->speed, 15.0);
        EXPECT_GE(b->slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_DOUBLE_EQ(b->view_margin, -1.0);
        EXPECT_TRUE(b->param == -24 || b->param == 28) << b->param;
    }
}

struct EscortHoldCase {
    const char* name;
    double x, y;
    short owner_phase, appear_phase, destroyed_timer;
    int countdown_after;   // from 134
};

// The escort's gun holds while the robot is destroyed or behind it, while
// its owner's phase is negative or it appears, or while its muzzle lies
// outside the view by more than 32.
const EscortHoldCase escort_hold_cases[] = {
    {"RobotDestroyed", owner_x, owner_y, 0, 0, 1, 134},
    {"OwnerPhaseNegative", owner_x, owner_y, -1, 0, 0, 134},
    {"RobotBehind", 124, owner_y, 0, 0, 0, 134},
    {"OwnerAppearing", owner_x, owner_y, 0, 2, 0, 133},
    {"FarBelowTheView", owner_x, 224 + 60, 0, 0, 0, 134},
    {"Free", owner_x, owner_y, 0, 0, 0, 1},
};

class EscortGunHold : public GunshipParts, public ::testing::WithParamInterface<EscortHoldCase> {};

TEST_P(EscortGunHold, HoldsItsAttack)
{
    const EscortHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    EnemyPart& gun = add_part(owner, 4, 27, 4);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    player.destroyed_timer = c.destroyed_timer;
    owner.phase = c.owner_phase;
    owner.appear_phase = c.appear_phase;
    gun.countdown = 134;
    gun.counter = 5;
    update_enemy_part(gun, 0);
    bool attacked = c.countdown_after == 1;
    EXPECT_EQ(gun.countdown, c.countdown_after);
    EXPECT_EQ(gun.phase, attacked ? 1 : 0);
    EXPECT_EQ(gun.counter, attacked ? 0 : 5);
    EXPECT_EQ(gun.work_i[1], attacked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, EscortGunHold, ::testing::ValuesIn(escort_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Kind 27 in area 4 by frame: 0-2 the escort's leg (rough radius 32), 3
// and 4 its beam gun (64), 5 on the set pieces' parts, sparks here (24).
TEST_F(GunshipParts, EscortKindPartsByFrame)
{
    const double radius[] = {32, 32, 32, 64, 64, 24, 24};
    for (int frame = 0; frame <= 6; ++frame) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = add_part(owner, 4, 27, frame);
        p.rough_radius = 1;
        update_enemy_part(p, 0);
        EXPECT_DOUBLE_EQ(p.rough_radius, radius[frame]) << frame;
    }
}

// Pointing left (512) the gun's muzzle point (0, 16) lies 16 below it: a
// gun at x -32 has it on the view's margin and attacks, one at -33 holds.
// The robot stands further left, in front of it.
TEST_F(GunshipParts, EscortGunHoldsWithItsMuzzlePastTheViewMargin)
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
        EnemyPart& gun = add_part(owner, 4, 27, 4);
        SCOPED_TRACE(r.x);
        expect_attack_from_a_full_countdown(gun, 134, r.attacks, 1);
    }
}

// The same rule at the view's top and bottom, where the gun and its muzzle
// 16 below it fall on two sides of the margin: the view test is made at the
// muzzle. Muzzle rows 256 and -32 are on the margin and attack; 257 and -33
// hold, though the gun itself is in the view (241) or out of it (-49) the
// other way round.
TEST_F(GunshipParts, EscortGunJudgesTheViewAtItsMuzzleNotAtItself)
{
    struct Row {
        double y;   // the owner's and the gun's
        bool attacks;
    };
    const Row rows[] = {{240, true}, {241, false}, {-48, true}, {-49, false}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, r.y, 100);
        EnemyPart& gun = add_part(owner, 4, 27, 4);
        SCOPED_TRACE(r.y);
        expect_attack_from_a_full_countdown(gun, 134, r.attacks, 1);
        ASSERT_EQ(gun.y, r.y);
        ASSERT_EQ(gun.hit_offset_y, 0);
    }
}

// The frame its attack opens the gun still turns toward its rest angle (384
// facing left), by 8 as it aims: the target is taken before the attack
// opens. From the next frame it turns toward the robot, up and to the left
// of it: 640, the top of its arc.
TEST_F(GunshipParts, EscortGunTurnsToTheRobotFromTheFrameAfterItsAttackOpens)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 4, 27, 4);
    player.player_x = owner_x - 150;
    player.player_y = owner_y - 150;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    expect_attack_from_a_full_countdown(gun, 134, true, 1);
    EXPECT_DOUBLE_EQ(gun.base_angle, 512 - 8);
    EXPECT_EQ(gun.work_i[1], 1) << "its first frame of aim";
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.base_angle, 512);
    EXPECT_EQ(gun.work_i[1], 2);
}

// A dying escort's beam gun goes to state 4, then is freed.
TEST_F(GunshipParts, EscortBeamGunGoesInTwoSteps)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 4, 27, 4);
    update_enemy_part(gun, 0);
    gun.state = 3;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 4);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 0);
}

struct RightArcCase {
    const char* name;
    double robot_x, robot_y;
    double angle;
};

// Facing right (owner left of the robot), the escort's gun turns only
// within 896-1152 (through 0) while it fires, and straight right (0) while
// the robot has passed to its left.
const RightArcCase right_arc_cases[] = {
    {"RobotPassedLeft", 50, 112, 0},
    {"RobotHighAbove", 138, -600, 896},
    {"RobotFarBelow", 138, 900, 128},
};

class EscortGunRightArc : public GunshipParts, public ::testing::WithParamInterface<RightArcCase> {};

TEST_P(EscortGunRightArc, KeepsItsAimInTheFrontArc)
{
    const RightArcCase& c = GetParam();
    Enemy& owner = live_enemy(124, owner_y, 100);
    owner.facing = 255;
    EnemyPart& gun = add_part(owner, 4, 27, 4);
    run_part(gun, 7);
    ASSERT_EQ(gun.phase, 1);
    gun.base_angle = 0;
    player.player_x = c.robot_x;
    player.player_y = c.robot_y;
    player.last_player_x = c.robot_x;
    player.last_player_y = c.robot_y;
    run_part(gun, 20);
    EXPECT_DOUBLE_EQ(gun.base_angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Area4, EscortGunRightArc, ::testing::ValuesIn(right_arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Facing right the warning line leaves 16 to the other side (+16); idle
// the gun rests at 128 (facing right) or 384 (left), turning by 3.2.
TEST_F(GunshipParts, EscortGunRestsOnItsSideAndMirrorsItsMuzzle)
{
    struct Row {
        double x;
        short facing;
        double rest;
        double side;
    };
    const Row rows[] = {{owner_x, 0, 384, -16}, {124, 255, 128, 16}};
    for (const Row& r : rows) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(r.x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& gun = add_part(owner, 4, 27, 4);
        update_enemy_part(gun, 0);
        gun.base_angle = r.rest + 10;
        update_enemy_part(gun, 0);
        EXPECT_NEAR(gun.base_angle, r.rest + 6.8, 1e-9) << r.facing;
        run_part(gun, 3);
        EXPECT_DOUBLE_EQ(gun.base_angle, r.rest) << r.facing;
        EXPECT_EQ(gun.work_i[1], 0) << r.facing;
        player.destroyed_timer = 0;
        gun.phase = 240;
        update_enemy_part(gun, 0);
        auto lines = bullets_of_kind(9);
        ASSERT_EQ(lines.size(), 1u) << r.facing;
        EXPECT_DOUBLE_EQ(lines[0]->beam_offset[0], 32) << r.facing;
        EXPECT_DOUBLE_EQ(lines[0]->beam_offset[1], r.side) << r.facing;
    }
}

}  // namespace
