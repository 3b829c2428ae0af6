// The area-5 mid-boss: its loadout drawn from rand at its appearance, one
// attack of each arm weapon and gun with what it fires, the turns of the
// gun and its partner, the distance it keeps, its death, and its gun's view
// gate as it walks into the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/camera.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/wait_in_view.h"
#include "tests/bosses/area05/a5_bullet_spawn.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

constexpr short area5_first_stage = 17;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, 26962, 24464, ... The mid-boss draws rand() % 3 for its arm
// weapon A, then for its gun G; the gun's first update draws rand() % 2 for
// who takes the first turn (1: the gun).
struct LoadoutCase {
    int skipped_draws;
    int arm, gun;
    int weapon_index, gun_index;   // list 2, as the holder keeps them
    int weapon_kind, weapon_frame;
    int gun_frame;
    int list_2_count;
    int gun_first;
};

const LoadoutCase launcher_case = {6, 0, 0, 3, 4, 32, 0, 4, 5, 0};    // 11478, 29358; 26962 % 2
const LoadoutCase twin_case = {2, 1, 1, 5, 6, 32, 8, 5, 7, 1};        // 6334, 26500; 19169 % 2
const LoadoutCase shooter_case = {0, 2, 2, 3, 4, 32, 10, 6, 6, 0};    // 41, 18467; 6334 % 2
const LoadoutCase launcher_beam_case = {7, 0, 1, 3, 4, 32, 0, 5, 5, 0}; // 29358, 26962; 24464 % 2
const LoadoutCase shooter_beam_case = {4, 2, 1, 3, 4, 32, 10, 5, 6, 0}; // 19169, 15724; 11478 % 2

class Area5Midboss : public WalkerMidbossOnAFloor {
protected:
    Area5Midboss() : WalkerMidbossOnAFloor(area5_first_stage) {}
    // The robot down: the gun's clock stands, so only the weapon a test starts fires.
    static void hold_the_clock() { player.destroyed_timer = 1; }
};

class Area5MidbossLoadout : public Area5Midboss, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(Area5MidbossLoadout, DrawsItsWeaponsFromRandAndBuildsItsParts)
{
    const LoadoutCase& c = GetParam();
    hold_the_clock();   // else a first turn may flip the drawn order at once
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 7000);
    EXPECT_EQ(e.hp_max, 7000);
    EXPECT_EQ(e.score_value, 3320 * 2);        // 4 x trunc(sqrt(7000)) x 10, difficulty 1
    EXPECT_DOUBLE_EQ(e.y, spawn_y - 39);       // its feet 8 px below the spawn point
    EXPECT_EQ(e.box_half_width, 12);
    EXPECT_EQ(e.box_top, 32);
    EXPECT_EQ(e.box_bottom, 47);
    const short circles[3][3] = {{18, 0, -24}, {12, 0, 5}, {14, 0, 33}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.hit_radius[i], circles[i][0]);
        EXPECT_EQ(e.hit_x[i], circles[i][1]);
        EXPECT_EQ(e.hit_y[i], circles[i][2]);
    }
    EXPECT_EQ(e.liquid_damage, 0);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 7200 - 1);         // the driver counts it down after the member
    EXPECT_EQ(e.part_count_1, 5);
    EXPECT_EQ(e.part_count_2, c.list_2_count);

    const EnemyPart* holder = part(e, 1, 4);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->interval, c.arm);
    EXPECT_EQ(holder->counter, c.gun);
    EXPECT_EQ(holder->work_i[0], c.weapon_index);
    EXPECT_EQ(holder->work_i[1], c.gun_index);
    EXPECT_EQ(part(e, 1, 3)->kind, 14);       // the jet flame on the back foot
    EXPECT_EQ(part(e, 1, 3)->parent_part, part(e, 1, 1));
    EXPECT_EQ(part(e, 1, 0)->interval, 15);   // the hip's two bones
    EXPECT_EQ(part(e, 1, 0)->counter, 16);
    EXPECT_EQ(part(e, 1, 1)->offset_y, 37);   // the foot on the lower bone
    EXPECT_EQ(part(e, 1, 0)->offset_y, 9);    // the hips, 9 px below the body's centre
    EXPECT_EQ(part(e, 2, 0)->offset_y, 9);
    EXPECT_EQ(part(e, 1, 3)->offset_x, 3);    // the jet flame at (3, 11) on the back foot
    EXPECT_EQ(part(e, 1, 3)->offset_y, 11);
    EXPECT_EQ(part(e, 1, 3)->counter, 100);   // the value it was made with

    const EnemyPart* weapon = part(e, 2, c.weapon_index);
    const EnemyPart* gun = part(e, 2, c.gun_index);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(weapon->kind, c.weapon_kind);
    EXPECT_EQ(weapon->frame, c.weapon_frame);
    EXPECT_EQ(gun->kind, 31);
    EXPECT_EQ(gun->frame, c.gun_frame);
    EXPECT_EQ(gun->offset_y, -16);
    EXPECT_EQ(gun->work_i[0], c.gun_first);
    if (c.arm == 1) {
        for (int i : {3, 4}) {
            const EnemyPart* barrel = part(e, 2, i);
            ASSERT_NE(barrel, nullptr);
            EXPECT_EQ(barrel->frame, 9);
            EXPECT_EQ(barrel->parent_part, weapon);
            EXPECT_EQ(barrel->offset_x, -7);
            EXPECT_EQ(barrel->offset_y, i == 3 ? -5 : 5);
        }
    }
    if (c.arm == 2) {
        const EnemyPart* shooter = part(e, 2, 5);
        ASSERT_NE(shooter, nullptr);
        EXPECT_EQ(shooter->kind, 33);
        EXPECT_EQ(shooter->frame, 0);
        EXPECT_EQ(shooter->offset_y, -16);
    }
}

