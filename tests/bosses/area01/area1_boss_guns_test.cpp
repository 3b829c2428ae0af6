// The area-1 boss's gun mounts, sweep gun and cannon one frame at a time
// under a stand-in boss facing left, with the robot's target point held by
// a decoy in front of and a little below the guns (so both guns' aims
// clamp to 512, the near end of their arcs).
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

constexpr short fighting = 0;
constexpr short unfolding = -1;
constexpr short travelling = 100;
constexpr short ramming = 101;
constexpr short arrived = 102;

class AreaOneBossGuns : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 4;
        boss_script_value = 0;
        player.decoy_active = 1;
        player.decoy_x = 100;
        player.decoy_y = 130;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
    struct Boss {
        Enemy* body;
        EnemyPart *back_mount, *sweep_gun, *front_mount, *cannon;
    };
    static EnemyPart* add(Enemy& o, int list, short index, int frame, EnemyPart* parent)
    {
        int slot = spawn_enemy_part(index, 32, 0, 0, 0, &o, parent, frame);
        EnemyPart& p = enemy_part_table[slot];
        if (list == 1) {
            o.part_list_1[index] = static_cast<short>(slot);
            if (o.part_count_1 < index + 1) o.part_count_1 = static_cast<short>(index + 1);
            p.brightness = 192;
        } else {
            o.part_list_2[index] = static_cast<short>(slot);
            if (o.part_count_2 < index + 1) o.part_count_2 = static_cast<short>(index + 1);
            p.brightness = 255;
        }
        return &p;
    }
    // The boss at (320, 100) fighting, facing left, with the two mounts and
    // their guns at their list places, each through its first update.
    static Boss boss()
    {
        Boss b{};
        b.body = &live_enemy(320, 100, 10890);
        Enemy& o = *b.body;
        o.phase = fighting;
        o.facing = 0;
        o.appear_phase = 0;
        o.angle = 0;
        b.back_mount = add(o, 1, 3, 4, nullptr);
        b.sweep_gun = add(o, 1, 4, 7, b.back_mount);
        b.front_mount = add(o, 2, 4, 4, nullptr);
        b.cannon = add(o, 2, 5, 5, b.front_mount);
        for (EnemyPart* p : {b.back_mount, b.sweep_gun, b.front_mount, b.cannon}) update_boss_part_k32_area1(*p);
        return b;
    }
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
    static const EnemyBullet* first_bullet(int kind)
    {
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) return &b;
        return nullptr;
    }
    // Both guns' shots: into the upper half of the table, parameter 0 and
    // spawn value 0, the speed scaled as class 0, and made while their muzzle
    // lies within 512 px of the view.
    static void expect_gun_shot(const EnemyBullet& b)
    {
        EXPECT_GE(&b - enemy_bullet_table, enemy_bullet_capacity / 2);
        EXPECT_EQ(b.param, 0);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, b.spawn_speed));
        EXPECT_DOUBLE_EQ(b.view_margin, 512);
    }
};

// First updates: every gun and mount has rough radius 128 and countdown 0;
// the front pieces (brightness 255) turn their back to a robot on the
// right, the back ones to one on the left. The sweep gun starts its fan at
// offset 0 with a step of 48 and sign 1; the cannon starts with the scaled
// interval of 48, counter 0, no collision and four circles of radius 16
// along its barrel.
TEST_F(AreaOneBossGuns, TheGunsAndMountsStartInTheirRoles)
{
    Boss b = boss();
    for (EnemyPart* p : {b.back_mount, b.sweep_gun, b.front_mount, b.cannon}) {
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->rough_radius, 128);
        bool front = p->brightness == 255;
        EXPECT_EQ(p->behind_when_right, front ? 1 : 0);
        EXPECT_EQ(p->behind_when_left, front ? 0 : 1);
    }
    EXPECT_EQ(b.sweep_gun->interval, 1);
    EXPECT_EQ(b.sweep_gun->counter, 0);
    EXPECT_EQ(b.sweep_gun->work_i[0], 0);
    EXPECT_EQ(b.sweep_gun->work_i[1], 48);
    EXPECT_EQ(b.cannon->interval, scaled_interval(48, 2));
    EXPECT_EQ(b.cannon->counter, 0);
    EXPECT_EQ(b.cannon->work_i[1], 1);
    EXPECT_EQ(b.cannon->collision_class, 0);
    const short xs[4] = {-12, -44, -76, -108};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(b.cannon->hit_radius[c], 16);
        EXPECT_EQ(b.cannon->hit_x[c], xs[c]);
        EXPECT_EQ(b.cannon->hit_y[c], 0);
    }
}

