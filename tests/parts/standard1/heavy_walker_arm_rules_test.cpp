// The heavy walker's arms frame by frame through their member: the first
// update of each, the main arm's gates and its rotation of triggers, the
// burst of each arm (spread, single shot, three launches), the idle rest
// angles and the aim during a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

// The three arms are all kind-11 parts run by one updater; they differ only in part list, entry
// and the spawn's last argument.
class HeavyArmRules : public PartRulesTest {
protected:
    struct Arms {
        EnemyPart* launcher;
        EnemyPart* gun;
        EnemyPart* main;
    };
    // list picks which of the owner's part lists gets the slot; entry is both the spawn's first
    // argument and the index in that list.
    static EnemyPart& attach(Enemy& owner, int list, short entry, int frame)
    {
        int slot = spawn_enemy_part(entry, 11, 0, -16, 0, &owner, nullptr, frame);
        if (list == 1) owner.part_list_1[entry] = static_cast<short>(slot);
        else owner.part_list_2[entry] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
    // The three arms past their first update (held, so the main arm did not trigger).
    static Arms arms_of(Enemy& owner)
    {
        owner.facing = 0;
        Arms a{&attach(owner, 1, 3, 6), &attach(owner, 1, 4, 5), &attach(owner, 2, 3, 4)};
        // A destroyed_timer of 1 holds the main arm's gate during the first updates, so its first
        // update cannot start a burst; it is put back to 0 before returning.
        player.destroyed_timer = 1;
        // First updates run launcher, gun, main, the same order frame() uses.
        update_part_k11_std1(*a.launcher);
        update_part_k11_std1(*a.gun);
        update_part_k11_std1(*a.main);
        player.destroyed_timer = 0;
        return a;
    }
    // The same with the main arm's countdown run back to 0, far from a trigger.
    static Arms idle_arms_of(Enemy& owner)
    {
        Arms a = arms_of(owner);
        // A countdown of 0 keeps the main arm far from its interval, so later updates in a test do
        // not trigger it.
        a.main->countdown = 0;
        return a;
    }
    static void frame(const Arms& a)
    {
        update_part_k11_std1(*a.launcher);
        update_part_k11_std1(*a.gun);
        update_part_k11_std1(*a.main);
    }
    static int live_heavy_of_kind(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == kind) ++n;
        return n;
    }
};

TEST_F(HeavyArmRules, FirstUpdatesSetEachArmsRadiusTimersAndDrawOrder)
{
    stage_id = 2;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.slot = 5;
    Arms a = arms_of(owner);
    // The main arm's interval uses base 40 and delay step 0.
    int interval = scaled_interval(40, 0);
    EXPECT_EQ(a.main->state, 2);
    EXPECT_EQ(a.main->rough_radius, 48);
    EXPECT_EQ(a.main->interval, interval);
    EXPECT_EQ(a.main->counter, 0);
    EXPECT_EQ(a.main->work_i[0], 0);
    EXPECT_EQ(a.main->countdown, scaled_first_delay(owner, interval, 0, 0) - 1);
    // The main arm goes behind when facing right, the gun and launcher when facing left.
    EXPECT_EQ(a.main->behind_when_right, 1);
    EXPECT_EQ(a.main->behind_when_left, 0);
    EXPECT_EQ(a.gun->state, 2);
    EXPECT_EQ(a.gun->rough_radius, 48);
    EXPECT_EQ(a.gun->behind_when_left, 1);
    EXPECT_EQ(a.gun->behind_when_right, 0);
    EXPECT_EQ(a.launcher->state, 2);
    EXPECT_EQ(a.launcher->rough_radius, 32);
    EXPECT_EQ(a.launcher->behind_when_left, 1);
    // Re-running the gun's and launcher's first updates with countdown 9 shows both zero it; only
    // the main arm keeps a timer.
    a.gun->countdown = 9;
    a.gun->state = 1;
    update_part_k11_std1(*a.gun);
    EXPECT_EQ(a.gun->countdown, 0);
    a.launcher->countdown = 9;
    a.launcher->state = 1;
    update_part_k11_std1(*a.launcher);
    EXPECT_EQ(a.launcher->countdown, 0);
}

