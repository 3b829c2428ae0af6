// The carrier's ring turret (part kind 19 of the second set): interval 64,
// held by the robot's destruction, the owner's appearance and a view margin
// of 32; a burst throws eight bullets of kind 8 all round on phase 24 and
// ends on phase 32; it turns toward the robot by 16 on every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

class RingTurret : public OppositionTest {
protected:
    static EnemyPart& add_turret(Enemy& owner)
    {
        int slot = spawn_enemy_part(0, 19, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_2[0] = static_cast<short>(slot);
        owner.part_count_2 = 1;
        return enemy_part_table[slot];
    }
    // A turret past its first update (held, so it did not fire) with its
    // countdown on the trigger.
    static EnemyPart& ready_turret(Enemy& owner)
    {
        EnemyPart& t = add_turret(owner);
        held_update(t, update_part_k19_std2);
        t.countdown = t.interval;
        return t;
    }
};

TEST_F(RingTurret, FirstUpdateSetsItsTimersAndRadius)
{
    stage_id = 2;   // not an area's first stage: every fourth owner slot takes half the delay reduction
    struct Case {
        short slot;
    } cases[] = {{4}, {5}, {6}, {8}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = c.slot;
        EnemyPart& t = add_turret(owner);
        t.phase = 7;
        t.counter = 9;
        player.destroyed_timer = 1;   // held: the first update's frame only runs the countdown back
        update_part_k19_std2(t);
        player.destroyed_timer = 0;
        int interval = scaled_interval(64, 0);
        EXPECT_EQ(t.state, 2);
        EXPECT_EQ(t.rough_radius, 12);
        EXPECT_EQ(t.phase, 0);
        EXPECT_EQ(t.counter, 0);
        EXPECT_EQ(t.interval, interval);
        EXPECT_EQ(t.countdown, scaled_first_delay(owner, interval, 0, 4) - 1) << "slot " << c.slot;
        reset_enemy_part(t);
    }
    // the two delays differ, so the fourth-slot choice is seen
    Enemy& a = live_enemy(owner_x, owner_y, 100);
    a.slot = 4;
    Enemy& b = live_enemy(owner_x, owner_y, 100);
    b.slot = 5;
    EXPECT_NE(scaled_first_delay(a, 100, 0, 4), scaled_first_delay(b, 100, 0, 4));
}

struct GateCase {
    const char* name;
    int destroyed_timer;
    short appear_phase;
    double x;
    bool triggers;
};

const GateCase gate_cases[] = {
    {"Open", 0, 0, owner_x, true},
    {"RobotDestroyed", 1, 0, owner_x, false},
    {"OwnerAppearing", 0, 1, owner_x, false},
    {"InsideTheMarginRight", 0, 0, playfield_width + 32, true},
    {"PastTheMarginRight", 0, 0, playfield_width + 33, false},
    {"PastTheMarginLeft", 0, 0, -33, false},
};

class RingTurretGate : public RingTurret, public ::testing::WithParamInterface<GateCase> {};

TEST_P(RingTurretGate, AGateHoldsTheTriggerAndRunsTheCountdownBack)
{
    const GateCase& c = GetParam();
    Enemy& owner = live_enemy(c.x - scroll_x, owner_y, 100);
    EnemyPart& t = ready_turret(owner);
    int interval = t.interval;
    t.counter = 2;   // as the last burst left it
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    owner.appear_phase = c.appear_phase;
    update_part_k19_std2(t);
    if (c.triggers) {
        EXPECT_EQ(t.phase, 2);   // set to 1, then the burst's first step
        EXPECT_EQ(t.counter, 0);
        EXPECT_EQ(t.countdown, 0);
        EXPECT_EQ(t.interval, scaled_interval(64, 0));
    } else {
        EXPECT_EQ(t.phase, 0);
        EXPECT_EQ(t.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RingTurretGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RingTurret, WaitsUntilTheCountdownReachesTheInterval)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& t = ready_turret(owner);
    t.countdown = t.interval - 1;
    update_part_k19_std2(t);
    EXPECT_EQ(t.phase, 0);
    EXPECT_EQ(t.countdown, t.interval - 1);   // only the driver counts it up
}

TEST_F(RingTurret, ThrowsEightBulletsAllRoundOnPhase24AndEndsOnPhase32)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& t = ready_turret(owner);
    t.base_angle = 500;
    t.phase = 0;
    t.counter = 0;
    std::vector<int> fired_on;   // phases after which bullets were new
    int last_phase = 0;
    for (int f = 0; f < 40; ++f) {
        int before = live_bullets_of_kind(8);
        update_part_k19_std2(t);
        if (live_bullets_of_kind(8) > before) fired_on.push_back(t.phase);
        if (t.phase == 0 && last_phase > 0) break;
        last_phase = t.phase;
        EXPECT_EQ(t.countdown, 0);
    }
    EXPECT_EQ(fired_on, std::vector<int>{24});
    EXPECT_EQ(last_phase, 31);   // the step to 32 ends it
    EXPECT_EQ(t.counter, 2);
    EXPECT_EQ(live_bullets_of_kind(8), 8);
    EXPECT_EQ(t.recoil, 0.0);
}

TEST_F(RingTurret, TheRingLeavesSixAlongTheBaseAngleAtEveryEighthOfACircle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& t = ready_turret(owner);
    update_part_k19_std2(t);   // triggers: phase 2
    t.phase = 23;
    t.base_angle = 0;
    place_robot(owner_x + 100, owner_y);   // the robot straight right: the turret keeps angle 0
    update_part_k19_std2(t);
    ASSERT_EQ(t.phase, 24);
    ASSERT_EQ(t.counter, 1);
    std::vector<int> angles;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 8) continue;
        expect_plain_shot(b);
        angles.push_back(b.spawn_angle);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.3);
        EXPECT_NEAR(b.spawn_x, owner_x + 6, 1e-9);
        EXPECT_NEAR(b.spawn_y, owner_y, 1e-9);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{0, 128, 256, 384, 512, 640, 768, 896}));
}

TEST_F(RingTurret, TurnsSixteenTowardTheRobotOnEveryFrame)
{
    // the robot straight left of the turret: angle 512
    struct Case {
        double from;
        double after;
    } cases[] = {{100, 116}, {1000, 984}, {505, 512}, {512, 512}, {520, 512}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& t = add_turret(owner);
        update_part_k19_std2(t);
        place_robot(owner_x - 100, owner_y);
        t.base_angle = c.from;
        update_part_k19_std2(t);
        EXPECT_DOUBLE_EQ(t.base_angle, c.after) << "from " << c.from;
        EXPECT_DOUBLE_EQ(t.angle, c.after);
        reset_enemy_part(t);
    }
}

TEST_F(RingTurret, InStateThreeItFreesItself)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& t = ready_turret(owner);
    t.state = 3;
    double angle = t.base_angle;
    update_part_k19_std2(t);
    EXPECT_EQ(t.state, 0);
    EXPECT_EQ(t.base_angle, angle);
}

}  // namespace
