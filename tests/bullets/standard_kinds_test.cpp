// The standard bullet kinds of both sprite sets: what each sets in its first
// update, and the speeds, waits, turns and bursts of its flight.
//
// The world runs on ULTRA with three robots left in area 6 (or area 1 for
// the first set), so the balance scaling leaves the intervals at their base
// (factor 1000, no area or last-robot factor) and the speeds given are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

constexpr short set1_stage = 1;   // area 1
constexpr short set2_stage = 21;  // area 6
constexpr int ultra = 4;
constexpr int any = -12345;       // a field the case does not check

class StandardKindsTest : public BulletWorld {
protected:
    static constexpr int fake_sound = 1;

    void SetUp() override
    {
        BulletWorld::SetUp();
        difficulty = ultra;
        run.robots_remaining = 3;
        saved_volume = se_volume;
        se_volume = 100;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = fake_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        // the robot is down: nothing ends a flight early
        player.destroyed_timer = 1;
    }

    void TearDown() override
    {
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = 0;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        se_volume = saved_volume;
        BulletWorld::TearDown();
    }

    static EnemyBullet* spawn(short stage, int kind, double x, double y, double speed, short angle,
                              double view_margin = 512, double spawn_value = 0, int param = 0)
    {
        stage_id = stage;
        EnemyBullet* b = spawn_enemy_bullet(kind, 1, 1, 0, param, x, y, speed, angle, view_margin, spawn_value);
        EXPECT_NE(b, nullptr);
        return b;
    }

    static int requested_sounds()
    {
        int n = 0;
        for (int s = 0; s < se_slot_count; ++s)
            n += se_request[s] != 0;
        return n;
    }

    static std::vector<const EnemyBullet*> live_of_kind(int kind, const EnemyBullet* except)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& o : enemy_bullet_table)
            if (o.state != 0 && o.kind == kind && &o != except)
                found.push_back(&o);
        return found;
    }

    static int effects_of_kind(int kind)
    {
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == kind;
        return n;
    }

    short saved_volume = 0;
};

// ---------------------------------------------------------------------------
// The first update.

struct FirstCase {
    const char* name;
    short stage;
    int kind;
    double speed;          // given, absolute
    double view_margin;    // given
    int sound;             // -1: none requested
    short radius;
    double cull_margin;
    int damage;
    double speed_after;
    double work1;          // any: unchecked
    double spawn_value;    // any: unchecked
    int picture_angle;     // spawn angle is 100; any: unchecked
    int age;               // any: unchecked
    int anim_frame;        // any: unchecked
    double view_after;     // any: unchecked
};

// Speeds are chosen so that speed / interval is exact: the accelerating
// shots reach full speed in 192 (kind 0) or 96 frames (kinds 6, 7); the
// stop-and-charge shot slows over 128, the seeker over 48, the mine over 16.
const FirstCase first_cases[] = {
    {"k0 set 2 accelerates over 192", set2_stage, 0, 3.0, 512, 60, 3, 8, 23, 0, 3.0, 3.0 / 192, 0, any, any, any},
    {"k6 set 2 accelerates over 96", set2_stage, 6, 1.5, 512, 60, 5, 8, 34, 0, 1.5, 1.5 / 96, 0, any, any, any},
    {"k7 set 2 accelerates over 96", set2_stage, 7, 3.0, 512, 60, 5, 8, 34, 0, 3.0, 3.0 / 96, 0, any, any, any},
    {"k4 set 2 stop and charge", set2_stage, 4, 2.0, 512, 60, 3, 6, 23, 2.0, 1.0, 2.0 / 128, 0, any, any, any},
    {"k5 set 2 stop and charge", set2_stage, 5, 2.0, 512, 60, 5, 8, 34, 2.0, 1.0, 2.0 / 128, 0, any, any, any},
    {"k8 set 2 seeker", set2_stage, 8, 0.75, 512, 59, 8, 24, 45, 0, 0.75, 0.75 / 48, 100, 99, 0, any},
    {"k11 set 2 mine", set2_stage, 11, 0.5, 512, 59, 4, 12, 34, 0, 0.5, 0.5 / 16, 0, 99, 0, any},
    {"k12 set 2 homing shot", set2_stage, 12, 1.0, 512, 58, 5, 16, 56, 1.0, 0, 0, 0, any, any, any},
    {"k13 set 2 falling shot", set2_stage, 13, 1.0, 512, 59, 5, 16, 45, 1.0, any, any, any, any, any, any},
    {"k3 set 2 plain shot", set2_stage, 3, 1.0, 10, 60, 4, 12, 34, 1.0, any, any, any, 99, 4, 10},
    {"k10 set 2 plain shot", set2_stage, 10, 1.0, 10, 59, 4, 12, 39, 1.0, any, any, any, any, any, 10},
    {"k6 set 1 grenade", set1_stage, 6, 1.0, 512, 45, 3, 8, 0, 1.0, any, any, any, any, any, any},
    {"k7 set 1 cluster grenade", set1_stage, 7, 1.0, 512, 45, 6, 16, 0, 1.0, any, any, any, any, any, any},
    {"k8 set 1 falling shot", set1_stage, 8, 1.0, 512, -1, 3, 8, 0, 1.0, any, any, any, any, any, any},
    {"k10 set 1 smoke shot", set1_stage, 10, 1.0, 512, 59, 9, 32, 45, 1.0, any, 1000 * 0.09000000357627869 * 0.0015, 0, any, any, any},
    {"k13 set 1 burst shell", set1_stage, 13, 2.0, 512, 59, 12, 16, 67, 2.0, 2.0, 2.0 / 32, any, any, any, any},
    {"k4 set 1 shell, margin raised", set1_stage, 4, 1.0, 100, 45, 4, 48, 0, 1.0, 1.0, 0, any, any, any, 192},
    {"k5 set 1 shell, margin kept", set1_stage, 5, 1.0, 300, 45, 4, 48, 0, 1.0, 1.0, 0, any, any, any, 300},
    {"k11 set 1 plain shot, margin raised", set1_stage, 11, 1.0, 10, 58, 8, 48, 67, 1.0, any, any, any, any, any, 48},
    {"k11 set 1 plain shot, margin kept", set1_stage, 11, 1.0, 100, 58, 8, 48, 67, 1.0, any, any, any, any, any, 100},
    {"k12 set 1 plain shot, margin raised", set1_stage, 12, 1.0, 10, 58, 12, 64, 78, 1.0, any, any, any, any, any, 64},
    {"k1 plain shot, margin kept", set1_stage, 1, 1.0, 10, 60, 3, 8, 34, 1.0, any, any, any, any, any, 10},
    {"k0 set 1 plain shot, unrotated", set1_stage, 0, 1.0, 512, 60, 3, 8, 34, 1.0, any, any, 0, any, any, any},
    {"k21 area 1 plain shot, class 2", set1_stage, 21, 1.0, 512, 60, 3, 8, 23, 1.0, any, any, 0, any, any, any},
};