// The rotation: slot 0 its own burst, 1 and 3 the launcher, 2 the gun; the
// next pause from 40 when the new slot is 0 or 2, else from 20.
struct RotationCase {
    int slot;
    int main_phase, launcher_phase, gun_phase;
    int next_slot;
    // Base of the interval the main arm sets for its next wait.
    int pause_base;
};

// Slot 0 starts the main arm's own burst, already at phase 2 after this update, while a started
// launcher or gun shows phase 1 until its own update; slot 3 wraps the rotation to 0.
const RotationCase rotation_cases[] = {
    {0, 2, 0, 0, 1, 20},
    {1, 0, 1, 0, 2, 40},
    {2, 0, 0, 1, 3, 20},
    {3, 0, 1, 0, 0, 40},
};

TEST_F(HeavyArmRules, TheMainArmHandsItsTriggersRoundInAFixedRotation)
{
    for (const RotationCase& c : rotation_cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        Arms a = arms_of(owner);
        a.main->work_i[0] = c.slot;
        a.main->counter = 2;   // as its last burst left it
        a.main->countdown = a.main->interval;
        update_part_k11_std1(*a.main);
        EXPECT_EQ(a.main->phase, c.main_phase) << c.slot;
        EXPECT_EQ(a.launcher->phase, c.launcher_phase) << c.slot;
        EXPECT_EQ(a.gun->phase, c.gun_phase) << c.slot;
        EXPECT_EQ(a.main->work_i[0], c.next_slot) << c.slot;
        EXPECT_EQ(a.main->interval, scaled_interval(c.pause_base, 0)) << c.slot;
        EXPECT_EQ(a.main->countdown, 0);
        // Only a burst of its own resets the main arm's counter; handing a trigger on leaves the
        // 2.
        EXPECT_EQ(a.main->counter, c.slot == 0 ? 0 : 2) << c.slot;
    }
    // The pause check needs the two bases to give different intervals.
    EXPECT_NE(scaled_interval(40, 0), scaled_interval(20, 0));
}

struct GateCase {
    const char* name;
    int destroyed_timer;
    double robot_x;
    short appear_phase;
    // Nonzero marks the owner as in the air, which holds the trigger.
    uint8_t airborne;
    double owner_x;
    // Added to the interval for the starting countdown: 3 over still triggers, 1 under is one
    // short.
    int countdown_less_interval;
    bool triggers;
};

const GateCase gate_cases[] = {
    {"Open", 0, 224, 0, 0, owner_x, 0, true},
    {"PastTheInterval", 0, 224, 0, 0, owner_x, 3, true},
    {"OneShort", 0, 224, 0, 0, owner_x, -1, false},
    {"RobotDestroyed", 1, 224, 0, 0, owner_x, 0, false},
    {"RobotBehind", 0, owner_x + 10, 0, 0, owner_x, 0, false},
    // a jumping walker from a respawning cell keeps its respawn appearance:
    // it never runs the warp-in
    {"OwnerAppearing", 0, 224, 2, 0, owner_x, 0, false},
    {"OwnerInTheAir", 0, 224, 0, 1, owner_x, 0, false},
    {"InsideTheMargin", 0, 224, 0, 0, playfield_width + 32, 0, true},
    {"PastTheMargin", 0, 224, 0, 0, playfield_width + 33, 0, false},
};