// At ULTRA the cannon's interval is the scaled 24.
TEST_F(AreaOneBossGuns, AtUltraTheCannonWaitsHalfAsLong)
{
    difficulty = 4;
    Boss b = boss();
    EXPECT_EQ(b.cannon->interval, scaled_interval(24, 2));
}

// A mount: its gun's base angle less 320 (boss facing below 128) or plus
// 320 is its target (kept unreduced) while it settles, turned toward by 3.2 and kept in the
// arc 64-320 (192-448) about the boss's tilt; while it follows (flag 1) it
// turns toward the gun's angle itself by 32. Drawn half a turn round only
// at facings 0 and 1.
struct MountCase {
    const char* name;
    short facing;
    short follow;
    short boss_tilt;
    double gun_angle, base;
    double target, to_base, drawn;
};

const MountCase mount_cases[] = {
    {"SettlingLeft", 0, 0, 0, 512, 200, 192, 196.8, 708.8},
    {"SettlingLeftHeldAtTheArcEnd", 0, 0, 0, 700, 318, 380, 320, 832},
    {"SettlingLeftTiltedArc", 0, 0, 16, 0, 60, -320, 80, 592},
    {"SettlingFacingOne", 1, 0, 0, 512, 200, 192, 196.8, 708.8},
    {"SettlingFacingTwo", 2, 0, 0, 512, 200, 192, 196.8, 196.8},
    {"SettlingRight", 255, 0, 0, 0, 200, 320, 203.2, 203.2},
    {"SettlingRightBackIntoTheArc", 255, 0, 0, 100, 190, 420, 193.2, 193.2},
    {"SettlingRightBelowTheArc", 255, 0, 0, 1000, 100, 1320, 192, 192},
    {"SettlingRightHeldAtTheArcTop", 255, 0, 0, 200, 446, 520, 448, 448},
    {"SettlingLeftHeldAtTheArcStart", 0, 0, 0, 320, 66, 0, 64, 576},
    {"Following", 0, 1, 0, 512, 400, 512, 432, 944},
};

class AreaOneBossMount : public AreaOneBossGuns, public ::testing::WithParamInterface<MountCase> {};

