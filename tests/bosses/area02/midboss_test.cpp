// The area-2 mid-boss: its loadout drawn at its appearance, one attack of
// each launcher and arm gun with what it fires, the liquid line's damage,
// and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "tests/bosses/common/walker_midboss_floor.h"
#include "bosses/boss_part_members.h"

namespace {

constexpr short area2_first_stage = 5;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, ... The mid-boss draws rand() % 3 for its launcher, then
// for its arm.
struct LoadoutCase {
    int skipped_draws;
    int launcher, arm;
    int launcher_index, arm_index;   // list 2, as the holder keeps them
    int launcher_frame, arm_frame;
    int list_2_count;
};

const LoadoutCase bomb_bay_case = {6, 0, 0, 3, 4, 0, 4, 5};   // 11478 % 3, 29358 % 3
const LoadoutCase mount_case = {2, 1, 1, 5, 6, 8, 5, 7};      // 6334 % 3, 26500 % 3
const LoadoutCase shell_case = {0, 2, 2, 3, 4, 11, 9, 6};     // 41 % 3, 18467 % 3
const LoadoutCase shell_arm_1_case = {4, 2, 1, 3, 4, 11, 5, 6}; // 19169 % 3, 15724 % 3

class Area2Midboss : public WalkerMidbossOnAFloor {
protected:
    Area2Midboss() : WalkerMidbossOnAFloor(area2_first_stage) {}
    // The robot down: the arm gun decides nothing, so only the weapon a test starts fires.
    static void hold_the_arm_gun() { player.destroyed_timer = 1; }
};

class Area2MidbossLoadout : public Area2Midboss, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(Area2MidbossLoadout, DrawsItsWeaponsFromRandAndBuildsItsLaunchers)
{
    const LoadoutCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 5500);
    EXPECT_EQ(e.hp_max, 5500);
    EXPECT_EQ(e.score_value, 2960 * 2);        // 4 x trunc(sqrt(5500)) x 10, difficulty 1
    EXPECT_DOUBLE_EQ(e.y, spawn_y - 39);       // its feet 8 px below the spawn point
    EXPECT_EQ(e.box_top, 32);
    EXPECT_EQ(e.box_bottom, 47);
    EXPECT_EQ(e.hit_radius[0], 14);
    EXPECT_EQ(e.hit_y[0], -27);
    EXPECT_EQ(e.hit_y[2], 30);
    EXPECT_EQ(e.liquid_damage, 1);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 7200 - 1);         // the driver counts it down after the member
    EXPECT_EQ(e.part_count_1, 5);
    EXPECT_EQ(e.part_count_2, c.list_2_count);

    const EnemyPart* holder = part(e, 1, 4);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->interval, c.launcher);
    EXPECT_EQ(holder->counter, c.arm);
    EXPECT_EQ(holder->work_i[0], c.launcher_index);
    EXPECT_EQ(holder->work_i[1], c.arm_index);
    const EnemyPart* flame = part(e, 1, 3);
    EXPECT_EQ(flame->kind, 14);
    EXPECT_EQ(flame->offset_x, 3);
    EXPECT_EQ(flame->offset_y, 11);
    // on the back foot, made with the value 100 (a flame its owner forces) at angle 256
    EXPECT_EQ(flame->parent_part, part(e, 1, 1));
    EXPECT_EQ(flame->counter, 100);
    EXPECT_DOUBLE_EQ(flame->work_d[1], 256);
    EXPECT_EQ(part(e, 1, 0)->offset_y, 9);    // back hip
    EXPECT_EQ(part(e, 1, 1)->offset_y, 37);   // back foot
    EXPECT_EQ(part(e, 1, 0)->interval, 15);   // the hip's two segments
    EXPECT_EQ(part(e, 1, 0)->counter, 16);
    EXPECT_EQ(part(e, 1, 2)->offset_y, 15);   // the knee hangs one segment below the hip

    const EnemyPart* launcher = part(e, 2, c.launcher_index);
    const EnemyPart* arm = part(e, 2, c.arm_index);
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(launcher->kind, 32);
    EXPECT_EQ(launcher->frame, c.launcher_frame);
    EXPECT_EQ(launcher->offset_y, -16);
    // after their first update: the bomb bay 48 across, the others 32
    EXPECT_EQ(launcher->state, 2);
    EXPECT_EQ(launcher->rough_radius, c.launcher == 0 ? 48 : 32);
    EXPECT_EQ(arm->kind, 31);
    // arm type 1's barrel turns through frames 5-8 while it fires
    if (c.arm == 1) {
        EXPECT_GE(arm->frame, 5);
        EXPECT_LE(arm->frame, 8);
    } else {
        EXPECT_EQ(arm->frame, c.arm_frame);
    }
    if (c.launcher == 1) {
        // the barrels sit before their mount, 7 px back, 5 px above and below
        for (int i : {3, 4}) {
            const EnemyPart* barrel = part(e, 2, i);
            ASSERT_NE(barrel, nullptr);
            EXPECT_EQ(barrel->frame, 9);
            EXPECT_EQ(barrel->parent_part, launcher);
            EXPECT_EQ(barrel->offset_x, -7);
            EXPECT_EQ(barrel->offset_y, i == 3 ? -5 : 5);
            EXPECT_EQ(barrel->state, 2);
            EXPECT_EQ(barrel->rough_radius, 32);
        }
    }
    if (c.launcher == 2) {
        const EnemyPart* picture = part(e, 2, 5);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->frame, 10);
        EXPECT_EQ(picture->parent_part, launcher);
        EXPECT_EQ(picture->state, 2);
        EXPECT_EQ(picture->rough_radius, 32);
    }
}

