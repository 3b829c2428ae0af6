#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/effects/effect.h"
#include "core/stage/screen_shake.h"
#include "enemies/enemy_members.h"
#include "support/respawned_enemy.h"
#include "support/runtime_rand.h"
#include "support/standard_world.h"
#include "support/shown_enemy.h"

namespace {

struct PartRole {
    int list, index, kind, frame;
};

struct KindCase {
    const char* name;
    int kind;
    int hp;
    int score;             // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double y;              // after the spawn: the cell centre less box_bottom plus 8
    int list_1_count, list_2_count;
    int role_count;
    PartRole roles[7];
    int bullet_kind;       // what its parts fire first (-1: its gun is another part kind)
    int death_sound;
    int frames_to_free;    // frames from the blow to the free record
    int death_bullets;     // the homing drone leaves a blast (bullet kind 2)
    int column, row;       // its map cell (-1: none); the hatch mounts on the floor below
};

const KindCase kind_cases[] = {
    // the wheel shows tread picture 3 - (0 / 128) % 4 on its first frame
    {"Kind7", 7, 20, 320, 152, 0, 1, 1, {{2, 0, 7, -1}}, -1, se_enemy_death_small, 1, 0, -1, -1},
    {"Kind8", 8, 20, 320, 152, 0, 1, 1, {{2, 0, 8, -1}}, -1, se_enemy_death_small, 1, 1, -1, -1},
    {"Kind9", 9, 256, 1280, 152 - 17 + 8, 2, 0, 2, {{1, 0, 9, 3}, {1, 1, 9, 4}}, 6, se_enemy_death_large, 1, 0, -1,
     -1},
    {"Kind10", 10, 496, 1760, 152 - 24 + 8, 2, 0, 2, {{1, 0, 10, 3}, {1, 1, 10, 4}}, 7, se_enemy_death_large, 1, 0,
     -1, -1},
    // the hatch on the floor below its cell: 8 right, R - 16 = 8 up
    {"Kind12Hatch", 12, 160, 960, 152 - 8, 0, 0, 0, {}, -1, se_enemy_death_large, 1, 0, 20, 9},
    // kind 11: back leg, the two back arms and a jet piece in list 1, front leg and main arm in list 2
    {"Kind11", 11, 2800, 4160, 152 - 39 + 8, 6, 4, 7,
     {{1, 0, 11, 0}, {1, 1, 11, 2}, {1, 2, 11, 3}, {1, 3, 11, 6}, {1, 4, 11, 5}, {1, 5, 14, -1}, {2, 3, 11, 4}},
     1, se_enemy_death_huge, 2, 0, -1, -1},
};

class StandardKinds : public StandardKindWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(StandardKinds, MakesItsPartsInTheirRolesWithItsHitPointsAndScore)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind, spawn_x, spawn_y, 0, c.column, c.row);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    EXPECT_EQ(e.facing, 0);  // the robot is to its left
    EXPECT_EQ(e.part_count_1, c.list_1_count);
    EXPECT_EQ(e.part_count_2, c.list_2_count);
    EXPECT_EQ(live_parts_of(e), c.list_1_count + c.list_2_count);
    for (int i = 0; i < c.role_count; ++i) {
        const PartRole& r = c.roles[i];
        const EnemyPart& p = part_of(e, r.list, r.index);
        EXPECT_EQ(p.owner, &e) << r.list << "," << r.index;
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.index;
        EXPECT_EQ(p.state, 2) << r.list << "," << r.index;
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.index;
        }
    }
}

TEST_P(StandardKinds, DiesWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind, spawn_x, spawn_y, 0, c.column, c.row);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, c.score);
    for (int f = 1; f < c.frames_to_free; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(se_request[c.death_sound], 0) << "a frame between the blow and the explosion";
    }
    int bullets = live_bullets_of_kind(2);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(live_bullets_of_kind(2) - bullets, c.death_bullets);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardKinds, ::testing::ValuesIn(kind_cases),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// The kinds whose guns are this file's parts (the drones' guns are other part kinds).
class StandardKindsFiring : public StandardKinds {};

TEST_P(StandardKindsFiring, FiresTheBulletKindItsPartsName)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind);
    for (int f = 0; f < 600 && live_bullets() == 0; ++f) update_enemy(e, 0);
    ASSERT_GT(live_bullets(), 0);
    EXPECT_EQ(live_bullets_of_kind(c.bullet_kind), live_bullets());
}

INSTANTIATE_TEST_SUITE_P(Table, StandardKindsFiring, ::testing::Values(kind_cases[2], kind_cases[3], kind_cases[5]),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// The tracked walkers' lobbing gun.
struct LobCase {
    const char* name;
    int kind;
    int bullet_kind;
};

const LobCase lob_cases[] = {{"Kind9", 9, 6}, {"Kind10", 10, 7}};

class TrackedWalkers : public StandardKindWorld, public ::testing::WithParamInterface<LobCase> {};

TEST_P(TrackedWalkers, HoldStillWhileTheGunLobsThenEndTheBurst14FramesAfterTheShot)
{
    const LobCase& c = GetParam();
    difficulty = 4;  // the grenade's speed is not scaled by the balance table
    Enemy& e = spawn_kind(c.kind);
    update_enemy(e, 0);
    EnemyPart& gun = part_of(e, 1, 1);
    double x = e.x;
    int f = 0;
    for (; f < 600 && live_bullets() == 0; ++f) {
        update_enemy(e, 0);
        if (gun.phase > 0) {
            EXPECT_EQ(e.vx, 0) << "a walker stands while its gun fires";
        }
    }
    ASSERT_EQ(live_bullets_of_kind(c.bullet_kind), 1);
    EXPECT_EQ(e.x, x);
    // the shot leaves on the lob angle, at least 8 burst phases in
    EXPECT_EQ(static_cast<int>(gun.base_angle), gun.interval);
    EXPECT_GE(gun.phase, 8);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.speed, 5.0);
        }
    int after = 0;
    while (gun.phase > 0 && after < 100) {
        update_enemy(e, 0);
        ++after;
    }
    EXPECT_EQ(after, 14);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackedWalkers, ::testing::ValuesIn(lob_cases),
                         [](const ::testing::TestParamInfo<LobCase>& i) { return std::string(i.param.name); });

struct TiltCase {
    const char* name;
    short previous_direction;
    double vx;          // full walk speed 1.6 in the previous direction
    double robot_x;     // the target 192 beyond the robot falls on the walker: it stops; else it walks to it
    short direction;    // this frame's
    double tilt_target;
    double tilt;
    short angle;
};