TEST_P(AreaOneBossMount, FollowsItsGun)
{
    const MountCase& c = GetParam();
    Boss b = boss();
    b.body->facing = c.facing;
    b.body->angle = c.boss_tilt;
    EnemyPart& m = *b.front_mount;
    m.interval = c.follow;
    m.work_d[0] = c.gun_angle;
    m.base_angle = c.base;
    update_boss_part_k32_area1(m);
    EXPECT_DOUBLE_EQ(m.work_d[1], c.target);
    EXPECT_NEAR(m.base_angle, c.to_base, 1e-9);
    EXPECT_NEAR(m.angle, c.drawn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossMount, ::testing::ValuesIn(mount_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sweep gun at rest turns toward 384 (boss facing left) or 128 by 8 and
// tells its mount its angle.
TEST_F(AreaOneBossGuns, TheSweepGunRestsAndTellsItsMount)
{
    Boss b = boss();
    const struct {
        short facing;
        double from, to;
    } cases[] = {{0, 300, 308}, {0, 380, 384}, {255, 200, 192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        b.body->facing = c.facing;
        b.sweep_gun->base_angle = c.from;
        update_boss_part_k32_area1(*b.sweep_gun);
        EXPECT_DOUBLE_EQ(b.sweep_gun->base_angle, c.to);
        EXPECT_DOUBLE_EQ(b.back_mount->work_d[0], c.to);
        EXPECT_DOUBLE_EQ(b.sweep_gun->angle, c.facing == 0 ? c.to + 512 : c.to);
    }
}

// One step of the sweep: the step rises, the base turns toward the aim (512
// here) by 8 up to step 32 and by 4 after; from step 49 on every beat (9 -
// difficulty, 3 at ULTRA) the counter rises and one bullet of kind 0 leaves
// at base + sign x fan offset, speed 2.8 - 0.1 x counter; the offset moves
// by the step, which turns round at +96 and -96 when heading out. After 20 shots (12 at
// ULTRA) the next beat ends the burst: phase and counter 0, sign reversed.
struct SweepCase {
    const char* name;
    short level;
    short phase, counter;
    short sign, offset, step;
    double base;
    short to_phase, to_counter, to_sign, to_offset, to_step;
    double to_base;
    int shots;
    double shot_angle, shot_speed;
};

const SweepCase sweep_cases[] = {
    {"Turning", 1, 1, 0, 1, 0, 48, 480, 2, 0, 1, 0, 48, 488, 0, 0, 0},
    {"SlowTurning", 1, 32, 0, 1, 0, 48, 480, 33, 0, 1, 0, 48, 484, 0, 0, 0},
    {"BeatBeforeStep49", 1, 47, 0, 1, 0, 48, 512, 48, 0, 1, 0, 48, 512, 0, 0, 0},
    {"OffBeat", 1, 56, 1, 1, 48, 48, 512, 57, 1, 1, 48, 48, 512, 0, 0, 0},
    {"FirstShot", 1, 55, 0, 1, 0, 48, 512, 56, 1, 1, 48, 48, 512, 1, 512, 2.7},
    {"FanOutToTheEnd", 1, 63, 1, 1, 48, 48, 512, 64, 2, 1, 96, -48, 512, 1, 560, 2.6},
    {"ReversedSign", 1, 63, 1, -1, 48, 48, 512, 64, 2, -1, 96, -48, 512, 1, 464, 2.6},
    {"FanBackToTheOtherEnd", 1, 63, 4, 1, -48, -48, 512, 64, 5, 1, -96, 48, 512, 1, 464, 2.3},
    {"TwentiethShot", 1, 207, 19, 1, 0, 48, 512, 208, 20, 1, 48, 48, 512, 1, 512, 0.8},
    {"AfterTheTwentieth", 1, 215, 20, 1, 48, 48, 512, 0, 0, -1, 48, 48, 512, 0, 0, 0},
    {"UltraBeat", 4, 50, 0, 1, 0, 48, 512, 51, 1, 1, 48, 48, 512, 1, 512, 2.7},
    {"UltraAfterTheTwelfth", 4, 86, 12, -1, 0, 48, 512, 0, 0, 1, 0, 48, 512, 0, 0, 0},
    {"InsaneThirteenth", 3, 53, 12, 1, 0, 48, 512, 54, 13, 1, 48, 48, 512, 1, 512, 1.5},
    // the step turns round only while it heads outward past an end
    {"ComingBackFromPastTheTop", 1, 63, 1, 1, 144, -48, 512, 64, 2, 1, 96, -48, 512, 1, 656, 2.6},
    {"ComingBackFromPastTheBottom", 1, 63, 1, 1, -144, 48, 512, 64, 2, 1, -96, 48, 512, 1, 368, 2.6},
};

class AreaOneBossSweepStep : public AreaOneBossGuns, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(AreaOneBossSweepStep, TakesOneStepOfItsFan)
{
    const SweepCase& c = GetParam();
    difficulty = c.level;
    Boss b = boss();
    EnemyPart& g = *b.sweep_gun;
    g.phase = c.phase;
    g.counter = c.counter;
    g.interval = c.sign;
    g.work_i[0] = c.offset;
    g.work_i[1] = c.step;
    g.base_angle = c.base;
    g.countdown = 5;
    g.recoil = 0;
    update_boss_part_k32_area1(g);
    EXPECT_EQ(g.phase, c.to_phase);
    EXPECT_EQ(g.counter, c.to_counter);
    EXPECT_EQ(g.interval, c.to_sign);
    EXPECT_EQ(g.work_i[0], c.to_offset);
    EXPECT_EQ(g.work_i[1], c.to_step);
    EXPECT_DOUBLE_EQ(g.base_angle, c.to_base);
    EXPECT_EQ(g.countdown, 0);
    EXPECT_EQ(live_bullets(0), c.shots);
    EXPECT_DOUBLE_EQ(g.recoil, c.shots ? 8 : 0);
    if (const EnemyBullet* shot = first_bullet(0)) {
        expect_gun_shot(*shot);
        EXPECT_EQ(shot->angle, static_cast<short>(c.shot_angle));
        EXPECT_NEAR(shot->spawn_speed, c.shot_speed, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossSweepStep, ::testing::ValuesIn(sweep_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A robot that goes behind the sweep gun ends the burst at once; the gun
// turns toward 384 (the robot below it) first.
TEST_F(AreaOneBossGuns, ARobotBehindTheSweepGunEndsItsBurst)
{
    Boss b = boss();
    player.decoy_x = 400;
    EnemyPart& g = *b.sweep_gun;
    g.phase = 10;
    g.counter = 3;
    g.interval = 1;
    g.base_angle = 480;
    update_boss_part_k32_area1(g);
    EXPECT_DOUBLE_EQ(g.base_angle, 472);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.counter, 0);
    EXPECT_EQ(g.interval, -1);
}

// With the robot behind a firing gun (right of it while the boss faces
// left, left of it while it faces right) either gun turns toward the near
// side: down it (384 facing left, 128 facing right) with the robot below
// the gun, else straight ahead (512 or 0). Started within a turn of it, the
// gun lands on it exactly.
struct BehindCase {
    const char* name;
    bool cannon;
    short facing;
    double robot_x, dy;   // the robot's target point, dy below the gun
    double from, to;
};

const BehindCase behind_cases[] = {
    {"SweepLeftBelow", false, 0, 480, 100, 388, 384},   {"SweepLeftAbove", false, 0, 480, -90, 508, 512},
    {"SweepLeftLevel", false, 0, 480, 0, 508, 512},     {"SweepRightBelow", false, 255, 160, 100, 124, 128},
    {"SweepRightAbove", false, 255, 160, -90, 4, 0},    {"SweepRightLevel", false, 255, 160, 0, 4, 0},
    {"CannonLeftBelow", true, 0, 480, 100, 380, 384},   {"CannonLeftAbove", true, 0, 480, -90, 516, 512},
    {"CannonRightBelow", true, 255, 160, 100, 132, 128}, {"CannonRightAbove", true, 255, 160, -90, 1020, 0},
};

class AreaOneBossBehind : public AreaOneBossGuns, public ::testing::WithParamInterface<BehindCase> {};

TEST_P(AreaOneBossBehind, AGunWithTheRobotBehindTurnsToItsNearSide)
{
    const BehindCase& c = GetParam();
    Boss b = boss();
    b.body->facing = c.facing;
    EnemyPart& g = c.cannon ? *b.cannon : *b.sweep_gun;
    for (EnemyPart* p : {b.back_mount, b.sweep_gun, b.front_mount, b.cannon}) update_boss_part_k32_area1(*p);
    player.decoy_x = c.robot_x;
    player.decoy_y = g.y + c.dy;
    ASSERT_EQ(c.robot_x > g.x, c.facing == 0) << "the robot behind the gun";
    g.phase = 10;
    g.counter = 0;
    g.base_angle = c.from;
    double gun_y = g.y;
    update_boss_part_k32_area1(g);
    ASSERT_DOUBLE_EQ(g.y, gun_y) << "the gun held its height";
    EXPECT_DOUBLE_EQ(g.base_angle, c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossBehind, ::testing::ValuesIn(behind_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cannon's decision, in the fight with the robot in play: the
// countdown is held back (lowered by 1) unless the robot is in front and
// not behind; at the interval it starts the sweep gun (turn flag 0: next
// interval the scaled 4) or its own burst (flag 1: phase 1, stepped to 2 in
// the same frame, counter 0, next interval the scaled 48), flips the flag
// and starts the countdown again; nothing is decided outside the fight or
// with the robot down.
struct TriggerCase {
    const char* name;
    short body_phase;
    short destroyed;
    double robot_x;
    short turn;
    int below_interval;
    short sweep_phase, cannon_phase, to_turn;
    int countdown;   // -1: the interval less below_interval, less one; -2 unchanged; else this
    int interval;    // 0: unchanged, 4 or 48: scaled_interval(that, 2)
};

const TriggerCase trigger_cases[] = {
    {"StartsTheSweepGun", fighting, 0, 100, 0, 0, 1, 0, 1, 0, 4},
    {"StartsItsOwnBurst", fighting, 0, 100, 1, 0, 0, 2, 0, 0, 48},
    {"PastTheInterval", fighting, 0, 100, 1, -3, 0, 2, 0, 0, 48},
    {"OneShort", fighting, 0, 100, 0, 1, 0, 0, 0, -2, 0},
    {"RobotBehind", fighting, 0, 400, 0, 0, 0, 0, 0, -1, 0},
    {"RobotDown", fighting, 1, 100, 0, 0, 0, 0, 0, -2, 0},
    {"NotFighting", 1, 0, 100, 0, 0, 0, 0, 0, -2, 0},
};

class AreaOneBossCannonTrigger : public AreaOneBossGuns, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AreaOneBossCannonTrigger, DecidesWhoFires)
{
    const TriggerCase& c = GetParam();
    Boss b = boss();
    b.body->phase = c.body_phase;
    player.destroyed_timer = c.destroyed;
    player.decoy_x = c.robot_x;
    EnemyPart& k = *b.cannon;
    const int interval = 30;
    k.interval = interval;
    k.countdown = interval - c.below_interval;
    k.work_i[0] = c.turn;
    k.counter = 2;
    k.base_angle = 512;
    update_boss_part_k32_area1(k);
    player.destroyed_timer = 0;
    EXPECT_EQ(b.sweep_gun->phase, c.sweep_phase);
    EXPECT_EQ(k.phase, c.cannon_phase);
    EXPECT_EQ(k.work_i[0], c.to_turn);
    if (c.cannon_phase > 0) {
        EXPECT_EQ(k.counter, 0);
    }
    int countdown = c.countdown == -1 ? interval - c.below_interval - 1
                    : c.countdown == -2 ? interval - c.below_interval
                                        : c.countdown;
    EXPECT_EQ(k.countdown, countdown);
    EXPECT_EQ(k.interval, c.interval == 0 ? interval : scaled_interval(c.interval, 2));
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossCannonTrigger, ::testing::ValuesIn(trigger_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// One step of the cannon's burst: the base turns toward the aim (512) by 8
// up to step 32 and by 1.6 after; from step 49 on every beat ((12 -
// difficulty) x 6, 16 at ULTRA) the counter rises and, up to 3, one round
// of kind 11 leaves at speed 5.0 along the base (recoil 6); at counter 4
// the burst ends.
struct BurstCase {
    const char* name;
    short level;
    short phase, counter;
    double base;
    short to_phase, to_counter;
    double to_base;
    int shots;
};

const BurstCase burst_cases[] = {
    {"Turning", 1, 1, 0, 480, 2, 0, 488, 0},
    {"SlowTurning", 1, 32, 0, 480, 33, 0, 481.6, 0},
    {"FirstRound", 1, 65, 0, 512, 66, 1, 512, 1},
    {"OffBeat", 1, 66, 1, 512, 67, 1, 512, 0},
    {"ThirdRound", 1, 197, 2, 512, 198, 3, 512, 1},
    {"End", 1, 263, 3, 512, 0, 0, 512, 0},
    {"UltraBeatBeforeStep49", 4, 47, 0, 512, 48, 0, 512, 0},
    {"UltraFirstRound", 4, 63, 0, 512, 64, 1, 512, 1},
    {"EasyBeat", 0, 71, 0, 512, 72, 1, 512, 1},
};

class AreaOneBossCannonBurst : public AreaOneBossGuns, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(AreaOneBossCannonBurst, TakesOneStepOfItsBurst)
{
    const BurstCase& c = GetParam();
    difficulty = c.level;
    Boss b = boss();
    EnemyPart& k = *b.cannon;
    k.phase = c.phase;
    k.counter = c.counter;
    k.base_angle = c.base;
    k.countdown = 0;
    k.interval = 999;
    k.recoil = 0;
    update_boss_part_k32_area1(k);
    EXPECT_EQ(k.phase, c.to_phase);
    EXPECT_EQ(k.counter, c.to_counter);
    EXPECT_NEAR(k.base_angle, c.to_base, 1e-9);
    EXPECT_EQ(live_bullets(11), c.shots);
    EXPECT_DOUBLE_EQ(k.recoil, c.shots ? 6 : 0);
    EXPECT_DOUBLE_EQ(b.front_mount->work_d[0], k.base_angle);   // told every frame
    if (const EnemyBullet* round = first_bullet(11)) {
        expect_gun_shot(*round);
        EXPECT_EQ(round->angle, 512);
        EXPECT_DOUBLE_EQ(round->spawn_speed, 5.0);
        // from the muzzle 126 px along the barrel, which runs 6 px above the
        // cannon's axis while it points left
        EXPECT_NEAR(round->x, k.x - 126, 1e-9);
        EXPECT_NEAR(round->y, k.y + k.hit_offset_y - 6, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossCannonBurst, ::testing::ValuesIn(burst_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Folded, the cannon rests at 512 (boss facing left) or 0, and at 384 or
// 128 while the boss rams; every frame it starts exactly at that angle the
// level count rises, and at 8 the boss moves on: from the charge's first
// stretch to ramming (the cannon shows its folded frame 6), or from the
// arrival to the unfolding (frame 5 again, with the stage's unfolding
// sound 68); the count then starts over.
struct LevelCase {
    const char* name;
    short body_phase;
    short facing;
    double base;
    short counter;
    short to_body_phase, to_counter, to_frame;
    double to_base;
    int sound;   // -1 none
};

const LevelCase level_cases[] = {
    {"CountingLeft", travelling, 0, 512, 3, travelling, 4, 5, 512, -1},
    {"NotYetLevel", travelling, 0, 511, 7, travelling, 7, 5, 512, -1},
    {"EighthFrameStartsTheRam", travelling, 0, 512, 7, ramming, 0, 6, 512, -1},
    {"EighthFrameRight", travelling, 255, 0, 7, ramming, 0, 6, 0, -1},
    {"RammingRestsLower", ramming, 0, 384, 7, ramming, 0, 6, 384, -1},
    {"RammingNotAtItsRest", ramming, 0, 512, 7, ramming, 7, 6, 504, -1},
    {"ArrivedUnfolds", arrived, 0, 512, 7, unfolding, 0, 5, 512, 68},
    {"ArrivedNotYetLevelLongEnough", arrived, 0, 512, 6, arrived, 7, 6, 512, -1},
};

class AreaOneBossCannonLevel : public AreaOneBossGuns, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AreaOneBossCannonLevel, CountsItsLevelFrames)
{
    const LevelCase& c = GetParam();
    Boss b = boss();
    b.body->phase = c.body_phase;
    b.body->facing = c.facing;
    EnemyPart& k = *b.cannon;
    k.base_angle = c.base;
    k.counter = c.counter;
    // folded since the ram began
    k.frame = static_cast<short>(c.body_phase == travelling ? 5 : 6);
    StandInSounds sounds;
    update_boss_part_k32_area1(k);
    StandInSounds::expect_only(c.sound);
    EXPECT_EQ(b.body->phase, c.to_body_phase);
    EXPECT_EQ(k.counter, c.to_counter);
    EXPECT_EQ(k.frame, c.to_frame);
    EXPECT_DOUBLE_EQ(k.base_angle, c.to_base);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossCannonLevel, ::testing::ValuesIn(level_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The swing: raised toward 768 by 16 (phase 1000, then 1001 once there);
// wound up two phases a frame to 1017, where it becomes a contact-only
// piece dealing damage class 5 (56); the stroke turns toward 288 (boss
// facing left) or 224 by 32 and, once there, phase 1018 and no contact;
// then a phase a frame to 1064, which ends the swing (0). The mount follows
// the cannon from the raise to the stroke.
struct SwingCase {
    const char* name;
    short facing;
    short phase;
    double base;
    short to_phase;
    double to_base;
    short collision_class;
    bool mount_follows;
};

const SwingCase swing_cases[] = {
    {"Raising", 0, 1000, 700, 1000, 716, 0, true},
    {"Raised", 0, 1000, 760, 1001, 768, 0, true},
    {"WindingUp", 0, 1001, 768, 1003, 768, 0, true},
    {"StrokeArmed", 0, 1015, 768, 1017, 768, 1, true},
    {"Stroke", 0, 1017, 768, 1017, 736, 1, true},
    {"StrokeDown", 0, 1017, 300, 1018, 288, 0, false},
    {"StrokeRight", 255, 1017, 768, 1017, 800, 1, true},
    {"StrokeDownRight", 255, 1017, 240, 1018, 224, 0, false},
    {"After", 0, 1018, 288, 1019, 288, 0, false},
    {"Ends", 0, 1063, 288, 0, 288, 0, false},
};

class AreaOneBossCannonSwing : public AreaOneBossGuns, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(AreaOneBossCannonSwing, TakesOneStepOfItsSwing)
{
    const SwingCase& c = GetParam();
    Boss b = boss();
    b.body->facing = c.facing;
    EnemyPart& k = *b.cannon;
    k.phase = c.phase;
    k.base_angle = c.base;
    k.collision_class = c.phase == 1017 ? 1 : 0;
    k.contact_damage = 0;
    update_boss_part_k32_area1(k);
    EXPECT_EQ(k.phase, c.to_phase);
    EXPECT_DOUBLE_EQ(k.base_angle, c.to_base);
    EXPECT_EQ(k.collision_class, c.collision_class);
    if (c.phase == 1015) {
        EXPECT_EQ(k.contact_damage, 56);
    }
    EXPECT_EQ(b.front_mount->interval, c.mount_follows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossCannonSwing, ::testing::ValuesIn(swing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Facing right with the robot far below and to the right, both guns' aims
// clamp to 128, the low end of their right-hand arcs (768-128 for the sweep
// gun, 800-128 for the cannon).
TEST_F(AreaOneBossGuns, FacingRightTheAimsClampToTheirArcs)
{
    const struct {
        double robot_y;
        double from, sweep_to, cannon_to;
    } cases[] = {{600, 124, 128, 128}, {600, 100, 108, 108}, {600, 140, 132, 132}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.robot_y << " from " << c.from);
        Boss b = boss();
        b.body->facing = 255;
        player.decoy_x = 360;
        player.decoy_y = c.robot_y;
        EnemyPart& g = *b.sweep_gun;
        g.phase = 5;
        g.base_angle = c.from;
        update_boss_part_k32_area1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.sweep_to);
        EnemyPart& k = *b.cannon;
        k.phase = 5;
        k.interval = 999;
        k.base_angle = c.from;
        update_boss_part_k32_area1(k);
        EXPECT_DOUBLE_EQ(k.base_angle, c.cannon_to);
        reset_enemy(*b.body, true);
    }
}

}  // namespace

namespace {

// The recoil draws a gun (and a mount) back along its base angle, by the
// recoil at the boss's scale: a sweep gun pointing left (512) with a
// recoil of 8 sits 8 px right of its mount; pointing down (256), 8 px
// above it.
TEST_F(AreaOneBossGuns, TheRecoilDrawsAGunBackAlongItsAim)
{
    const struct {
        double base, dx, dy;
    } cases[] = {{512, 8, 0}, {256, 0, -8}, {0, -8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        Boss b = boss();
        EnemyPart& g = *b.sweep_gun;
        g.base_angle = c.base;
        g.recoil = 8;
        update_boss_part_k32_area1(g);
        EXPECT_NEAR(g.x, b.back_mount->x + c.dx, 1e-9);
        EXPECT_NEAR(g.y, b.back_mount->y + c.dy, 1e-9);
        EnemyPart& m = *b.front_mount;
        m.base_angle = c.base;
        m.recoil = 8;
        m.work_d[0] = c.base;
        m.interval = 1;
        update_boss_part_k32_area1(m);
        EXPECT_NEAR(m.x, b.body->x + c.dx, 1e-9);
        EXPECT_NEAR(m.y, b.body->y + c.dy, 1e-9);
        reset_enemy(*b.body, true);
    }
}

}  // namespace

namespace {

// With the boss gone (state 3) the mounts and guns free themselves.
TEST_F(AreaOneBossGuns, TheGunsAndMountsFreeThemselvesWithTheBoss)
{
    Boss b = boss();
    for (EnemyPart* p : {b.back_mount, b.sweep_gun, b.front_mount, b.cannon}) {
        p->state = 3;
        update_boss_part_k32_area1(*p);
        EXPECT_EQ(p->state, 0);
    }
}

}  // namespace

namespace {

// The sweep gun's arcs end straight up (768) on either facing. A robot far
// above and a hair to the gun's far side of its barrel gives an aim one step
// past that end (767 facing right, 769 facing left); the arc clamps it back
// to 768. From a base of 255 (255.5) 768 lies over half a turn ahead, so
// the gun turns 8 back down, where 767 would turn it up; from 256.5 it lies
// 511.5 ahead and the gun turns 8 up, where 769 would turn it down. The gun
// sits on its mount (no
// recoil); its barrel runs 6 px off the axis, to the right of the mount
// when it points down-right, to the left when down-left.
TEST_F(AreaOneBossGuns, TheSweepArcsEndStraightUp)
{
    const struct {
        short facing;
        double base, robot_dx, to_base;
    } cases[] = {{255, 255, 3, 247}, {255, 255.5, 3, 247.5}, {0, 256.5, -3, 264.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.facing << " from " << c.base);
        Boss b = boss();
        b.body->facing = c.facing;
        EnemyPart& g = *b.sweep_gun;
        g.phase = 5;
        g.recoil = 0;
        g.base_angle = c.base;
        player.decoy_x = b.back_mount->x + c.robot_dx;
        player.decoy_y = b.back_mount->y - 1000;
        update_boss_part_k32_area1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to_base);
        reset_enemy(*b.body, true);
    }
}

}  // namespace

namespace {

// The unfolded cannon (frame 5) breaks the blocks in a square 16 px each
// way about its fourth circle, 108 px along its drawn angle (ahead of it
// facing right, behind the drawn angle facing left, where the picture is
// turned half round), sampled every 16 px and at the far edges. A folded
// cannon (frame 6) breaks nothing. The tip lies on the cannon's axis: the
// cases put the square's edges on the first or the last pixel of a row or
// a column.
struct TipCase {
    const char* name;
    short facing;
    short frame;
    double drawn_angle;
    double x, y;   // the boss, and with no offsets the cannon
    int first_col, last_col, first_row, last_row;   // first_col -1: nothing broken
};

const TipCase tip_cases[] = {
    // tip (212, 112): columns of 196-228, rows of 96-128
    {"LeftTopOnARowsFirstPixel", 0, 5, 0, 320, 112, 12, 14, 6, 8},
    // tip (212, 111): rows of 95-127
    {"LeftTopOnARowsLastPixel", 0, 5, 0, 320, 111, 12, 14, 5, 7},
    // drawn straight down: tip (320, 32), columns of 304-336, rows of 16-48
    {"DownLeftEdgeOnAColumnsFirstPixel", 0, 5, 256, 320, 140, 19, 21, 1, 3},
    // tip (319, 32): columns of 303-335
    {"DownLeftEdgeOnAColumnsLastPixel", 0, 5, 256, 319, 140, 18, 20, 1, 3},
    // facing right: tip (428, 112), columns of 412-444
    {"Right", 255, 5, 0, 320, 112, 25, 27, 6, 8},
    {"Folded", 0, 6, 0, 320, 112, -1, -1, -1, -1},
};

class AreaOneBossCannonTip : public AreaOneBossGuns, public ::testing::WithParamInterface<TipCase> {};

TEST_P(AreaOneBossCannonTip, BreaksTheBlocksAboutItsTip)
{
    const TipCase& c = GetParam();
    constexpr int first_col = 10, last_col = 30, last_row = 12;
    Boss b = boss();
    for (int r = 0; r <= last_row; ++r)
        for (int col = first_col; col <= last_col; ++col) {
            tile_collision[r][col] = 0x3FF;
            tile_durability[r][col] = tile_hp[r][col] = 128;
        }
    Enemy& o = *b.body;
    o.x = c.x;
    o.y = c.y;
    o.facing = c.facing;
    EnemyPart& k = *b.cannon;
    k.frame = c.frame;
    k.recoil = 0;
    k.base_angle = c.facing == 0 ? 512 : 0;   // level, not mirrored
    k.angle = c.drawn_angle;
    update_boss_part_k32_area1(*b.front_mount);
    update_boss_part_k32_area1(k);
    ASSERT_DOUBLE_EQ(k.x, c.x);
    ASSERT_DOUBLE_EQ(k.y + k.hit_offset_y, c.y);
    for (int r = 0; r <= last_row; ++r)
        for (int col = first_col; col <= last_col; ++col) {
            bool broken = col >= c.first_col && col <= c.last_col && r >= c.first_row && r <= c.last_row;
            EXPECT_EQ(tile_collision[r][col] == 0, broken) << "column " << col << " row " << r;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossCannonTip, ::testing::ValuesIn(tip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