INSTANTIATE_TEST_SUITE_P(RandStates, Area5MidbossLoadout,
                         ::testing::Values(launcher_case, twin_case, shooter_case, launcher_beam_case,
                                           shooter_beam_case));

// Facing left, the launcher opens one frame in three (fully at phase 21),
// fires one shell every third frame from phase 24 to 36, from straight
// ahead (512) by 64 a shell to straight up (768), numbered 1-5, 18 px ahead
// of and above it; then closes over 21 frames. Its phase after n updates is n + 1.
TEST_F(Area5Midboss, TheLauncherFansOutFiveNumberedShells)
{
    hold_the_clock();
    Enemy& e = appear(launcher_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* bay = part(e, 2, 3);
    bay->phase = 1;
    const int shell_frames[5] = {23, 26, 29, 32, 35};
    const int shell_angles[5] = {512, 576, 640, 704, 768};
    int shells = 0;
    for (int f = 1; f <= 60; ++f) {
        update_enemy(e, 0);
        if (f == 19) { EXPECT_EQ(bay->frame, 6); }
        if (f == 20) { EXPECT_EQ(bay->frame, 7) << "open"; }
        for (int s = heavy_projectile_half; s < heavy_projectile_capacity; ++s) {
            HeavyProjectile& h = heavy_projectile_table[s];
            if (h.state != 1) continue;
            ASSERT_LT(shells, 5) << "frame " << f;
            EXPECT_EQ(f, shell_frames[shells]);
            EXPECT_EQ(h.kind, 5);
            EXPECT_EQ(h.param, shells + 1);
            EXPECT_EQ(h.angle, shell_angles[shells]);
            EXPECT_DOUBLE_EQ(h.x, bay->x - 18);
            EXPECT_DOUBLE_EQ(h.y, bay->y + bay->hit_offset_y - 18);
            h.state = 2;   // counted
            ++shells;
        }
        if (f == 35) { EXPECT_EQ(bay->phase, 0); }
    }
    EXPECT_EQ(shells, 5);
    EXPECT_EQ(bay->frame, 0) << "closed";
}

// On EASY the spread closes by 3.2 x 1000 / 1600 = 2 a frame. The twin gun
// turns to its aim over phases 2-32, then orders a volley each time the
// spread meets its goal: 128, 96, 64, 32, 0, sixteen updates apart; the
// barrels come first in the list, so each volley leaves on the next update
// at 126, 94, 62, 30 and 0. Each barrel fires two bullets of kind 0: 2.0
// along its angle and 1.6 turned 32 further out (facing left the upper
// barrel's by +32, the lower one's by -32).
TEST_F(Area5Midboss, TheTwinGunFiresFiveDoubleVolleys)
{
    difficulty = 0;
    hold_the_clock();
    Enemy& e = appear(twin_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* base = part(e, 2, 5);
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);   // the idle spread settles at 128
    ASSERT_DOUBLE_EQ(base->work_d[0], 128);
    base->phase = 1;

    const int volley_frames[5] = {33, 49, 65, 81, 97};
    const double spreads[5] = {126, 94, 62, 30, 0};
    int volleys = 0;
    for (int f = 1; f <= 120; ++f) {
        double aim = base->base_angle;
        std::vector<Shot> shots = run_and_collect(e, 1, 0);
        if (shots.empty()) continue;
        ASSERT_LT(volleys, 5) << "frame " << f;
        ASSERT_EQ(shots.size(), 4u) << "frame " << f;
        SCOPED_TRACE(volleys);
        EXPECT_EQ(f, volley_frames[volleys]);
        double upper = aim + spreads[volleys], lower = aim - spreads[volleys];
        const struct {
            double angle, speed;
        } expected[4] = {{upper, 2.0}, {upper + 32, 1.6}, {lower, 2.0}, {lower - 32, 1.6}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shots[i].bullet->angle, static_cast<short>(reduce_angle_double(expected[i].angle)));
            EXPECT_DOUBLE_EQ(shots[i].bullet->spawn_speed, expected[i].speed);
        }
        ++volleys;
    }
    EXPECT_EQ(volleys, 5);
    EXPECT_EQ(base->phase, 0);
}

