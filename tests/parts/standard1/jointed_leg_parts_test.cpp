#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "support/standard_world.h"

namespace {

struct BobCase {
    const char* name;
    int part_kind;
    short facing;
    int brightness;           // below 255: the back leg
    short landing_pause;      // K on the landing frame (back leg), else untouched
    short bob;                // |A x cos 512| + K / 3; 0 while turning; front foot untouched
};

// A landing foot steps at 512 (back leg). Row values: A and K per leg.
const BobCase bob_cases[] = {
    {"Kind1", 1, 0, 192, 6, 4 + 6 / 3},
    {"Kind2", 2, 0, 192, 12, 6 + 12 / 3},
    {"Kind3", 3, 0, 192, 12, 6 + 12 / 3},
    {"Kind11", 11, 255, 192, 12, 8 + 12 / 3},
    {"Kind1Turning", 1, 128, 192, 6, 0},
    {"Kind1FrontFoot", 1, 0, 255, 0, 5},
};

class JointedLegBob : public StandardKindWorld, public ::testing::WithParamInterface<BobCase> {};

TEST_P(JointedLegBob, ALandingFootDipsTheBodyByAThirdOfItsRecovery)
{
    const BobCase& c = GetParam();
    Enemy& owner = live_enemy(200, 100, 100);
    owner.facing = c.facing;
    owner.airborne = 0;
    owner.was_airborne = 1;
    owner.hit_y_offset = 5;
    int slot = spawn_enemy_part(1, c.part_kind, 0, 16, 256, &owner, nullptr, 2);
    owner.part_list_1[1] = static_cast<short>(slot);
    owner.part_count_1 = 2;
    EnemyPart& foot = enemy_part_table[slot];
    foot.brightness = c.brightness;
    update_enemy_part(foot, slot);
    EXPECT_EQ(foot.state, 2);
    EXPECT_EQ(owner.landing_pause, c.landing_pause);
    EXPECT_EQ(owner.hit_y_offset, c.bob);
    if (c.brightness < 255) {
        EXPECT_EQ(owner.heading_copy, 512);  // the body tilts with the back foot's step
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JointedLegBob, ::testing::ValuesIn(bob_cases),
                         [](const ::testing::TestParamInfo<BobCase>& i) { return std::string(i.param.name); });

// A foot is drawn up by its lift. Standing still on the ground (kind 1:
// lift step 1), a foot that was lifting keeps its lift; any other foot
// lowers it toward 0 by 1. Rows: the lift and lifting flag going in, and
// how far the foot then stands above one with no lift.
struct LiftCase {
    const char* name;
    short lift;
    unsigned char lifting;
    double rise;
};

const LiftCase lift_cases[] = {
    {"NoLift", 0, 0, 0},
    {"LiftingKeepsFour", 4, 1, 4},
    {"LiftingKeepsSix", 6, 1, 6},
    {"SettlingFourToThree", 4, 0, 3},
    {"SettlingOneToNone", 1, 0, 0},
};

class JointedLegLift : public StandardKindWorld, public ::testing::WithParamInterface<LiftCase> {
protected:
    // The foot's y after one update on a still owner on the ground.
    static double foot_y(short lift, unsigned char lifting)
    {
        Enemy& owner = live_enemy(200, 100, 100);
        owner.facing = 0;
        int slot = spawn_enemy_part(1, 1, 0, 16, 0, &owner, nullptr, 2);
        owner.part_list_1[1] = static_cast<short>(slot);
        owner.part_count_1 = 2;
        EnemyPart& foot = enemy_part_table[slot];
        update_enemy_part(foot, slot);
        owner.airborne = 0;
        owner.was_airborne = 0;
        owner.prev_x = owner.x;
        foot.lift = lift;
        foot.lifting = lifting;
        update_enemy_part(foot, slot);
        return foot.y;
    }
};

TEST_P(JointedLegLift, AFootStandsAboveTheGroundByItsLift)
{
    const LiftCase& c = GetParam();
    double flat = foot_y(0, 0);
    EXPECT_DOUBLE_EQ(flat - foot_y(c.lift, c.lifting), c.rise);
}

INSTANTIATE_TEST_SUITE_P(Table, JointedLegLift, ::testing::ValuesIn(lift_cases),
                         [](const ::testing::TestParamInfo<LiftCase>& i) { return std::string(i.param.name); });

class BodyGuns : public StandardKindWorld {};

// The repeater's burst: D 5 and N 8 from phase 17 on.
TEST_F(BodyGuns, TheRepeaterFiresEightBulletsOnPhases20To55WhileItsBarrelSpins)
{
    Enemy& e = spawn_kind(1);
    update_enemy(e, 0);
    EnemyPart& gun = part_of(e, 2, 3);
    std::vector<int> phases;
    std::vector<int> frames;
    bool started = gun.phase > 0;
    for (int f = 0; f < 400; ++f) {
        int before = live_bullets_of_kind(1);
        update_enemy(e, 0);
        if (gun.phase > 0) started = true;
        frames.push_back(gun.frame);
        if (live_bullets_of_kind(1) > before) phases.push_back(gun.phase);
        if (started && gun.phase == 0) break;
    }
    const std::vector<int> expected = {20, 25, 30, 35, 40, 45, 50, 55};
    EXPECT_EQ(phases, expected);
    for (int frame : frames) {
        EXPECT_GE(frame, 4);
        EXPECT_LE(frame, 7);
    }
    EXPECT_NE(frames.front(), frames.back());
}

TEST_F(BodyGuns, TheLauncherLaunchesOnPhases32To80WithParametersRunningOn)
{
    Enemy& e = spawn_kind(2);
    update_enemy(e, 0);
    EnemyPart& gun = part_of(e, 2, 3);
    std::vector<int> phases;
    bool started = gun.phase > 0;
    for (int f = 0; f < 400; ++f) {
        int before = live_heavy_projectiles();
        update_enemy(e, 0);
        if (gun.phase > 0) started = true;
        if (live_heavy_projectiles() > before) {
            phases.push_back(gun.phase);
            EXPECT_DOUBLE_EQ(gun.recoil, 6.0 - 0.5);   // the launch's 6, less the frame's fade
        }
        if (started && gun.phase == 0) break;
    }
    const std::vector<int> expected = {32, 48, 64, 80};
    EXPECT_EQ(phases, expected);
    std::vector<int> params;
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        params.push_back(h.param);
        EXPECT_EQ(h.kind, 1);   // the launcher's heavy kind
    }
    const std::vector<int> expected_params = {0, 1, 2, 3};
    EXPECT_EQ(params, expected_params);
    EXPECT_EQ(gun.work_i[0], 4);
}

struct IntervalCase {
    const char* name;
    int kind;
    bool keeps;   // the launcher keeps its first interval at every trigger
};

const IntervalCase interval_cases[] = {{"Repeater", 1, false}, {"Launcher", 2, true}};

class BodyGunInterval : public StandardKindWorld, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(BodyGunInterval, OnlyTheLauncherKeepsTheIntervalOfItsFirstUpdate)
{
    const IntervalCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind);
    update_enemy(e, 0);
    EnemyPart& gun = part_of(e, 2, 3);
    int first = gun.interval;
    gun.phase = 0;
    difficulty = 4;   // a different balance level rolls a different interval
    int rolled = scaled_interval(64, 0);
    ASSERT_NE(rolled, first);
    gun.countdown = first;
    update_enemy(e, 0);
    ASSERT_GT(gun.phase, 0);
    EXPECT_EQ(gun.interval, c.keeps ? first : rolled);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyGunInterval, ::testing::ValuesIn(interval_cases),
                         [](const ::testing::TestParamInfo<IntervalCase>& i) { return std::string(i.param.name); });

}  // namespace