INSTANTIATE_TEST_SUITE_P(RandStates, Area2MidbossLoadout,
                         ::testing::Values(bomb_bay_case, mount_case, shell_case, shell_arm_1_case));

// The bay opens one frame in three (fully at phase 21), fires one missile
// every third frame from phase 24 to 39, fanning from straight ahead (512,
// facing left) by 53 1/3 a missile, then closes over 21 frames. Its phase
// after n updates is n + 1.
TEST_F(Area2Midboss, TheBombBayFansOutSixMissiles)
{
    hold_the_arm_gun();
    Enemy& e = appear(bomb_bay_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);   // the robot is to its left
    EnemyPart* bay = part(e, 2, 3);
    bay->phase = 1;
    const int missile_frames[6] = {23, 26, 29, 32, 35, 38};
    const int missile_angles[6] = {512, 565, 618, 672, 725, 778};   // 512 + k x 53 1/3, truncated
    int missiles = 0;
    for (int f = 1; f <= 60; ++f) {
        update_enemy(e, 0);
        if (f == 20) { EXPECT_EQ(bay->frame, 7) << "open"; }
        if (f == 19) { EXPECT_EQ(bay->frame, 6); }
        for (int s = heavy_projectile_half; s < heavy_projectile_capacity; ++s) {
            HeavyProjectile& h = heavy_projectile_table[s];
            if (h.state != 1) continue;
            ASSERT_LT(missiles, 6) << "frame " << f;
            EXPECT_EQ(f, missile_frames[missiles]);
            EXPECT_EQ(h.kind, 0);
            EXPECT_EQ(h.param, 100);
            EXPECT_EQ(h.angle, missile_angles[missiles]);
            EXPECT_EQ(h.spawn_value, 0);   // no gravity
            EXPECT_DOUBLE_EQ(h.x, bay->x - 16);
            EXPECT_DOUBLE_EQ(h.y, bay->y + bay->hit_offset_y - 16);
            h.state = 2;   // counted
            ++missiles;
        }
        if (f == 38) { EXPECT_EQ(bay->phase, 0); }
        if (f == 58) { EXPECT_EQ(bay->frame, 1); }
    }
    EXPECT_EQ(missiles, 6);
    EXPECT_EQ(bay->frame, 0) << "closed";
}