// The double shooter opens over phases 3-21 and, from phase 33, fires on
// every phase that is a multiple of its beat (the balance's interval for
// 8, class 2): one bullet of kind 20, then pairs with params -1 and 1, -2
// and 2, -3 and 3; the fifth beat ends the attack. Every bullet leaves 12
// px ahead at 3.2 (before the class-2 speed factor).
TEST_F(Area5Midboss, TheDoubleShooterFiresOneThenThreePairs)
{
    hold_the_clock();
    Enemy& e = appear(shooter_case.skipped_draws);
    EnemyPart* shooter = part(e, 2, 5);
    int beat = scaled_interval(8, 2);
    ASSERT_GT(beat, 0);
    shooter->phase = 1;
    int first_phase = (32 / beat + 1) * beat;   // the first multiple above 32
    const int params[7] = {0, -1, 1, -2, 2, -3, 3};
    const int volley_of[7] = {0, 1, 1, 2, 2, 3, 3};
    std::vector<Shot> shots;
    int f = 0;
    while (shooter->phase > 0 && f < 400) {
        ++f;
        for (const Shot& s : run_and_collect(e, 1, 20)) {
            shots.push_back({f, s.bullet});
            EXPECT_NEAR(std::hypot(s.bullet->x - shooter->x, s.bullet->y - shooter->y), 12, 1e-6);
            EXPECT_EQ(s.bullet->angle, static_cast<short>(shooter->base_angle));
            expect_area5_bullet_spawn(*s.bullet, 2, 64);
        }
    }
    ASSERT_EQ(shots.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shots[i].bullet->param, params[i]) << i;
        EXPECT_DOUBLE_EQ(shots[i].bullet->spawn_speed, 3.2);
        // phase p is reached on update p - 1
        EXPECT_EQ(shots[i].frame, first_phase + volley_of[i] * beat - 1) << i;
    }
    EXPECT_EQ(f, first_phase + 4 * beat - 1);
    EXPECT_EQ(shooter->frame, 7);
}

