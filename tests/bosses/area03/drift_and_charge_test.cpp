// The drift-and-charge steps that the gun carrier and the boss's core share,
// one frame at a time with picks that only note they were called: the
// settle, the three drift legs, the aim, the charge that ends on its leg or
// near the robot, the brake; the stun after a bounce.
#include <gtest/gtest.h>

#include <string>

#include "bosses/area03/midboss_and_boss_drift_and_charge.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

int drift_picks = 0, charge_picks = 0;
void note_drift_pick(Enemy&) { ++drift_picks; }
void note_charge_pick(Enemy&) { ++charge_picks; }

class DriftAndCharge : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        drift_picks = charge_picks = 0;
        // the robot's target point far away, unless a case brings it near
        player.decoy_active = 1;
        player.decoy_x = 1000;
        player.decoy_y = 100;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

struct StepCase {
    const char* name;
    int step;
    short stun;
    int legs;
    double travelled, leg, speed;
    double robot_x;
    double wanted, accel;
    int to_step;
    short to_stun;
    int to_legs;
    double to_travelled;
    int drift_picks, charge_picks;
};

const StepCase step_cases[] = {
    // stunned: 0.6 and the stun counts down; no step runs
    {"Stunned", drift_drifting, 5, 0, 0, 100, 2, 1000, 0.6, 9, drift_drifting, 4, 0, 0, 0, 0},
    {"LastStunnedFrame", drift_settling, 1, 0, 0, 0, 0, 1000, 0.6, 9, drift_settling, 0, 0, 0, 0, 0},
    // settling: 0 wanted; once still a new drift goal
    {"SettlingMoving", drift_settling, 0, 0, 0, 0, 0.5, 1000, 0, 9, drift_settling, 0, 0, 0, 0, 0},
    {"SettlingStill", drift_settling, 0, 0, 0, 0, 0, 1000, 0, 9, drift_settling, 0, 0, 0, 1, 0},
    // drifting at 2.4: the travelled distance grows by the speed; on the
    // leg's length the leg ends, the third into the aim
    {"Drifting", drift_drifting, 0, 0, 10, 100, 2, 1000, 2.4, 9, drift_drifting, 0, 0, 12, 0, 0},
    {"LegDone", drift_drifting, 0, 1, 98, 100, 2, 1000, 2.4, 9, drift_settling, 0, 2, 100, 0, 0},
    {"LegJustShort", drift_drifting, 0, 1, 97, 100, 2.5, 1000, 2.4, 9, drift_drifting, 0, 1, 99.5, 0, 0},
    {"ThirdLegDone", drift_drifting, 0, 2, 98, 100, 2, 1000, 2.4, 9, drift_aiming, 0, 0, 100, 0, 0},
    {"AimingMoving", drift_aiming, 0, 0, 0, 0, 0.5, 1000, 0, 9, drift_aiming, 0, 0, 0, 0, 0},
    {"AimingStill", drift_aiming, 0, 0, 0, 0, 0, 1000, 0, 9, drift_aiming, 0, 0, 0, 0, 1},
    // charging at 4.8 with an acceleration of 4.8
    {"Charging", drift_charging, 0, 0, 10, 200, 3, 1000, 4.8, 4.8, drift_charging, 0, 0, 13, 0, 0},
    {"ChargeDone", drift_charging, 0, 0, 197, 200, 3, 1000, 4.8, 4.8, drift_braking, 0, 0, 200, 0, 0},
    {"ChargeNearTheRobot", drift_charging, 0, 0, 10, 200, 3, 300 + 95, 4.8, 4.8, drift_braking, 0, 0, 13, 0, 0},
    {"ChargeJustFarEnough", drift_charging, 0, 0, 10, 200, 3, 300 + 96, 4.8, 4.8, drift_charging, 0, 0, 13, 0, 0},
    {"Braking", drift_braking, 0, 0, 0, 0, 1, 1000, 0, 4.8, drift_braking, 0, 0, 0, 0, 0},
    {"Braked", drift_braking, 0, 0, 0, 0, 0, 1000, 0, 4.8, drift_settling, 0, 0, 0, 0, 0},
    // a step past the five (a damaged record) wants nothing and stays
    {"NoSuchStep", 7, 0, 0, 0, 0, 1, 1000, 0, 9, 7, 0, 0, 0, 0, 0},
};

class DriftAndChargeStep : public DriftAndCharge, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DriftAndChargeStep, TakesOneStep)
{
    const StepCase& c = GetParam();
    player.decoy_x = c.robot_x;
    Enemy& e = live_enemy(300, 100, 1000);
    e.spawn_value = c.step;
    e.phase = c.stun;
    e.work_i0 = c.legs;
    e.work_d2 = c.travelled;
    e.work_d3 = c.leg;
    e.work_d4 = c.speed;
    double accel = 9;
    double wanted = step_drift_and_charge(e, &accel, note_drift_pick, note_charge_pick);
    EXPECT_DOUBLE_EQ(wanted, c.wanted);
    EXPECT_DOUBLE_EQ(accel, c.accel);
    EXPECT_EQ(e.spawn_value, c.to_step);
    EXPECT_EQ(e.phase, c.to_stun);
    EXPECT_EQ(e.work_i0, c.to_legs);
    EXPECT_DOUBLE_EQ(e.work_d2, c.to_travelled);
    EXPECT_EQ(drift_picks, c.drift_picks);
    EXPECT_EQ(charge_picks, c.charge_picks);
}

INSTANTIATE_TEST_SUITE_P(Table, DriftAndChargeStep, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bounce halves the speed (at least 0.8), stuns for 64 frames and, in a
// drift leg or a charge, ends the leg (travelled = its length + 1).
struct BounceCase {
    const char* name;
    int step;
    double speed;
    double to_speed;
    double to_travelled;
};

const BounceCase bounce_cases[] = {
    {"FastDrift", drift_drifting, 4.0, 2.0, 51},
    {"SlowDrift", drift_drifting, 1.5, 0.8, 51},
    {"AtTheFloor", drift_charging, 1.6, 0.8, 51},
    {"Charging", drift_charging, 4.8, 2.4, 51},
    {"Braking", drift_braking, 4.8, 2.4, 7},
    {"Settling", drift_settling, 1.0, 0.8, 7},
};

class DriftAndChargeBounce : public DriftAndCharge, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(DriftAndChargeBounce, StunsAndEndsTheLeg)
{
    const BounceCase& c = GetParam();
    Enemy& e = live_enemy(300, 100, 1000);
    e.spawn_value = c.step;
    e.work_d4 = c.speed;
    e.work_d2 = 7;
    e.work_d3 = 50;
    e.phase = 0;
    stun_after_bounce(e);
    EXPECT_DOUBLE_EQ(e.work_d4, c.to_speed);
    EXPECT_EQ(e.phase, 64);
    EXPECT_DOUBLE_EQ(e.work_d2, c.to_travelled);
}

INSTANTIATE_TEST_SUITE_P(Table, DriftAndChargeBounce, ::testing::ValuesIn(bounce_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
