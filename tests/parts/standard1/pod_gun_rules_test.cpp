// The first set's wall turret guns (part kind 6): the single guns of frames
// 0 and 1 (timers halved in the extra area, bursts, the half circle about
// the mount, gates), the sweeping pair of frame 2 (its three sweep angles,
// the owner's fire requests, its shot count) and the hidden wreck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

// Fixture for the kind-6 guns; each helper hands back a reference into enemy_part_table, so the
// same slot is reused after reset_enemy_part.
class PodGun : public PartRulesTest {
protected:
    static EnemyPart& add(Enemy& owner, int frame, short index = 0)
    {
        // Cleared so the owner counts as fully appeared; a nonzero appear_phase holds the trigger,
        // as the OwnerAppearing gate case shows.
        owner.appear_phase = 0;
        // The gun starts on the mount at offset 0, 0 with the owner's angle, and the frame picks
        // the single gun (0), the burst gun (1) or the sweeping pair (2).
        int slot = spawn_enemy_part(index, 6, 0, 0, owner.angle, &owner, nullptr, frame);
        // The index in part_list_2 is also what sends the sweeping pair one way or the other:
        // index 0 steps 64 below the mount angle, index 1 steps 64 above.
        owner.part_list_2[index] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
    // A gun past a held first update, its countdown at 0.
    static EnemyPart& gun(Enemy& owner, int frame, short index = 0)
    {
        EnemyPart& g = add(owner, frame, index);
        hold_first_update(g, update_part_k06_std1);
        return g;
    }
};

// One row per gun and area: base is the unscaled interval handed to scaled_interval, and n is
// handed on to scaled_first_delay.
struct StartCase {
    const char* name;
    int frame;
    short stage;
    double rough_radius;
    int base;
    short n;
};

// Stage 30 rows halve the base against stage 2: 32 becomes 16 for the slow gun and 24 becomes 12
// for the burst gun, while the rough radius stays.
const StartCase start_cases[] = {
    {"SlowGun", 0, 2, 8, 32, 2},
    {"SlowGunInTheExtraArea", 0, 30, 8, 16, 2},
    {"BurstGun", 1, 2, 12, 24, 3},
    {"BurstGunInTheExtraArea", 1, 30, 12, 12, 3},
};

class PodGunStart : public PodGun, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PodGunStart, StartsWithItsTimers)
{
    const StartCase& c = GetParam();
    stage_id = c.stage;
    // The first delay takes the owner, so the same expectations are checked for several owner
    // slots.
    for (short slot : {2, 3, 4, 6}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = add(owner, c.frame);
        // A nonzero counter shows that the first update zeroes it.
        g.counter = 5;
        held_update(g, update_part_k06_std1);
        int interval = scaled_interval(c.base, 0);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.rough_radius, c.rough_radius);
        EXPECT_EQ(g.counter, 0);
        EXPECT_EQ(g.interval, interval);
        // The expected countdown is scaled_first_delay less one.
        EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, c.n) - 1) << slot;
        // With the countdown made equal to the interval, the next update triggers a burst (phase
        // above 0), and the interval it leaves for the next wait is still the scaled base.
        g.base_angle = 512;
        g.countdown = g.interval;
        update_part_k06_std1(g);
        ASSERT_GT(g.phase, 0);
        EXPECT_EQ(g.interval, scaled_interval(c.base, 0));
        // Frees the slot so that the next owner slot's gun spawns fresh.
        reset_enemy_part(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PodGunStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PodGun, TheSlowGunFiresOnPhase16AndEndsOn32StillTurning)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.angle = 512;   // on a right wall, facing left
    EnemyPart& g = gun(owner, 0);
    g.base_angle = 500;
    g.countdown = g.interval;
    std::vector<int> phases;
    int last = 0;
    // At most 60 updates: the phase of each update that adds a bullet is recorded, and the loop
    // stops when the phase falls back to 0, so last is the final phase of the burst.
    for (int f = 0; f < 60; ++f) {
        int before = live_bullets_of_kind(0);
        update_part_k06_std1(g);
        if (f == 0) {
            EXPECT_DOUBLE_EQ(g.base_angle, 508);   // it turns while bursting
        }
        if (live_bullets_of_kind(0) > before) phases.push_back(g.phase);
        if (g.phase == 0) break;
        last = g.phase;
    }
    EXPECT_EQ(phases, std::vector<int>{16});
    EXPECT_EQ(last, 31);
    // A shot leaves a recoil of 4.
    EXPECT_EQ(g.recoil, 4.0);
    EXPECT_DOUBLE_EQ(g.angle, g.base_angle);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.33);
        // The shot leaves 16 px out along 512, which points toward -x, so x drops by 16 while y is
        // unchanged.
        EXPECT_NEAR(b.spawn_x, owner_x - 16, 1e-9);
        EXPECT_NEAR(b.spawn_y, owner_y, 1e-9);
    }
}