const TiltCase tilt_cases[] = {
    {"StopsAfterWalkingLeft", -1, -1.6, 320 - 192, 0, -16, -1, 1023},
    {"StopsAfterWalkingRight", 1, 1.6, 320 - 192, 0, 16, 1, 1},
    // from standing: its target 192 this side of the robot lies left (256) or right (408) of it
    {"StartsWalkingLeft", 0, 0, 64, -1, 16, 1, 1},
    {"StartsWalkingRight", 0, 0, 600, 1, -16, -1, 1023},
    // a stop counts from 95% of the walk speed on, a start up to 5% of it
    {"StopsFromExactly95Percent", 1, 0.95 * 1.6, 320 - 192, 0, 16, 1, 1},
    {"StopsFromUnder95PercentWithoutASwing", 1, 0.95 * 1.6 - 0.001, 320 - 192, 0, 0, 0, 0},
    {"StartsFromExactly5Percent", 0, 0.05 * 1.6, 64, -1, 16, 1, 1},
    {"StartsFromOver5PercentWithoutARock", 0, 0.05 * 1.6 + 0.001, 64, -1, 0, 0, 0},
};

class TrackedWalkerTilt : public StandardKindWorld, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TrackedWalkerTilt, RocksAsItStartsFromStandingAndSwingsOnAsItStopsFromFullSpeed)
{
    const TiltCase& c = GetParam();
    Enemy& e = spawn_kind(9);
    update_enemy(e, 0);
    EnemyPart& gun = part_of(e, 1, 1);
    gun.phase = 0;
    gun.countdown = -1000;
    player.player_x = c.robot_x;
    e.target_x = 320;
    e.direction = c.previous_direction;
    e.vx = c.vx;
    update_enemy(e, 0);
    EXPECT_EQ(e.direction, c.direction);
    EXPECT_EQ(e.work_d1, c.tilt_target);
    EXPECT_EQ(e.work_d0, c.tilt);
    EXPECT_EQ(e.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackedWalkerTilt, ::testing::ValuesIn(tilt_cases),
                         [](const ::testing::TestParamInfo<TiltCase>& i) { return std::string(i.param.name); });

// On the ground and not firing, a tracked walker turns to face the robot
// when it passes to its other side.
TEST_F(StandardKindWorld, ATrackedWalkerTurnsToFaceTheRobotBehindIt)
{
    const int kinds[2] = {9, 10};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        Enemy& e = spawn_kind(kind);
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0);  // the robot at 224 is to its left
        EnemyPart& gun = part_of(e, 1, 1);
        gun.phase = 0;
        gun.countdown = -1000;
        player.player_x = 600;
        for (int f = 0; f < 40 && e.facing != 255; ++f) update_enemy(e, 0);
        EXPECT_EQ(e.facing, 255);
        player.player_x = 224;
        remove_enemy(e);
    }
}

class JumpingWalker : public StandardKindWorld {};

// Arms by their list entries: main arm (2, 3), launcher arm (1, 3), gun arm (1, 4).
TEST_F(JumpingWalker, TheMainArmHandsOutBurstsInTheOrderMainLauncherGunLauncher)
{
    Enemy& e = spawn_kind(11);
    update_enemy(e, 0);
    EnemyPart* arms[3] = {&part_of(e, 2, 3), &part_of(e, 1, 3), &part_of(e, 1, 4)};
    int order[5] = {-1, -1, -1, -1, -1};
    int starts = 0;
    short before[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) before[i] = arms[i]->phase;
    if (arms[0]->phase > 0) order[starts++] = 0;
    for (int f = 0; f < 2000 && starts < 5 && e.state == enemy_live; ++f) {
        int bullets = live_bullets_of_kind(1);
        e.counter = 0;  // keep it on the ground
        update_enemy(e, 0);
        for (int i = 0; i < 3; ++i) {
            if (before[i] == 0 && arms[i]->phase > 0) order[starts++] = i;
            before[i] = arms[i]->phase;
        }
        if (arms[0]->phase == 25) {
            EXPECT_EQ(live_bullets_of_kind(1) - bullets, 6) << "the spread leaves in one frame";
        }
        if (arms[1]->phase > 0 || arms[2]->phase > 0) {
            // set to 0 by the main arm, then raised by the driver's 1 of the frame
            EXPECT_EQ(arms[0]->countdown, 1);
        }
    }
    ASSERT_EQ(starts, 5);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ(order[3], 1);
    EXPECT_EQ(order[4], 0);
    // three launches per launcher burst, their parameters running on over five
    EXPECT_EQ(arms[1]->work_i[0], 6 % 5);
}

TEST_F(JumpingWalker, TakesOffOnlyOnceEveryArmIsIdle)
{
    Enemy& e = spawn_kind(11);
    update_enemy(e, 0);
    EnemyPart& main_arm = part_of(e, 2, 3);
    EnemyPart& launcher = part_of(e, 1, 3);
    main_arm.phase = 0;
    main_arm.countdown = -100000;
    launcher.phase = 1;
    e.counter = 192;
    int f = 0;
    for (; f < 200 && launcher.phase > 0; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0) << f;
    }
    ASSERT_EQ(launcher.phase, 0);
    EXPECT_EQ(f, 39);  // the launcher's burst ends on phase 40
    double y = e.y;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.target_y, y - 32);
}

// Any of its three arms in a burst holds the take-off: the launcher (list 1,
// index 3), the gun (list 1, index 4) and the main arm (list 2, index 3).
struct BusyArm {
    const char* name;
    int list, index;
};
const BusyArm busy_arms[] = {{"Launcher", 1, 3}, {"Gun", 1, 4}, {"MainArm", 2, 3}};

class JumpingWalkerArms : public StandardKindWorld, public ::testing::WithParamInterface<BusyArm> {};