// On EASY the sweep closes the spread by 3.2 x 1000 / 1600 = 2 a frame. The
// mount turns to the aim over phases 2-32 (32 updates), then orders a pair
// each time the spread meets its goal: 128, 96, 64, 32, 0, sixteen updates
// apart. The barrels come before the mount in the list, so each pair leaves
// on the next update, at the spread the mount has closed to since: 126,
// 94, 62, 30 and 0; facing left, the upper barrel turns up from the
// mount's aim (toward 768) and the lower one down.
TEST_F(Area2Midboss, TheTwinBarrelsCloseLikeScissorsOverFivePairs)
{
    difficulty = 0;
    hold_the_arm_gun();
    Enemy& e = appear(mount_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* mount = part(e, 2, 5);
    EnemyPart* upper = part(e, 2, 3);
    EnemyPart* lower = part(e, 2, 4);
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);   // the idle spread settles at 128
    ASSERT_DOUBLE_EQ(mount->work_d[0], 128);
    mount->phase = 1;

    const int pair_frames[5] = {33, 49, 65, 81, 97};
    const double spreads[5] = {126, 94, 62, 30, 0};
    int pairs = 0;
    for (int f = 1; f <= 120; ++f) {
        // the last pair leaves as the mount turns back to rest and moves the barrels with it
        double base = mount->base_angle;
        double upper_x = upper->x, upper_y = upper->y + upper->hit_offset_y;
        double lower_x = lower->x, lower_y = lower->y + lower->hit_offset_y;
        std::vector<Shot> shots = run_and_collect(e, 1, 0);
        if (shots.empty()) continue;
        ASSERT_LT(pairs, 5) << "frame " << f;
        ASSERT_EQ(shots.size(), 2u) << "frame " << f;
        SCOPED_TRACE(pairs);
        EXPECT_EQ(f, pair_frames[pairs]);
        // the upper barrel (index 3) fires first: the mount's aim + spread, the lower one - spread
        const EnemyBullet& a = *shots[0].bullet;
        const EnemyBullet& b = *shots[1].bullet;
        EXPECT_EQ(a.angle, static_cast<short>(reduce_angle_double(base + spreads[pairs])));
        EXPECT_EQ(b.angle, static_cast<short>(reduce_angle_double(base - spreads[pairs])));
        EXPECT_DOUBLE_EQ(a.spawn_speed, 2.0);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 2.0);
        // each from 16 px ahead of its barrel
        EXPECT_NEAR(std::hypot(a.x - upper_x, a.y - upper_y), 16, 1e-6);
        EXPECT_NEAR(std::hypot(b.x - lower_x, b.y - lower_y), 16, 1e-6);
        ++pairs;
    }
    EXPECT_EQ(pairs, 5);
    EXPECT_EQ(mount->phase, 0);
}

// Through its aiming steps (phases 1-32) the barrel mount turns toward the
// robot (held in its forward arc 384-768) by up to 8 a frame.
TEST_F(Area2Midboss, TheBarrelMountTurnsTowardTheRobotWhileItAims)
{
    hold_the_arm_gun();
    Enemy& e = appear(mount_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* mount = part(e, 2, 5);
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);
    mount->phase = 1;
    const double starts[] = {20, -5};   // from the aim
    for (double from : starts) {
        SCOPED_TRACE(from);
        mount->phase = 1;
        player.player_x = mount->x - 100;
        player.player_y = mount->y + mount->hit_offset_y - player.hit_offset_y;
        const double aim = angle_to_point(mount->x, mount->y + mount->hit_offset_y, player_target_x(), player_target_y());
        mount->base_angle = aim + from;
        update_enemy(e, 0);
        EXPECT_NEAR(mount->base_angle, from > 8 ? aim + from - 8 : aim, 1e-9);
        EXPECT_EQ(mount->phase, 2);
    }
}