TEST_F(PodGun, TheBurstGunFiresFiveAndHoldsItsAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.angle = 512;
    EnemyPart& g = gun(owner, 1);
    g.base_angle = 500;
    g.angle = 500;
    g.countdown = g.interval;
    // A leftover counter does not cut the burst short: five shots still come.
    g.counter = 6;   // as the last burst left it
    std::vector<int> phases;
    int last = 0;
    for (int f = 0; f < 60; ++f) {
        int before = live_bullets_of_kind(1);
        update_part_k06_std1(g);
        if (live_bullets_of_kind(1) > before) phases.push_back(g.phase);
        if (g.phase == 0) break;
        last = g.phase;
        // While bursting the burst gun neither turns nor moves its drawn angle off 500, unlike the
        // slow gun, which turns 500 to 508 on its first burst update.
        EXPECT_DOUBLE_EQ(g.base_angle, 500);
        EXPECT_DOUBLE_EQ(g.angle, 500);
    }
    // The shots come five phases apart, from 15 to 35, and the phase after 39 is 0.
    EXPECT_EQ(phases, (std::vector<int>{15, 20, 25, 30, 35}));
    EXPECT_EQ(last, 39);
    EXPECT_EQ(g.recoil, 4.0);
    update_part_k06_std1(g);   // idle again: it turns
    EXPECT_DOUBLE_EQ(g.base_angle, 508);
}

// The half circle about the mount: a - 255 to a + 255.
TEST_F(PodGun, AGunAimsOnlyIntoTheHalfCircleOffItsMount)
{
    struct Case {
        short mount;
        double robot_x, robot_y;
        double from, to;
    } cases[] = {
        {512, 224, 100, 400, 408},   // in the half circle: toward 512
        {256, 300, 0, 200, 208},     // a ceiling turret, the robot above and left: the near end 511
        {768, 224, 100, 700, 692},   // a floor turret, the robot level left: 512 clamped to 513
        {512, 224, 100, 508, 512},
        {256, 300, 0, 505, 511},
        {768, 224, 100, 517, 513},
    };
    // Each update turns the base angle by at most 8 toward the robot's bearing, clamped into mount
    // - 255 .. mount + 255. For example, mount 768 gives 513 .. 1023, so a robot level and to the
    // left (512) is chased to 513: 700 goes to 692, and 517 stops at 513. The last three rows show
    // that the step stops at the clamped target.
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.angle = c.mount;
        EnemyPart& g = gun(owner, 0);
        place_robot(c.robot_x, c.robot_y);
        g.base_angle = c.from;
        update_part_k06_std1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.mount;
        reset_enemy_part(g);
    }
}

struct PodGateCase {
    const char* name;
    int destroyed_timer;
    short appear_phase;
    double base;
    double owner_x;
    bool triggers;
};