TEST_P(JumpingWalkerArms, StayOnTheGroundWhileThisArmIsBusy)
{
    const BusyArm& c = GetParam();
    Enemy& e = spawn_kind(11);
    update_enemy(e, 0);
    for (const BusyArm& arm : busy_arms) {
        part_of(e, arm.list, arm.index).phase = 0;
        part_of(e, arm.list, arm.index).countdown = -100000;
    }
    EnemyPart& held = part_of(e, c.list, c.index);
    e.counter = 192;
    for (int f = 0; f < 20; ++f) {
        held.phase = 1;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JumpingWalkerArms, ::testing::ValuesIn(busy_arms),
                         [](const ::testing::TestParamInfo<BusyArm>& i) { return std::string(i.param.name); });

TEST_F(JumpingWalker, ShakesTheScreenAndSoundsTheQuakeWhereItLandsInView)
{
    Enemy& e = spawn_kind(11);
    update_enemy(e, 0);
    EnemyPart& main_arm = part_of(e, 2, 3);
    main_arm.phase = 0;
    main_arm.countdown = -100000;
    e.phase = 5;
    e.airborne = 1;
    e.y -= 24;
    e.vx = 0;
    e.vy = 0;
    screen_shake = {};
    int f = 0;
    for (; f < 100 && e.airborne; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.airborne, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(screen_shake.active, 1);
    EXPECT_EQ(screen_shake.duration, 8);
    EXPECT_EQ(se_request[se_quake], 1);
}

class Drones : public StandardKindWorld {};

// Cruise cap (slot % 5 - 2) x 0.5 + 2 by the slot the drone takes: the first
// five of the band are 160-164.
// The gun drones of kinds 7, 13 and 16 all cruise at ((slot % 5) - 2) x 0.5 + 2.0.
TEST_F(Drones, GunDronesInSlotsFiveApartCruiseAtTheSameCap)
{
    const double caps[5] = {1.0, 1.5, 2.0, 2.5, 3.0};
    const int kinds[3] = {7, 13, 16};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kinds[k] << " drone " << i);
            Enemy& e = spawn_kind(kinds[k], spawn_x, 60 + 10 * i);
            ASSERT_EQ(e.slot, 160 + 5 * k + i);
            for (int f = 0; f < 10 && e.state != enemy_live; ++f) update_enemy(e, 0);
            ASSERT_EQ(e.state, enemy_live);
            EXPECT_EQ(e.work_d2, caps[i]);
            EXPECT_EQ(e.heading, 512);   // it faces the robot on its left
            EXPECT_EQ(e.airborne, 1);
        }
}

// A homing drone turns to face the way it flies, 32 a frame, showing its
// turning picture on the way.
TEST_F(Drones, AHomingDroneTurnsToFaceTheWayItFlies)
{
    struct Case {
        short facing;
        double heading;   // flying left (512) or right (0)
        short turned;
    };
    const Case cases[] = {{255, 512, 223}, {0, 0, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Enemy& e = spawn_kind(8, spawn_x, 60);
        run_until_shown(e, 20);
        ASSERT_EQ(e.appear_phase, 0);
        e.facing = e.facing_target = c.facing;
        e.heading = c.heading;
        e.work_d4 = 2.0;   // under way
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, c.turned);
        EXPECT_EQ(e.frame, 1);
        remove_enemy(e);
    }
}

TEST_F(Drones, AHomingDroneHeadsForTheRobotAndBurstsOnTouchingIt)
{
    Enemy& e = spawn_kind(8, spawn_x, 112);
    update_enemy(e, 0);
    EXPECT_EQ(e.heading, 512);            // straight at the robot, level with it
    EXPECT_EQ(e.contact_damage, -1);      // class 0
    int f = 0;
    for (; f < 600 && e.state == enemy_live; ++f) update_enemy_band(enemy_band_start[2], enemy_band_high_water[2]);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_LT(e.x, spawn_x - 32);
    const double x = e.x, y = e.y;
    update_enemy_band(enemy_band_start[2], enemy_band_high_water[2]);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(live_bullets_of_kind(2), 1);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    // its blast: where it burst, still, in the upper half, parameter, margin and value 0
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 2) continue;
        EXPECT_DOUBLE_EQ(b.x, x);
        EXPECT_DOUBLE_EQ(b.y, y);
        EXPECT_GE(b.slot, enemy_bullet_half);
        EXPECT_DOUBLE_EQ(b.speed, 0);
        EXPECT_EQ(b.angle, 0);
        EXPECT_EQ(b.param, 0);
        EXPECT_DOUBLE_EQ(b.view_margin, 0);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
    }
}

// The homing drone's cap is min(16, k5 x 1.2 x 0.0015): 1.62 at NORMAL (k5
// 900). Level with the robot's target point (y 112) and on the heading to
// it (512), it wants its whole cap, a third of it while within 128 px of
// the point. Flying at a third of its cap, it keeps that speed inside that
// ring and gains one speed step (cap / 32) outside it.
TEST_F(Drones, AHomingDroneWithin128PxOfTheRobotSlowsToAThirdOfItsCap)
{
    struct Row {
        double x;
        double steps_gained;
    } const rows[] = {{224 + 96, 0}, {224 + 127, 0}, {224 + 128, 1}, {224 + 129, 1}, {224 + 200, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        Enemy& e = spawn_kind(8, spawn_x, 112);
        update_enemy(e, 0);
        for (int f = 0; f < 300 && e.appear_phase != 0; ++f) update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.appear_phase, 0);
        const double cap = e.work_d2;
        ASSERT_NEAR(cap, 900 * 1.2 * 0.0015, 1e-12);
        e.x = row.x;
        e.y = 112;
        e.heading = 512;
        e.work_d4 = cap / 3;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.work_d4, cap / 3 + row.steps_gained * cap / 32);
        e.state = enemy_free;
    }
}

class SwarmHatch : public StandardKindWorld {
protected:
    static constexpr int column = 20, row = 9;
    static int live_fliers()
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.kind == 12 && e.state == enemy_live && e.frame >= 8) ++n;
        return n;
    }
};

TEST_F(SwarmHatch, MountsOnTheFloorOpensAndReleasesFiveFliers)
{
    Enemy& e = spawn_kind(12, spawn_x, spawn_y, 0, column, row);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 768);
    EXPECT_EQ(e.x, spawn_x + 8);
    EXPECT_EQ(e.margin_x, 48);
    int fliers = 0;
    for (int f = 0; f < 600 && e.work_i1 < 5; ++f) {
        int before = e.work_i1;
        update_enemy_band(enemy_band_start[2], enemy_band_high_water[2]);
        if (e.work_i1 > before) {
            ++fliers;
            EXPECT_EQ(e.frame, 6) << "it releases only fully open";
        }
        ASSERT_LE(e.frame, 6);
    }
    EXPECT_EQ(fliers, 5);
    EXPECT_EQ(e.phase, 0);   // the run ends with the fifth
    // then it closes a frame every 4 frames
    for (int f = 0; f < 24; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.frame, 0);
}

TEST_F(SwarmHatch, HoldsItsReleaseWhileTheRobotIsOutOfReach)
{
    Enemy& e = spawn_kind(12, spawn_x, spawn_y, 0, column, row);
    update_enemy(e, 0);
    player.player_x = spawn_x - 400;   // more than 336 away
    int held = e.counter;
    for (int f = 0; f < 50; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.counter, held);
    EXPECT_EQ(e.phase, 0);
    player.player_x = 224;
    for (int f = 0; f < 400 && e.phase == 0; ++f) update_enemy(e, 0);
    EXPECT_GT(e.phase, 0);
}

TEST_F(SwarmHatch, AHatchThatLosesItsSupportGivesItsScoreDropsAndExplodes)
{
    Enemy& e = spawn_kind(12, spawn_x, spawn_y, 0, column, row);
    update_enemy(e, 0);
    run.score = 0;
    tile_collision[floor_row][column + 1] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(run.score, 960);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);   // falling
    EXPECT_EQ(e.frame, 7);
    int f = 0;
    for (; f < 100 && e.state == 4; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
}

