// The spinner's release hatch and ornament (part kind 21, stage 21, area
// 6) rule by rule: set-up, the closing beat, what an idle hatch clears and
// the end of an attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/balance.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class ReleaseHatchRules : public AreaPartsTest {
protected:
    ReleaseHatchRules() : AreaPartsTest(21) {}
    static EnemyPart& add_part(Enemy& owner, short position, int frame, double oy, double angle = 0)
    {
        return attach_part(owner, 1, position, 21, frame, 0, oy, angle);
    }
};

// interval scaled_interval(80, 0) = 80 x 1700 / 1000 = 136 (index 1 in area
// 6); first delay (first stage of the area) 136 x 80 / 100 = 108, + 1 by
// the driver.
TEST_F(ReleaseHatchRules, HatchStartsWithItsScaledTimer)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.work_i1 = 1;
    EnemyPart& hatch = add_part(owner, 0, 0, 20);
    hatch.rough_radius = 1;
    hatch.counter = 4;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 24);
    EXPECT_EQ(hatch.interval, 136);
    EXPECT_EQ(hatch.countdown, 109);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.phase, 0);
    // the attack comes once the countdown reaches the interval; the first
    // hatch (list index 0) turns the spin round
    hatch.countdown = 135;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(owner.work_i1, 1);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 2);   // 1, then the attack's first step
    EXPECT_EQ(hatch.countdown, 1);
    EXPECT_EQ(owner.work_i1, -1);
}

// Outside the area's first stage (stage 22) n 4 divides the owner's slot
// (4): the first delay is 136 x 90 / 100 = 122.
TEST_F(ReleaseHatchRules, HatchInALaterStageShortensItsFirstDelayBySlot)
{
    stage_id = 22;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& hatch = add_part(owner, 0, 0, 20);
    player.destroyed_timer = 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.countdown, 122);
}

// The ornament (frame 8 on) takes rough radius 24 and angle 0.
TEST_F(ReleaseHatchRules, OrnamentStartsLevel)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& ornament = add_part(owner, 2, 8, 0, 300);
    ornament.rough_radius = 1;
    update_enemy_part(ornament, 0);
    EXPECT_EQ(ornament.state, 2);
    EXPECT_DOUBLE_EQ(ornament.rough_radius, 24);
    EXPECT_DOUBLE_EQ(ornament.angle, 0);
}

// Idle, a hatch clears its counter and work values and closes one picture
// on every age divisible by 3.
TEST_F(ReleaseHatchRules, IdleHatchClearsItsCountsAndClosesOnEveryThirdAge)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 1, 0, 20);
    update_enemy_part(hatch, 0);
    hatch.frame = 7;
    hatch.counter = 3;
    hatch.work_i[0] = 5;
    hatch.work_i[1] = 5;
    for (double& w : hatch.work_d) w = 2;
    int age = hatch.age;
    int expected = 7;
    for (int i = 0; i < 10; ++i) {
        if (age % 3 == 0) --expected;
        update_enemy_part(hatch, 0);
        ++age;
        EXPECT_EQ(hatch.frame, expected) << i;
    }
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.work_i[0], 0);
    EXPECT_EQ(hatch.work_i[1], 0);
    for (double w : hatch.work_d) EXPECT_DOUBLE_EQ(w, 0);
}

// While attacking it opens one picture on every phase divisible by 3 (open
// on phase 21) and lets the orb out on the first phase above 32 divisible
// by the release step; the attack ends on the first phase above 128 once
// the step has come twice. A balance file's index-2 factor of 4800 makes
// the step 10 x 4800 / 1000 = 48: steps on 48 and 96, so the attack ends
// on phase 129 with exactly two steps counted.
TEST_F(ReleaseHatchRules, AttackEndsPast128OnceTheStepHasComeTwice)
{
    balance_table[1][2] = 4800;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 1, 0, 20);
    update_enemy_part(hatch, 0);
    hatch.phase = 1;
    std::vector<int> open_phases;
    int last_frame = hatch.frame;
    for (int n = 0; n < 200 && hatch.phase > 0; ++n) {
        update_enemy_part(hatch, 0);
        if (hatch.frame != last_frame && hatch.phase > 0) open_phases.push_back(hatch.phase);
        last_frame = hatch.frame;
        if (hatch.phase == 48) {
            EXPECT_EQ(hatch.counter, 1);
        }
        if (hatch.phase == 128) {
            EXPECT_EQ(hatch.counter, 2);
        }
    }
    EXPECT_EQ(open_phases, (std::vector<int>{3, 6, 9, 12, 15, 18, 21}));
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.counter, 2);
    EXPECT_EQ(hatch.frame, 7);
    // one orb, made with no map cell, spawn flag or value
    int orbs = 0;
    for (const Enemy& e : enemy_table) {
        if (e.state == 0 || e.kind != 23) continue;
        ++orbs;
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.cell_row, -1);
    }
    EXPECT_EQ(orbs, 1);
}