class HeavyArmGate : public HeavyArmRules, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HeavyArmGate, OnlyTheMainArmsGatesDecideATrigger)
{
    const GateCase& c = GetParam();
    // the arm's point at (0, -6) sits on the owner's x while it aims at 384 or 512
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    Arms a = arms_of(owner);
    // Base 512 aims toward smaller x, where the open rows put the robot at 224.
    a.main->base_angle = 512;
    a.main->work_i[0] = 1;   // a trigger would start the launcher
    a.main->countdown = a.main->interval + c.countdown_less_interval;
    int before = a.main->countdown;
    set_gate(c, owner);
    update_part_k11_std1(*a.main);
    // Only the launcher's phase is checked: it becomes 1 exactly when the main arm triggered with
    // slot 1.
    EXPECT_EQ(a.launcher->phase, c.triggers ? 1 : 0);
    if (!c.triggers) {
        // Gated at or past the interval the countdown drops by one; one short, it is left as it
        // was.
        EXPECT_EQ(a.main->countdown, c.countdown_less_interval < 0 ? before : before - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyArmGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeavyArmRules, TheMainArmsSpreadLeavesOnPhase25AsSixBullets)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    a.main->base_angle = 512;
    // Phase 23 is two short of the shot: the first update reaches 24 with no bullets, the second
    // 25 with six.
    a.main->phase = 23;
    update_part_k11_std1(*a.main);   // phase 24
    EXPECT_EQ(live_bullets_of_kind(1), 0);
    update_part_k11_std1(*a.main);   // phase 25
    EXPECT_EQ(live_bullets_of_kind(1), 6);
    EXPECT_EQ(a.main->counter, 1);
    EXPECT_EQ(a.main->recoil, 6.0);
    EXPECT_DOUBLE_EQ(a.main->base_angle, 512);   // holds after phase 16
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_GE(b.spawn_angle, 512 - 24);
        EXPECT_LE(b.spawn_angle, 512 + 24);
        // Speeds vary from 2.8 up to below 4.0, and angles stay within 24 of 512.
        EXPECT_GE(b.spawn_speed, 2.8);
        EXPECT_LT(b.spawn_speed, 4.0);
        EXPECT_NEAR(b.spawn_x, a.main->x - 26, 1e-9);   // (26, -6) along 512
        // The -6 side offset becomes +6 under the half-turn, as the cosine at 512 is -1.
        EXPECT_NEAR(b.spawn_y, a.main->y + 6, 1e-9);
    }
    // Four more updates take the burst to phase 29; the next ends it, clears the counter and adds
    // no bullets.
    for (int f = 0; f < 4; ++f) update_part_k11_std1(*a.main);
    EXPECT_EQ(a.main->phase, 29);
    update_part_k11_std1(*a.main);
    EXPECT_EQ(a.main->phase, 0);
    EXPECT_EQ(a.main->counter, 0);
    EXPECT_EQ(live_bullets_of_kind(1), 6);
}

TEST_F(HeavyArmRules, TheGunArmFiresOneFastBulletOnPhase25)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    a.gun->base_angle = 500;
    // The next update is phase 25, the gun's shot; its bullet leaves exactly along base 500.
    a.gun->phase = 24;
    update_part_k11_std1(*a.gun);
    ASSERT_EQ(live_bullets_of_kind(4), 1);
    EXPECT_EQ(a.gun->recoil, 8.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_EQ(b.spawn_angle, 500);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 5.6);
    }
    for (int f = 0; f < 4; ++f) update_part_k11_std1(*a.gun);
    EXPECT_EQ(a.gun->phase, 29);
    update_part_k11_std1(*a.gun);
    EXPECT_EQ(a.gun->phase, 0);
    EXPECT_EQ(a.gun->counter, 0);
}

