// How the extra-area charger's legs end (the small one, kind 22). Closing
// in (phase 1) at its top speed 2.4, it flies on while the distance flown is
// at most the leg's length; past it, or with its gun busy, it stops to hover
// (0); with its saw busy it winds up (100) instead. Charging (101) at 3.6,
// it charges on while within the leg; past it, or on touching the robot
// (a contact cooldown running), it hovers and its saw stops. The spinner
// (kind 21) charges the same way, at 4.0.
#include <gtest/gtest.h>

#include <string>

#include "enemies/driver/enemy_dispatch.h"
#include "area8_world.h"
#include "support/shown_enemy.h"

namespace {

struct LegCase {
    const char* name;
    int id;
    short phase;
    double speed;
    double leg_over;      // the leg's length less (distance flown before + this frame's speed)
    short saw, gun;       // their phases (above 0: busy)
    short cooldown;
    short phase_after;
    short saw_after;
};

void PrintTo(const LegCase& c, std::ostream* os) { *os << c.name; }

const LegCase leg_cases[] = {
    {"ClosingOnItsLength", 86, 1, 2.4, 0, 0, 0, 0, 1, 0},
    {"ClosingPastItsLength", 86, 1, 2.4, -0.01, 0, 0, 0, 0, 0},
    {"ClosingWithItsSawBusy", 86, 1, 2.4, 50, 1, 0, 0, 100, 1},
    {"ClosingWithItsGunBusy", 86, 1, 2.4, 50, 0, 1, 0, 0, 0},
    {"ChargingOnItsLength", 86, 101, 3.6, 0, 1, 0, 0, 101, 1},
    {"ChargingPastItsLength", 86, 101, 3.6, -0.01, 1, 0, 0, 0, 0},
    {"ChargingIntoTheRobot", 86, 101, 3.6, 50, 1, 0, 1, 0, 0},
    {"SpinnerChargingOnItsLength", 85, 101, 4.0, 0, 1, 0, 0, 101, 1},
    {"SpinnerChargingPastItsLength", 85, 101, 4.0, -0.01, 1, 0, 0, 0, 0},
    {"SpinnerChargingIntoTheRobot", 85, 101, 4.0, 50, 1, 0, 1, 0, 0},
};

class ChargerLeg : public Area8World, public ::testing::WithParamInterface<LegCase> {};

TEST_P(ChargerLeg, EndsWhereItsRulesSay)
{
    const LegCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 100, 136, 6, 3, 0, 0, 0, 0, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    list1(e, 0).phase = c.saw;
    if (c.id == 86) list2(e, 0).phase = c.gun;
    e.phase = c.phase;
    e.heading = 0;
    e.work_d4 = c.speed;
    e.work_d0 = 10;
    e.work_d1 = 10 + c.speed + c.leg_over;
    e.contact_cooldown = c.cooldown;
    run_enemy_kind(e);
    EXPECT_EQ(e.phase, c.phase_after);
    EXPECT_DOUBLE_EQ(e.work_d0, 10 + c.speed);
    EXPECT_EQ(list1(e, 0).phase, c.saw_after);
}

INSTANTIATE_TEST_SUITE_P(Extra, ChargerLeg, ::testing::ValuesIn(leg_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The set-up starts a charger's run over whatever the record held: its work
// values, its stopped frames and its phase all 0, its speed 0.
TEST_F(Area8World, ChargerSetUpClearsItsRun)
{
    for (int id : {64 + 22, 64 + 24}) {
        SCOPED_TRACE(id);
        Enemy& e = *spawn_enemy(id, 0, 100, 136, 6, 3, 0, 0, 0, 0, 0);
        e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = e.work_d4 = 5;
        e.work_i0 = e.work_i1 = e.work_i2 = 5;
        e.spawn_value = 5;
        e.phase = 5;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.work_d0, 0);
        EXPECT_DOUBLE_EQ(e.work_d1, 0);
        EXPECT_DOUBLE_EQ(e.work_d2, 0);
        EXPECT_DOUBLE_EQ(e.work_d3, 0);
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        EXPECT_EQ(e.work_i0, 0);
        EXPECT_EQ(e.work_i1, 0);
        EXPECT_EQ(e.work_i2, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.phase, 0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Hovering (phase 0) it brakes by 1.6 a frame and counts its stopped frames
// only once its speed is down to 0: from 2.0 (0.4 left) it counts nothing,
// from 1.6 (0 left) it counts one.
TEST_F(Area8World, ChargerCountsOnlyFramesItStandsStill)
{
    struct Case {
        double speed;
        double speed_after;
        short count_after;
    };
    const Case cases[] = {{2.0, 2.0 - 1.6, 0}, {1.6, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Enemy& e = *spawn_enemy(64 + 22, 0, 100, 136, 6, 3, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        list1(e, 0).phase = 0;
        list2(e, 0).phase = 0;
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d4 = c.speed;
        run_enemy_kind(e);
        EXPECT_EQ(e.phase, 0);
        EXPECT_DOUBLE_EQ(e.work_d4, c.speed_after);
        EXPECT_EQ(e.spawn_value, c.count_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Its touch hurts with class 4 (45) from its wind-up on (phase 100 or
// more, set at the start of the frame) while no contact cooldown runs,
// else with 1.
TEST_F(Area8World, ChargerHurtsFromItsWindUpOn)
{
    struct Case {
        short phase;
        short cooldown;
        int damage;
    };
    const Case cases[] = {{1, 0, 1}, {100, 0, 45}, {101, 0, 45}, {100, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << c.cooldown);
        Enemy& e = *spawn_enemy(64 + 22, 0, 100, 136, 6, 3, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        list1(e, 0).phase = 1;   // its saw running: a wind-up goes on
        e.phase = c.phase;
        e.contact_cooldown = c.cooldown;
        e.work_d1 = 1000;        // a long leg
        run_enemy_kind(e);
        EXPECT_EQ(e.contact_damage, c.damage);
        remove_enemy(e);
    }
}

}  // namespace