// The orb leaves on the first phase above 32 divisible by the step: with a
// balance file's index-2 factor of 1100 the step is 11, and 33 already
// counts.
TEST_F(ReleaseHatchRules, FirstReleaseComesOnTheFirstStepAbove32)
{
    balance_table[1][2] = 1100;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 1, 0, 20);
    update_enemy_part(hatch, 0);
    hatch.phase = 1;
    int release_phase = -1;
    for (int n = 0; n < 100 && release_phase < 0; ++n) {
        update_enemy_part(hatch, 0);
        if (hatch.counter == 1) release_phase = hatch.phase;
    }
    EXPECT_EQ(release_phase, 33);
}

struct AttackEndCase {
    const char* name;
    int factor;              // the balance file's index-2 factor
    int release_phase;       // first step above 32: the orb
    int last_phase;          // the last phase before the return to 0
    int steps;               // steps counted by the end
};

// The release step is 10 x factor / 1000. An attack returns to phase 0 on
// the first phase above 128 with two steps counted: a second step on 128
// itself ends it on 129, a second step past 128 ends it on that very step,
// and a single step by 129 does not end it. One orb per attack.
const AttackEndCase attack_end_cases[] = {
    {"SecondStepOn128", 6400, 64, 128, 2},
    {"SecondStepOn130", 6500, 65, 129, 2},
    {"SecondStepOn140", 7000, 70, 139, 2},
    {"ThirdStepOn99", 3300, 33, 128, 3},
};

class ReleaseHatchAttackEnd : public ReleaseHatchRules, public ::testing::WithParamInterface<AttackEndCase> {};

TEST_P(ReleaseHatchAttackEnd, EndsPast128OnlyWithTwoStepsCounted)
{
    const AttackEndCase& c = GetParam();
    balance_table[1][2] = c.factor;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 1, 0, 20);
    update_enemy_part(hatch, 0);
    hatch.phase = 1;
    int release_phase = -1, last_phase = -1;
    for (int n = 0; n < 300 && hatch.phase > 0; ++n) {
        last_phase = hatch.phase;
        update_enemy_part(hatch, 0);
        if (release_phase < 0 && hatch.counter == 1) release_phase = hatch.phase;
    }
    EXPECT_EQ(release_phase, c.release_phase);
    EXPECT_EQ(last_phase, c.last_phase);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.counter, c.steps);
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 23; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Area6, ReleaseHatchAttackEnd, ::testing::ValuesIn(attack_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseHoldCase {
    const char* name;
    double x;
    short appear_phase, destroyed_timer;
    int countdown_after;   // from 136
};

// The hatch holds while the robot is destroyed, while the spinner appears
// or while the spinner lies outside the view by more than 32.
const ReleaseHoldCase release_hold_cases[] = {
    {"OnTheViewMargin", 448 + 32, 0, 0, 1},
    {"PastTheViewMargin", 448 + 33, 0, 0, 136},
    {"LeftOnTheMargin", -32, 0, 0, 1},
    {"LeftPastTheMargin", -33, 0, 0, 136},
    {"SpinnerAppearing", owner_x, 1, 0, 135},
    {"RobotDestroyed", owner_x, 0, 1, 136},
};

class ReleaseHatchHold : public ReleaseHatchRules, public ::testing::WithParamInterface<ReleaseHoldCase> {};

TEST_P(ReleaseHatchHold, HoldsItsAttack)
{
    const ReleaseHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 1, 0, 20);
    player.destroyed_timer = 1;
    update_enemy_part(hatch, 0);
    player.destroyed_timer = c.destroyed_timer;
    owner.appear_phase = c.appear_phase;
    hatch.countdown = 136;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.countdown, c.countdown_after);
    EXPECT_EQ(hatch.phase, c.countdown_after == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area6, ReleaseHatchHold, ::testing::ValuesIn(release_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