TEST_F(HeavyArmRules, TheLauncherLaunchesThreeTimesWithTheNextParameterEach)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    // work_i[0] is the parameter of the next launch; from 3 the launches carry 3, 4, then 0,
    // wrapping after 4 and ending at 1.
    a.launcher->work_i[0] = 3;
    a.launcher->base_angle = 512;
    a.launcher->phase = 1;
    std::vector<int> on_phases, params;
    // Runs until the burst's phase returns to 0, at most 60 updates; launches land five phases
    // apart.
    for (int f = 0; f < 60 && a.launcher->phase > 0; ++f) {
        int before = live_heavy_of_kind(1);
        update_part_k11_std1(*a.launcher);
        if (live_heavy_of_kind(1) > before) on_phases.push_back(a.launcher->phase);
        if (f == 0) {
            EXPECT_DOUBLE_EQ(a.launcher->base_angle, 528);   // toward 640 by 16
        }
    }
    EXPECT_EQ(on_phases, (std::vector<int>{25, 30, 35}));
    EXPECT_EQ(a.launcher->work_i[0], 1);   // 3, 4, 0 used
    EXPECT_EQ(a.launcher->recoil, 6.0);
    EXPECT_DOUBLE_EQ(a.launcher->base_angle, 640);
    for (const HeavyProjectile& h : heavy_projectile_table)
        if (h.state != 0) params.push_back(h.param);
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params, (std::vector<int>{0, 3, 4}));
}

TEST_F(HeavyArmRules, TheLaunchersBurstTargetIsUpAndForward)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    // Facing 255 the target is 896, and from 0 the shorter turn goes down through the wrap: 0 - 16
    // gives 1008.
    owner.facing = 255;
    place_robot(420, owner_y);
    a.launcher->base_angle = 0;
    a.launcher->phase = 1;
    update_part_k11_std1(*a.launcher);
    EXPECT_DOUBLE_EQ(a.launcher->base_angle, 1008);   // toward 896 by 16
}

// Idle, each arm turns by 8 toward its rest: 384 / 128 for the main arm and
// the gun, 512 / 0 for the launcher.
struct RestCase {
    const char* name;
    int which;   // 0 main, 1 gun, 2 launcher
    short facing;
    double from, to;
};

// Each row starts more than or within one step of 8 from the rest: the main arm facing 0 steps
// from 400 to 392, and from 388 lands on 384.
const RestCase rest_cases[] = {
    {"MainLeft", 0, 0, 400, 392},     {"MainLeftAtRest", 0, 0, 388, 384},
    {"MainRight", 0, 255, 100, 108},  {"MainRightAtRest", 0, 255, 124, 128},
    {"GunLeft", 1, 0, 500, 492},      {"GunLeftAtRest", 1, 0, 388, 384},
    {"GunRight", 1, 255, 200, 192},   {"GunRightAtRest", 1, 255, 124, 128},
    {"LauncherLeft", 2, 0, 400, 408}, {"LauncherLeftAtRest", 2, 0, 508, 512},
    {"LauncherRight", 2, 255, 100, 92}, {"LauncherRightAtRest", 2, 255, 4, 0},
};

class HeavyArmRest : public HeavyArmRules, public ::testing::WithParamInterface<RestCase> {};

TEST_P(HeavyArmRest, IdleEachArmTurnsTowardItsRest)
{
    const RestCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    owner.facing = c.facing;
    // The robot goes toward each facing's front: 224 for facing 0, 420 for 255.
    place_robot(c.facing == 0 ? 224 : 420, owner_y);
    EnemyPart& arm = c.which == 0 ? *a.main : c.which == 1 ? *a.gun : *a.launcher;
    arm.base_angle = c.from;
    update_part_k11_std1(arm);
    EXPECT_DOUBLE_EQ(arm.base_angle, c.to);
    // Facing 0 draws half a turn from the base, so a main arm at 392 draws at 904; facing 255
    // draws at the base.
    EXPECT_DOUBLE_EQ(arm.angle, c.facing == 0 ? reduce_angle_double(c.to + 512) : c.to);
    EXPECT_EQ(arm.facing, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyArmRest, ::testing::ValuesIn(rest_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeavyArmRules, DuringABurstAnArmTurnsBySixteenForSixteenPhasesThenHolds)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    place_robot(224, owner_y);   // straight left: target 512
    a.gun->base_angle = 384;
    a.gun->phase = 1;
    update_part_k11_std1(*a.gun);   // phase 2
    EXPECT_DOUBLE_EQ(a.gun->base_angle, 400);
    // The phase jumps to 15 so the next update is phase 16, the last that turns; at phase 17 the
    // angle holds at 416.
    a.gun->base_angle = 400;
    a.gun->phase = 15;
    update_part_k11_std1(*a.gun);   // phase 16
    EXPECT_DOUBLE_EQ(a.gun->base_angle, 416);
    update_part_k11_std1(*a.gun);   // phase 17
    EXPECT_DOUBLE_EQ(a.gun->base_angle, 416);
}

TEST_F(HeavyArmRules, InStateThreeAnArmFreesItself)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    for (EnemyPart* arm : {a.main, a.gun, a.launcher}) {
        // State 3 is set by hand on each arm in turn; one update frees it to state 0.
        arm->state = 3;
        update_part_k11_std1(*arm);
        EXPECT_EQ(arm->state, 0);
    }
}

}  // namespace

