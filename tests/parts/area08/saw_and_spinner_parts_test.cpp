// The extra area's saw and the spinner's beam guns (kind 21) in stage 29,
// on owners set up by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area08/extra_spin_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

// ---------------------------------------------------------------- saw

struct SawCase {
    const char* name;
    int kind;
    double rough_radius;
};

// The spinner's saw and the large charger's are 48 across; the small
// charger's (kind 22 in this area) 32.
const SawCase saw_cases[] = {
    {"SpinnerSaw", 21, 48},
    {"SmallChargerSaw", 22, 32},
    {"LargeChargerSaw", 24, 48},
};

class Saw : public ExtraSpinParts, public ::testing::WithParamInterface<SawCase> {};

// Scale 50 at rest; a running saw grows by 5 to 100 (10 frames) and whirls
// 48 a frame; stopped, it shrinks by 2.5 (20 frames) and whirls while still
// above 50: 19 more turns.
TEST_P(Saw, StartsSmallGrowsAndWhirlsWhileRunningThenShrinksBack)
{
    const SawCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& saw = add_part(owner, 1, 0, c.kind, 0, 0, 0, 100);
    saw.rough_radius = 5;
    saw.scale_percent = 77;
    update_enemy_part(saw, 0);
    EXPECT_EQ(saw.state, 2);
    EXPECT_DOUBLE_EQ(saw.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(saw.scale_percent, 50);
    EXPECT_DOUBLE_EQ(saw.angle, 100);   // at rest it does not turn
    EXPECT_DOUBLE_EQ(saw.x, owner_x);
    EXPECT_DOUBLE_EQ(saw.y, owner_y);

    // the saw's sound (slot 65) is asked for while it starts from 50 or less
    ready_sounds();
    saw.phase = 1;
    const double grown[] = {55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100};
    double angle = 100;
    bool first = true;
    for (double s : grown) {
        se_cooldown[65] = 0;
        se_request[65] = 0;
        update_enemy_part(saw, 0);
        angle += 48;
        EXPECT_DOUBLE_EQ(saw.scale_percent, s);
        EXPECT_DOUBLE_EQ(saw.angle, angle);
        EXPECT_EQ(se_request[65], first ? 1 : 0) << s;
        first = false;
    }
    saw.phase = 0;
    update_enemy_part(saw, 0);
    EXPECT_DOUBLE_EQ(saw.scale_percent, 97.5);
    run_part(saw, 18);
    EXPECT_DOUBLE_EQ(saw.scale_percent, 52.5);
    update_enemy_part(saw, 0);
    EXPECT_DOUBLE_EQ(saw.scale_percent, 50);
    EXPECT_EQ(se_request[65], 0);   // stopping, it makes no sound
    // 11 turns running, 19 shrinking: 100 + 30 x 48 = 1540, less a turn
    EXPECT_DOUBLE_EQ(saw.angle, 516);
    update_enemy_part(saw, 0);
    EXPECT_DOUBLE_EQ(saw.angle, 516);

    saw.state = 3;
    update_enemy_part(saw, 0);
    EXPECT_EQ(saw.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Extra, Saw, ::testing::ValuesIn(saw_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- spinner's beam guns

// Set up: interval 96 unscaled, countdown 48 (counted on by the driver),
// counter and first work int 0, the base angle its angle.
TEST_F(ExtraSpinParts, SpinnerGunStartsWithItsOwnUnscaledTimer)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 0, 0, 300);
    gun.counter = 9;
    gun.work_i[0] = 5;
    gun.rough_radius = 1;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 2);
    EXPECT_DOUBLE_EQ(gun.rough_radius, 48);
    EXPECT_EQ(gun.interval, 96);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.countdown, 49);
    EXPECT_DOUBLE_EQ(gun.base_angle, 300);
    EXPECT_EQ(gun.collidable, 1);
}