// The shell launcher turns to its aim over phases 2-32, holds to 48, and on
// phase 60 (the 59th update) fires one slow shell 29 px ahead; its recoil
// of 10, faded by 0.5 after its own update, moves its picture piece back
// along the aim. Phase 75 ends the attack.
TEST_F(Area2Midboss, TheShellLauncherFiresOneShellAndItsPictureKicksBack)
{
    hold_the_arm_gun();
    Enemy& e = appear(shell_case.skipped_draws);
    EnemyPart* launcher = part(e, 2, 3);
    EnemyPart* picture = part(e, 2, 5);
    launcher->phase = 1;
    std::vector<Shot> shots = run_and_collect(e, 58, 20);
    EXPECT_TRUE(shots.empty());
    shots = run_and_collect(e, 1, 20);
    ASSERT_EQ(shots.size(), 1u);
    const EnemyBullet& shell = *shots[0].bullet;
    EXPECT_DOUBLE_EQ(shell.spawn_speed, 1.9);
    EXPECT_EQ(shell.angle, static_cast<short>(launcher->base_angle));
    EXPECT_NEAR(std::hypot(shell.x - launcher->x, shell.y - launcher->y - launcher->hit_offset_y), 29, 1e-6);
    EXPECT_DOUBLE_EQ(picture->recoil, 9.5 - 0.5);   // copied, then faded after its own update
    EXPECT_NEAR(std::hypot(picture->x - launcher->x, picture->y - launcher->y), 9.5, 1e-6);
    EXPECT_DOUBLE_EQ(picture->base_angle, launcher->base_angle);
    run_and_collect(e, 15, 20);
    EXPECT_EQ(launcher->phase, 0);
    EXPECT_EQ(launcher->counter, 0);
}

// One burst of each arm type: on burst counter 1 (phase 50, the 49th
// update) arm type 0 fires six bullets of kind 3 at 2.8-4.0 scattered up
// to 48 either way, type 2 one of kind 19 at 4.1 scattered up to 10; type 1
// fires one of kind 3 at 4.1 on each of counters 1-12 (phases 50-105).
struct ArmCase {
    LoadoutCase loadout;
    int bullet_kind;
    int shots;
    int first_frame, last_frame;
    double speed_low, speed_high;
    int scatter;
    double along, side;   // the muzzle from the arm gun, facing left (side negative)
    double recoil;
};