// Spawn flags 2-7 leave a hatch with the spawn's defaults: no hit points, no
// circles and a rough radius of 32, so it seats 8 right and 32 - 16 up on
// its floor, with margins 64, and a shot goes through it.
TEST_F(SwarmHatch, AHatchWithFlagsTwoToSevenStaysAliveAndCannotBeHit)
{
    for (short flags = 2; flags <= 7; ++flags) {
        SCOPED_TRACE(flags);
        Enemy& e = spawn_kind(12, spawn_x, spawn_y, flags, column, row);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.hp, 0);
        EXPECT_EQ(e.hit_radius[0], -1);
        EXPECT_EQ(e.angle, 768);
        EXPECT_DOUBLE_EQ(e.x, spawn_x + 8);
        EXPECT_DOUBLE_EQ(e.y, spawn_y - 16);
        EXPECT_DOUBLE_EQ(e.margin_x, 64);
        run.score = 0;
        flying_shot(0, e.x, e.y, 50);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_EQ(player_shots.state[0], 2);   // still flying: nothing to hit
        EXPECT_EQ(run.score, 0);
        clear_player_shot(0);
        remove_enemy(e);
    }
}

// Only the fully open picture (6) lets fliers out. With flags 7 the picture
// starts past it; the first delay is already past the interval, so the run
// starts at once and the hatch stays open without ever releasing.
TEST_F(SwarmHatch, AHatchPlacedWithFlagsSevenStaysOpenAndNeverReleases)
{
    Enemy& e = spawn_kind(12, spawn_x, spawn_y, 7, column, row);
    update_enemy(e, 0);
    ASSERT_GE(e.counter, e.spawn_value);
    for (int f = 0; f < 400; ++f) update_enemy_band(enemy_band_start[2], enemy_band_high_water[2]);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, 7);
    EXPECT_GT(e.phase, 0);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_EQ(live_fliers(), 0);
}

TEST_F(SwarmHatch, AFlierDiesOnTheFirstWallItMeets)
{
    // spawn flags 9: a flier, heading down out of its hatch toward the floor
    Enemy& e = spawn_kind(12, spawn_x, spawn_y - 8, 9, -1, -1, 256);
    update_enemy(e, 0);
    EXPECT_EQ(e.frame, 8);
    EXPECT_EQ(e.heading, 256);
    EXPECT_EQ(e.contact_damage, -34);
    int f = 0;
    for (; f < 30 && e.state == enemy_live; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
}

}  // namespace

namespace {

// One frame of a gun drone's speed (kinds 7 and 13 alike), read from the
// member. At (416, 40) with no chase offsets its chase point is (416, 80),
// straight below on its heading 256, so it wants its whole cap (2 here);
// while slowing down (slow-down frames left, lowered by 1) it aims straight
// down too and wants a sixteenth; on a state timer that is a multiple of 192
// slow-down frames become 48; with recoil frames left (phase) it wants a
// quarter of its cap; a firing gun quarters what it wants. The speed steps
// by cap / 32 = 0.0625.
struct DroneSpeedRow {
    const char* name;
    int slow_frames, recoil, state_timer;
    short gun_phase;
    double speed;
    double speed_then;
    int slow_frames_then, recoil_then;
    double y = 40;
};

const DroneSpeedRow drone_speed_rows[] = {
    {"Cruises", 0, 0, 1, 0, 1.0, 1.0625, 0, 0},
    {"SlowingWantsASixteenth", 5, 0, 1, 0, 0.12, 0.125, 4, 0},
    {"SlowDownStartsOnTimer192", 0, 0, 192, 0, 1.0, 1.0625, 48, 0},
    {"NoSlowDownOnTimer191", 0, 0, 191, 0, 1.0, 1.0625, 0, 0},
    {"RecoilWantsAQuarter", 0, 3, 1, 0, 0.4, 0.4625, 0, 2},
    {"RecoilReachesAQuarter", 0, 1, 1, 0, 0.49, 0.5, 0, 0},
    {"FiringWantsAQuarter", 0, 0, 1, 1, 0.45, 0.5, 0, 0},
    {"FiringWhileSlowing", 5, 0, 1, 1, 0.03, 0.03125, 4, 0},
    // from y 50 its chase point lies less than 32 px below: it wants 0.8
    {"NearItsChasePointWants0Point8", 0, 0, 1, 0, 0.75, 0.8, 0, 0, 50},
    // a wish of 0.8 within 32 px is quartered too while the gun fires
    {"NearAndFiringWantsAQuarterOf0Point8", 0, 0, 1, 1, 0.25, 0.2, 0, 0, 50},
};

struct DroneKind {
    int kind;
    void (*member)(Enemy&);
};

class GunDroneSpeed : public StandardKindWorld,
                      public ::testing::WithParamInterface<std::tuple<DroneKind, DroneSpeedRow>> {};

TEST_P(GunDroneSpeed, WantsItsCapOrTheShareItsStateAllows)
{
    const DroneKind& k = std::get<0>(GetParam());
    const DroneSpeedRow& r = std::get<1>(GetParam());
    Enemy& e = spawn_kind(k.kind, 416, 40);
    run_until_shown(e, k.member);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.appear_phase, 0);
    e.x = 416;
    e.y = r.y;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 2;
    e.heading = 256;
    e.spawn_value = r.slow_frames;
    e.phase = static_cast<short>(r.recoil);
    e.state_timer = r.state_timer;
    e.work_d4 = r.speed;
    part_of(e, 2, 0).phase = r.gun_phase;
    k.member(e);
    EXPECT_DOUBLE_EQ(e.work_d4, r.speed_then);
    EXPECT_EQ(e.spawn_value, r.slow_frames_then);
    EXPECT_EQ(e.phase, r.recoil_then);
}

const DroneKind gun_drone_kinds[] = {
    {7, update_enemy_k07_std1}, {13, update_enemy_k13_std1}, {17, update_enemy_k17_std1}};

INSTANTIATE_TEST_SUITE_P(Table, GunDroneSpeed,
                         ::testing::Combine(::testing::ValuesIn(gun_drone_kinds),
                                            ::testing::ValuesIn(drone_speed_rows)),
                         [](const ::testing::TestParamInfo<std::tuple<DroneKind, DroneSpeedRow>>& i) {
                             return "Kind" + std::to_string(std::get<0>(i.param).kind) + std::get<1>(i.param).name;
                         });

// Kinds 7 and 13 keep their chase point 32 px below (416, 80): from y 48 it
// lies exactly 32 px off, not near, so they want their cap.
const DroneSpeedRow drone_edge_rows[] = {
    {"At32PxFromItsChasePointCruises", 0, 0, 1, 0, 1.0, 1.0625, 0, 0, 48},
};