// It turns on with the spinner's spin (third work double) and stands its
// offset out along that angle.
TEST_F(ExtraSpinParts, SpinnerGunTurnsWithTheSpinAndStandsOutAlongIt)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.work_d2 = 6;
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 10, 0, 250);
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.angle, 256);
    EXPECT_DOUBLE_EQ(gun.base_angle, 256);
    EXPECT_NEAR(gun.x, owner_x, 1e-9);
    EXPECT_NEAR(gun.y, owner_y + 10, 1e-9);
    // idle, it pulls its offset in by 1.6 after placing itself
    EXPECT_NEAR(gun.offset_x, 8.4, 1e-9);
    run_part(gun, 127);
    gun.offset_x = 10;
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.angle, 0);   // 256 + 128 x 6 = 1024
    EXPECT_NEAR(gun.x, owner_x + 10, 1e-9);
    EXPECT_NEAR(gun.y, owner_y, 1e-9);
}

// The countdown starts at 48 and the driver counts it on: the attack comes
// on update 49. The gun pushes out 2.4 a frame toward 24; ten steps of 2.4
// in doubles fall a hair short (23.999999999999996), so it gets there on
// the eleventh, update 59. It shows the warning line on update 60
// (parameter -24), the beam 100 frames later on update 160 (parameter 16)
// and is done 179 frames after that (phase 1 to 0 on update 338); then it
// pulls in by 1.6 a frame (15 frames).
TEST_F(ExtraSpinParts, SpinnerGunPushesOutWarnsFiresThenPullsIn)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& saw = add_part(owner, 1, 0, 21, 0, 0, 0);
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 0, 0, 0);
    update_enemy_part(saw, 0);
    ready_sounds();
    run_part(gun, 48);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.countdown, 96);
    EXPECT_DOUBLE_EQ(gun.offset_x, 0);
    update_enemy_part(gun, 0);   // 49
    EXPECT_EQ(gun.phase, 1);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], 1);
    EXPECT_EQ(gun.interval, 96);
    EXPECT_NEAR(gun.offset_x, 2.4, 1e-9);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 9);   // 58
    EXPECT_EQ(gun.phase, 1);
    EXPECT_NEAR(gun.offset_x, 24, 1e-9);
    EXPECT_EQ(gun.countdown, 10);
    gun.work_i[1] = 7;
    update_enemy_part(gun, 0);   // 59
    EXPECT_DOUBLE_EQ(gun.offset_x, 24);
    EXPECT_EQ(gun.phase, 480);
    EXPECT_EQ(gun.work_i[1], 0);
    EXPECT_EQ(gun.countdown, 1);
    EXPECT_TRUE(bullets_of_kind(9).empty());
    EXPECT_EQ(se_request[62], 0);
    update_enemy_part(gun, 0);   // 60
    EXPECT_EQ(gun.phase, 479);
    EXPECT_EQ(gun.countdown, 1);
    // the charge sound with the warning line, the beam's (64) with the beam
    EXPECT_EQ(se_request[62], 1);
    EXPECT_EQ(se_request[64], 0);
    se_request[62] = 0;
    auto lines = bullets_of_kind(9);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->param, -24);
    EXPECT_EQ(lines[0]->source, &gun);
    EXPECT_DOUBLE_EQ(lines[0]->beam_offset[0], 8.0);
    EXPECT_DOUBLE_EQ(lines[0]->beam_offset[1], 0.0);
    EXPECT_EQ(lines[0]->angle, 0);
    EXPECT_DOUBLE_EQ(lines[0]->spawn_value, 0);
    // spawned at (0, 0): the gun places it from its muzzle
    EXPECT_DOUBLE_EQ(lines[0]->spawn_x, 0);
    EXPECT_DOUBLE_EQ(lines[0]->spawn_y, 0);
    // an absolute speed: not scaled by the balance
    EXPECT_DOUBLE_EQ(lines[0]->speed, 15.0);
    EXPECT_GE(lines[0]->slot, enemy_bullet_half);   // the upper half preferred
    EXPECT_DOUBLE_EQ(lines[0]->view_margin, -1.0);
    run_part(gun, 99);   // 159
    EXPECT_EQ(gun.phase, 380);
    EXPECT_EQ(gun.work_i[1], 0);
    EXPECT_EQ(bullets_of_kind(9).size(), 1u);
    EXPECT_EQ(se_request[64], 0);
    update_enemy_part(gun, 0);   // 160
    EXPECT_EQ(se_request[64], 1);
    EXPECT_EQ(se_request[63], 0);
    EXPECT_EQ(se_request[62], 0);
    EXPECT_EQ(gun.phase, 179);
    EXPECT_EQ(gun.work_i[1], 1);
    auto beams = bullets_of_kind(9);
    ASSERT_EQ(beams.size(), 2u);
    const EnemyBullet* beam = beams[0]->param == 16 ? beams[0] : beams[1];
    EXPECT_EQ(beam->param, 16);
    EXPECT_EQ(beam->source, &gun);
    EXPECT_DOUBLE_EQ(beam->beam_offset[0], 8.0);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 177);   // 337
    EXPECT_EQ(gun.phase, 2);
    EXPECT_DOUBLE_EQ(gun.offset_x, 24);
    update_enemy_part(gun, 0);   // 338
    EXPECT_EQ(gun.phase, 0);
    EXPECT_DOUBLE_EQ(gun.offset_x, 24);
    EXPECT_EQ(gun.work_i[1], 1);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.work_i[1], 0);
    EXPECT_NEAR(gun.offset_x, 22.4, 1e-9);
    run_part(gun, 13);
    EXPECT_NEAR(gun.offset_x, 1.6, 1e-9);
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.offset_x, 0);
    // the countdown runs on from update 338
    EXPECT_EQ(gun.countdown, 16);
    EXPECT_EQ(saw.phase, 0);
}