// The same attack where the beat divides 32 (16 at difficulty 2 with one
// robot, 8 at ULTRA with three): phase 32 itself does not fire, the first
// volley waits for the next multiple.
TEST_F(Area5Midboss, TheDoubleShooterWaitsPastPhaseThirtyTwo)
{
    struct Case {
        short level;
        int robots;
        int beat;
    };
    const Case cases[] = {{2, 1, 16}, {4, 3, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        difficulty = c.level;
        run.robots_remaining = c.robots;
        ASSERT_EQ(scaled_interval(8, 2), c.beat);
        hold_the_clock();
        Enemy& e = appear(shooter_case.skipped_draws);
        EnemyPart* shooter = part(e, 2, 5);
        shooter->phase = 1;
        std::vector<int> frames;
        for (int f = 1; f < 400 && shooter->phase > 0; ++f)
            if (!run_and_collect(e, 1, 20).empty()) frames.push_back(f);
        // phase p is reached on update p - 1: 32 + beat, then three beats on
        const int first = 32 + c.beat - 1;
        EXPECT_EQ(frames, (std::vector<int>{first, first + c.beat, first + 2 * c.beat, first + 3 * c.beat}));
        remove_enemy(e);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        for (bool& b : seen) b = false;
    }
}

// One turn of each gun, facing left. The scatter and single-shot guns fire
// on phase 50 (the 49th update), from (35, -13) and (39, -15) along and
// across their angle: seven bullets of kind 11 at 1.2 to 3.6, each turned
// by its own draw rand() % 65 - 32, and one at 4.0 exactly along the angle;
// or one of kind 19 at 4.8 turned by rand() % 21 - 10. Seeded with 1 before
// the firing frame the draws are 41, 18467, 6334, 26500, 19169, 15724,
// 11478: turns of 9, -25, -3, 13, 27, 27 and 6; the single shot 41 % 21 -
// 10 = 10. Phase 55 ends the turn.
struct BurstCase {
    LoadoutCase loadout;
    int bullet_kind;
    std::vector<double> speeds;
    std::vector<int> turns;   // each bullet's off its gun's angle
    double along, side;
    double recoil;
};

class Area5MidbossBurst : public Area5Midboss, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(Area5MidbossBurst, OneTurnOfTheGun)
{
    const BurstCase& c = GetParam();
    hold_the_clock();
    Enemy& e = appear(c.loadout.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* gun = part(e, 2, c.loadout.gun_index);
    gun->phase = 1;
    std::vector<Shot> shots = run_and_collect(e, 48, c.bullet_kind);
    EXPECT_TRUE(shots.empty());
    sys_srand(1);
    shots = run_and_collect(e, 1, c.bullet_kind);
    ASSERT_EQ(shots.size(), c.speeds.size());
    double angle = gun->base_angle;
    double mx = rotated_offset_x(gun->x, c.along, -c.side, angle);
    double my = rotated_offset_y(gun->y + gun->hit_offset_y, c.along, -c.side, angle);
    for (size_t i = 0; i < shots.size(); ++i) {
        const EnemyBullet& b = *shots[i].bullet;
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(b.spawn_speed, c.speeds[i]);
        EXPECT_EQ(b.angle, static_cast<short>(reduce_angle_double(angle + c.turns[i])));
        EXPECT_NEAR(b.x, mx, 1e-9);
        EXPECT_NEAR(b.y, my, 1e-9);
    }
    EXPECT_DOUBLE_EQ(gun->recoil, c.recoil - 0.5);   // faded once after the member
    run_and_collect(e, 5, c.bullet_kind);
    EXPECT_EQ(gun->phase, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, Area5MidbossBurst,
    ::testing::Values(BurstCase{launcher_case, 11, {1.2, 1.6, 2.0, 2.4, 2.8, 3.2, 3.6, 4.0},
                                {9, -25, -3, 13, 27, 27, 6, 0}, 35, 13, 6.0},
                      BurstCase{shooter_case, 19, {4.8}, {10}, 39, 15, 10.0}),
    [](const ::testing::TestParamInfo<BurstCase>& i) { return "Gun" + std::to_string(i.param.loadout.gun); });

// A burst gun turns toward its aim by 8 a step through step 32, then holds
// its angle. With the robot behind the left-facing body and below the gun
// the aim is 384; from 600 a turning step leaves 592.
TEST_F(Area5Midboss, ABurstGunTurnsThroughStepThirtyTwoThenHolds)
{
    struct Case {
        short phase_before;
        double angle_after;
    };
    const Case cases[] = {{1, 592}, {31, 592}, {32, 600}, {40, 600}};
    hold_the_clock();
    Enemy& e = appear(launcher_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* gun = part(e, 2, launcher_case.gun_index);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase_before);
        player.player_x = gun->x + 150;
        player.player_y = gun->y + 80;
        gun->phase = c.phase_before;
        gun->counter = 0;
        gun->base_angle = 600;
        update_enemy_part(*gun, 0);
        EXPECT_EQ(gun->phase, c.phase_before + 1);
        EXPECT_EQ(gun->base_angle, c.angle_after);
    }
}

// The beam-and-shell gun aims for 33 updates, then its warning line (kind
// 9, parameter -24, bound to the gun 32 along and 16 up) leaves on the
// next one at phase 240; fifty updates later, at 190, the shell of kind 21
// at 8.0 leaves from the aim point 15 px above the gun, the muzzle glow
// ends (second work value 1) and a cool-down of six updates (7 down to 2,
// then 0) ends the turn.
TEST_F(Area5Midboss, TheBeamGunWarnsThenFiresItsShell)
{
    hold_the_clock();
    Enemy& e = appear(launcher_beam_case.skipped_draws);
    ASSERT_EQ(e.facing, 0);
    EnemyPart* gun = part(e, 2, launcher_beam_case.gun_index);
    gun->phase = 1;
    gun->counter = 0;
    std::vector<Shot> lines = run_and_collect(e, 33, 9);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(gun->phase, 240);
    lines = run_and_collect(e, 1, 9);
    ASSERT_EQ(lines.size(), 1u);
    const EnemyBullet& line = *lines[0].bullet;
    EXPECT_EQ(line.source, gun);
    EXPECT_EQ(line.param, -24);
    EXPECT_EQ(line.angle, 0);
    EXPECT_DOUBLE_EQ(line.beam_offset[0], 32.0);
    EXPECT_DOUBLE_EQ(line.beam_offset[1], -16.0);
    EXPECT_DOUBLE_EQ(line.spawn_speed, 15.0);
    EXPECT_TRUE(run_and_collect(e, 49, 21).empty());
    std::vector<Shot> shells = run_and_collect(e, 1, 21);
    ASSERT_EQ(shells.size(), 1u);
    const EnemyBullet& shell = *shells[0].bullet;
    EXPECT_DOUBLE_EQ(shell.spawn_speed, 8.0);
    expect_area5_bullet_spawn(shell, 0, 128);
    EXPECT_EQ(shell.param, 0);
    EXPECT_DOUBLE_EQ(gun->recoil, 8 - 0.5) << "the shell's kick of 8, eased once by the part update";
    EXPECT_NEAR(std::hypot(shell.x - gun->x, shell.y - gun->y - gun->hit_offset_y), 15, 1e-6);
    EXPECT_EQ(gun->work_i[1], 1);
    EXPECT_EQ(gun->phase, 7);
    run_and_collect(e, 5, 21);
    EXPECT_EQ(gun->phase, 2);
    run_and_collect(e, 1, 21);
    EXPECT_EQ(gun->phase, 0);
    EXPECT_EQ(gun->work_i[1], 0);
}

// The gun and its partner take turns: a gun drawn to go second starts its
// partner first. For the double shooter the body does not wait: it stays
// busy while the body's own weapon (the blank mount) stays idle.
TEST_F(Area5Midboss, TheGunAndItsPartnerTakeTurns)
{
    struct Case {
        LoadoutCase loadout;
        int partner_index;
    };
    const Case cases[] = {{launcher_case, 3}, {shooter_case, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner_index);
        hold_the_clock();
        Enemy& e = appear(c.loadout.skipped_draws);
        EnemyPart* gun = part(e, 2, c.loadout.gun_index);
        EnemyPart* partner = part(e, 2, c.partner_index);
        ASSERT_EQ(gun->work_i[0], 0);   // the partner goes first
        player.destroyed_timer = 0;
        int f = 0;
        while (partner->phase == 0 && gun->phase == 0 && f < 400) {
            update_enemy(e, 0);
            ++f;
        }
        EXPECT_GT(partner->phase, 0) << "after " << f;
        EXPECT_EQ(gun->phase, 0);
        EXPECT_EQ(gun->work_i[0], 1);   // the gun goes next
        const EnemyPart* waited_for = part(e, 2, 3);
        EXPECT_EQ(waited_for->phase > 0, c.partner_index == 3);
        e.state = enemy_free;
        update_enemy(e, 0);
        boss_count = 0;
    }
}

// It walks to stand 160 px to the robot's far side and stops within 4 px;
// at 2.4 px a frame it covers 140 px in well under 100 frames.
TEST_F(Area5Midboss, ItWalksToKeep160PxFromTheRobot)
{
    hold_the_clock();
    player.player_x = 20;
    Enemy& e = appear(launcher_case.skipped_draws);
    for (int f = 0; f < 120; ++f) update_enemy(e, 0);
    EXPECT_NEAR(e.x, 20 + 160, 4);
    EXPECT_EQ(e.direction, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.facing, 0);
}

// A rise that meets a ceiling takes the wall's own angle (0), not the
// heading mirrored off it (256, which would brake it): it glides on (phase
// 3) at speed 1.0 toward its landing x.
TEST_F(Area5Midboss, ARiseIntoACeilingTakesTheWallsAngleAndGlidesOn)
{
    hold_the_clock();
    Enemy& e = appear(launcher_case.skipped_draws);
    for (int f = 0; f < 30; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.airborne, 0);
    constexpr int ceiling_row = 3;   // y 48-63
    for (int c = 0; c < map_width; ++c) tile_collision[ceiling_row][c] = 1;
    e.y = (ceiling_row + 1) * 16 + 32 + 1;   // the box top one pixel below it
    e.phase = 1;
    e.airborne = 1;
    e.heading = 768;
    e.work_d4 = 2.0;
    e.target_y = e.y - 48;
    e.target_x = e.x - 200;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.phase, 3);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
}

// The scatter gun's aim while it turns (phases up to 32, 8 a frame): kept
// in 384-768 (facing left) or 768 through 0 to 128 about angle 0; with the
// robot behind it, 384 (robot lower) or 512 facing left, 128 or 0 facing
// right. Nearly straight down the angle lies outside the arc: the nearer end.
TEST_F(Area5Midboss, TheBurstGunTurnsToAnAimKeptInFrontOfIt)
{
    struct Case {
        short facing;
        double dx, dy;   // the robot's aim point from the gun
        double from, aim;
    };
    const Case cases[] = {
        {0, -10, 300, 380, 384}, {255, 10, 300, 124, 128}, {0, 60, 40, 390, 384},
        {0, 60, -40, 506, 512},  {255, -60, 40, 134, 128}, {255, -60, -40, 1018, 0},
    };
    hold_the_clock();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " at (" << c.dx << ", " << c.dy << ")");
        Enemy& e = appear(launcher_case.skipped_draws);
        EnemyPart& gun = *part(e, 2, launcher_case.gun_index);
        ASSERT_EQ(gun.frame, launcher_case.gun_frame);
        e.facing = c.facing;
        gun.phase = 0;
        update_enemy_part(gun, 0);   // placed for this facing
        double tx = gun.x + c.dx, ty = gun.y + c.dy;
        player.player_x += tx - player_target_x();
        player.player_y += ty - player_target_y();
        gun.phase = 1;
        gun.base_angle = c.from;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.base_angle, c.aim);
        reset_enemy(e, true);
    }
}