INSTANTIATE_TEST_SUITE_P(Edge, GunDroneSpeed,
                         ::testing::Combine(::testing::Values(gun_drone_kinds[0], gun_drone_kinds[1]),
                                            ::testing::ValuesIn(drone_edge_rows)),
                         [](const ::testing::TestParamInfo<std::tuple<DroneKind, DroneSpeedRow>>& i) {
                             return "Kind" + std::to_string(std::get<0>(i.param).kind) + std::get<1>(i.param).name;
                         });

}  // namespace

namespace {

// The drones and the bomber draw their chase offsets as they are made: x
// first, (rand % 5 - 2) x 16, then y, (rand % 5 - 2) x 8, with work_d3 0 and
// no slow-down frames (the bomber: seeking).
struct OffsetCase {
    const char* name;
    int kind;
    void (*member)(Enemy&);
};

const OffsetCase offset_cases[] = {
    {"Kind7", 7, update_enemy_k07_std1}, {"Kind8", 8, update_enemy_k08_std1},
    {"Kind13", 13, update_enemy_k13_std1}, {"Kind19", 19, update_enemy_k19_std1}};

class ChaseOffsets : public StandardKindWorld, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ChaseOffsets, AreDrawnXThenYAsTheFlyerIsMade)
{
    const OffsetCase& c = GetParam();
    for (const SeedRow& s : draw_seeds) {
        SCOPED_TRACE(s.name);
        Enemy& e = spawn_kind(c.kind, 400, 60);
        e.spawn_value = 77;
        e.work_d3 = 5;
        RuntimeRand rr{s.seed};
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) {
            sys_srand(s.seed);
            c.member(e);
        }
        ASSERT_EQ(e.state, enemy_live);
        if (c.kind == 8) {
            // the homing drone draws nothing
            expect_draws_taken(rr, 0, "the homing drone");
        } else {
            const int ox = (rr.next() % 5 - 2) * 16;
            const int oy = (rr.next() % 5 - 2) * 8;
            EXPECT_DOUBLE_EQ(e.work_d0, ox);
            EXPECT_DOUBLE_EQ(e.work_d1, oy);
            EXPECT_DOUBLE_EQ(e.work_d3, 0);
            EXPECT_EQ(e.spawn_value, 0);
        }
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChaseOffsets, ::testing::ValuesIn(offset_cases),
                         [](const ::testing::TestParamInfo<OffsetCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The jumping walker's flight frame by frame, from its member. On the floor
// at x 320 with its arms idle, restless (counter 192) and standing, it takes
// off: counter 0, phase 1, heading 768, speed 1.0, a landing column 64 px
// beyond the robot (aim x 224 - 64 = 160, the floor's column 10 centre 168),
// turning toward it, and a rise limit 32 px up.
class JumpingWalkerFlight : public StandardKindWorld {
protected:
    static Enemy& walker_on_the_floor()
    {
        Enemy& e = spawn_kind(11);
        update_enemy_k11_std1(e);
        return e;
    }
};

TEST_F(JumpingWalkerFlight, TakesOffOnceRestlessFor192Frames)
{
    struct Row {
        int counter;
        bool takes_off;
    } const rows[] = {{191, false}, {192, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.counter);
        Enemy& e = walker_on_the_floor();
        ASSERT_EQ(e.state, enemy_live);
        const double y = e.y;
        e.direction = 0;
        e.target_x = 320;
        player.player_x = 320 - 160;   // its ground target is where it stands
        e.counter = r.counter;
        update_enemy_k11_std1(e);
        if (r.takes_off) {
            EXPECT_EQ(e.phase, 1);
            EXPECT_EQ(e.counter, 0);
            EXPECT_EQ(e.airborne, 1);
            EXPECT_DOUBLE_EQ(e.heading, 768);
            EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
            EXPECT_DOUBLE_EQ(e.target_x, 6 * 16 + 8);   // 160 - 64 = 96: column 6
            EXPECT_EQ(e.facing_target, 0);
            EXPECT_DOUBLE_EQ(e.target_y, y - 32);
        } else {
            EXPECT_EQ(e.phase, 0);
            EXPECT_EQ(e.counter, 191);
            EXPECT_EQ(e.airborne, 0);
        }
        remove_enemy(e);
    }
    player.player_x = 224;
}

// Rising: at or above its rise limit it turns to the crossing (phase 3) at
// speed 1.0 toward its landing column (+1 when at or left of it); below the
// limit it gains 0.0875 a frame.
TEST_F(JumpingWalkerFlight, RisesToItsLimitThenTurnsToCross)
{
    struct Row {
        double below_limit;
        double target_x;
        short phase;
        double speed;
        short direction;
    } const rows[] = {{0.5, 400, 1, 1.0875, 0}, {0, 400, 3, 1.0, 1}, {0, 320, 3, 1.0, 1}, {0, 319.5, 3, 1.0, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.below_limit << " " << r.target_x);
        Enemy& e = walker_on_the_floor();
        e.phase = 1;
        e.airborne = 1;
        e.y = 60;
        e.target_y = 60 - r.below_limit;
        e.target_x = r.target_x;
        e.heading = 768;
        e.work_d4 = 1.0;
        e.counter = 50;
        e.direction = 0;
        update_enemy_k11_std1(e);
        EXPECT_EQ(e.phase, r.phase);
        EXPECT_DOUBLE_EQ(e.work_d4, r.speed);
        if (r.phase == 3) {
            EXPECT_EQ(e.counter, 0);
            // the crossing judges the x it had after the move
            EXPECT_EQ(e.direction, r.direction);
        }
        remove_enemy(e);
    }
}

// Crossing left (aim 512, on its heading: it wants 4): within 32 px of its
// landing column its speed is first held to distance x 4 / 32 (at least
// 0.1); reaching the column it wants 0 (phase 4); the speed steps by 0.075;
// once it is 0 the walker drops (phase 5).
TEST_F(JumpingWalkerFlight, CrossingSlowsNearItsColumnAndDropsWhenStopped)
{
    struct Row {
        const char* name;
        double distance;   // x less the landing column
        double speed;
        short phase_before;
        double speed_then;
        short phase_then;
    } const rows[] = {
        {"Far", 100, 1.0, 3, 1.075, 3},
        {"AtThirtyTwo", 32, 3.0, 3, 3.075, 3},
        {"Within32", 16, 3.0, 3, 2.075, 3},
        {"NearlyThere", 0.5, 3.0, 3, 0.175, 3},
        {"Reached", 0, 1.0, 3, 0.025, 4},
        {"Stopping", 0, 0.05, 4, 0, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = walker_on_the_floor();
        e.phase = r.phase_before;
        e.airborne = 1;
        e.y = 60;
        e.x = 300 + r.distance;
        e.target_x = 300;
        e.direction = -1;
        e.heading = 512;
        e.work_d4 = r.speed;
        e.counter = 50;
        update_enemy_k11_std1(e);
        EXPECT_NEAR(e.work_d4, r.speed_then, 1e-12);
        EXPECT_EQ(e.phase, r.phase_then);
        if (r.phase_then == 5) {
            EXPECT_EQ(e.counter, 0);
        }
        remove_enemy(e);
    }
}

// Landing out of the view (more than 64 px past it) shakes nothing.
TEST_F(JumpingWalkerFlight, LandingOutOfViewShakesNothing)
{
    struct Row {
        double x;
        int shakes;
    } const rows[] = {{448 + 60, 1}, {448 + 70, 0}, {448 + 64, 1}, {448 + 65, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        Enemy& e = walker_on_the_floor();
        const double floor_y = e.y;
        e.phase = 5;
        e.airborne = 1;
        e.x = r.x;
        e.y = floor_y - 0.1;
        e.vy = 0;
        e.heading = 300;
        e.work_d4 = 2;
        e.counter = 40;
        screen_shake = {};
        clear_sound_requests();
        for (int f = 0; f < 20 && e.airborne; ++f) update_enemy_k11_std1(e);
        ASSERT_EQ(e.airborne, 0);
        EXPECT_EQ(screen_shake.active, r.shakes);
        EXPECT_EQ(se_request[se_quake], r.shakes);
        EXPECT_EQ(e.phase, 0);
        EXPECT_EQ(e.counter, 0);
        EXPECT_DOUBLE_EQ(e.heading, 0);
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A ground walker that starts to turn on the ground raises dust (effect 17)
// at its feet in layer 2: picture angle 0, direction 0, speed 0, scale 1.0.
struct DustCase {
    const char* name;
    int kind;
};

const DustCase dust_cases[] = {{"Kind1", 1}, {"Kind2", 2}, {"Kind9", 9}, {"Kind10", 10}, {"Kind11", 11}};

class TurnDust : public StandardKindWorld, public ::testing::WithParamInterface<DustCase> {};

TEST_P(TurnDust, RisesAtTheFeetAsTheWalkerStartsToTurn)
{
    const DustCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind);
    for (int f = 0; f < 3; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.facing, 0);
    ASSERT_EQ(e.airborne, 0);
    for (EnemyPart& p : enemy_part_table)
        if (p.owner == &e) {
            p.phase = 0;
            p.countdown = -100000;
        }
    for (Effect& f : effect_table) f.state = 0;
    e.counter = 0;
    player.player_x = 600;   // now on its right
    update_enemy(e, 0);
    ASSERT_GT(e.facing, 0);
    ASSERT_LT(e.facing, 255);
    int dust = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0 || f.kind != 17) continue;
        ++dust;
        EXPECT_GE(slot, effect_layer_start[2]);
        EXPECT_DOUBLE_EQ(f.x, e.x);
        EXPECT_DOUBLE_EQ(f.y, e.y + e.box_bottom);
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
    }
    EXPECT_EQ(dust, 1);
    player.player_x = 224;
}

INSTANTIATE_TEST_SUITE_P(Table, TurnDust, ::testing::ValuesIn(dust_cases),
                         [](const ::testing::TestParamInfo<DustCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Every ground walker aims at a point its distance D this side of the
// robot's aim point, kept inside the view (32 to 416 at scroll 0), and
// takes a new one only 32 px or more from the one it has; within 4 px of
// it, it stands. The distances: kinds 0, 1, 4, 5 and 11: 160; kinds 2 and
// 10: 208; kind 9: 192.
struct TargetKind {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    double distance;
};

const TargetKind target_kinds[] = {
    {"Kind0", 0, update_enemy_k00_std1, 160},   {"Kind1", 1, update_enemy_k01_std1, 160},
    {"Kind2", 2, update_enemy_k02_std1, 208},   {"Kind4", 4, update_enemy_k04_std1, 160},
    {"Kind5", 5, update_enemy_k05_std1, 160},   {"Kind9", 9, update_enemy_k09_std1, 192},
    {"Kind10", 10, update_enemy_k10_std1, 208}, {"Kind11", 11, update_enemy_k11_std1, 160},
};

class GroundTarget : public StandardKindWorld, public ::testing::WithParamInterface<TargetKind> {
protected:
    // the walker on the floor at x, the robot at robot_x, the stored target old
    double target_after(const TargetKind& k, double x, double robot_x, double old, short* direction = nullptr)
    {
        player.player_x = robot_x;
        Enemy& e = spawn_kind(k.kind, x, spawn_y);
        run_until_shown(e, k.member);
        EXPECT_EQ(e.state, enemy_live);
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == &e) p.phase = 0;
        e.target_x = old;
        e.counter = 0;
        k.member(e);
        double t = e.target_x;
        if (direction) *direction = e.direction;
        remove_enemy(e);
        player.player_x = 224;
        return t;
    }
};

TEST_P(GroundTarget, LiesItsDistanceThisSideOfTheRobotInsideTheView)
{
    const TargetKind& k = GetParam();
    const double fresh = 400 - k.distance;
    EXPECT_DOUBLE_EQ(target_after(k, 100, 400, 0), fresh);
    EXPECT_DOUBLE_EQ(target_after(k, 100, 400, fresh + 31), fresh + 31);
    EXPECT_DOUBLE_EQ(target_after(k, 100, 400, fresh - 31), fresh - 31);
    EXPECT_DOUBLE_EQ(target_after(k, 100, 400, fresh + 32), fresh);
    EXPECT_DOUBLE_EQ(target_after(k, 100, 400, fresh - 32), fresh);
    // the robot's right: clamped to 416; its left: to 32
    EXPECT_DOUBLE_EQ(target_after(k, 400, 300, 0), 416);
    EXPECT_DOUBLE_EQ(target_after(k, 60, 120, 0), 32);
    // on its target within 4 px it stands, else it walks toward it
    short direction = 9;
    target_after(k, fresh + 4, 400, fresh, &direction);
    EXPECT_EQ(direction, 0);
    target_after(k, fresh + 5, 400, fresh, &direction);
    EXPECT_EQ(direction, -1);
    target_after(k, fresh - 5, 400, fresh, &direction);
    EXPECT_EQ(direction, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundTarget, ::testing::ValuesIn(target_kinds),
                         [](const ::testing::TestParamInfo<TargetKind>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The heavy and tracked walkers: a map-placed one leaves once it has lived
// 256 frames; each walks at its own speed and acceleration (kind 1: 2.0 by
// 0.25, kind 2: 2.6 by 0.3, kind 9: 1.6 by 0.2, kind 10: 1.9 by 0.2), and
// not at all while its gun fires.
struct WalkKind {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    double speed, acceleration;
    int gun_list, gun_index;
};

const WalkKind walk_kinds[] = {
    {"Kind1", 1, update_enemy_k01_std1, 2.0, 0.25, 2, 3},
    {"Kind2", 2, update_enemy_k02_std1, 2.6, 0.3, 2, 3},
    {"Kind9", 9, update_enemy_k09_std1, 1.6, 0.2, 1, 1},
    {"Kind10", 10, update_enemy_k10_std1, 1.9, 0.2, 1, 1},
};

class WalkerPace : public StandardKindWorld, public ::testing::WithParamInterface<WalkKind> {
protected:
    Enemy& walker_facing_right(const WalkKind& k)
    {
        player.player_x = 420;
        Enemy& e = spawn_kind(k.kind, 100, spawn_y);
        k.member(e);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.facing, 255);
        part_of(e, k.gun_list, k.gun_index).phase = 0;
        return e;
    }
    void TearDown() override
    {
        player.player_x = 224;
        StandardKindWorld::TearDown();
    }
};

TEST_P(WalkerPace, AMapPlacedWalkerLeavesAfter256Frames)
{
    const WalkKind& k = GetParam();
    struct Row {
        unsigned char spawn_flag;
        int timer;
        unsigned char leaves;
    } const rows[] = {{1, 255, 0}, {1, 256, 1}, {0, 300, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        Enemy& e = walker_facing_right(k);
        e.spawn_flag = r.spawn_flag;
        e.state_timer = r.timer;
        e.leave_off_screen = 0;
        e.walker_flags = 7;
        k.member(e);
        EXPECT_EQ(e.leave_off_screen, r.leaves);
        EXPECT_EQ(e.walker_flags, 0);   // cleared on every live frame
        remove_enemy(e);
    }
}

TEST_P(WalkerPace, WalksAtItsOwnSpeedAndAccelerationUnlessItsGunFires)
{
    const WalkKind& k = GetParam();
    struct Row {
        const char* name;
        double vx;
        short gun_phase;
        double vx_then;
    } const rows[] = {
        {"SetsOff", 0, 0, k.acceleration},
        {"ReachesItsSpeed", k.speed - 0.1, 0, k.speed},
        {"FiringStops", 1.0, 1, 1.0 - k.acceleration},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = walker_facing_right(k);
        e.vx = r.vx;
        part_of(e, k.gun_list, k.gun_index).phase = r.gun_phase;
        k.member(e);
        EXPECT_EQ(e.direction, 1);
        EXPECT_NEAR(e.vx, r.vx_then, 1e-12);
        remove_enemy(e);
    }
}

// These walkers never run the warp-in: from a respawning cell one keeps
// its respawn appearance (phase 2) for good, facing 0 as its reset left it.
// Its walk speed is 0 while it appears, so with the robot up ahead it
// stands, frame after frame, where one that has appeared sets off by its
// acceleration (SetsOff above).
TEST_P(WalkerPace, ARespawnedWalkerStandsForGood)
{
    const WalkKind& k = GetParam();
    player.player_x = 420;
    Enemy* spawned = respawn_from_cell(standard_id_base + k.kind, 6, 9);   // (104, 152), on the floor
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    for (int f = 0; f < 60; ++f) {
        SCOPED_TRACE(f);
        k.member(e);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.appear_phase, 2);
        EXPECT_DOUBLE_EQ(e.vx, 0);
        EXPECT_DOUBLE_EQ(e.x, 104);
    }
    remove_enemy(e);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerPace, ::testing::ValuesIn(walk_kinds),
                         [](const ::testing::TestParamInfo<WalkKind>& i) { return std::string(i.param.name); });

// A tracked walker landing takes a pause of 12 frames.
TEST_F(StandardKindWorld, ATrackedWalkerLandingPausesTwelveFrames)
{
    Enemy& e = spawn_kind(9);
    update_enemy_k09_std1(e);
    const double floor_y = e.y;
    e.airborne = 1;
    e.y = floor_y - 0.1;
    e.vy = 0;
    for (int f = 0; f < 10 && e.airborne; ++f) update_enemy_k09_std1(e);
    ASSERT_EQ(e.airborne, 0);
    EXPECT_EQ(e.landing_pause, 12);
}

}  // namespace

namespace {

// The bomber's drop, one frame from its member (cruise cap 2 here: a speed
// step of 0.0625), above the robot's aim point (224, 112):
// seeking, it wants 0.8 within 8 px of the point's x; it brakes once it
// passes over that x this frame or is within 1.600000023841858 px of it,
// with the robot below; braking, it wants 0 and drops once it comes into
// the frame at 0.8 or less;
// dropping, every third state-timer frame the bay opens a step, the first
// step releasing a carried bomb, and with the bay open (7) it wants its cap
// and leaves.
struct DropRow {
    const char* name;
    double x;
    double heading, speed;
    double robot_y;
    int drop_state;
    short bay;
    int timer;
    int drop_state_then;
    short bay_then;
    double speed_then;   // -1: not checked
    short release;
    unsigned char leaves;
};

const DropRow drop_rows[] = {
    {"NearTheRobotsXWants0Point8", 224 + 7.5, 0, 0.85, 112, 0, 0, 1, 0, 0, 0.8, 0, 0},
    // 8 px off, heading on its steering point (224, 16): it still wants its cap
    {"EightPxOffSteersOn", 224 + 8, 716, 0.85, 112, 0, 0, 1, 0, 0, 0.9125, 0, 0},
    {"WithinTheWindowBrakes", 224 + 1.6, 0, 0.1, 112, 0, 0, 1, 1, 0, -1, 0, 0},
    {"JustOutsideTheWindowSeeks", 224 + 1.6000001, 0, 0.1, 112, 0, 0, 1, 0, 0, -1, 0, 0},
    {"PassingOverBrakes", 220, 0, 5, 112, 0, 0, 1, 1, 0, -1, 0, 0},
    {"PassingOverARobotAboveSeeks", 220, 0, 5, 20, 0, 0, 1, 0, 0, -1, 0, 0},
    {"BrakedTo0Point8Drops", 300, 0, 0.8, 112, 1, 0, 1, 2, 0, 0.7375, 0, 0},
    {"StillBraking", 300, 0, 0.85, 112, 1, 0, 1, 1, 0, 0.7875, 0, 0},
    {"TheBayOpensOnTheThirdFrame", 300, 0, 0.05, 112, 2, 0, 3, 2, 1, 0, 1, 0},
    {"NotBetweenThirdFrames", 300, 0, 0.05, 112, 2, 0, 4, 2, 0, 0, 0, 0},
    {"TheOpenBayLeaves", 300, 0, 0.5, 112, 2, 6, 6, 2, 7, 0.5625, 0, 1},
};

class BomberDrop : public StandardKindWorld, public ::testing::WithParamInterface<DropRow> {};

TEST_P(BomberDrop, SlowsBrakesAndOpensItsBayOverTheRobot)
{
    const DropRow& r = GetParam();
    Enemy& e = bomber_with_its_bomb_held();
    ASSERT_EQ(e.state, enemy_live);
    player.player_y = r.robot_y;
    const EnemyPart& bomb = part_of(e, 2, 0);
    e.x = r.x;
    e.y = 40;
    e.work_d1 = 0;
    e.work_d2 = 2;
    e.heading = r.heading;
    e.work_d4 = r.speed;
    e.spawn_value = r.drop_state;
    e.frame = r.bay;
    e.state_timer = r.timer;
    e.leave_off_screen = 0;
    update_enemy_k19_std1(e);
    EXPECT_EQ(e.spawn_value, r.drop_state_then);
    EXPECT_EQ(e.frame, r.bay_then);
    if (r.speed_then >= 0) {
        EXPECT_NEAR(e.work_d4, r.speed_then, 1e-12);
    }
    EXPECT_EQ(bomb.phase, r.release);
    EXPECT_EQ(e.leave_off_screen, r.leaves);
    player.player_y = 112;
}

INSTANTIATE_TEST_SUITE_P(Table, BomberDrop, ::testing::ValuesIn(drop_rows),
                         [](const ::testing::TestParamInfo<DropRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A homing drone from a respawning cell that spawned before heads for the
// robot's aim point from its set-up, and keeps that heading while it waits
// unseen; while it fades in, the heading is kept on the aim point, and it
// stands. Here the robot moves on during the wait. With recoil frames it
// wants a quarter of its cap.
TEST_F(StandardKindWorld, AnAppearingHomingDroneKeepsItsHeadingOnTheRobot)
{
    Enemy* spawned = respawn_from_cell(standard_id_base + 8, 25, 2);   // (408, 40)
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(408, 40, 224, 112));
    const double set_up = e.heading;
    player.player_x = 150;
    player.player_y = 150;
    const double toward_now = angle_to_point(408, 40, aim_point_x(), aim_point_y());
    ASSERT_NE(toward_now, set_up);
    int frames = 0;
    for (; e.appear_phase == 2 && frames < 200; ++frames) {
        EXPECT_DOUBLE_EQ(e.heading, set_up) << frames;
        update_enemy(e, 0);
    }
    ASSERT_EQ(e.appear_phase, 1);
    for (; e.appear_phase == 1 && frames < 300; ++frames) {
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.heading, toward_now) << frames;
        EXPECT_DOUBLE_EQ(e.x, 408);
        EXPECT_DOUBLE_EQ(e.y, 40);
    }
    ASSERT_EQ(e.appear_phase, 0);
    // recoiling it wants a quarter of its cap (2 here), stepping by 2 / 32
    e.phase = 3;
    e.work_d2 = 2;
    e.work_d4 = 0.45;
    update_enemy_k08_std1(e);
    EXPECT_EQ(e.phase, 2);
    EXPECT_DOUBLE_EQ(e.work_d4, 0.5);
}

}  // namespace

namespace {

// A leaving gun drone climbs toward a height above the view: kind 7 toward
// -margin_y - 16 = -64, kinds 13 and 17 toward -256. Above the map's top and
// still climbing it wants to stop, unless it is within 32 px of that height,
// where it wants 0.8 (cap 2 here: a step of 0.0625 from 0.75).
TEST_F(StandardKindWorld, ALeavingGunDroneClimbsTowardItsOwnLeaveHeight)
{
    struct Row {
        int kind;
        void (*member)(Enemy&);
        double y;
        double speed_then;
    } const rows[] = {
        {7, update_enemy_k07_std1, -50, 0.8},    {7, update_enemy_k07_std1, -20, 0.6875},
        {13, update_enemy_k13_std1, -240, 0.8},  {13, update_enemy_k13_std1, -200, 0.6875},
        {17, update_enemy_k17_std1, -240, 0.8},  {7, update_enemy_k07_std1, -240, 0.6875},
        // 31 px from the height is near, exactly 32 is not
        {7, update_enemy_k07_std1, -33, 0.8},    {7, update_enemy_k07_std1, -32, 0.6875},
        {13, update_enemy_k13_std1, -225, 0.8},  {13, update_enemy_k13_std1, -224, 0.6875},
        {17, update_enemy_k17_std1, -225, 0.8},  {17, update_enemy_k17_std1, -224, 0.6875},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " at " << r.y);
        Enemy& e = spawn_kind(r.kind, 416, 40);
        run_until_shown(e, r.member);
        ASSERT_EQ(e.state, enemy_live);
        e.x = 416;
        e.y = r.y;
        e.leave_off_screen = 1;
        e.heading = 768;
        e.work_d0 = e.work_d1 = 0;
        e.work_d2 = 2;
        e.work_d4 = 0.75;
        e.spawn_value = 0;
        e.phase = 0;
        e.state_timer = 1;
        r.member(e);
        EXPECT_DOUBLE_EQ(e.work_d4, r.speed_then);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Flying right from facing 0, a homing drone turns 32 a frame and settles
// facing right (255) on the eighth frame, its picture back to 0.
TEST_F(StandardKindWorld, AHomingDroneSettlesFacingTheWayItFlies)
{
    Enemy& e = spawn_kind(8, 300, 60);
    run_until_shown(e, update_enemy_k08_std1);
    ASSERT_EQ(e.appear_phase, 0);
    e.facing = e.facing_target = 0;
    const short turned[8] = {32, 64, 96, 128, 160, 192, 224, 255};
    for (short facing : turned) {
        e.heading = 0;
        e.work_d4 = 1.0;
        e.x = 300;
        e.y = 60;
        update_enemy_k08_std1(e);
        EXPECT_EQ(e.facing_target, 255);
        EXPECT_EQ(e.facing, facing);
        EXPECT_EQ(e.frame, facing == 255 ? 0 : 1);
    }
}

}  // namespace

namespace {

// While its gun lobs a tracked walker keeps to the side it is nearer to,
// even with the robot behind it.
TEST_F(StandardKindWorld, AFiringTrackedWalkerDoesNotTurnToTheRobot)
{
    const int kinds[2] = {9, 10};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        Enemy& e = spawn_kind(kind);
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0);   // the robot at 224 is to its left
        EnemyPart& gun = part_of(e, 1, 1);
        gun.phase = 5;
        gun.countdown = -1000;
        player.player_x = 600;
        if (kind == 9) update_enemy_k09_std1(e);
        else update_enemy_k10_std1(e);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.facing_target, 0);
        player.player_x = 224;
        remove_enemy(e);
    }
}

}  // namespace
