// The first set's body guns (first frame 4 of part kinds 1, 2 and 3): each
// gun's timers, its gates (the aim gate and the view of its aim point
// included), its idle turn, the cannon's shot and the repeater's spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"
#include "support/standard_world.h"

namespace {

class FirstSetBodyGun : public PartRulesTest {
protected:
    static void run(EnemyPart& g)
    {
        if (g.kind == 1) update_part_k01_std1(g);
        else if (g.kind == 2) update_part_k02_std1(g);
        else update_part_k03_std1(g);
    }
    static EnemyPart& gun(Enemy& owner, int kind)
    {
        owner.facing = 0;
        owner.appear_phase = 0;
        int slot = spawn_enemy_part(3, kind, 0, 0, 0, &owner, nullptr, 4);
        owner.part_list_2[3] = static_cast<short>(slot);
        EnemyPart& g = enemy_part_table[slot];
        hold_first_update(g, run);
        return g;
    }
};

struct StartCase {
    const char* name;
    int kind;
    double rough_radius;
    int base;
    short n;
};

const StartCase start_cases[] = {
    {"Repeater", 1, 16, 64, 3},
    {"Launcher", 2, 32, 64, 3},
    {"Cannon", 3, 32, 80, 4},
};

class FirstSetBodyGunStart : public FirstSetBodyGun, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FirstSetBodyGunStart, StartsWithItsTimers)
{
    const StartCase& c = GetParam();
    stage_id = 2;
    for (short slot : {3, 4, 8, 12}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = gun(owner, c.kind);
        int interval = scaled_interval(c.base, 0);
        expect_gun_start(g, owner, c.rough_radius, interval, c.n, run);
        reset_enemy_part(g);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstSetBodyGunStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::vector<GunGateCase> gate_cases = gun_gate_rows({
    {"AimOff", 0, 224, 0, 0, owner_x, false, 600},
    {"PointOnTheViewEdge", 0, 224, 0, 0, playfield_width, true},
    {"PointPastTheViewEdge", 0, 224, 0, 0, playfield_width + 1, false},
});

class FirstSetBodyGunGate : public FirstSetBodyGun, public ::testing::WithParamInterface<GunGateCase> {};

TEST_P(FirstSetBodyGunGate, AGateHoldsTheTrigger)
{
    const GunGateCase& c = GetParam();
    // the launcher: its aim point is (0, -11), so the bob and side move it
    // off the owner's x only across
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    EnemyPart& g = gun(owner, 2);
    g.base_angle = c.base;
    g.countdown = g.interval;
    int interval = g.interval;
    set_gate(c, owner);
    run(g);
    EXPECT_EQ(g.phase > 0, c.triggers);
    if (!c.triggers) {
        EXPECT_EQ(g.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstSetBodyGunGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstSetBodyGun, TheCannonFiresOneHeavyBulletOnPhase20FromItsSide)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner, 3);
    g.base_angle = 512;
    g.countdown = g.interval;
    const auto [phases, last] = run_burst(g, 4, 40, run);
    EXPECT_EQ(phases, std::vector<int>{20});
    EXPECT_EQ(last, 24);
    EXPECT_EQ(g.recoil, 8.0);
    EXPECT_EQ(g.interval, scaled_interval(80, 0));
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_EQ(b.spawn_angle, 512);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 3.0);
        // (23, 4) along 512: 23 left, 4 up
        EXPECT_NEAR(b.spawn_y, owner_y - 1 - 4, 1e-9);
    }
}

TEST_F(FirstSetBodyGun, IdleAGunTurnsByEightTowardItsTarget)
{
    struct Case {
        int kind;
        double robot_x, robot_y;
        double from, to;
    } cases[] = {{1, 224, 100, 400, 408}, {2, 224, 100, 600, 592}, {3, 330, 90, 500, 508}, {3, 330, 200, 400, 392}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, c.kind);
        place_robot(c.robot_x, c.robot_y);
        g.base_angle = c.from;
        run(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.kind << " " << c.from;
        EXPECT_DOUBLE_EQ(g.angle, reduce_angle_double(c.to + 512));
        reset_enemy_part(g);
    }
}

TEST_F(FirstSetBodyGun, TheRepeatersBarrelSpinsThroughFourFramesWhileBursting)
{
    struct Case {
        int age;
        int frame, after;
    } cases[] = {{4, 4, 5}, {8, 7, 4}, {5, 5, 5}, {4, 6, 7}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, 1);
        g.phase = 2;
        g.frame = c.frame;
        g.age = c.age;
        run(g);
        EXPECT_EQ(g.frame, c.after) << c.age << " " << c.frame;
        reset_enemy_part(g);
    }
}

TEST_F(FirstSetBodyGun, TheGunsTiltTheirOwnerAndVanishWithIt)
{
    for (int kind : {1, 2, 3}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, kind);
        g.base_angle = 400;
        run(g);
        // the tilt reads the aim before this frame's turn: 1024 - (512 - 400) / 4
        EXPECT_EQ(owner.angle, 996) << kind;
        g.state = 3;
        run(g);
        EXPECT_EQ(g.state, 0);
        reset_enemy_part(g);
    }
}

}  // namespace