class Area2MidbossArm : public Area2Midboss, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(Area2MidbossArm, OneBurstOfTheArmGun)
{
    const ArmCase& c = GetParam();
    hold_the_arm_gun();
    Enemy& e = appear(c.loadout.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* arm = part(e, 2, c.loadout.arm_index);
    arm->phase = 1;
    arm->counter = 0;
    std::vector<Shot> shots;
    double recoil_after_first = -1;
    for (int f = 1; f <= 120 && arm->phase > 0; ++f) {
        size_t before = shots.size();
        for (const Shot& s : run_and_collect(e, 1, c.bullet_kind)) shots.push_back({f, s.bullet});
        if (shots.size() > before) {
            double base = arm->base_angle;
            double mx = rotated_offset_x(arm->x, c.along, -c.side, base);
            double my = rotated_offset_y(arm->y + arm->hit_offset_y, c.along, -c.side, base);
            for (size_t i = before; i < shots.size(); ++i) {
                const EnemyBullet& b = *shots[i].bullet;
                EXPECT_GE(b.spawn_speed, c.speed_low);
                EXPECT_LE(b.spawn_speed, c.speed_high);
                int off = std::abs(angle_difference(b.angle, static_cast<short>(base)));
                EXPECT_LE(off, c.scatter + 1);
                EXPECT_NEAR(b.x, mx, 1e-9);
                EXPECT_NEAR(b.y, my, 1e-9);
            }
            if (recoil_after_first < 0) recoil_after_first = arm->recoil;
        }
    }
    EXPECT_EQ(arm->phase, 0);
    ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
    EXPECT_EQ(shots.front().frame, c.first_frame);
    EXPECT_EQ(shots.back().frame, c.last_frame);
    EXPECT_DOUBLE_EQ(recoil_after_first, c.recoil - 0.5);   // faded once after the member
}

INSTANTIATE_TEST_SUITE_P(
    ArmTypes, Area2MidbossArm,
    ::testing::Values(ArmCase{bomb_bay_case, 3, 6, 49, 49, 2.8, 4.0, 48, 35, 13, 6.0},
                      ArmCase{mount_case, 3, 12, 49, 104, 4.1, 4.1, 10, 37, 15, 6.0},
                      ArmCase{shell_case, 19, 1, 49, 49, 4.1, 4.1, 10, 39, 13, 10.0}),
    [](const ::testing::TestParamInfo<ArmCase>& i) { return "ArmType" + std::to_string(i.param.loadout.arm); });

// While it turns (burst steps up to 32) the arm gun aims from a point
// kicked to its side by its type's kick (type 0: 13, type 1: 15, type 2:
// 13 px; facing left, on its left), held in the forward arc 384-768, and
// turns by up to 8 a frame toward that aim.
struct KickCase {
    LoadoutCase loadout;
    double kick;
};

class Area2MidbossKick : public Area2Midboss, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Area2MidbossKick, TheArmGunAimsFromItsKickedOrigin)
{
    const KickCase& c = GetParam();
    hold_the_arm_gun();
    Enemy& e = appear(c.loadout.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* arm = part(e, 2, c.loadout.arm_index);
    arm->phase = 1;
    arm->counter = 0;
    for (int f = 0; f < 20; ++f) {
        // close in front of it, a little below, so that a pixel to the side moves the aim
        player.player_x = arm->x - 50;
        player.player_y = arm->y + 12;
        update_enemy(e, 0);
    }
    ASSERT_LT(arm->phase, 32);
    player.player_x = arm->x - 50;
    player.player_y = arm->y + 12;
    const double base_before = arm->base_angle;
    update_enemy(e, 0);
    double ox = rotated_offset_x(arm->x, 0, -c.kick, base_before);
    double oy = rotated_offset_y(arm->y + arm->hit_offset_y, 0, -c.kick, base_before);
    double aim = clamp_angle_to_arc(384, 768, 0, angle_to_point(ox, oy, player_target_x(), player_target_y()));
    ASSERT_LE(std::fabs(aim - base_before), 8) << "within one turn";
    EXPECT_DOUBLE_EQ(arm->base_angle, aim);
}

INSTANTIATE_TEST_SUITE_P(ArmTypes, Area2MidbossKick,
                         ::testing::Values(KickCase{bomb_bay_case, 13}, KickCase{mount_case, 15},
                                           KickCase{shell_case, 13}),
                         [](const ::testing::TestParamInfo<KickCase>& i) {
                             return "ArmType" + std::to_string(i.param.loadout.arm);
                         });

// 10 hit points a frame while its feet (y + 47, here the floor at 160) are
// below a registered liquid line; none above it or without one.
TEST_F(Area2Midboss, TheLiquidLineHurtsItOnlyWhileItsFeetAreBelowIt)
{
    struct Case {
        double line_y;   // < 0: no line registered
        int hp_after_5;
    };
    const Case cases[] = {{150, 5500 - 50}, {159.5, 5500 - 50}, {160, 5500}, {170, 5500}, {-1, 5500}};
    hold_the_arm_gun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line_y);
        Enemy& line = live_enemy(100, 0, 1);
        Enemy& e = appear(0);
        ASSERT_DOUBLE_EQ(e.y + e.box_bottom, floor_y);
        line.y = c.line_y;
        master_enemy_index = c.line_y < 0 ? -1 : static_cast<short>(&line - enemy_table);
        for (int f = 0; f < 5; ++f) update_enemy(e, 0);
        EXPECT_EQ(e.hp, c.hp_after_5);
        master_enemy_index = -1;
        e.state = enemy_free;
        update_enemy(e, 0);
        line.state = enemy_free;
        update_enemy(line, 0);
        boss_count = 0;
    }
}