// The body's blank mount (the double shooter's loadout) and the double
// shooter both start on their first frame: live (state 2) with a rough
// radius of 16.
TEST_F(Area5Midboss, TheBlankMountAndTheDoubleShooterStartLive)
{
    hold_the_clock();
    Enemy& e = appear(shooter_case.skipped_draws);
    struct Case {
        int index;
        short frame;
    };
    const Case cases[] = {{3, 10}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const EnemyPart* p = part(e, 2, c.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->frame, c.frame);
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->rough_radius, 16.0);
    }
    update_enemy(e, 0);
    for (const Case& c : cases) EXPECT_EQ(part(e, 2, c.index)->state, 2) << c.index;
}

// The double shooter between volleys turns toward the robot by at most 8 a
// frame and closes (its frame drops on every third frame of age while above
// 0); firing it holds its angle and opens on every third phase. While the
// shooter turns (facing strictly between 0 and 255, by steps of 32 from
// either end) its angle is 512 for a facing up to 127, else 0; drawn, 512
// is added while its facing is 127 or less.
TEST_F(Area5Midboss, TheDoubleShooterTurnsAndClosesBetweenVolleys)
{
    struct Case {
        const char* name;
        short facing, phase, age, frame;
        double from, dx, dy;   // its angle; the robot's aim point from it
        double angle_after;
        short frame_after, phase_after;
        double drawn_after;
    };
    const Case cases[] = {
        {"idle turns and closes", 0, 0, 3, 3, 500, -100, 0, 508, 2, 0, 1020},
        {"idle settles, off the third frame", 0, 0, 4, 3, 510, -100, 0, 512, 3, 0, 0},
        {"closed stays at 0", 0, 0, 3, 0, 512, -100, 0, 512, 0, 0, 0},
        {"facing right", 255, 0, 6, 2, 10, 100, 0, 2, 1, 0, 2},
        {"firing holds its angle and opens", 0, 5, 4, 3, 500, -100, 0, 500, 4, 6, 1012},
        {"firing off the beat", 0, 4, 3, 3, 500, -100, 0, 500, 3, 5, 1012},
        {"turning at 31", 31, 0, 4, 2, 300, -100, 0, 512, 2, 0, 0},
        {"turning at 127", 127, 0, 4, 2, 300, -100, 0, 512, 2, 0, 0},
        {"turning at 128", 128, 0, 4, 2, 500, -100, 0, 0, 2, 0, 0},
        {"turning at 224", 224, 0, 4, 2, 500, -100, 0, 0, 2, 0, 0},
    };
    hold_the_clock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = appear(shooter_case.skipped_draws);
        EnemyPart& shooter = *part(e, 2, 5);
        ASSERT_EQ(shooter.kind, 33);
        e.facing = c.facing;
        shooter.phase = 0;
        update_enemy_part(shooter, 0);   // placed for this facing
        double tx = shooter.x + c.dx, ty = shooter.y + c.dy;
        player.player_x += tx - player_target_x();
        player.player_y += ty - player_target_y();
        shooter.phase = c.phase;
        shooter.age = c.age;
        shooter.frame = c.frame;
        shooter.base_angle = c.from;
        shooter.counter = 0;
        update_enemy_part(shooter, 0);
        EXPECT_EQ(shooter.base_angle, c.angle_after);
        EXPECT_EQ(shooter.frame, c.frame_after);
        EXPECT_EQ(shooter.phase, c.phase_after);
        EXPECT_EQ(shooter.angle, c.drawn_after);
        EXPECT_EQ(shooter.facing, c.facing);
        reset_enemy(e, true);
    }
}

