// The turret of the area-5 hover pod (part kind 21, frame 1) on a still
// owner in stage 17 (area 5, first stage) on NORMAL.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

class HoverPodTurret : public AreaPartsTest {
protected:
    HoverPodTurret() : AreaPartsTest(17) {}
    static EnemyPart& turret_of(Enemy& owner, int frame) { return attach_part(owner, 2, 0, 21, frame); }
};

// Interval: index 0 reads index 1 from area 5 on: 16 x 1.7 = 27, x 1.2 = 32.
// First delay: 32 x 0.8 = 25, x 1.1 = 27. On its first frame it still
// points at 0, far from the robot down-left, so its countdown is held; it
// then counts 28 ... 32 and attacks on the 7th update (phase 1, then 2 at
// once); the shot leaves at phase 16, on the 21st update.
TEST_F(HoverPodTurret, FiresOneShotWhilePointingAtTheRobot)
{
    Enemy& owner = live_enemy(324, 60, 100);
    EnemyPart& turret = turret_of(owner, 1);
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.state, 2);
    EXPECT_EQ(turret.interval, 32);
    EXPECT_EQ(turret.countdown, 27);
    run_part(turret, 5);
    EXPECT_EQ(turret.phase, 0);
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.phase, 2);
    run_part(turret, 13);
    EXPECT_EQ(live_bullets_of_kind(0), 0);
    update_enemy_part(turret, 0);
    ASSERT_EQ(live_bullets_of_kind(0), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.angle, turret.base_angle);
        }
    }
    EXPECT_GT(turret.recoil, 0);
    EXPECT_GE(turret.base_angle, 0);
    EXPECT_LE(turret.base_angle, 512);
}

// Placed on its owner and drawn back by its recoil along the base angle the
// frame begins with: recoil 4 at 256 (down) puts it 4 above the owner, at 0
// (right) 4 left of it, at 512 (left) 4 right of it.
TEST_F(HoverPodTurret, IsDrawnBackByItsRecoil)
{
    struct Case {
        double angle, dx, dy;
    };
    const Case cases[] = {{256, 0, -4}, {0, -4, 0}, {512, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        SetUp();   // a fresh world for each case
        Enemy& owner = live_enemy(324, 60, 100);
        EnemyPart& turret = turret_of(owner, 1);
        update_enemy_part(turret, 0);
        turret.recoil = 4;
        turret.base_angle = c.angle;
        update_enemy_part(turret, 0);
        EXPECT_NEAR(turret.x, 324 + c.dx, 1e-9);
        EXPECT_NEAR(turret.y, 60 + c.dy, 1e-9);
    }
}

TEST_F(HoverPodTurret, HoldsItsFireWhileTheRobotIsAboveIt)
{
    player.player_x = 330;
    player.player_y = -150;
    Enemy& owner = live_enemy(324, 60, 100);
    EnemyPart& turret = turret_of(owner, 1);
    run_part(turret, 300);
    EXPECT_EQ(turret.phase, 0);
    EXPECT_EQ(live_bullets(), 0);
    // it never points above the horizontal
    EXPECT_TRUE(turret.base_angle == 0 || turret.base_angle == 512);
}

TEST_F(HoverPodTurret, ItsGunPodsAreTheAreaOnePods)
{
    Enemy& owner = live_enemy(324, 60, 100);
    EnemyPart& pod = turret_of(owner, 0);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 2);
    EXPECT_EQ(pod.blend_mode, 1);
    EXPECT_EQ(pod.blend_value, 0);
    EXPECT_DOUBLE_EQ(pod.rough_radius, 16);
}

// The shot: kind 0 at 1.33 from 20 along the base angle, margin 64, recoil
// 4; the attack ends on phase 32. The robot straight right: base angle 0.
TEST_F(HoverPodTurret, ShotLeavesTwentyAlongItsAngleAndTheAttackEndsOnPhase32)
{
    player.player_x = 424;
    player.player_y = 60;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    Enemy& owner = live_enemy(324, 60, 100);
    EnemyPart& turret = turret_of(owner, 1);
    turret.rough_radius = 1;
    update_enemy_part(turret, 0);
    EXPECT_DOUBLE_EQ(turret.rough_radius, 32);
    EXPECT_DOUBLE_EQ(turret.base_angle, 0);
    turret.countdown = 32;
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.phase, 2);
    run_part(turret, 13);
    EXPECT_EQ(turret.phase, 15);
    EXPECT_EQ(live_bullets_of_kind(0), 0);
    update_enemy_part(turret, 0);
    ASSERT_EQ(live_bullets_of_kind(0), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.33);
        EXPECT_GE(b.slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        EXPECT_NEAR(b.x, 324 + 20, 1e-9);
        EXPECT_NEAR(b.y, 60, 1e-9);
        EXPECT_EQ(b.angle, 0);
    }
    EXPECT_DOUBLE_EQ(turret.recoil, 3.5);   // 4, faded once by the driver
    run_part(turret, 15);
    EXPECT_EQ(turret.phase, 31);
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.phase, 0);
    EXPECT_EQ(live_bullets_of_kind(0), 1);
    turret.state = 3;
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.state, 5);
    EXPECT_EQ(turret.frame, -1);
}