namespace {

// Each arm's shot leaves from its point at (along, S): the gun arm (31, -8),
// the launcher (21, 9); S mirrored while facing 255.
struct ArmMuzzleCase {
    const char* name;
    bool launcher;
    short facing;
    // The aim each arm holds toward the front for that facing, the same targets the other tests
    // turn toward.
    double base;
};

const ArmMuzzleCase arm_muzzle_cases[] = {
    {"GunArmLeft", false, 0, 512},
    {"GunArmRight", false, 255, 0},
    {"LauncherLeft", true, 0, 640},
    {"LauncherRight", true, 255, 896},
};

class HeavyArmMuzzle : public HeavyArmRules, public ::testing::WithParamInterface<ArmMuzzleCase> {};

TEST_P(HeavyArmMuzzle, TheShotLeavesFromTheArmsSidePoint)
{
    const ArmMuzzleCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    owner.facing = c.facing;
    place_robot(c.facing == 0 ? 224 : 420, owner_y);
    EnemyPart& arm = c.launcher ? *a.launcher : *a.gun;
    arm.base_angle = c.base;
    // This update reaches phase 25, on which both the gun and the launcher shoot.
    arm.phase = 24;
    update_part_k11_std1(arm);
    double along = c.launcher ? 21 : 31;
    // The side offset changes sign facing 255.
    double side = (c.launcher ? 9 : -8) * (c.facing == 255 ? -1 : 1);
    // Angles use 1024 steps per turn, so this is base in radians; 512 is pi.
    double t = c.base * 2 * 3.141592653589793 / 1024;
    // placed at (0, -16) on the owner, bobbed 2 up by the orbit (r 2)
    double ax = owner_x, ay = owner_y - 16 - 2;
    // Rotating (along, side) by t: for GunArmLeft t is pi, giving ax - 31 and ay + 8.
    double ex = ax + along * std::cos(t) - side * std::sin(t);
    double ey = ay + along * std::sin(t) + side * std::cos(t);
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        ++n;
        EXPECT_NEAR(b.spawn_x, ex, 1e-6);
        EXPECT_NEAR(b.spawn_y, ey, 1e-6);
    }
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        ++n;
        EXPECT_NEAR(h.x, ex, 1e-6);
        EXPECT_NEAR(h.y, ey, 1e-6);
    }
    // Exactly one shot, bullet or heavy projectile, across both tables.
    EXPECT_EQ(n, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyArmMuzzle, ::testing::ValuesIn(arm_muzzle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeavyArmRules, TheMainArmPlacesTheOtherArmsAgainAfterThem)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Arms a = idle_arms_of(owner);
    // The -1 on both arms is overwritten by the main arm's update alone, which puts each back on
    // the owner's x.
    a.launcher->x = -1;
    a.gun->x = -1;
    update_part_k11_std1(*a.main);
    EXPECT_NEAR(a.launcher->x, owner_x, 1e-9);
    EXPECT_NEAR(a.gun->x, owner_x, 1e-9);
}

}  // namespace