class FirstUpdateTest : public StandardKindsTest, public ::testing::WithParamInterface<FirstCase> {};

TEST_P(FirstUpdateTest, SetsTheKindsValuesInItsFirstUpdate)
{
    const FirstCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, 224, 112, c.speed, 100, c.view_margin);
    ASSERT_NE(b, nullptr);
    // what a spawner may have left in the work values and circle the kinds set
    b->work1 = 7;
    b->spawn_value = 7;
    b->hit_x[0] = 7;
    b->hit_y[0] = 7;
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    if (c.sound >= 0) {
        EXPECT_EQ(se_request[c.sound], 1);
        EXPECT_EQ(requested_sounds(), 1);
    } else {
        EXPECT_EQ(requested_sounds(), 0);
    }
    EXPECT_EQ(b->hit_radius[0], c.radius);
    EXPECT_EQ(b->hit_x[0], 0);
    EXPECT_EQ(b->hit_y[0], 0);
    EXPECT_EQ(b->cull_margin, c.cull_margin);
    EXPECT_EQ(b->damage, c.damage);
    EXPECT_NEAR(b->speed, c.speed_after, 1e-12);
    if (c.work1 != any) {
        EXPECT_NEAR(b->work1, c.work1, 1e-12);
    }
    if (c.spawn_value != any) {
        EXPECT_NEAR(b->spawn_value, c.spawn_value, 1e-9);
    }
    if (c.picture_angle != any) {
        EXPECT_EQ(b->picture_angle, c.picture_angle);
    }
    if (c.age != any) {
        EXPECT_EQ(b->age, c.age);
    }
    if (c.anim_frame != any) {
        EXPECT_EQ(b->anim_frame, c.anim_frame);
    }
    if (c.view_after != any) {
        EXPECT_EQ(b->view_margin, c.view_after);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstUpdateTest, ::testing::ValuesIn(first_cases));

// The accelerating shots' work values and the shells' straight mover.
TEST_F(StandardKindsTest, TheAcceleratingShotsAndShellsStartTheirWorkValues)
{
    EnemyBullet* shot = spawn(set2_stage, 0, 224, 112, 3.0, 0);
    ASSERT_NE(shot, nullptr);
    shot->work2 = 7;
    run_bullet_frames(1);
    EXPECT_EQ(shot->work2, 0);
    reset_stage_objects();
    EnemyBullet* shell = spawn(set1_stage, 4, 224, 112, 1.5, 0, 512, 9, 4);
    ASSERT_NE(shell, nullptr);
    run_bullet_frames(1);
    EXPECT_EQ(shell->param, 0);
    EXPECT_EQ(shell->spawn_value, 0);
    EXPECT_EQ(shell->work1, 1.5);
    EXPECT_EQ(shell->anim_interval, 5);
}