// The mid-boss's barrels spread by +1 only while it faces right (255) and
// by -1 at every other facing, while turning too: the lower barrel at the
// mount's base + sign x spread, the upper at base - sign x spread.
TEST_F(Area2Midboss, WhileTurningTheBarrelsSpreadAsWhenFacingLeft)
{
    hold_the_arm_gun();
    Enemy& e = appear(mount_case.skipped_draws);
    EnemyPart* mount = part(e, 2, 5);
    EnemyPart* upper = part(e, 2, 3);
    EnemyPart* lower = part(e, 2, 4);
    const struct {
        short facing;
        double upper, lower;
    } cases[] = {{0, 640, 560}, {128, 640, 560}, {255, 560, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        e.facing = c.facing;
        mount->base_angle = 600;
        mount->work_d[0] = 40;
        for (EnemyPart* p : {upper, lower}) update_midboss_part_k32_area2(*p);
        EXPECT_DOUBLE_EQ(upper->base_angle, c.upper);
        EXPECT_DOUBLE_EQ(lower->base_angle, c.lower);
    }
}

}  // namespace

namespace {

// The legs come in two sets: the back ones (list 1, dimmed to 192) stand
// at 256, the front ones (list 2) at 768; each hip sits 9 px below the body
// centre, each knee hangs from its hip one bone (15) below, each foot 37
// below its knee, all on the body's axis. The arm gun and the launcher ride
// 16 px above their place on the axis too.
TEST_P(Area2MidbossLoadout, SetsItsLegsArmAndLauncherOnTheirPlaces)
{
    const LoadoutCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    const struct {
        int list, index, frame;
        double offset_y;
        int parent_list, parent_index;
        short pose;
    } legs[] = {
        {1, 0, 0, 9, 0, -1, 256},  {1, 2, 3, 15, 1, 0, 256}, {1, 1, 2, 37, 1, 2, 256},
        {2, 0, 0, 9, 0, -1, 768},  {2, 2, 3, 15, 2, 0, 768}, {2, 1, 2, 37, 2, 2, 768},
    };
    for (const auto& l : legs) {
        SCOPED_TRACE(::testing::Message() << "list " << l.list << " index " << l.index);
        const EnemyPart* p = part(e, l.list, l.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, 31);
        EXPECT_EQ(p->frame, l.frame);
        EXPECT_EQ(p->offset_x, 0);
        EXPECT_EQ(p->offset_y, l.offset_y);
        EXPECT_EQ(p->pose_angle, l.pose);
        EXPECT_EQ(p->parent_part, l.parent_list ? part(e, l.parent_list, l.parent_index) : nullptr);
        if (l.list == 1) {
            EXPECT_EQ(p->brightness, 192);
        }
    }
    const EnemyPart* arm = part(e, 2, c.arm_index);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->offset_x, 0);
    EXPECT_EQ(arm->offset_y, -16);
    // its fire interval, the first one too: scaled_interval(45, 0)
    EXPECT_EQ(arm->interval, scaled_interval(45, 0));
    EXPECT_EQ(arm->parent_part, nullptr);
    const EnemyPart* launcher = part(e, 2, c.launcher_index);
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->offset_x, 0);
    EXPECT_EQ(launcher->parent_part, nullptr);
}

}  // namespace

namespace {

// The walker's edge pointer (kind 8) points at it from 48 px out.
TEST_F(Area2Midboss, ItsEdgePointerPointsFrom48Out)
{
    Enemy& e = appear(0);
    int pointers = 0;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 8 && v.owner == &e) {
            ++pointers;
            EXPECT_EQ(v.param1, 48);
        }
    EXPECT_EQ(pointers, 1);
}

}  // namespace
