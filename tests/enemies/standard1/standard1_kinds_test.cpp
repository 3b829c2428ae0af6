#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "core/assets/assets.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "support/respawned_enemy.h"
#include "support/standard_world.h"

namespace {

constexpr double spawn_x = 320;  // where StandardKindWorld spawns a kind, for the tables

struct PartRole {
    int list, index, kind, frame;  // frame -1: not checked
};

struct JetWalkerCase {
    const char* name;
    int kind;
    int hp;
    int score;            // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double ground_y;      // the cell centre less the body's box_bottom plus 8
    int list_1_count, list_2_count;
    PartRole roles[6];    // a sample of the parts: gun, hips, jets, feet or the second gun
    int main_bullet_kind;
    int death_sound;
    double slow_speed;    // its walk while its gun fires
    int jet_count;
    double jet_size;      // the jet pieces' value, which is their size in percent
};

const JetWalkerCase cases[] = {
    {"Kind0", 0, 60, 560, 149, 1, 6,
     {{1, 0, 0, 2}, {2, 0, 0, 4}, {2, 1, 0, 4}, {2, 2, 14, -1}, {2, 4, 0, 0}, {2, 5, 0, 0}},
     1, se_enemy_death_small, 0.5, 2, 20},
    {"Kind4", 4, 180, 1040, 145, 1, 7,
     {{1, 0, 4, 2}, {2, 0, 4, 4}, {2, 3, 14, -1}, {2, 4, 4, 0}, {2, 5, 4, 0}, {2, 6, 4, 3}},
     1, se_enemy_death_large, 0.475, 2, 25},
    {"Kind5", 5, 300, 1360, 137, 1, 10,
     {{1, 0, 5, 2}, {2, 2, 5, 4}, {2, 5, 14, -1}, {2, 8, 5, 0}, {2, 9, 5, 3}, {2, 6, 5, 0}},
     3, se_enemy_death_large, 0.45, 3, 30},
};

// Stage 1's world with a floor under row 9 and the standard set's sounds loaded.
class StandardWorld : public StandardKindWorld {
protected:
    static Enemy& spawn_walker(int kind) { return spawn_kind(kind); }
    static int live_bullets(int* kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) {
                ++n;
                *kind = b.kind;
            }
        return n;
    }
    static int live_heavy_projectiles_of_kind(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) n += h.state != 0 && h.kind == kind;
        return n;
    }
};

class JetWalkers : public StandardWorld, public ::testing::WithParamInterface<JetWalkerCase> {};

TEST_P(JetWalkers, StandsOnTheFloorWithItsPartsAndScore)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.ground_y);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.facing, 0);  // the robot is to its left
    EXPECT_EQ(e.part_count_1, c.list_1_count);
    EXPECT_EQ(e.part_count_2, c.list_2_count);
    EXPECT_EQ(live_parts_of(e), c.list_1_count + c.list_2_count);
    for (const PartRole& r : c.roles) {
        const EnemyPart& p = enemy_part_table[r.list == 1 ? e.part_list_1[r.index] : e.part_list_2[r.index]];
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.index;
        EXPECT_EQ(p.owner, &e) << r.list << "," << r.index;
        // the walker's own parts show their role's picture on the ground (feet
        // 0, guns 2 and 3, hips 4); the jet pieces' frames are theirs (-1: not checked)
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.index;
        }
    }
    update_enemy(e, 0);  // the parts' own first update
    int jets = 0;
    for (const EnemyPart& p : enemy_part_table)
        if (p.state != 0 && p.owner == &e && p.kind == 14) {
            ++jets;
            EXPECT_DOUBLE_EQ(p.scale_percent, c.jet_size);
        }
    EXPECT_EQ(jets, c.jet_count);
}

TEST_P(JetWalkers, WalksAwayToItsDistanceSlowlyWhileItsGunFires)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    for (int f = 0; f < 4; ++f) {
        update_enemy(e, 0);
        ASSERT_GT(gun.phase, 0) << f;  // the generated balance leaves no first delay: it fires at once
    }
    // the ground target is the robot's x + 160: it walks right, gaining 0.25 a
    // frame up to its slow speed, and keeps facing the robot
    EXPECT_EQ(e.target_x, 224 + 160);
    EXPECT_EQ(e.direction, 1);
    EXPECT_DOUBLE_EQ(e.vx, c.slow_speed);
    EXPECT_DOUBLE_EQ(e.x, spawn_x + 0.25 + 3 * c.slow_speed);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.spawn_value, 0);  // no fuel burnt on the ground
}