// Its first update, on the mid-boss's first frame, clears it (angle 0,
// count and phase 0, first delay 0, counted once by the frame's end) before
// its first turn toward the robot: the robot above it on its left (at the
// map's top), from 0 by 8 the short way, to 1016. State 3 frees it.
TEST_F(Area5Midboss, TheDoubleShooterStartsClearedAndStateThreeFreesIt)
{
    hold_the_clock();
    player.player_y = 0;
    Enemy& e = appear(shooter_case.skipped_draws);
    EnemyPart& shooter = *part(e, 2, 5);
    ASSERT_EQ(e.facing, 0);
    ASSERT_LT(player_target_x(), shooter.x);
    ASSERT_LT(player_target_y(), shooter.y);
    EXPECT_EQ(shooter.state, 2);
    EXPECT_EQ(shooter.rough_radius, 16.0);
    EXPECT_EQ(shooter.base_angle, 1016);   // from 0 toward the robot's angle, between 512 and 768
    EXPECT_EQ(shooter.counter, 0);
    EXPECT_EQ(shooter.phase, 0);
    EXPECT_EQ(shooter.countdown, 1);
    shooter.state = 3;
    update_enemy_part(shooter, 0);
    EXPECT_EQ(shooter.state, 0);
}

// The arm weapon's pieces (part kind 32: the launcher, the twin gun's base
// and barrels, the blank mount) go with the body: state 3 frees them on
// their next update.
TEST_F(Area5Midboss, TheArmWeaponsPiecesAreFreedFromStateThree)
{
    struct Case {
        LoadoutCase loadout;
        int index;   // list 2
        int frame;
    };
    const Case cases[] = {{launcher_case, 3, 0}, {twin_case, 5, 8}, {twin_case, 3, 9}, {twin_case, 4, 9},
                          {shooter_case, 3, 10}};
    hold_the_clock();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list-2 part " << c.index << " frame " << c.frame);
        Enemy& e = appear(c.loadout.skipped_draws);
        EnemyPart& piece = *part(e, 2, c.index);
        ASSERT_EQ(piece.kind, 32);
        ASSERT_EQ(piece.frame, c.frame);
        ASSERT_EQ(piece.state, 2);
        piece.state = 3;
        update_enemy_part(piece, 0);
        EXPECT_EQ(piece.state, 0);
        reset_enemy(e, true);
    }
}

// Between turns a gun returns toward its rest angle, 384 while the body
// faces 0 and 128 otherwise, by at most 8 a frame (drawn + 512 while it
// faces 0); sent to state 3 with its owner it goes to 4, then 0.
TEST_F(Area5Midboss, AGunAtRestReturnsToItsRestAngleAndGoesWithItsOwner)
{
    struct Case {
        short facing;
        double from, to;
    };
    const Case cases[] = {{0, 370, 378}, {0, 380, 384}, {0, 400, 392}, {255, 140, 132}, {255, 124, 128}, {255, 100, 108}};
    hold_the_clock();
    for (const LoadoutCase& loadout : {launcher_case, twin_case}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "gun frame " << loadout.gun_frame << " facing " << c.facing << " from "
                                            << c.from);
            Enemy& e = appear(loadout.skipped_draws);
            EnemyPart& gun = *part(e, 2, loadout.gun_index);
            ASSERT_EQ(gun.frame, loadout.gun_frame);
            e.facing = c.facing;
            gun.phase = 0;
            gun.base_angle = c.from;
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.base_angle, c.to);
            EXPECT_EQ(gun.angle, reduce_angle_double(c.facing == 0 ? c.to + 512 : c.to));
            gun.state = 3;
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.state, 4);
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.state, 0);
            reset_enemy(e, true);
        }
    }
}