// Every second attack starts the saw instead; while the saw runs the
// gun's countdown is held at 0.
TEST_F(ExtraSpinParts, SpinnerGunsSecondAttackStartsTheSawAndWaitsForIt)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& saw = add_part(owner, 1, 0, 21, 0, 0, 0);
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 0, 0, 0);
    update_enemy_part(saw, 0);
    update_enemy_part(gun, 0);
    gun.work_i[0] = 1;
    gun.countdown = 95;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, 96);   // not yet: 95 < 96
    EXPECT_EQ(saw.phase, 0);
    gun.countdown = 96;
    update_enemy_part(gun, 0);
    EXPECT_EQ(saw.phase, 1);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 20);
    EXPECT_EQ(gun.countdown, 1);
    saw.phase = 0;
    run_part(gun, 20);
    EXPECT_EQ(gun.countdown, 21);
}

struct SpinHoldCase {
    const char* name;
    double owner_x;
    short appear_phase;
    short destroyed_timer;
    int countdown_after;   // from 96 after one update
};

// A held gun takes one off the countdown, which the driver gives back
// unless the owner is appearing. The view is 448 wide from scroll 0: the
// owner is out beyond 192 past either edge.
const SpinHoldCase spin_hold_cases[] = {
    {"RobotDestroyed", owner_x, 0, 5, 96},
    {"OwnerAppearing", owner_x, 1, 0, 95},
    {"OwnerFarOutOfView", -193, 0, 0, 96},
    {"OwnerJustInReach", -192, 0, 0, 1},
    {"OwnerFarRight", 448 + 193, 0, 0, 96},
    {"OwnerJustInReachRight", 448 + 192, 0, 0, 1},
};

class SpinnerGunHold : public ExtraSpinParts, public ::testing::WithParamInterface<SpinHoldCase> {};

TEST_P(SpinnerGunHold, HoldsItsAttack)
{
    const SpinHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 0, 0, 0);
    update_enemy_part(gun, 0);
    owner.appear_phase = c.appear_phase;
    player.destroyed_timer = c.destroyed_timer;
    gun.countdown = 96;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, c.countdown_after);
    EXPECT_EQ(gun.phase, c.countdown_after == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Extra, SpinnerGunHold, ::testing::ValuesIn(spin_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dying spinner's gun goes to state 4, then is freed.
TEST_F(ExtraSpinParts, SpinnerGunGoesInTwoSteps)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 1, 21, 1, 0, 0, 0);
    update_enemy_part(gun, 0);
    gun.state = 3;
    double x = gun.x;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 4);
    EXPECT_DOUBLE_EQ(gun.x, x);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 0);
}

}  // namespace