TEST_P(JetWalkers, ItsGunFiresItsBulletKindOnTheSeventeenthBurstFrame)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    int burst_frames = gun.phase > 0 ? 1 : 0;  // it may trigger on its first frame
    int kind = -1;
    for (int f = 0; f < 400 && live_bullets(&kind) == 0; ++f) {
        update_enemy(e, 0);
        if (gun.phase > 0) ++burst_frames;
    }
    ASSERT_EQ(live_bullets(&kind), 1);
    EXPECT_EQ(kind, c.main_bullet_kind);
    EXPECT_EQ(burst_frames, 17);
    EXPECT_EQ(gun.phase, 18);
    EXPECT_DOUBLE_EQ(gun.recoil, 5.5);  // 6.0 by the shot, less the driver's 0.5 of this frame
}

TEST_P(JetWalkers, DiesWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 0);  // a frame between the blow and the explosion
    EXPECT_NE(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkers, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<JetWalkerCase>& i) { return std::string(i.param.name); });

struct HeavyWalkerCase {
    const char* name;
    int kind;
    int hp;
    int score;            // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double ground_y;      // the cell centre less box_bottom plus 8
    double target_x;      // the robot's x + D, kept 32 inside the view's right edge
    double x_after_4;     // four frames of walking: + acceleration each frame
    int death_sound;
    int bullet_kind;      // what its gun fires (-1: a heavy projectile of kind 1)
    int shot_phase;       // the burst phase of the first shot: above 16, the first multiple of D
    double recoil;        // the shot's recoil less the driver's 0.5 of that frame
};

const HeavyWalkerCase heavy_cases[] = {
    // kind 1: the repeater, D 5; kind 2: the launcher, D 16; kind 3: the cannon, D 5, recoil 8.0
    {"Kind1", 1, 400, 1600, 140, 224 + 160, spawn_x + 0.25 + 0.5 + 0.75 + 1.0, se_enemy_death_large, 1, 20, 5.5},
    {"Kind2", 2, 900, 2400, 130, 448 - 32, spawn_x + 0.3 + 0.6 + 0.9 + 1.2, se_enemy_death_large, -1, 32, 5.5},
    {"Kind3", 3, 900, 2400, 130, 448 - 32, spawn_x + 0.3 + 0.6 + 0.9 + 1.2, se_enemy_death_large, 4, 20, 7.5},
};

class HeavyWalkers : public StandardWorld, public ::testing::WithParamInterface<HeavyWalkerCase> {};

TEST_P(HeavyWalkers, StandsOnTwoThreePieceLegsWithAJetAndAGun)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.ground_y);
    EXPECT_EQ(e.part_count_1, 4);
    EXPECT_EQ(e.part_count_2, 4);
    EXPECT_EQ(live_parts_of(e), 8);
    for (int list = 1; list <= 2; ++list) {
        const short* l = list == 1 ? e.part_list_1.data() : e.part_list_2.data();
        const EnemyPart& hip = enemy_part_table[l[0]];
        const EnemyPart& knee = enemy_part_table[l[2]];
        const EnemyPart& foot = enemy_part_table[l[1]];
        EXPECT_EQ(hip.kind, c.kind);
        EXPECT_EQ(hip.parent_part, nullptr);
        EXPECT_EQ(knee.parent_part, &hip);   // the knee hangs on the hip, the foot on the knee
        EXPECT_EQ(foot.parent_part, &knee);
    }
    EXPECT_EQ(enemy_part_table[e.part_list_1[3]].kind, 14);
    EXPECT_EQ(enemy_part_table[e.part_list_2[3]].kind, c.kind);
}

TEST_P(HeavyWalkers, WalksAwayToItsDistanceFacingTheRobot)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    // its gun triggers at once and stops it: cancel the burst and hold the timer back
    EnemyPart& gun = enemy_part_table[e.part_list_2[3]];
    gun.phase = 0;
    gun.countdown = -100;
    for (int f = 0; f < 4; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.target_x, c.target_x);
    EXPECT_EQ(e.direction, 1);
    EXPECT_NEAR(e.x, c.x_after_4, 1e-9);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 0);
}

