// The single aimed shots of the second set's small flyer (kind 7) and drone
// (kind 9), field by field on the bullet: its kind, where it leaves from,
// its angle and speed, the upper half, parameter 0, margin 64 and value 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/stage/balance_scaling.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr double pi = 3.14159265358979323846;

struct ShotCase {
    const char* name;
    int spawn_id;
    short angle;
    int bullet_kind;
    double muzzle;      // along the body's angle (the drone's nose); 0: from its centre
    bool aimed;         // at the robot from where it stands; else along its body's angle
    double speed;
};

const ShotCase shot_cases[] = {
    {"SmallFlyer", standard_id_base + 7, 0, 0, 0, true, 2.4},
    {"Drone", drone_spawn_id, 512, 10, 9, false, 2.0},
};

class SingleShots : public SecondSetFlyerWorld, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SingleShots, LeavesWithItsRulesFields)
{
    const ShotCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.spawn_id, c.angle, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
    int kind = -1;
    double x = 0, y = 0;
    short body_angle = 0, aim = 0;
    for (int f = 0; f < 300 && live_bullets(&kind) == 0; ++f) {
        x = e.x;
        y = e.y;
        aim = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
        update_enemy(e, 0);
        body_angle = e.angle;  // the drone turns before it fires
    }
    ASSERT_EQ(live_bullets(&kind), 1);
    const EnemyBullet* b = nullptr;
    for (const EnemyBullet& r : enemy_bullet_table)
        if (r.state != 0) b = &r;
    EXPECT_EQ(b->kind, c.bullet_kind);
    int angle = c.aimed ? aim : body_angle;
    EXPECT_EQ(b->angle, angle);
    double rad = angle * 2 * pi / 1024;
    EXPECT_NEAR(b->spawn_x, x + c.muzzle * std::cos(rad), 1e-6);
    EXPECT_NEAR(b->spawn_y, y + c.muzzle * std::sin(rad), 1e-6);
    EXPECT_DOUBLE_EQ(b->spawn_speed, c.speed);
    EXPECT_DOUBLE_EQ(b->speed, scaled_speed(0, c.speed));
    EXPECT_GE(b->slot, enemy_bullet_half);
    EXPECT_EQ(b->param, 0);
    EXPECT_DOUBLE_EQ(b->view_margin, 64);
    EXPECT_DOUBLE_EQ(b->spawn_value, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SingleShots, ::testing::ValuesIn(shot_cases),
                         [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

struct LeadCase {
    const char* name;
    int kind;
    double aim_speed;   // the bullet speed the aim leads the robot for
    int bullets;
};

const LeadCase lead_cases[] = {{"SmallFlyer", 7, 2.4, 1}, {"FanFlyer", 16, 3.0, 9}};

class LeadsAMovingRobot : public SecondSetFlyerWorld, public ::testing::WithParamInterface<LeadCase> {
protected:
    void TearDown() override
    {
        player.energy_empty_frames = 0;
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
        SecondSetFlyerWorld::TearDown();
    }
};

// With the robot moving 3 px a frame toward the flyer, the aim leads it for
// the bullet's speed of class 0 (the fan's middle ray flies along the aim).
TEST_P(LeadsAMovingRobot, AimsWhereTheRobotWillBe)
{
    const LeadCase& c = GetParam();
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y() - 40, -1, -1, 0, 0, 0, 0, 0);
    player.energy_empty_frames = 256;
    player.last_player_x = player.player_x - 3;
    player.last_player_y = player.player_y;
    int kind = -1;
    short aim = 0;
    double x = 0, y = 0;
    for (int f = 0; f < 300 && live_bullets(&kind) == 0; ++f) {
        x = e.x;
        y = e.y;
        aim = aim_at_player(0, x, y, c.aim_speed);
        update_enemy(e, 0);
    }
    ASSERT_EQ(live_bullets(&kind), c.bullets);
    ASSERT_NE(aim, angle_to_point(x, y, player_target_x(), player_target_y())) << "the lead shows";
    ASSERT_NE(aim, aim_at_player(1, x, y, c.aim_speed)) << "the class shows";
    const EnemyBullet* first = nullptr;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && (!first || b.slot < first->slot)) first = &b;
    EXPECT_EQ(first->angle, aim);
}

INSTANTIATE_TEST_SUITE_P(Table, LeadsAMovingRobot, ::testing::ValuesIn(lead_cases),
                         [](const ::testing::TestParamInfo<LeadCase>& i) { return std::string(i.param.name); });

}  // namespace