// A gun's first update, on the mid-boss's first frame: rough radius 48,
// turn wait scaled_interval(28, 0), burst count 0, who goes first drawn as
// rand() % 2 after the loadout's two draws (19169 after srand(1) and two
// draws: the gun), and a first delay of scaled_first_delay(body, wait, 0,
// 0) (held here, so it stands). A turn with the flag 1 is the gun's own:
// phase 1, count 0 (here the beam gun's aim count, 1 once it aims the same
// frame), flag 0, countdown 0 (1 after the frame's count), the partner
// left idle.
TEST_F(Area5Midboss, AGunStartsItsClockAndTakesItsOwnTurn)
{
    hold_the_clock();
    Enemy& e = appear(twin_case.skipped_draws);
    EnemyPart& gun = *part(e, 2, twin_case.gun_index);
    EnemyPart& partner = *part(e, 2, twin_case.weapon_index);
    EXPECT_EQ(gun.state, 2);
    EXPECT_EQ(gun.rough_radius, 48.0);
    EXPECT_EQ(gun.interval, scaled_interval(28, 0));
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], twin_case.gun_first);
    EXPECT_EQ(gun.countdown, scaled_first_delay(e, scaled_interval(28, 0), 0, 0));

    // standing in view with the robot in front, the wait reached after a
    // burst that counted 9
    player.destroyed_timer = 0;
    e.appear_phase = 0;
    e.airborne = 0;
    gun.phase = 0;
    partner.phase = 0;
    gun.countdown = gun.interval;
    gun.counter = 9;
    update_enemy_part(gun, 0);
    ASSERT_EQ(gun.frame, 5);   // the beam-and-shell gun
    EXPECT_EQ(gun.phase, 1);
    EXPECT_EQ(gun.counter, 1);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.countdown, 1);
    EXPECT_EQ(gun.interval, scaled_interval(28, 0));
    EXPECT_EQ(partner.phase, 0);
}

// The front foot (list 2, entry 1) of this walker steps with wheel radius 6,
// stride 10 and lift step 2. On the ground the owner's speed rolls its pose
// angle by 1 + trunc(60 x |vx| / 6), it stands 10 x cos(pose) ahead of its
// place under the body, and it lifts toward 6 by 2 while the body moves
// with the pose past 512 (toward 0 otherwise; kept while the body stands).
// Just off the ground it takes pose 768 and angle 992 (body facing 0); in
// the air it turns by 16 toward 960 rising or 64 falling and strides along
// 192 rising or 320 falling. Its y is the body's + 37, less the lift.
TEST_F(Area5Midboss, TheFrontFootStridesTenOnAWheelOfSixAndLiftsByTwo)
{
    struct Case {
        const char* name;
        uint8_t airborne, was_airborne;
        double vx, vy, moved;
        short pose;
        int lift;
        uint8_t lifting;
        double angle;
        short pose_after;
        int stride_along;   // -1: no stride this frame
        int lift_after;
        int lifting_after;  // -1: not read
        double angle_after;
    };
    const Case cases[] = {
        {"standing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"walking on, past 512", 0, 0, 1, 0, 1, 600, 0, 0, 0, 611, 611, 2, 1, 0},
        {"walking back", 0, 0, -0.5, 0, -1, 300, 4, 1, 0, 294, 294, 2, 0, 0},
        {"stopped while lifted", 0, 0, 0, 0, 0, 700, 4, 1, 0, 700, 700, 4, 1, 0},
        {"just off the ground", 1, 0, 0, -1, 0, 100, 0, 0, 0, 768, -1, 2, -1, 992},
        {"rising", 1, 1, 0, -1, 0, 768, 4, 0, 992, 768, -1, 6, -1, 976},
        {"falling", 1, 1, 0, 1, 0, 768, 6, 0, 992, 768, -1, 6, -1, 1008},
    };
    hold_the_clock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = appear(launcher_case.skipped_draws);
        EnemyPart& foot = *part(e, 2, 1);
        ASSERT_EQ(foot.frame, 2);
        update_enemy_part(foot, 0);   // its start
        ASSERT_EQ(foot.state, 2);
        e.facing = 0;
        e.angle = 0;
        e.airborne = c.airborne;
        e.was_airborne = c.was_airborne;
        e.vx = c.vx;
        e.vy = c.vy;
        e.prev_x = e.x - c.moved;
        foot.pose_angle = c.pose;
        foot.lift = c.lift;
        foot.lifting = c.lifting;
        foot.angle = c.angle;
        update_enemy_part(foot, 0);
        EXPECT_EQ(foot.pose_angle, c.pose_after);
        double stride = 0;
        if (c.stride_along >= 0) stride = 10 * cos_table[c.stride_along];
        if (c.airborne && c.was_airborne) stride = 10 * cos_table[c.vy < 0 ? 192 : 320];
        EXPECT_NEAR(foot.x, e.x + stride, 1e-9);
        EXPECT_NEAR(foot.y, e.y + 37 - c.lift_after, 1e-9);
        EXPECT_EQ(foot.lift, c.lift_after);
        if (c.lifting_after >= 0) {
            EXPECT_EQ(foot.lifting, c.lifting_after);
        }
        EXPECT_EQ(foot.angle, c.angle_after);
        reset_enemy(e, true);
    }
}