TEST_P(HeavyWalkers, FiresWhatItsGunNamesOnItsBurstPhase)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_2[3]];
    int kind = -1;
    int f = 0;
    for (; f < 400 && live_bullets(&kind) == 0 && live_heavy_projectiles() == 0; ++f) update_enemy(e, 0);
    ASSERT_LT(f, 400);
    if (c.bullet_kind < 0) {
        EXPECT_EQ(live_heavy_projectiles_of_kind(1), 1);
        EXPECT_EQ(live_bullets(&kind), 0);
    } else {
        EXPECT_EQ(live_bullets(&kind), 1);
        EXPECT_EQ(kind, c.bullet_kind);
        EXPECT_EQ(live_heavy_projectiles(), 0);
    }
    EXPECT_EQ(gun.phase, c.shot_phase);
    EXPECT_DOUBLE_EQ(gun.recoil, c.recoil);
}

TEST_P(HeavyWalkers, ExplodesAtOnceWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkers, ::testing::ValuesIn(heavy_cases),
                         [](const ::testing::TestParamInfo<HeavyWalkerCase>& i) { return std::string(i.param.name); });

// A heavy walker walking right meets a block standing on the floor: a
// rise of at most its step limit (32 px for kind 1, 48 for kinds 2 and 3)
// is jumped, leaving the ground at its jump speed (3.6 for kind 1, 4.4 for
// kinds 2 and 3); a higher one sends it back to the column edge, blocked.
struct RiseCase {
    const char* name;
    int kind;
    int block_rows;   // the rise in tiles of 16 px
    bool jumps;
    double jump_speed = 0;
};

const RiseCase rise_cases[] = {
    {"Kind1Rise32", 1, 2, true, 3.6},  {"Kind1Rise48", 1, 3, false},
    {"Kind2Rise48", 2, 3, true, 4.4},  {"Kind2Rise64", 2, 4, false},
};