const PodGateCase pod_gate_cases[] = {
    {"Open", 0, 0, 512, owner_x, true},
    {"RobotDestroyed", 1, 0, 512, owner_x, false},
    // a pod from a respawning cell keeps its respawn appearance: it never
    // runs the warp-in
    {"OwnerAppearing", 0, 2, 512, owner_x, false},
    {"AimAtTheTolerance", 0, 0, 576, owner_x, true},
    {"AimPastTheTolerance", 0, 0, 577, owner_x, false},
    {"InsideTheMargin", 0, 0, 512, playfield_width + 32, true},
    {"PastTheMargin", 0, 0, 512, playfield_width + 33, false},
};

class PodGunGate : public PodGun, public ::testing::WithParamInterface<PodGateCase> {};

TEST_P(PodGunGate, AGateHoldsTheTrigger)
{
    const PodGateCase& c = GetParam();
    for (int frame : {0, 1}) {
        // The owner and the robot are both placed at a column less scroll_x; the robot sits 100 px
        // to the owner's left at the same height, which gives a bearing of 512.
        Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
        owner.angle = 512;
        EnemyPart& g = gun(owner, frame);
        place_robot(c.owner_x - scroll_x - 100, owner_y);
        // From the table, a base of 576 still triggers and 577 does not.
        g.base_angle = c.base;
        g.countdown = g.interval;
        int interval = g.interval;
        // Both gate values are set only around the single update and restored at once, so they
        // cannot leak into the next frame's gun or the next case.
        player.destroyed_timer = static_cast<short>(c.destroyed_timer);
        owner.appear_phase = c.appear_phase;
        update_part_k06_std1(g);
        player.destroyed_timer = 0;
        EXPECT_EQ(g.phase > 0, c.triggers) << frame;
        if (!c.triggers) {
            // A held trigger still counts the countdown down by one.
            EXPECT_EQ(g.countdown, interval - 1) << frame;
        }
        reset_enemy_part(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PodGunGate, ::testing::ValuesIn(pod_gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every gun sits on its mount and is pulled back along its aim by its
// recoil at the owner's scale: 3 at scale 2 along 256 (straight down) puts
// it 6 px above the mount.
TEST_F(PodGun, EachGunIsPulledBackAlongItsAimByItsRecoil)
{
    for (int frame : {0, 1, 2}) {
        SCOPED_TRACE(frame);
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        // depth is the owner's scale that multiplies the recoil: 3 times 2 is 6 px.
        owner.depth = 2;
        EnemyPart& g = gun(owner, frame);
        g.base_angle = 256;
        g.recoil = 3;
        held_update(g, update_part_k06_std1);
        // Angle 256 has no x part, so the whole 6 px pull goes into y.
        EXPECT_NEAR(g.x, owner_x, 1e-9);
        EXPECT_NEAR(g.y, owner_y - 6, 1e-9);
        reset_enemy_part(g);
    }
}

TEST_F(PodGun, TheSweepingPairTakesItsThreeAnglesFromTheMount)
{
    struct Case {
        short index;
        short mount;
        double a0, a1, a2;
    } cases[] = {{0, 512, 512, 448, 384}, {1, 512, 512, 576, 640}, {0, 0, 0, 960, 896}, {1, 1000, 1000, 40, 104}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.angle = c.mount;
        EnemyPart& g = add(owner, 2, c.index);
        // A nonzero interval shows that the pair's first update zeroes it; for frame 2 the
        // interval serves as its shot count.
        g.interval = 3;
        update_part_k06_std1(g);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.rough_radius, 16);
        // The angles wrap into 0..1023. For example, mount 0 on index 0 gives 0, -64 and -128,
        // which become 960 and 896, and mount 1000 on index 1 gives 1064 and 1128, which become 40
        // and 104.
        EXPECT_DOUBLE_EQ(g.work_d[0], c.a0);
        EXPECT_DOUBLE_EQ(g.work_d[1], c.a1);
        EXPECT_DOUBLE_EQ(g.work_d[2], c.a2);
        EXPECT_EQ(g.interval, 0);
        reset_enemy_part(g);
    }
}

TEST_F(PodGun, TheSweepingGunFiresOnTheOwnersRequestAndStepsItsSweep)
{
    struct Case {
        int spawn_value;
        short owner_state;
        int shots_before;
        int bullets;
        int shots_after;
    } cases[] = {{1, enemy_live, 0, 1, 1}, {1, enemy_live, 3, 1, 0}, {0, enemy_live, 1, 0, 1}, {1, 3, 1, 0, 1},
                 {-1, enemy_live, 1, 0, 1}};
    for (const auto& c : cases) {
        // live_bullets_of_kind counts the whole table, so each case starts from an empty one.
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.angle = 512;
        EnemyPart& g = add(owner, 2, 1);
        // The setup update builds the sweep angles; the second update is the one under test.
        update_part_k06_std1(g);
        g.base_angle = 512;
        // The shot count wraps after 3: a shot taken at 3 leaves it at 0.
        g.interval = c.shots_before;
        owner.spawn_value = c.spawn_value;
        owner.state = c.owner_state;
        update_part_k06_std1(g);
        EXPECT_EQ(live_bullets_of_kind(1), c.bullets) << c.spawn_value << " " << c.owner_state;
        EXPECT_EQ(g.interval, c.shots_after);
        // A shot leaves phase 0. Without a shot (spawn_value 0 or -1, or the owner in state 3),
        // the phase is expected to equal the owner's spawn_value.
        EXPECT_EQ(g.phase, c.bullets ? 0 : static_cast<short>(c.spawn_value));
        if (c.bullets) {
            EXPECT_EQ(g.recoil, 6.0);
            for (const EnemyBullet& b : enemy_bullet_table) {
                if (b.state == 0) continue;
                expect_plain_shot(b);
                // The shot leaves 11 px out along 512, at speed 1.4, with recoil 6.
                EXPECT_NEAR(b.spawn_x, owner_x - 11, 1e-9);
                EXPECT_NEAR(b.spawn_y, owner_y, 1e-9);
                EXPECT_DOUBLE_EQ(b.spawn_speed, 1.4);
                EXPECT_EQ(b.spawn_angle, 512);
            }
        }
        reset_enemy_part(g);
    }
}

TEST_F(PodGun, TheSweepingGunTurnsTowardTheAngleOfItsShotCount)
{
    struct Case {
        int shots;
        short owner_phase;
        double from, to;
    } cases[] = {{0, 0, 516, 512}, {1, 0, 580, 576}, {2, 0, 636, 640}, {3, 0, 572, 576}, {2, 1, 580, 512},
                 {0, 0, 580, 572}, {2, 0, 580, 588}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.angle = 512;
        EnemyPart& g = add(owner, 2, 1);   // 512, 576, 640
        update_part_k06_std1(g);
        g.base_angle = c.from;
        g.interval = c.shots;
        owner.phase = c.owner_phase;
        update_part_k06_std1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.shots << " " << c.owner_phase;
        EXPECT_DOUBLE_EQ(g.angle, c.to);
        reset_enemy_part(g);
    }
}

TEST_F(PodGun, ADestroyedGunHidesAndStays)
{
    for (int frame : {0, 1, 2}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, frame);
        // State 3 is where a destroyed gun starts: one update moves it to 5 with frame -1.
        g.state = 3;
        update_part_k06_std1(g);
        EXPECT_EQ(g.state, 5);
        EXPECT_EQ(g.frame, -1);
        // x is zeroed so the next update can be seen not to place the gun back on its mount.
        g.x = 0;
        update_part_k06_std1(g);
        EXPECT_EQ(g.state, 5);
        EXPECT_DOUBLE_EQ(g.x, 0);
        reset_enemy_part(g);
    }
}

}  // namespace