// The gun's turn clock (the part driver adds 1 after the gun's step) runs
// only with the robot alive and in front of the gun, the body not in the
// air, and the aim point (13 px to the scatter gun's side, the upper side
// facing left) inside the view grown by 32: screen x -32.5 is inside
// (truncated to -32), -33 outside. Held, the step takes the driver's 1
// back. The turn comes once the count reaches the wait, not before.
TEST_F(Area5Midboss, TheGunsClockRunsOnlyWithTheRobotInFrontAndItsAimInView)
{
    struct Case {
        const char* name;
        bool robot_down, robot_behind;
        uint8_t airborne;
        double aim_screen_x;   // 0: left where the body stands
        int countdown, interval;
        int countdown_after;
        bool turn;
    };
    const Case cases[] = {
        {"running", false, false, 0, 0, 10, 100, 11, false},
        {"robot down", true, false, 0, 0, 10, 100, 10, false},
        {"robot behind", false, true, 0, 0, 10, 100, 10, false},
        {"in the air", false, false, 1, 0, 10, 100, 10, false},
        {"aim point 32.5 px off the view", false, false, 0, -32.5, 10, 100, 11, false},
        {"aim point 33 px off the view", false, false, 0, -33, 10, 100, 10, false},
        {"one short of the wait", false, false, 0, 0, 99, 100, 100, false},
        {"the wait reached", false, false, 0, 0, 100, 100, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold_the_clock();
        player.player_x = spawn_x - 160;
        Enemy& e = appear(launcher_case.skipped_draws);
        EnemyPart& gun = *part(e, 2, launcher_case.gun_index);
        ASSERT_EQ(gun.frame, 4);
        ASSERT_EQ(e.facing, 0);
        e.airborne = 0;
        gun.phase = 0;
        gun.base_angle = 384;   // at rest facing left
        update_enemy_part(gun, 0);
        if (c.aim_screen_x != 0) {
            double rx = rotated_offset_x(gun.x, 0, -13, 384);
            e.x += c.aim_screen_x - scroll_x - rx;
        }
        update_enemy_part(gun, 0);   // placed where the case wants it
        if (c.aim_screen_x != 0) {
            ASSERT_NEAR(rotated_offset_x(gun.x, 0, -13, gun.base_angle), c.aim_screen_x - scroll_x, 1e-9);
        }
        player.player_x = c.robot_behind ? gun.x + 100 : gun.x - 100;
        player.destroyed_timer = c.robot_down ? 1 : 0;
        e.airborne = c.airborne;
        gun.phase = 0;
        gun.work_i[0] = 1;   // the gun's own turn next
        gun.countdown = c.countdown;
        gun.interval = c.interval;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.countdown, c.countdown_after);
        EXPECT_EQ(gun.phase > 0, c.turn);
        EXPECT_EQ(gun.work_i[0], c.turn ? 0 : 1);
        reset_enemy(e, true);
    }
}

}  // namespace

namespace {

// The gun judges its view gate from where it stands this frame: the robot
// has walked off far to the left and the view with it, so that the
// mid-boss, brought in as its map cell brings it, stands right of the view
// and walks in after the robot. Put on the body first, the gun counts its
// wait (or, the wait run out, starts a turn) only while its aim reference
// point, `reach` to its side (-reach while it faces left, turned by the
// angle it pointed at before this frame's turn), lies within 32 of the
// view; on the frame the walk brings it there the wait counts on, where
// from the point of a frame before it would have stood still.
struct GunViewCase {
    const char* name;
    int skipped_draws;
    double reach;
};

const GunViewCase gun_view_cases[] = {
    {"SingleGun", 0, 15},
    {"ScatterGun", 6, 13},
    {"BeamGun", 4, 15},
};

class Area5MidbossGunView : public Area5Midboss, public ::testing::WithParamInterface<GunViewCase> {};

TEST_P(Area5MidbossGunView, TheWaitCountsFromTheFrameItsPointComesWithin32OfTheView)
{
    const GunViewCase& c = GetParam();
    player.player_x = 0;
    scroll_x = -(spawn_x - 448 - 32 - 48);   // the view's right edge 80 px left of the mid-boss
    Enemy& e = appear(c.skipped_draws);
    const EnemyPart& gun = *midboss_weapon(e, 1);
    auto in_view = [&c](const EnemyPart& g, double base) {
        return !is_outside_view(rotated_offset_x(g.x, 0, -c.reach, base),
                                rotated_offset_y(g.y + g.hit_offset_y, 0, -c.reach, base), 32, 1.0);
    };
    const WaitInViewRun run = run_until_the_wait_counts(gun, 300, [&e] {
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.airborne, 0);
    }, in_view);
    EXPECT_TRUE(run.counting) << "it walked into view";
    EXPECT_GT(run.held, 0);
    EXPECT_EQ(run.told_apart, 1);
}

INSTANTIATE_TEST_SUITE_P(Guns, Area5MidbossGunView, ::testing::ValuesIn(gun_view_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