class HeavyWalkerRises : public StandardWorld, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(HeavyWalkerRises, JumpsARiseUpToItsStepLimitAndBacksOffFromAHigherOne)
{
    const RiseCase& c = GetParam();
    constexpr int block_column = 22;   // ahead of the probe, short of the walker's target
    for (int r = floor_row - c.block_rows; r < floor_row; ++r) tile_collision[r][block_column] = 1;
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    EnemyPart& gun = enemy_part_table[e.part_list_2[3]];
    bool jumped = false, blocked = false;
    for (int f = 0; f < 60 && !jumped && !blocked; ++f) {
        // its gun would stop it: keep the burst off
        gun.phase = 0;
        gun.countdown = -100;
        update_enemy(e, 0);
        jumped = e.airborne != 0;
        blocked = e.walker_count == 1;
    }
    EXPECT_EQ(jumped, c.jumps);
    EXPECT_EQ(blocked, !c.jumps);
    if (c.jumps) {
        EXPECT_DOUBLE_EQ(e.vy, -c.jump_speed);   // the frame it left the ground
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkerRises, ::testing::ValuesIn(rise_cases),
                         [](const ::testing::TestParamInfo<RiseCase>& i) { return std::string(i.param.name); });

// The second guns of kinds 4 and 5: every third trigger of the main gun
// starts the second gun's burst instead of its own, so the bursts run main,
// main, second. Kind 4: main bursts of three kind-1 bullets (phases 18, 24,
// 30), second bursts of five kind-0 bullets (phases 20-36 by 4). Kind 5: one
// kind-3 bullet from the main gun, three fans of three kind-1 bullets from
// the second.
struct SecondGunCase {
    const char* name;
    int kind;
    int second_index;            // its index in list 2
    int main_kind, main_per_burst;
    int second_kind, second_per_burst;
};

const SecondGunCase second_gun_cases[] = {
    {"Kind4", 4, 6, 1, 3, 0, 5},
    {"Kind5", 5, 9, 3, 1, 1, 9},
};

class JetWalkerSecondGuns : public StandardWorld, public ::testing::WithParamInterface<SecondGunCase> {};

TEST_P(JetWalkerSecondGuns, TwoBurstsOfTheMainGunThenOneOfTheSecond)
{
    const SecondGunCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    const EnemyPart& main_gun = enemy_part_table[e.part_list_1[0]];
    const EnemyPart& second_gun = enemy_part_table[e.part_list_2[c.second_index]];
    ASSERT_EQ(second_gun.frame, 3);
    std::string order;
    if (main_gun.phase > 0) order += 'm';
    bool main_was = main_gun.phase > 0, second_was = second_gun.phase > 0;
    for (int f = 0; f < 2000 && (order.size() < 6 || main_was || second_was); ++f) {
        update_enemy(e, 0);
        e.counter = 0;   // kept on the ground: it never grows restless enough to take off
        if (!main_was && main_gun.phase > 0 && order.size() < 6) order += 'm';
        if (!second_was && second_gun.phase > 0 && order.size() < 6) order += 's';
        if (second_gun.phase > 0) {
            EXPECT_LE(main_gun.countdown, 1) << "the main gun waits while the second fires";   // 0, then the driver's step
        }
        main_was = main_gun.phase > 0;
        second_was = second_gun.phase > 0;
    }
    EXPECT_EQ(order, "mmsmms");
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(live_bullets_of_kind(c.main_kind), 4 * c.main_per_burst);
    EXPECT_EQ(live_bullets_of_kind(c.second_kind), 2 * c.second_per_burst);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerSecondGuns, ::testing::ValuesIn(second_gun_cases),
                         [](const ::testing::TestParamInfo<SecondGunCase>& i) { return std::string(i.param.name); });

// Take-off and rise, worked through. Standing still on its target (the
// robot's x + 160) with its gun held and its activity counter at 256, a jet
// walker takes off: phase 1, heading straight up (768), flight speed 1.0,
// rise limit 16 px up; the fuel rises by 1 on that frame already. Each
// frame of the rise first tests the limit, then steps the speed by a 64th of
// the rise speed and moves: after n frames it has climbed
// n + step x n(n + 1) / 2. The frame that starts at or above the limit turns
// phase 2 and still moves.
//   kind 0, rise 4.8, step 0.075: 11 frames 15.95, 12 frames 17.85 -> phase 2 on frame 13,
//     speed 1 + 13 x 0.075 = 1.975, climbed 13 + 0.075 x 91 = 19.825
//   kind 4, rise 4.0, step 0.0625: 11 frames 15.125, 12 frames 16.875 -> frame 13,
//     speed 1.8125, climbed 13 + 0.0625 x 91 = 18.6875
//   kind 0 with full fuel (800): rise 2.4, step 0.0375: 13 frames 16.4125 -> frame 14,
//     speed 1.525, climbed 14 + 0.0375 x 105 = 17.9375; the fuel stays at 800
//   kind 5, rise 4.0, as kind 4
struct FlightCase {
    const char* name;
    int kind;
    int fuel;                // at take-off
    int rise_frames;         // up to and including the frame that turns phase 2
    double speed_then;
    double climbed;
    int fuel_then;
};

const FlightCase flight_cases[] = {
    {"Kind0", 0, 0, 13, 1.975, 19.825, 14},
    {"Kind4", 4, 0, 13, 1.8125, 18.6875, 14},
    {"Kind5", 5, 0, 13, 1.8125, 18.6875, 14},
    {"Kind0FullFuel", 0, 800, 14, 1.525, 17.9375, 800},
    // kinds 4 and 5 with full fuel: rise 2.0, step 0.03125: 14 frames 17.28 -> frame 15,
    //   speed 1 + 15 x 0.03125 = 1.46875, climbed 15 + 0.03125 x 120 = 18.75
    {"Kind4FullFuel", 4, 800, 15, 1.46875, 18.75, 800},
    {"Kind5FullFuel", 5, 800, 15, 1.46875, 18.75, 800},
};

class JetWalkerFlight : public StandardWorld, public ::testing::WithParamInterface<FlightCase> {
protected:
    static Enemy& spawn_on_its_target(int kind)
    {
        return *spawn_enemy(standard_id_base + kind, 0, 224 + 160, spawn_y, -1, -1, 0, 0, 0, 0, 0);
    }
    // no burst: the guns' timers are held far back
    static void hold_guns(Enemy& e)
    {
        for (int i = 0; i < e.part_count_1; ++i) {
            enemy_part_table[e.part_list_1[i]].phase = 0;
            enemy_part_table[e.part_list_1[i]].countdown = -10000;
        }
        for (int i = 0; i < e.part_count_2; ++i)
            if (enemy_part_table[e.part_list_2[i]].frame == 3) enemy_part_table[e.part_list_2[i]].countdown = -10000;
    }
};

TEST_P(JetWalkerFlight, TakesOffAndRisesSixteenPixelsBeforeFlyingOn)
{
    const FlightCase& c = GetParam();
    Enemy& e = spawn_on_its_target(c.kind);
    update_enemy(e, 0);
    hold_guns(e);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    ASSERT_EQ(e.direction, 0);
    ASSERT_EQ(e.vx, 0);
    const double ground_y = e.y;
    e.counter = 256;
    e.spawn_value = c.fuel;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_DOUBLE_EQ(e.heading, 768);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
    EXPECT_DOUBLE_EQ(e.target_y, ground_y - 16);
    EXPECT_DOUBLE_EQ(e.y, ground_y);
    EXPECT_EQ(e.spawn_value, c.fuel == 800 ? 800 : 1);
    for (int f = 1; f <= c.rise_frames; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(e.counter, 1) << f;   // 0 on every rising frame, then the driver's step
        if (f < c.rise_frames) {
            ASSERT_EQ(e.phase, 1) << f;
        }
    }
    EXPECT_EQ(e.phase, 2);
    EXPECT_NEAR(e.work_d4, c.speed_then, 1e-9);
    EXPECT_NEAR(ground_y - e.y, c.climbed, 1e-9);
    EXPECT_EQ(e.spawn_value, c.fuel_then);
}

// Descending onto the floor: fuel rises by 1 on each frame still in the air
// and falls by 8 on the frame it lands; that frame turns phase 0 with the
// counter, heading and flight speed cleared, and leaves a landing pause of 8.
class JetWalkerLanding : public JetWalkerFlight {};

TEST_P(JetWalkerLanding, LandsFromItsDescentWithAPauseOfEightAndBurnsFuelOnTheGround)
{
    const FlightCase& c = GetParam();
    Enemy& e = spawn_on_its_target(c.kind);
    update_enemy(e, 0);
    hold_guns(e);
    const double ground_y = e.y;
    e.phase = 4;
    e.airborne = 1;
    e.y = ground_y - 6;
    e.vy = 0;
    e.work_i0 = 0;
    e.target_y = ground_y;
    e.heading = 256;
    e.work_d4 = 0.5;
    e.spawn_value = 100;
    int air_frames = 0;
    for (; air_frames < 60; ++air_frames) {
        update_enemy(e, 0);
        if (e.airborne == 0) break;
        ASSERT_EQ(e.phase, 4);
        EXPECT_EQ(e.spawn_value, 100 + air_frames + 1);
        EXPECT_EQ(e.landing_pause, 0);
    }
    ASSERT_LT(air_frames, 60);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.counter, 1);   // 0, then the driver's step
    EXPECT_DOUBLE_EQ(e.heading, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    EXPECT_DOUBLE_EQ(e.y, ground_y);
    EXPECT_EQ(e.landing_pause, 8);
    EXPECT_EQ(e.spawn_value, 100 + air_frames - 8);
    update_enemy(e, 0);
    EXPECT_EQ(e.landing_pause, 7);
    EXPECT_EQ(e.spawn_value, 100 + air_frames - 16);
}

// A descent does not walk: its walk speed is 0, so a walker that starts a
// descending frame on the ground only brakes its x speed toward 0 by the
// acceleration (0.25), whichever way it was walking, and moves by what is
// left; being on the ground, it then goes back to walking (phase 0).
struct GroundedDescentRow {
    const char* name;
    int direction;
    double vx, vx_then;
};

const GroundedDescentRow grounded_descent_rows[] = {
    {"StillWalkingRightStaysStill", 1, 0, 0},
    {"StillWalkingLeftStaysStill", -1, 0, 0},
    {"MovingRightBrakes", 1, 0.5, 0.25},
    {"MovingLeftBrakes", -1, -0.5, -0.25},
    {"MovingAgainstItsWalkBrakes", 1, -0.5, -0.25},
};

class JetWalkerGroundedDescent : public JetWalkerFlight {};

TEST_P(JetWalkerGroundedDescent, DoesNotWalkWhileItDescends)
{
    const FlightCase& c = GetParam();
    for (const GroundedDescentRow& r : grounded_descent_rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = spawn_on_its_target(c.kind);
        update_enemy(e, 0);
        hold_guns(e);
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        ASSERT_EQ(e.airborne, 0);
        const double x0 = e.x, y0 = e.y;
        const short facing = e.facing;
        ASSERT_TRUE(facing == 0 || facing == 255) << "settled: a turn would hold it still anyway";
        e.phase = 4;
        e.work_i0 = 0;
        e.direction = static_cast<short>(r.direction);
        e.vx = r.vx;
        e.vy = 0;
        e.landing_pause = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, facing);
        EXPECT_DOUBLE_EQ(e.vx, r.vx_then);
        EXPECT_DOUBLE_EQ(e.x, x0 + r.vx_then);
        EXPECT_DOUBLE_EQ(e.y, y0);
        EXPECT_EQ(e.airborne, 0);
        EXPECT_EQ(e.phase, 0);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerGroundedDescent,
                         ::testing::Values(flight_cases[0], flight_cases[1], flight_cases[2]),
                         [](const ::testing::TestParamInfo<FlightCase>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerFlight, ::testing::ValuesIn(flight_cases),
                         [](const ::testing::TestParamInfo<FlightCase>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Table, JetWalkerLanding, ::testing::Values(flight_cases[0], flight_cases[1], flight_cases[2]),
                         [](const ::testing::TestParamInfo<FlightCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The descent, one frame at a time from the member itself, in open air:
// descent frames + 1; vy held to 0.7 before the fall's gravity (0.18) is
// added; once the descent frames exceed 32, a walker at or below its
// landing-ground y, or within its rough radius of the map bottom (50 rows,
// y 800), takes off again (phase 1, heading 768, speed 1.0, counter 0, rise
// limit 16 above). Airborne, the fuel creeps toward 800 by 1 and every jet
// burns (100).
struct DescentRow {
    const char* name;
    int descent_frames;     // before the frame
    double target_below;    // landing-ground y less the start y (exactly_there: the y it falls to)
    double above_bottom;    // the y it falls to, above 800 - rough radius; 0: far above
    int fuel, fuel_then;
    bool takes_off;
};

const double falls = 0.7 + 0.18000000715255737;
const double exactly_there = -1e9;   // marks the landing-ground y as the y it falls to

const DescentRow descent_rows[] = {
    {"ThirtySecondFrameHangsOn", 31, -50, 0, 100, 101, false},
    {"ThirtyThirdFrameTakesOff", 32, -50, 0, 100, 101, true},
    {"AboveItsGroundHangsOn", 40, 50, 0, 799, 800, false},
    {"OnItsGroundTakesOff", 40, exactly_there, 0, 800, 800, true},
    {"JustAboveTheMapBottomHangsOn", 40, 500, 0.5, 801, 800, false},
    {"AtTheMapBottomTakesOff", 40, 500, -0.5, 0, 1, true},
};

struct DescentCase {
    int kind;
    void (*member)(Enemy&);
    double rough_radius;
};

class JetWalkerDescent : public StandardKindWorld,
                         public ::testing::WithParamInterface<std::tuple<DescentCase, DescentRow>> {};

TEST_P(JetWalkerDescent, TakesOffAgainOnlyPast32FramesAtItsGroundOrTheMapBottom)
{
    const DescentCase& k = std::get<0>(GetParam());
    const DescentRow& r = std::get<1>(GetParam());
    Enemy& e = spawn_kind(k.kind, 384, spawn_y);
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) k.member(e);
    ASSERT_EQ(e.state, enemy_live);
    std::memset(tile_collision, 0, sizeof tile_collision);
    const double bottom = 50 * 16 - k.rough_radius;
    const double y0 = r.above_bottom != 0 ? bottom - r.above_bottom - falls : 300;
    e.y = y0;
    e.phase = 4;
    e.airborne = 1;
    e.vx = 0;
    e.vy = 2.0;
    e.work_i0 = r.descent_frames;
    e.counter = 77;
    e.heading = 256;
    e.work_d4 = 0.5;
    e.spawn_value = r.fuel;
    e.target_y = r.target_below == exactly_there ? y0 + falls : y0 + r.target_below;
    const double target = e.target_y;
    e.walker_flags = 7;
    k.member(e);
    EXPECT_EQ(e.walker_flags, 0);   // cleared on every live frame
    EXPECT_EQ(e.work_i0, r.descent_frames + 1);
    EXPECT_DOUBLE_EQ(e.y, y0 + falls);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.spawn_value, r.fuel_then);
    if (r.takes_off) {
        EXPECT_EQ(e.phase, 1);
        EXPECT_DOUBLE_EQ(e.heading, 768);
        EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
        EXPECT_EQ(e.counter, 0);
        EXPECT_DOUBLE_EQ(e.target_y, y0 + falls - 16);
    } else {
        EXPECT_EQ(e.phase, 4);
        EXPECT_DOUBLE_EQ(e.heading, 256);
        EXPECT_EQ(e.counter, 77);
        EXPECT_DOUBLE_EQ(e.target_y, target);
    }
    int jets = 0;
    for (const EnemyPart& p : enemy_part_table)
        if (p.state != 0 && p.owner == &e && p.kind == 14) {
            ++jets;
            EXPECT_EQ(p.work_i[1], 100);
        }
    EXPECT_EQ(jets, k.kind == 5 ? 3 : 2);
}

const DescentCase descent_kinds[] = {{0, update_enemy_k00_std1, 16}, {4, update_enemy_k04_std1, 24},
                                     {5, update_enemy_k05_std1, 32}};

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerDescent,
                         ::testing::Combine(::testing::ValuesIn(descent_kinds), ::testing::ValuesIn(descent_rows)),
                         [](const ::testing::TestParamInfo<std::tuple<DescentCase, DescentRow>>& i) {
                             return "Kind" + std::to_string(std::get<0>(i.param).kind) + std::get<1>(i.param).name;
                         });

}  // namespace

namespace {

// Flying to its landing column (phase 3) a jet walker aims at (the landing
// column x, the aim point's y 112); straight below that point on the heading
// to it (768) it wants its landing cap (kind 0: 2.8), 0.8 within 32 px of
// the point, an eighth while a gun fires and half with full fuel (800); the
// speed steps by cap / 32 = 0.0875.
struct LandingFlightRow {
    const char* name;
    double below;       // px below the point
    short gun_phase;
    int fuel;
    double speed, speed_then;
};

const LandingFlightRow landing_flight_rows[] = {
    {"FarWantsItsCap", 40, 0, 0, 1.35, 1.4375},
    {"AtThirtyTwoStillItsCap", 32, 0, 0, 1.35, 1.4375},
    {"NearWants0Point8", 31.5, 0, 0, 0.75, 0.8},
    {"FiringWantsAnEighth", 40, 1, 0, 0.3, 0.35},
    {"FullFuelWantsHalf", 40, 0, 800, 1.35, 1.4},
    {"NearAndFiring", 31.5, 1, 0, 0.05, 0.1},
};

class JetWalkerLandingFlight : public StandardKindWorld, public ::testing::WithParamInterface<LandingFlightRow> {};

TEST_P(JetWalkerLandingFlight, WantsItsLandingCapOrTheShareItsStateAllows)
{
    const LandingFlightRow& r = GetParam();
    Enemy& e = spawn_kind(0, 300, spawn_y);
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
    ASSERT_EQ(e.state, enemy_live);
    std::memset(tile_collision, 0, sizeof tile_collision);
    e.phase = 3;
    e.airborne = 1;
    e.target_x = 300;
    e.x = 300;
    e.y = 112 + r.below;
    e.heading = 768;
    e.work_d4 = r.speed;
    e.spawn_value = r.fuel;
    e.counter = 0;
    e.frame = 9;
    part_of(e, 1, 0).phase = r.gun_phase;
    update_enemy_k00_std1(e);
    EXPECT_EQ(e.frame, 0);   // facing the robot, settled
    EXPECT_DOUBLE_EQ(e.work_d2, 2.8);
    EXPECT_DOUBLE_EQ(e.work_d4, r.speed_then);
    // over its landing column it starts its descent
    EXPECT_EQ(e.phase, 4);
    EXPECT_EQ(e.work_i0, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerLandingFlight, ::testing::ValuesIn(landing_flight_rows),
                         [](const ::testing::TestParamInfo<LandingFlightRow>& i) { return std::string(i.param.name); });

// The descent starts once the walker is within 8 px of its landing column.
TEST_F(StandardKindWorld, AJetWalkerDescendsOnlyWithin8PixelsOfItsLandingColumn)
{
    struct Row {
        double off;
        short phase;
    } const rows[] = {{7.5, 4}, {8, 3}, {-7.5, 4}, {-8, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.off);
        Enemy& e = spawn_kind(0, 300, spawn_y);
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 3;
        e.airborne = 1;
        e.target_x = 300;
        e.x = 300 + r.off;
        e.y = 200;
        e.heading = 768;
        e.work_d4 = 0;   // still: it stays where it is
        update_enemy_k00_std1(e);
        EXPECT_DOUBLE_EQ(e.x, 300 + r.off);
        EXPECT_EQ(e.phase, r.phase);
        remove_enemy(e);
    }
}

// At the map's top (y 0 or above, climbing) or bottom (y 800 or below,
// sinking) a flying jet walker wants to stop: from 0.05 it stops at once
// (a step of 2.4 / 32); a pixel inside it still wants some speed.
TEST_F(StandardKindWorld, AJetWalkerFlyingOutOfTheMapWantsToStop)
{
    struct Row {
        double y;
        double heading;
        bool stops;
    } const rows[] = {{0, 768, true}, {0.5, 768, false}, {800, 256, true}, {799.5, 256, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        Enemy& e = spawn_kind(0, 300, spawn_y);
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 2;
        e.airborne = 1;
        e.counter = 0;
        e.x = 300;
        e.y = r.y;
        e.heading = r.heading;
        e.work_d4 = 0.05;
        update_enemy_k00_std1(e);
        if (r.stops) {
            EXPECT_DOUBLE_EQ(e.work_d4, 0);
        } else {
            EXPECT_GT(e.work_d4, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Rising, a jet walker turns 32 a frame toward its facing target and shows
// picture 0 when settled (0 or 255), 2 while turning.
TEST_F(StandardKindWorld, ARisingJetWalkerShowsItsTurnPictureOnlyWhileTurning)
{
    struct Row {
        short facing, target;
        short facing_then, frame;
    } const rows[] = {{255, 255, 255, 0}, {0, 0, 0, 0}, {100, 0, 68, 2}, {240, 255, 255, 0}, {20, 0, 0, 0},
                      {200, 255, 232, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.facing << " to " << r.target);
        Enemy& e = spawn_kind(0, 300, spawn_y);
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
        std::memset(tile_collision, 0, sizeof tile_collision);
        e.phase = 1;
        e.airborne = 1;
        e.y = 100;
        e.target_y = 50;
        e.heading = 768;
        e.work_d4 = 1.0;
        e.facing = r.facing;
        e.facing_target = r.target;
        e.frame = 9;
        update_enemy_k00_std1(e);
        EXPECT_EQ(e.facing, r.facing_then);
        EXPECT_EQ(e.frame, r.frame);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// While a jet walker is still appearing, one in the air shows its flight
// picture (2); one on the ground keeps the picture its set-up gave it. Each
// comes from a respawning cell that spawned before, on the floor or in the
// air above it, and waits unseen where it spawned.
TEST_F(StandardKindWorld, AnAppearingJetWalkerInTheAirShowsItsFlightPicture)
{
    struct Row {
        int row;   // of the cell: 9 stands on the floor, 4 is in the air
        unsigned char airborne;
    } const rows[] = {{4, 1}, {9, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        Enemy* spawned = respawn_from_cell(standard_id_base + 0, 19, r.row);
        ASSERT_NE(spawned, nullptr);
        Enemy& e = *spawned;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.airborne, r.airborne);
        const short set_up = e.frame;
        ASSERT_NE(set_up, 2);
        for (int f = 0; f < 20; ++f) {
            update_enemy(e, 0);
            EXPECT_EQ(e.appear_phase, 2);
            EXPECT_EQ(e.frame, r.airborne ? 2 : set_up) << f;
        }
        remove_enemy(e);
    }
}

}  // namespace