namespace {

// Each shot leaves from the gun's point at (along, S), S mirrored while the
// gun faces 255: the repeater (15, -7), the launcher (22, -11), the cannon
// (23, 4). At the base angle 512 (facing 0) that is along to the left and
// -S down; at 0 (facing 255) along to the right and S down.
struct MuzzleCase {
    const char* name;
    int kind;
    short facing;
    double base;
    double dx, dy;
};

const MuzzleCase muzzle_cases[] = {
    {"RepeaterLeft", 1, 0, 512, -15, 7},    {"RepeaterRight", 1, 255, 0, 15, 7},
    {"LauncherLeft", 2, 0, 512, -22, 11},   {"LauncherRight", 2, 255, 0, 22, 11},
    {"CannonLeft", 3, 0, 512, -23, -4},     {"CannonRight", 3, 255, 0, 23, -4},
};

class FirstSetBodyGunMuzzle : public FirstSetBodyGun, public ::testing::WithParamInterface<MuzzleCase> {};

TEST_P(FirstSetBodyGunMuzzle, TheShotLeavesFromTheGunsSidePoint)
{
    const MuzzleCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner, c.kind);
    owner.facing = c.facing;
    place_robot(c.facing == 0 ? 224 : 420, owner_y);
    int first_shot_phase = c.kind == 2 ? 32 : 20;
    g.phase = static_cast<short>(first_shot_phase - 1);
    g.base_angle = c.base;
    bool fired = false;
    for (int f = 0; f < 2 && !fired; ++f) {
        run(g);
        fired = live_bullets() + live_in(heavy_projectile_table, [](const HeavyProjectile&) { return true; }) > 0;
    }
    ASSERT_TRUE(fired);
    // the gun was placed this frame before it fired: its place is the owner's
    // with the bob (1 up) and no recoil yet
    const double gx = owner_x, gy = owner_y - 1;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_NEAR(b.spawn_x, gx + c.dx, 1e-9);
        EXPECT_NEAR(b.spawn_y, gy + c.dy, 1e-9);
    }
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_NEAR(h.x, gx + c.dx, 1e-9);
        EXPECT_NEAR(h.y, gy + c.dy, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstSetBodyGunMuzzle, ::testing::ValuesIn(muzzle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(FirstSetBodyGun, TheRepeatersBulletsScatterWithinTenOfItsAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner, 1);
    g.base_angle = 512;
    g.phase = 1;
    for (int f = 0; f < 80 && g.phase > 0; ++f) run(g);
    EXPECT_EQ(live_bullets_of_kind(1), 8);
    int low = 1024, high = -1;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        low = std::min<int>(low, b.spawn_angle);
        high = std::max<int>(high, b.spawn_angle);
    }
    EXPECT_GE(low, 502);
    EXPECT_LE(high, 522);
}

}  // namespace

namespace {

// On a walker spawned and walking as in play, an idle gun tracks the robot
// from where it stands this frame: put on the walker first, it takes its
// aim from its point O at (0, S), turned by the angle it pointed at before
// this frame's turn, to the robot's target point, clamped into 384-768
// (facing left); once tracking (the target within its turn step of 8) it
// points right at it. The robot stands still above the walker and to its
// left, so that each step of the walker moves the aim by more than an
// angle's truncation: the aim from where the gun stood a frame before is
// another one.
struct WalkingGunCase {
    const char* name;
    int kind;
    double side;   // S while facing 0
};

const WalkingGunCase walking_gun_cases[] = {
    {"Repeater", 1, -7},
    {"Launcher", 2, -11},
    {"Cannon", 3, 4},
};

class FirstSetBodyGunOnAWalker : public StandardKindWorld, public ::testing::WithParamInterface<WalkingGunCase> {};

TEST_P(FirstSetBodyGunOnAWalker, TracksTheRobotFromWhereItStandsThisFrame)
{
    const WalkingGunCase& c = GetParam();
    place_robot(300, 40);
    Enemy& e = spawn_kind(c.kind);
    run_until_shown(e);
    const EnemyPart& g = part_of(e, 2, 3);   // the body gun
    auto target_from = [&c](double x, double y, double base) {
        short aim = angle_to_point(rotated_offset_x(x, 0, c.side, base), rotated_offset_y(y, 0, c.side, base),
                                   player_target_x(), player_target_y());
        return clamp_angle_to_arc(384, 768, 0, aim);
    };
    int tracked = 0, told_apart = 0;
    for (int f = 0; f < 160; ++f) {
        const double x0 = g.x, y0 = g.y + g.hit_offset_y, base0 = g.base_angle;
        const bool idle0 = g.state == 2 && g.phase == 0;
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0);
        const double here = target_from(g.x, g.y + g.hit_offset_y, base0);
        if (!idle0 || g.phase != 0 || std::fabs(here - base0) > 8 || g.x == x0) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(g.base_angle, here);
        ++tracked;
        if (std::fabs(target_from(x0, y0, base0) - here) >= 1) ++told_apart;
    }
    EXPECT_GT(tracked, 20);
    EXPECT_GT(told_apart, 10) << "the aim from the last frame's place differs";
}

INSTANTIATE_TEST_SUITE_P(Table, FirstSetBodyGunOnAWalker, ::testing::ValuesIn(walking_gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