// Outside the area's first stage (stage 18) n 2 divides the owner's slot
// (4): the first delay is 32 x 90 / 100 = 28.
TEST_F(HoverPodTurret, TurretInALaterStageShortensItsFirstDelayBySlot)
{
    stage_id = 18;
    Enemy& owner = live_enemy(324, 60, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& turret = turret_of(owner, 1);
    player.destroyed_timer = 1;
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.countdown, 28);
}

// The turret points at the robot within the lower half turn (0-512): a
// robot up and to the left gives 512, up and to the right 0, below it the
// aim itself.
TEST_F(HoverPodTurret, PointsAtTheRobotWithinTheLowerHalfTurn)
{
    struct Row {
        double dx, dy;
        double angle;
    };
    const Row rows[] = {{-100, -100, 512}, {100, -100, 0}, {-100, -10, 512}, {100, -10, 0}, {100, 0, 0}, {-100, 0, 512}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(324, 100, 100);
        EnemyPart& turret = turret_of(owner, 1);
        player.player_x = 324 + r.dx;
        player.player_y = 100 + r.dy;
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
        update_enemy_part(turret, 0);
        EXPECT_DOUBLE_EQ(turret.base_angle, r.angle) << r.dx << " " << r.dy;
        EXPECT_DOUBLE_EQ(turret.angle, r.angle) << r.dx << " " << r.dy;
    }
}

// A moving robot is aimed at with lead, for a shot of speed class 0 at 1.33
// from the turret (the lead differs for another class).
TEST_F(HoverPodTurret, LeadsAMovingRobotForAClassZeroShot)
{
    Enemy& owner = live_enemy(324, 100, 100);
    EnemyPart& turret = turret_of(owner, 1);
    player.player_x = 224;
    player.player_y = 180;
    player.last_player_x = 223.5;
    player.last_player_y = 180;
    player.energy_empty_frames = 256;   // no lead while the energy is empty
    player.decoy_active = 0;
    update_enemy_part(turret, 0);
    double y = turret.y + turret.hit_offset_y;
    short lead = aim_at_player(0, turret.x, y, 1.33);
    ASSERT_NE(lead, aim_at_player(1, turret.x, y, 1.33)) << "the classes lead differently here";
    ASSERT_GT(lead, 256) << "down and to the left: inside its half turn";
    EXPECT_DOUBLE_EQ(turret.base_angle, lead);
}

struct TurretHoldCase {
    const char* name;
    double base_angle;   // as the frame begins; the aim is 0
    double owner_y;
    short owner_phase;
    bool held;
};

// Held while its angle is more than 64 off the aim, while its owner's
// phase is negative, or while it lies outside the view by more than 32.
const TurretHoldCase turret_hold_cases[] = {
    {"Off64Below", 64, 60, 0, false},     {"Off65Below", 65, 60, 0, true},
    {"Off64Above", 960, 60, 0, false},    {"Off65Above", 959, 60, 0, true},
    {"OwnerPhaseNegative", 0, 60, -1, true}, {"OnTheViewMargin", 0, -32, 0, false},
    {"PastTheViewMargin", 0, -33, 0, true},
};

class TurretHold : public HoverPodTurret, public ::testing::WithParamInterface<TurretHoldCase> {};

TEST_P(TurretHold, HoldsItsAttack)
{
    const TurretHoldCase& c = GetParam();
    player.player_x = 424;
    player.player_y = c.owner_y;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    Enemy& owner = live_enemy(324, c.owner_y, 100);
    EnemyPart& turret = turret_of(owner, 1);
    player.destroyed_timer = 1;
    update_enemy_part(turret, 0);
    player.destroyed_timer = 0;
    owner.phase = c.owner_phase;
    turret.base_angle = c.base_angle;
    turret.countdown = 32;
    update_enemy_part(turret, 0);
    EXPECT_EQ(turret.phase, c.held ? 0 : 2);
    EXPECT_EQ(turret.countdown, c.held ? 32 : 1);
}

INSTANTIATE_TEST_SUITE_P(Area5, TurretHold, ::testing::ValuesIn(turret_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