// The straight mover's columns: on counters that are a multiple of the
// interval the column rises (above 7 back to 4); while the parameter is 8
// or more the interval also steps toward 2 (down by 1 above 2, to 2 below).
// After the start (which leaves interval 5, column 4 and counter 1: frame n
// sees counter n - 1) each row sets the parameter, and the interval, counter
// and column unless `any`, then runs its frames at 1 px a frame to the
// right. The rows of 4 to 11 frames are one run with parameter 8 from the
// start: columns at counters 5 (interval 4 after), 8 (3), 9 (2) and 10 (2).
TEST_F(StandardKindsTest, TheStraightMoverSpeedsItsColumnsUpFromParameterEight)
{
    const struct {
        short param;
        int interval;
        int counter;
        int column;
        int frames;
        int interval_after;
        int column_after;
    } cases[] = {
        {8, 5, 10, 4, 1, 4, 5},         {7, 5, 10, 4, 1, 5, 5},         {8, 5, 11, 4, 1, 5, 4},
        {9, 3, 6, 7, 1, 2, 4},          {8, 2, 4, 5, 1, 2, 6},          {8, 1, 3, 6, 1, 2, 7},
        {0, 5, 0, 7, 1, 5, 4},          {7, 3, 9, 6, 1, 3, 7},          {8, any, any, any, 4, 5, 4},
        {8, any, any, any, 5, 4, 5},    {8, any, any, any, 7, 4, 5},    {8, any, any, any, 8, 3, 6},
        {8, any, any, any, 9, 2, 7},    {8, any, any, any, 10, 2, 4},   {8, any, any, any, 11, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.param << " interval " << c.interval << " at "
                                        << c.counter << ", " << c.frames << " frames");
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, 4, 100, 60, 1.0, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_interval, 5);
        b->param = c.param;
        if (c.interval != any) b->anim_interval = c.interval;
        if (c.counter != any) b->frame_counter = c.counter;
        if (c.column != any) b->anim_frame = c.column;
        run_bullet_frames(c.frames);
        EXPECT_EQ(b->anim_interval, c.interval_after);
        EXPECT_EQ(b->anim_frame, c.column_after);
        EXPECT_NEAR(b->x, 100 + c.frames, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// The blast.

struct BlastStartCase {
    double scale;       // spawn value
    int damage;         // 60 - trunc((s - 100) x -0.48)
    short radius;       // trunc(s x 14 / 100)
    double cull_margin; // s x 48 / 100
    double drawn_scale;
};

const BlastStartCase blast_start_cases[] = {
    {0, 60, 38, 48, 100},
    {100, 60, 14, 48, 100},
    {133, 75, 18, 63.84, 133},
    {50, 36, 7, 24, 50},
    {200, 108, 28, 96, 200},
};

class BlastStartTest : public StandardKindsTest, public ::testing::WithParamInterface<BlastStartCase> {};

TEST_P(BlastStartTest, TakesItsDamageRadiusAndMarginFromItsScale)
{
    const BlastStartCase& c = GetParam();
    EnemyBullet* b = spawn(set1_stage, 2, 224, 112, 0, 300, 512, c.scale, 7);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(se_request[46], 1);
    EXPECT_EQ(b->damage, c.damage);
    EXPECT_EQ(b->hit_radius[0], c.radius);
    EXPECT_NEAR(b->cull_margin, c.cull_margin, 1e-9);
    EXPECT_NEAR(b->scale, c.drawn_scale, 1e-9);
    EXPECT_EQ(b->blend_mode, 1);
    EXPECT_EQ(b->blend_value, 255);
    EXPECT_EQ(b->terrain_mode, 0);
    EXPECT_EQ(b->anim_frame, 0);
    EXPECT_EQ(b->age, 99);
    EXPECT_EQ(b->picture_angle, 0);
    EXPECT_EQ(b->param, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, BlastStartTest, ::testing::ValuesIn(blast_start_cases));

struct BlastFrameCase {
    double scale;
    int frames;
    int column;
    short radius;   // trunc(scale x d / 100), d = 14, 23, 27, 32, 38
    short state;
    int harmful;
};

// The column steps when the frame counter before the update (frames - 1)
// is a multiple of 4; column 5 ends the harm, above 7 the record is freed.
const BlastFrameCase blast_frame_cases[] = {
    {100, 4, 0, 14, 2, 1},   {100, 5, 1, 23, 2, 1},   {100, 9, 2, 27, 2, 1},   {100, 13, 3, 32, 2, 1},
    {100, 16, 3, 32, 2, 1},  {100, 17, 4, 38, 2, 1},  {100, 20, 4, 38, 2, 1},  {100, 21, 5, 38, 3, 0},
    {100, 29, 7, 38, 3, 0},  {100, 32, 7, 38, 3, 0},  {100, 33, any, any, 0, any},
    {50, 5, 1, 11, 2, 1},    {50, 9, 2, 13, 2, 1},    {50, 13, 3, 16, 2, 1},   {50, 17, 4, 19, 2, 1},
    {133, 5, 1, 30, 2, 1},   {133, 9, 2, 35, 2, 1},   {133, 13, 3, 42, 2, 1},  {133, 17, 4, 50, 2, 1},
    {0, 2, 0, 14, 2, 1},     {0, 25, 6, 38, 3, 0},
};

class BlastFrameTest : public StandardKindsTest, public ::testing::WithParamInterface<BlastFrameCase> {};

TEST_P(BlastFrameTest, GrowsWithItsPictureAndEndsAfterColumn7)
{
    const BlastFrameCase& c = GetParam();
    EnemyBullet* b = spawn(set1_stage, 2, 224, 112, 0, 0, 512, c.scale);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    EXPECT_EQ(b->state, c.state);
    if (c.column != any) {
        EXPECT_EQ(b->anim_frame, c.column);
    }
    if (c.radius != any) {
        EXPECT_EQ(b->hit_radius[0], c.radius);
    }
    if (c.harmful != any) {
        EXPECT_EQ(b->harmful, c.harmful);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, BlastFrameTest, ::testing::ValuesIn(blast_frame_cases));

// A blast whose param reads 11 (robot hurt, tiles damaged) ends at once;
// one that only hurt the robot (10) goes on.
TEST_F(StandardKindsTest, ABlastThatHurtTheRobotAndTheTilesEndsAtOnce)
{
    const struct {
        int param;
        short state;
        int param_after;
    } cases[] = {{11, 3, 12}, {10, 2, 10}, {12, 2, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, 2, 224, 112, 0, 0, 512, 100);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        b->param = c.param;
        run_bullet_frames(1);
        EXPECT_EQ(b->state, c.state);
        EXPECT_EQ(b->param, c.param_after);
        EXPECT_EQ(b->harmful, c.state == 2 ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Accelerating shots: speed 0 in the first frame, then + full / n a frame,
// landing on full speed; x moves by the new speed.

struct AccelCase {
    int kind;
    double full;
    int frames;
    double speed;
    double x;
};

// k0: step 3 / 192 = 1 / 64; k6: 1.5 / 96 = 1 / 64. After frame f (f <= n + 1)
// the speed is (f - 1) / 64 and x = 224 + (f - 1) f / 128.
const AccelCase accel_cases[] = {
    {0, 3.0, 1, 0, 224},
    {0, 3.0, 2, 1.0 / 64, 224 + 1.0 / 64},
    {0, 3.0, 11, 10.0 / 64, 224 + 110.0 / 128},
    {0, 3.0, 193, 3.0, 224 + 192.0 * 193 / 128},
    {0, 3.0, 200, 3.0, 224 + 192.0 * 193 / 128 + 7 * 3.0},
    {6, 1.5, 97, 1.5, 224 + 96.0 * 97 / 128},
    {6, 1.5, 98, 1.5, 224 + 96.0 * 97 / 128 + 1.5},
    {7, 1.5, 50, 49.0 / 64, 224 + 49.0 * 50 / 128},
};

class AccelTest : public StandardKindsTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AccelTest, SpeedsUpToItsSpawnSpeedAndStaysThere)
{
    const AccelCase& c = GetParam();
    EnemyBullet* b = spawn(set2_stage, c.kind, 224, 112, c.full, 0, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->speed, c.speed, 1e-12);
    EXPECT_NEAR(b->x, c.x, 1e-9);
    EXPECT_NEAR(b->y, 112, 1e-9);
    if (c.frames > 1) {
        EXPECT_NEAR(b->vx, c.speed, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AccelTest, ::testing::ValuesIn(accel_cases));

// ---------------------------------------------------------------------------
// Stop-and-charge shot, speed 2, interval 128 (step 1/64): it stops after
// 128 slowing frames (frame 129, 127 pixels out), waits until its wait
// counter passes 192 (frame 321), aims, speeds up to 1 and vanishes once it
// has flown 128 pixels: 32.5 over the 64 speeding frames, then 1 a frame.

struct ChargeCase {
    int kind;
    int frames;
    short state;
    int param;
    double speed;
    double x;
    int wait;
};

const ChargeCase charge_cases[] = {
    {4, 128, 2, 0, 1.0 / 64, 351, any},
    {4, 129, 2, 0, 0, 351, 1},
    {4, 130, 2, 0, 0, 351, 2},
    {4, 320, 2, 0, 0, 351, 192},
    {4, 321, 2, 1, 0, 351, 193},
    {5, 322, 2, 1, 1.0 / 64, 351 - 1.0 / 64, any},
    {5, 385, 2, 1, 1.0, 351 - 32.5, any},
    {5, 480, 2, 1, 1.0, 351 - 127.5, any},
    {5, 481, 3, 1, 1.0, 351 - 128.5, any},
};

class ChargeTest : public StandardKindsTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, StopsWaitsAimsAndChargesFor128Pixels)
{
    const ChargeCase& c = GetParam();
    EnemyBullet* b = spawn(set2_stage, c.kind, 224, 112, 2.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    // the robot to the left of where the shot stops
    player.player_x = 100;
    run_bullet_frames(c.frames);
    EXPECT_EQ(b->state, c.state);
    EXPECT_EQ(b->param, c.param);
    EXPECT_NEAR(b->speed, c.speed, 1e-12);
    EXPECT_NEAR(b->x, c.x, 1e-9);
    EXPECT_NEAR(b->y, 112, 1e-9);
    if (c.wait != any) {
        EXPECT_EQ(b->anim_interval, c.wait);
    }
    if (c.param == 1) {
        EXPECT_EQ(b->angle, 512);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ChargeTest, ::testing::ValuesIn(charge_cases));

// ---------------------------------------------------------------------------
// Seeker, speed 0.75 and interval 48 (step 1/64), spawned at (160, 112)
// heading down (256) with the robot at (224, 112): 48 frames speeding up
// (frames 2-49), 48 slowing (50-97) while its picture turns toward the
// robot as seen from the spawn point (angle 0) by 16 a frame, then it flies
// right, speeding up again.

struct SeekerCase {
    int frames;
    int param;
    double speed;
    double x;
    double y;
    int picture_angle;
    int angle;
};

const SeekerCase seeker_cases[] = {
    {48, 0, 47.0 / 64, 160, 112 + 47.0 * 48 / 128, 256, 256},
    {49, 1, 0.75, 160, 112 + 48.0 * 49 / 128, 256, 256},
    {50, 1, 47.0 / 64, 160, 112 + 48.0 * 49 / 128 + 47.0 / 64, 240, 256},
    {65, 1, 32.0 / 64, 160, any, 0, 256},
    {96, 1, 1.0 / 64, 160, 148, 0, 256},
    {97, 2, 0, 160, 148, 0, 0},
    {98, 2, 1.0 / 64, 160 + 1.0 / 64, 148, 0, 0},
    {145, 2, 0.75, 160 + 48.0 * 49 / 128, 148, 0, 0},
};

class SeekerTest : public StandardKindsTest, public ::testing::WithParamInterface<SeekerCase> {};

TEST_P(SeekerTest, FliesOutStopsTurningAndFliesOnAtTheRobot)
{
    const SeekerCase& c = GetParam();
    EnemyBullet* b = spawn(set2_stage, 8, 160, 112, 0.75, 256, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(b->param, c.param);
    EXPECT_NEAR(b->speed, c.speed, 1e-12);
    EXPECT_NEAR(b->x, c.x, 1e-6);
    if (c.y != any) {
        EXPECT_NEAR(b->y, c.y, 1e-6);
    }
    EXPECT_EQ(b->picture_angle, c.picture_angle);
    EXPECT_EQ(b->angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Frames, SeekerTest, ::testing::ValuesIn(seeker_cases));

// Flying on at the robot it still turns its picture toward its heading by
// 16 a frame: from 100 to 0 (heading right) in 84, 68, ..., 4, 0.
TEST_F(StandardKindsTest, TheSeekerTurnsItsPictureToItsHeadingAsItFliesOn)
{
    EnemyBullet* b = spawn(set2_stage, 8, 160, 112, 0.75, 256, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(97);
    ASSERT_EQ(b->param, 2);
    ASSERT_EQ(b->angle, 0);
    b->picture_angle = 100;
    const int expected[][2] = {{1, 84}, {2, 68}, {6, 4}, {7, 0}, {8, 0}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(b->picture_angle, e[1]) << "frame " << e[0];
    }
}

// Its picture columns step on even frames from 0 and loop 4-7.
TEST_F(StandardKindsTest, TheSeekersColumnsRiseFrom0AndLoopFrom7To4)
{
    EnemyBullet* b = spawn(set2_stage, 8, 160, 112, 0.75, 256, 1024);
    ASSERT_NE(b, nullptr);
    // frame f's update sees counter f - 1: the column rises in frames 3, 5, ...
    const int expected[][2] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {15, 7}, {17, 4}, {23, 7}, {25, 4}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(b->anim_frame, e[1]) << "frame " << e[0];
    }
}

// ---------------------------------------------------------------------------
// Homing shot: the turn rate rises by m / 16 a frame to m = 3.2 (ULTRA)
// while the frame counter is below 512, then falls to 0.

TEST_F(StandardKindsTest, TheHomingShotsTurnRateRisesTo32AndFallsAfter512Frames)
{
    EnemyBullet* b = spawn(set2_stage, 12, 224, 60, 0.5, 0, 1024);
    ASSERT_NE(b, nullptr);
    // frame f's update sees counter f - 1
    const struct {
        int frame;
        double rate;
    } expected[] = {{1, 0}, {2, 0.2}, {3, 0.4}, {16, 3.0}, {17, 3.2}, {18, 3.2}, {512, 3.2},
                    {513, 3.0}, {514, 2.8}, {527, 0.2}, {528, 0}, {540, 0}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e.frame - done);
        done = e.frame;
        ASSERT_EQ(b->state, 2) << "frame " << e.frame;
        EXPECT_NEAR(b->work1, e.rate, 1e-9) << "frame " << e.frame;
    }
}

// It leaves a trail particle (kind 28, frame 0, scale 0.66) on the
// frames whose counter is a multiple of 6: frames 7, 13, ...
TEST_F(StandardKindsTest, TheHomingShotLeavesATrailEverySixFrames)
{
    EnemyBullet* b = spawn(set2_stage, 12, 224, 60, 0.5, 0, 1024);
    ASSERT_NE(b, nullptr);
    const int expected[][2] = {{1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {19, 3}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(effects_of_kind(28), e[1]) << "frame " << e[0];
    }
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0 || e.kind != 28)
            continue;
        EXPECT_EQ(e.frame, 0);
        EXPECT_NEAR(e.scale, 0.66, 1e-9);
        // still, unturned, on effect layer 2
        EXPECT_EQ(e.picture_angle, 0);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_GE(i, effect_layer_start[2]);
        EXPECT_LT(i, effect_layer_end[2]);
    }
}

// Heading right with the robot straight below it, the homing shot turns
// its heading toward 256 by the turn rate: 0.2, 0.4, ... a frame.
TEST_F(StandardKindsTest, TheHomingShotTurnsItsHeadingByItsRate)
{
    EnemyBullet* b = spawn(set2_stage, 12, 224, 12, 0.5, 0, 1024);
    ASSERT_NE(b, nullptr);
    player.player_y = 200;
    run_bullet_frames(5);
    // 0.2 + 0.4 + 0.6 + 0.8
    EXPECT_NEAR(b->work2, 2.0, 1e-9);
    run_bullet_frames(1);
    EXPECT_NEAR(b->work2, 3.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Smoke shot: gravity min(16, k3 x 0.09 x 0.0015) by level.

struct SmokeCase {
    int difficulty;
    int scripted;
    double gravity;
};

const SmokeCase smoke_cases[] = {
    {0, 0, 550 * 0.09000000357627869 * 0.0015},
    {1, 0, 700 * 0.09000000357627869 * 0.0015},
    {3, 0, 850 * 0.09000000357627869 * 0.0015},
    {4, 0, 1000 * 0.09000000357627869 * 0.0015},
    {1, 1, 1000 * 0.09000000357627869 * 0.0015},
};

// Its first update leaves the heading at -1; a shot that hits the robot in
// that frame skips the terrain step that would aim it, so it keeps it.
TEST_F(StandardKindsTest, TheSmokeShotStartsWithTheHeadingMinusOne)
{
    player.destroyed_timer = 0;
    player.player_x = 224;
    player.player_y = 112;
    EnemyBullet* b = spawn(set1_stage, 10, 224, 112, 1.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    EXPECT_EQ(robot_hp(), 1000 - 45) << "damage class 4";
    EXPECT_EQ(b->state, 3);
    EXPECT_EQ(b->angle, -1);
}

class SmokeShotTest : public StandardKindsTest, public ::testing::WithParamInterface<SmokeCase> {};

// x += vx, vy += g, y += vy from the second frame: after frame f the shot
// has fallen g (f - 1) f / 2 below its line.
TEST_P(SmokeShotTest, FallsByItsBalanceScaledGravity)
{
    const SmokeCase& c = GetParam();
    difficulty = c.difficulty;
    scripted_input = c.scripted;
    EnemyBullet* b = spawn(set1_stage, 10, 160, 40, 1.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(11);
    scripted_input = 0;
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->spawn_value, c.gravity, 1e-12);
    EXPECT_NEAR(b->vy, 10 * c.gravity, 1e-9);
    EXPECT_NEAR(b->y, 40 + c.gravity * 55, 1e-9);
    EXPECT_NEAR(b->x, 170, 1e-9);
    EXPECT_EQ(b->picture_angle, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, SmokeShotTest, ::testing::ValuesIn(smoke_cases));

// A smoke particle (kind 17, starting at frame 6) on the frames
// whose counter is a multiple of 5: frames 6, 11, ...
TEST_F(StandardKindsTest, TheSmokeShotLeavesSmokeEveryFiveFrames)
{
    EnemyBullet* b = spawn(set1_stage, 10, 160, 40, 1.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    const int expected[][2] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {16, 3}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(effects_of_kind(17), e[1]) << "frame " << e[0];
    }
    // each on effect layer 0, still, at scale 1
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0 || e.kind != 17)
            continue;
        EXPECT_EQ(e.frame, 6);
        EXPECT_LT(i, effect_layer_end[0]);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.scale, 1.0);
    }
}

// ---------------------------------------------------------------------------
// Burst shell, speed 2 (deceleration 2 / 32): 2 pixels a frame until it
// has flown 48 (frame 24, which already brakes), then 32 braking frames:
// it stops in frame 55 at x = 224 + 46 + 31 and bursts.

struct BurstShot {
    double speed;
    short angle;
};

struct BurstCase {
    int difficulty;
    std::vector<BurstShot> shots;
};

class BurstShellTest : public StandardKindsTest, public ::testing::WithParamInterface<BurstCase> {};

// It brakes from the update whose flown distance (speed per update, the
// first included) reaches 48: at 2.5 that is update 20 (50; update 19 has
// flown 47.5), at 1.5 update 32 (48 exactly; 31 has flown 46.5).
TEST_F(StandardKindsTest, TheBurstShellBrakesOnceItHasFlown48)
{
    const struct {
        double speed;
        int last_unbraked;
    } cases[] = {{2.5, 19}, {1.5, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        reset_stage_objects();
        difficulty = 1;
        EnemyBullet* b = spawn(set1_stage, 13, 224, 112, c.speed, 0, 1024);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(c.last_unbraked);
        EXPECT_EQ(b->speed, c.speed);
        run_bullet_frames(1);
        EXPECT_NEAR(b->speed, c.speed - c.speed / 32, 1e-12);
    }
}

TEST_P(BurstShellTest, BrakesAfter48PixelsAndBurstsIntoItsDifficultysShots)
{
    const BurstCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(set1_stage, 13, 224, 112, 2.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(23);
    EXPECT_NEAR(b->speed, 2.0, 1e-12);
    EXPECT_NEAR(b->x, 270, 1e-9);
    EXPECT_GE(b->anim_frame, 4);
    EXPECT_LE(b->anim_frame, 7);
    run_bullet_frames(1);
    EXPECT_NEAR(b->speed, 2.0 - 1.0 / 16, 1e-12);
    run_bullet_frames(30);
    ASSERT_EQ(b->state, 2);
    EXPECT_TRUE(live_of_kind(0, b).empty());
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 3);
    EXPECT_NEAR(b->x, 301, 1e-9);
    std::vector<const EnemyBullet*> shots = live_of_kind(0, b);
    ASSERT_EQ(shots.size(), c.shots.size());
    for (const BurstShot& s : c.shots) {
        int found = 0;
        for (const EnemyBullet* o : shots)
            found += o->spawn_speed == s.speed && o->angle == s.angle && o->spawn_x == 301 && o->spawn_y == 112 &&
                     o->view_margin == 256 && o->slot >= enemy_bullet_half && o->spawn_value == 0 && o->param == 0;
        EXPECT_EQ(found, 1) << s.speed << " at " << s.angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, BurstShellTest,
                         ::testing::Values(BurstCase{0, {{3.2, 0}, {0.0, 768}, {3.2, 512}}},
                                           BurstCase{1, {{3.3, 0}, {1.1, 0}, {1.1, 512}, {3.3, 512}}},
                                           BurstCase{2, {{3.2, 0}, {1.6, 0}, {0.0, 768}, {1.6, 512}, {3.2, 512}}},
                                           BurstCase{4, {{3.2, 0}, {1.6, 0}, {0.0, 768}, {1.6, 512}, {3.2, 512}}}));

// ---------------------------------------------------------------------------
// Grenades and shells leave a blast of their own scale in their first
// vanish frame (upper half, speed 0, angle 0, view margin 512), once.

struct BlastLeftCase {
    const char* name;
    short stage;
    int kind;
    double blast_scale;
};

const BlastLeftCase blast_left_cases[] = {
    {"shell k4", set1_stage, 4, 100},
    {"shell k5", set1_stage, 5, 133},
    {"grenade k6", set1_stage, 6, 100},
    {"falling shot k8", set1_stage, 8, 50},
    {"area-1 shell k19", set1_stage, 19, 160},
    {"area-2 shell k19", 5, 19, 160},
};

class BlastLeftTest : public StandardKindsTest, public ::testing::WithParamInterface<BlastLeftCase> {};

TEST_P(BlastLeftTest, LeavesOneBlastOfItsScaleWhenItVanishes)
{
    const BlastLeftCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, 224, 40, 1.0, 0, 1024);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(3);
    ASSERT_EQ(b->state, 2);
    EXPECT_TRUE(live_of_kind(2, b).empty());
    double x = b->x;
    double y = b->y;
    b->state = 3;
    run_bullet_frames(1);
    std::vector<const EnemyBullet*> blasts = live_of_kind(2, b);
    ASSERT_EQ(blasts.size(), 1u);
    const EnemyBullet& blast = *blasts[0];
    EXPECT_GE(blast.slot, enemy_bullet_half);
    EXPECT_EQ(blast.spawn_value, c.blast_scale);
    EXPECT_EQ(blast.spawn_speed, 0);
    EXPECT_EQ(blast.spawn_angle, 0);
    EXPECT_EQ(blast.view_margin, 512);
    EXPECT_EQ(blast.spawn_x, x);
    EXPECT_EQ(blast.spawn_y, y);
    EXPECT_EQ(b->param, 1);
    run_bullet_frames(3);
    EXPECT_EQ(live_of_kind(2, b).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlastLeftTest, ::testing::ValuesIn(blast_left_cases));

// ---------------------------------------------------------------------------
// Gravity: the falling shots by 0.05625, the grenades by 0.1125 (single
// precision), applied before the move; the heading follows the velocity.

struct FallCase {
    const char* name;
    short stage;
    int kind;
    double gravity;
};

const FallCase fall_cases[] = {
    {"falling shot k8 set 1", set1_stage, 8, 0.05625000223517418},
    {"falling shot k13 set 2", set2_stage, 13, 0.05625000223517418},
    {"grenade k6 set 1", set1_stage, 6, 0.11250000447034836},
    {"cluster grenade k7 set 1", set1_stage, 7, 0.11250000447034836},
};

class FallTest : public StandardKindsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallsByItsGravityAndTurnsWithItsVelocity)
{
    const FallCase& c = GetParam();
    // thrown down-right at 45 degrees
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 20, 2.0, 128, 1024);
    ASSERT_NE(b, nullptr);
    double vx = b->vx;
    double vy = b->vy;
    run_bullet_frames(9);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->vy, vy + 8 * c.gravity, 1e-12);
    EXPECT_NEAR(b->vx, vx, 1e-12);
    EXPECT_NEAR(b->x, 100 + 8 * vx, 1e-9);
    EXPECT_NEAR(b->y, 20 + 8 * vy + 36 * c.gravity, 1e-9);
    // heading = atan2(vy, vx) in 1024ths of a turn
    double expected = std::atan2(b->vy, b->vx) * 1024 / (2 * 3.141592653589793);
    EXPECT_NEAR(b->angle, expected, 1.0);
    EXPECT_EQ(b->picture_angle, b->angle);
    EXPECT_GT(b->angle, 128);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FallTest, ::testing::ValuesIn(fall_cases));

// The cluster grenade turns at the top of its arc: thrown straight up-right,
// it flies while rising and turns to its vanish in the frame vy stops
// being negative, heading 0 (moving right) or 512 (left), vy 0.
TEST_F(StandardKindsTest, TheClusterGrenadeDropsThreeFallingShotsAtTheTopOfItsArc)
{
    difficulty = 1;   // k3 700: the shots' speeds are scaled by class 0
    for (short angle : {short{896}, short{640}}) {
        SCOPED_TRACE(angle);
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, 7, 224, 160, 1.6, angle, 1024);
        ASSERT_NE(b, nullptr);
        double vy0 = b->vy;
        // gravity frames needed: the first k with vy0 + k g >= 0
        int k = static_cast<int>(std::ceil(-vy0 / 0.11250000447034836));
        run_bullet_frames(k);
        ASSERT_EQ(b->state, 2);
        run_bullet_frames(1);
        EXPECT_EQ(b->state, 3);
        EXPECT_EQ(b->vy, 0);
        EXPECT_EQ(b->angle, angle == 896 ? 0 : 512);
        EXPECT_TRUE(live_of_kind(8, b).empty());
        double h = std::fabs(b->vx);
        run_bullet_frames(1);
        std::vector<const EnemyBullet*> shots = live_of_kind(8, b);
        ASSERT_EQ(shots.size(), 3u);
        for (double s : {h / 6, h / 2, 5 * h / 6}) {
            int found = 0;
            for (const EnemyBullet* o : shots)
                found += std::fabs(o->spawn_speed - s) < 1e-9 && o->angle == b->angle && o->view_margin == 512 &&
                         o->spawn_value == 0 && o->spawn_x == b->x && o->slot >= enemy_bullet_half &&
                         std::fabs(o->speed - 700 * s * 0.0015) < 1e-9;
            EXPECT_EQ(found, 1) << s;
        }
        // spawned slowest first, so into the free slots in that order
        EXPECT_NEAR(shots[0]->spawn_speed, h / 6, 1e-9);
        EXPECT_NEAR(shots[1]->spawn_speed, h / 2, 1e-9);
        EXPECT_NEAR(shots[2]->spawn_speed, 5 * h / 6, 1e-9);
        run_bullet_frames(2);
        EXPECT_EQ(live_of_kind(8, b).size(), 3u);
    }
}

// The top of the arc exactly: a vy that the gravity brings to exactly 0
// turns it; one that was already 0 (not rising) does not.
TEST_F(StandardKindsTest, TheClusterGrenadeTurnsWhenVyReachesExactly0)
{
    const double g = 0.11250000447034836;
    const struct {
        double vy;
        double vx;
        bool turns;
    } cases[] = {{-g, 1, true}, {-g - 0.001, 1, false}, {0, 1, false}, {-0.05, -1, true}, {0.2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vy << " " << c.vx);
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, 7, 224, 160, 1.6, 896, 1024);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        b->vx = c.vx;
        b->vy = c.vy;
        run_bullet_frames(1);
        EXPECT_EQ(b->state, c.turns ? 3 : 2);
        if (c.turns) {
            EXPECT_EQ(b->vy, 0);
            EXPECT_EQ(b->angle, c.vx > 0 ? 0 : 512);
        } else {
            EXPECT_DOUBLE_EQ(b->vy, c.vy + g);
        }
    }
}

}  // namespace

namespace {

// The standard vanish: columns 8-11, a step when the frame counter before
// the update is a multiple of 3, freed past 11.
TEST_F(StandardKindsTest, TheStandardVanishShowsColumns8To11)
{
    EnemyBullet* b = spawn(set1_stage, 1, 224, 60, 0.5, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(2);   // counter 2
    b->state = 3;
    const int expected[][3] = {{3, 8, 3}, {4, 9, 3}, {6, 9, 3}, {7, 10, 3}, {10, 11, 3}, {12, 11, 3}, {13, 12, 0}};
    int done = 2;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(b->state, e[2]) << "frame " << e[0];
        if (e[2] != 0) {
            EXPECT_EQ(b->anim_frame, e[1]) << "frame " << e[0];
        }
    }
}

}  // namespace

namespace {

// The plain shots without a least view margin keep the one they were given
// (a negative one too), and only kinds 11 and 12 of set 1 leave a vanish
// particle, once, marking param 1.
TEST_F(StandardKindsTest, PlainShotsKeepTheirMarginAndMostLeaveNoParticle)
{
    const struct {
        short stage;
        int kind;
        double view_after;
        int particles;
    } cases[] = {{set1_stage, 1, -1, 0},  {set1_stage, 3, -1, 0},  {set2_stage, 3, -1, 0}, {set2_stage, 10, -1, 0},
                 {set1_stage, 0, -1, 0},  {set1_stage, 11, 48, 1}, {set1_stage, 12, 64, 1}, {24, 22, -1, 0},
                 {set1_stage, 23, -1, 0}, {set1_stage, 21, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " kind " << c.kind);
        reset_stage_objects();
        for (Effect& e : effect_table)
            e.state = 0;
        EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 0.5, 0, -1);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        EXPECT_EQ(b->view_margin, c.view_after);
        b->state = 3;
        run_bullet_frames(2);
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == 2;
        EXPECT_EQ(n, c.particles);
        // the shot that left its particle marks it done (param 1)
        EXPECT_EQ(b->param, c.particles);
    }
}

}  // namespace

namespace {

// The drifting mine's own vanish: from column 3 down one every third
// counter, freed below 0.
TEST_F(StandardKindsTest, TheMineVanishesThroughColumns3To0)
{
    EnemyBullet* b = spawn(set2_stage, 11, 224, 60, 0.5, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(2);   // counter 2
    b->anim_frame = 9;
    b->state = 3;
    // frame n sees counter n - 1: 3 at frame 3, 2 at 4, 1 at 7, 0 at 10, gone at 13
    const int expected[][3] = {{3, 3, 3}, {4, 2, 3}, {6, 2, 3}, {7, 1, 3}, {10, 0, 3}, {12, 0, 3}, {13, -1, 0}};
    int done = 2;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(b->state, e[2]) << "frame " << e[0];
        if (e[2] != 0) {
            EXPECT_EQ(b->anim_frame, e[1]) << "frame " << e[0];
        }
    }
}

// It speeds up to its spawn speed (interval 16 on ULTRA: step speed / 16),
// slows back to 0 and then its fuse runs; its columns loop 4-7 while the
// fuse is 16 or more, 8-11 below.
TEST_F(StandardKindsTest, TheMineDriftsOutStopsAndBlinks)
{
    EnemyBullet* b = spawn(set2_stage, 11, 100, 60, 0.5, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    b->param = 40;   // a known fuse
    run_bullet_frames(16);   // frame 17: full speed
    EXPECT_NEAR(b->speed, 0.5, 1e-12);
    EXPECT_EQ(b->anim_interval, 1);
    run_bullet_frames(16);   // frame 33: stopped
    EXPECT_NEAR(b->speed, 0, 1e-12);
    EXPECT_EQ(b->anim_interval, 2);
    EXPECT_EQ(b->param, 40);
    run_bullet_frames(1);
    EXPECT_EQ(b->param, 39);
    for (int f = 0; f < 23; ++f) {   // down to fuse 16: columns 4-7
        run_bullet_frames(1);
        EXPECT_GE(b->anim_frame, 4);
        EXPECT_LE(b->anim_frame, 7);
    }
    EXPECT_EQ(b->param, 16);
    // below 16 the columns run on past 7 and then loop 8-11
    bool reached_8 = false;
    for (int f = 0; f < 16 && b->param > 1; ++f) {
        run_bullet_frames(1);
        if (b->anim_frame >= 8)
            reached_8 = true;
        if (reached_8) {
            EXPECT_GE(b->anim_frame, 8);
            EXPECT_LE(b->anim_frame, 11);
        }
    }
    EXPECT_EQ(b->param, 1);
    EXPECT_TRUE(reached_8);
}

}  // namespace

namespace {

// Frame by frame: the column steps when the counter the mine sees is even;
// with a fuse of 16 or more it wraps from above 7 to 4, below 16 from above
// 11 to 8.
TEST_F(StandardKindsTest, TheMinesColumnStepsOnEvenCounters)
{
    const struct {
        int counter;
        short column;
        int fuse;
        short after;
    } cases[] = {{2, 4, 40, 5}, {3, 4, 40, 4}, {2, 7, 40, 4}, {2, 6, 40, 7}, {2, 7, 16, 4}, {2, 6, 16, 7}, {2, 7, 15, 8},
                 {2, 11, 15, 8}, {2, 10, 15, 11}, {0, 0, 40, 1}, {5, 10, 15, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " at " << c.counter << " fuse " << c.fuse);
        reset_stage_objects();
        EnemyBullet* b = spawn(set2_stage, 11, 100, 60, 0.5, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        b->param = c.fuse;
        b->anim_frame = c.column;
        b->frame_counter = c.counter;
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_interval, 0) << "still drifting out: the fuse waits";
        EXPECT_EQ(b->param, c.fuse);
        EXPECT_EQ(b->anim_frame, c.after);
    }
}

// At its fuse's end the mine fires one kind-3 shot at 2/3 of its drift
// speed, through the balance factor of class 0 (k3 700 on NORMAL), view
// margin 64, and vanishes.
TEST_F(StandardKindsTest, TheMinesShotTakesTwoThirdsOfItsSpeed)
{
    difficulty = 1;
    EnemyBullet* b = spawn(set2_stage, 11, 100, 60, 0.75, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    b->param = 30;
    const EnemyBullet* shot = nullptr;
    for (int f = 0; f < 200 && !shot; ++f) {
        run_bullet_frames(1);
        for (const EnemyBullet& o : enemy_bullet_table)
            if (o.state != 0 && o.kind == 3)
                shot = &o;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_NE(b->state, 2);
    EXPECT_NEAR(shot->spawn_speed, 0.5, 1e-12);
    EXPECT_NEAR(shot->speed, 700 * 0.5 * 0.0015, 1e-12);
    EXPECT_EQ(shot->view_margin, 64);
    EXPECT_GE(shot->slot, enemy_bullet_half);
    EXPECT_EQ(shot->spawn_value, 0);
    EXPECT_EQ(shot->param, 0);
}

}  // namespace

namespace {

// The plain shots' flight columns: from the spawn's column 4, a step in
// every update that sees an even counter (frames 3, 5, ...), and above 7
// back to the kind's first flight column: 4 for all but k3 of set 2, which
// loops 5-7.
TEST_F(StandardKindsTest, PlainShotsLoopTheirFlightColumns)
{
    const struct {
        short stage;
        int kind;
        int first;   // the column after the first update
        int loop;    // the column after 7
    } cases[] = {{set1_stage, 0, 4, 4},  {set1_stage, 1, 4, 4},  {set2_stage, 1, 4, 4},  {set1_stage, 3, 4, 4},
                 {set2_stage, 3, 4, 5},  {set2_stage, 10, 4, 4}, {set1_stage, 11, 4, 4}, {set1_stage, 12, 4, 4},
                 {24, 22, 4, 4},         {set1_stage, 23, 4, 4}, {set1_stage, 21, 4, 4}, {9, 18, 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << c.kind);
        reset_stage_objects();
        EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 0.1, 0, 512);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_frame, c.first);
        // the column reaches 7 in frame 1 + 2 (7 - first) and holds it a frame
        int at_7 = 1 + 2 * (7 - c.first);
        run_bullet_frames(at_7 - 2);
        EXPECT_EQ(b->anim_frame, 6);
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_frame, 7);
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_frame, 7);
        run_bullet_frames(1);
        EXPECT_EQ(b->anim_frame, c.loop);
        run_bullet_frames(2);
        EXPECT_EQ(b->anim_frame, c.loop + 1);
        ASSERT_EQ(b->state, 2);
    }
}

}  // namespace

namespace {

// The mine's drift step is its speed over the interval of base 16 on the
// third interval factor (k2: 1600, 1400, 1400, 1200, 1000 by level; the
// second, k1, is 2050, 1700, 1700, 1350, 1000), then the area factor (area 3:
// x 16 / 10 on EASY and NORMAL, x 13 / 10 above; none in area 6), the robot
// factor (x 8 / 6 with one left, x 7 / 6 with two) and INSANE's x 105 / 100,
// every division truncated. Spawned at 1 / 32 x d it reaches its speed in
// exactly d flight frames.
TEST_F(StandardKindsTest, TheMinesDriftStepTakesTheThirdIntervalFactor)
{
    const struct {
        const char* name;
        int level;
        short stage;
        int robots;
        int d;
    } cases[] = {
        {"EASY, area 3: 25 x 16 / 10", 0, 9, 3, 40},
        {"NORMAL, area 3: 22 x 16 / 10", 1, 9, 3, 35},
        {"HARD, area 3: 22 x 13 / 10", 2, 9, 3, 28},
        {"INSANE, area 3: 19 x 13 / 10 x 105 / 100", 3, 9, 3, 25},
        {"ULTRA, area 3: 16 x 13 / 10", 4, 9, 3, 20},
        {"EASY, area 3, last robot: 40 x 8 / 6", 0, 9, 1, 53},
        {"EASY, area 3, two robots: 40 x 7 / 6", 0, 9, 2, 46},
        {"EASY, area 6", 0, 21, 3, 25},
        {"INSANE, area 6: 19 x 105 / 100", 3, 21, 3, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        difficulty = c.level;
        run.robots_remaining = c.robots;
        const double speed = c.d / 32.0;
        EnemyBullet* b = spawn(c.stage, 11, 100, 60, speed, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_EQ(b->work1, speed);
        EXPECT_EQ(b->spawn_value, 1 / 32.0);
        EXPECT_EQ(b->speed, 0);
        run_bullet_frames(c.d - 1);
        EXPECT_EQ(b->speed, speed - 1 / 32.0);
        EXPECT_EQ(b->anim_interval, 0) << "still drifting out";
        run_bullet_frames(1);
        EXPECT_EQ(b->speed, speed);
        EXPECT_EQ(b->anim_interval, 1) << "at its speed: slowing from the next frame";
    }
}

}  // namespace
