// The flight of a beam's companions (kind 16) behind a beam held still by
// the test: where a pulse is freed (the view side it runs toward, 16 short
// of the beam's end), its values on the way; the glow's fade-in and column
// loop; the first step of a charge spark.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/stage/camera.h"
#include "core/world/enemy_part.h"
#include "platform/kit_sys.h"

namespace {

class CompanionFlightTest : public BulletWorld {
protected:
    // The beam the companions follow, outside the pool: only read by them.
    EnemyBullet beam{};
    EnemyPart& gun = enemy_part_table[10];

    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
        reset_enemy_part(gun);
        gun.state = 2;
        gun.beam_on = 1;
        gun.x = 100;
        gun.y = 60;
        beam.state = 2;
        beam.kind = 9;
        beam.length = 1000;
        beam.beam_half_width = 32;
        beam.blend_value = 200;
        beam.picture_angle = 0;
    }

    void TearDown() override
    {
        scroll_x = 0;
        scroll_y = 0;
        BulletWorld::TearDown();
    }

    // As the beam spawns it: at (x, y), its column telling its mode.
    EnemyBullet& companion(double x, double y, short column, int param)
    {
        EnemyBullet* b = spawn_enemy_bullet(16, 1, 0, 0, param, x, y, 0, 0, -1, 0);
        EXPECT_NE(b, nullptr);
        b->anim_frame = column;
        b->parent = &beam;
        b->source = &gun;
        return *b;
    }
};

struct PulseEdgeCase {
    short stage;
    short angle;
    double start_x;   // the beam's start; the pulse runs 16 a frame from it
    double start_y;
    double scroll_x;
    double scroll_y;
};

// The pulse tests where it stood before its step: in frame 4 it is 32 along,
// which the cases put exactly on the edge of the side it runs toward
// (448 or 224 - scroll + margin, or -scroll - margin; margin 64, 48 in the
// second set): freed in frame 4, not before.
const PulseEdgeCase pulse_edge_cases[] = {
    {1, 0, 480, 100, 0, 0},        // right: x 512
    {1, 512, -32, 100, 0, 0},      // left: x -64
    {1, 256, 100, 256, 0, 0},      // down: y 288
    {1, 768, 100, -32, 0, 0},      // up: y -64
    {1, 0, 580, 100, -100, 0},     // right, view moved 100 on: x 612
    {1, 512, 68, 100, -100, 0},    // left: x 36
    {1, 256, 100, 306, 0, -50},    // down: y 338
    {1, 768, 100, 18, 0, -50},     // up: y -14
    {21, 0, 464, 100, 0, 0},       // right in the second set: x 496
    {21, 768, 100, -16, 0, 0},     // up in the second set: y -48
    // slanting: the side is chosen by the sign of the angle's cosine and
    // sine (32 along at 128 or 640 is 22.63 across and 22.63 down or up;
    // 16 along, 11.31)
    {1, 128, 490, 100, 0, 0},      // right and down, out on the right: x 512.63
    {1, 128, 100, 266, 0, 0},      // right and down, out at the bottom: y 288.63
    {1, 640, 58, 100, -100, 0},    // left and up, out on the left: x 35.37
    {1, 640, 100, 8, 0, -50},      // left and up, out at the top: y -14.63
};

class PulseEdgeTest : public CompanionFlightTest, public ::testing::WithParamInterface<PulseEdgeCase> {};

TEST_P(PulseEdgeTest, APulseIsFreedOnceItReachesTheViewEdgeItRunsToward)
{
    const PulseEdgeCase& c = GetParam();
    stage_id = c.stage;
    scroll_x = c.scroll_x;
    scroll_y = c.scroll_y;
    beam.picture_angle = c.angle;
    beam.spawn_x = c.start_x;
    beam.spawn_y = c.start_y;
    EnemyBullet& pulse = companion(c.start_x, c.start_y, 0, 0);
    run_bullet_frames(3);
    EXPECT_EQ(pulse.state, 2);
    EXPECT_EQ(pulse.length, 32);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, PulseEdgeTest, ::testing::ValuesIn(pulse_edge_cases));

// One short of the same edges: in frame 4 the pulse still stands 1 inside
// the view and runs on to 48; in frame 5 it stands 15 past the edge and is
// freed. (Left and up are tried with the view moved on, where the map's own
// edge does not end the pulse first.)
const PulseEdgeCase pulse_short_cases[] = {
    {1, 0, 479, 100, 0, 0},        // right: x 511
    {1, 256, 100, 255, 0, 0},      // down: y 287
    {1, 0, 579, 100, -100, 0},     // right, view moved 100 on: x 611
    {1, 512, 69, 100, -100, 0},    // left: x 37
    {1, 256, 100, 305, 0, -50},    // down: y 337
    {1, 768, 100, 19, 0, -50},     // up: y -13
    {21, 0, 463, 100, 0, 0},       // right in the second set: x 495
    {21, 256, 100, 239, 0, 0},     // down in the second set: y 271
    {21, 512, 85, 100, -100, 0},   // left in the second set: x 53
    {21, 768, 100, 35, 0, -50},    // up in the second set: y 3
};

class PulseShortTest : public CompanionFlightTest, public ::testing::WithParamInterface<PulseEdgeCase> {};

TEST_P(PulseShortTest, APulseOneShortOfTheViewEdgeRunsOn)
{
    const PulseEdgeCase& c = GetParam();
    stage_id = c.stage;
    scroll_x = c.scroll_x;
    scroll_y = c.scroll_y;
    beam.picture_angle = c.angle;
    beam.spawn_x = c.start_x;
    beam.spawn_y = c.start_y;
    EnemyBullet& pulse = companion(c.start_x, c.start_y, 0, 0);
    run_bullet_frames(4);
    EXPECT_EQ(pulse.state, 2);
    EXPECT_EQ(pulse.length, 48);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, PulseShortTest, ::testing::ValuesIn(pulse_short_cases));

struct PulseEndCase {
    double beam_length;
    int last_frame;   // the last frame it is still there; frame n puts it 16 (n - 1) along
};

// Freed when its length reaches the beam's length - 16.
const PulseEndCase pulse_end_cases[] = {
    {80, 4},    // 64 >= 64 in frame 5
    {81, 5},    // 64 < 65; 80 in frame 6
    {96, 5},
    {97, 6},
};

class PulseEndTest : public CompanionFlightTest, public ::testing::WithParamInterface<PulseEndCase> {};

TEST_P(PulseEndTest, APulseStops16ShortOfTheBeamsEnd)
{
    const PulseEndCase& c = GetParam();
    beam.length = c.beam_length;
    beam.spawn_x = 100;
    beam.spawn_y = 100;
    EnemyBullet& pulse = companion(100, 100, 0, 0);
    run_bullet_frames(c.last_frame);
    EXPECT_EQ(pulse.state, 2);
    EXPECT_NEAR(pulse.x, 100 + 16.0 * (c.last_frame - 1), 1e-9);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PulseEndTest, ::testing::ValuesIn(pulse_end_cases));

struct PulseLookCase {
    short beam_blend;
    short half_width;
    int blend;        // (beam blend - 128) x 2 within 0-255
    double scale;     // half width x 99 / 48, whole
    double start_scale;   // half width x 99 / 32, whole
};

const PulseLookCase pulse_look_cases[] = {
    {200, 32, 144, 66, 99}, {128, 32, 0, 66, 99}, {100, 20, 0, 41, 61},
    {255, 40, 254, 82, 123}, {129, 16, 2, 33, 49},
};

class PulseLookTest : public CompanionFlightTest, public ::testing::WithParamInterface<PulseLookCase> {};

TEST_P(PulseLookTest, APulseTakesItsLookFromTheBeam)
{
    const PulseLookCase& c = GetParam();
    beam.blend_value = c.beam_blend;
    beam.beam_half_width = c.half_width;
    beam.spawn_x = 100;
    beam.spawn_y = 50;
    beam.picture_angle = 256;
    EnemyBullet& pulse = companion(100, 50, 0, 0);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.blend_value, c.beam_blend);
    EXPECT_EQ(pulse.scale, c.start_scale);
    EXPECT_EQ(pulse.cull_margin, 64);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.blend_value, c.blend);
    EXPECT_EQ(pulse.scale, c.scale);
    EXPECT_EQ(pulse.picture_angle, 256);
    EXPECT_NEAR(pulse.x, 100, 1e-9);
    EXPECT_NEAR(pulse.y, 66, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Beams, PulseLookTest, ::testing::ValuesIn(pulse_look_cases));

// A pulse of first column 2 loops 2-5: in frame n it sees the counter n - 1
// and steps when that is a multiple of 4 (frames 5, 9, ...); above 5 it
// goes back to 2.
TEST_F(CompanionFlightTest, APulseLoopsFromItsFirstColumnToThreeAbove)
{
    beam.spawn_x = 100;
    beam.spawn_y = 100;
    EnemyBullet& pulse = companion(100, 100, 2, 0);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.param, 2);
    EXPECT_EQ(pulse.anim_interval, 5);
    const struct {
        short set_to;   // the column set after frame 1
        int frames;     // frames run after that
        short column;
    } cases[] = {{4, 3, 4}, {4, 4, 5}, {5, 4, 2}, {5, 3, 5}, {3, 8, 5}, {5, 8, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set_to * 100 + c.frames);
        reset_enemy_bullet(pulse);
        EnemyBullet& p = companion(100, 100, 2, 0);
        run_bullet_frames(1);
        p.anim_frame = c.set_to;
        run_bullet_frames(c.frames);
        EXPECT_EQ(p.anim_frame, c.column);
        p.state = 0;
    }
}

// The glow of a warning line sits on the part's muzzle at the beam's angle,
// fades in by 5 a frame and cycles columns 8-11, a step when the counter it
// sees (frame - 1) is a multiple of 3.
TEST_F(CompanionFlightTest, AGlowFadesInAndCyclesColumns8To11)
{
    beam.picture_angle = 256;
    gun.hit_offset_y = 4;
    EnemyBullet& glow = companion(0, 0, 8, 64);
    glow.beam_offset[0] = 10;
    glow.beam_offset[1] = 0;
    run_bullet_frames(1);
    EXPECT_EQ(glow.blend_value, 0);
    const struct {
        int frame;
        short blend;
        short column;
    } steps[] = {{2, 5, 8}, {3, 10, 8}, {4, 15, 9}, {7, 30, 10}, {10, 45, 11}, {12, 55, 11}, {13, 60, 8}, {16, 75, 9}};
    int done = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.frame);
        run_bullet_frames(s.frame - done);
        done = s.frame;
        EXPECT_EQ(glow.state, 2);
        EXPECT_EQ(glow.blend_value, s.blend);
        EXPECT_EQ(glow.anim_frame, s.column);
        EXPECT_EQ(glow.picture_angle, 256);
        EXPECT_NEAR(glow.x, 100, 1e-9);
        EXPECT_NEAR(glow.y, 60 + 4 + 10, 1e-9);
    }
    run_bullet_frames(52 - done);
    EXPECT_EQ(glow.blend_value, 255);
    run_bullet_frames(1);
    EXPECT_EQ(glow.blend_value, 255);
}

struct GlowEndCase {
    short part_state;
    uint8_t beam_on;
    int fired;        // the part's second work int: non-zero once the real beam starts
    short beam_state;
    bool kept;
};

const GlowEndCase glow_end_cases[] = {
    {2, 1, 0, 2, true}, {2, 1, 1, 2, false}, {2, 1, -1, 2, false}, {2, 0, 0, 2, false},
    {3, 1, 0, 2, false}, {1, 1, 0, 2, false}, {2, 1, 0, 3, false},
};

class GlowEndTest : public CompanionFlightTest, public ::testing::WithParamInterface<GlowEndCase> {};

TEST_P(GlowEndTest, AGlowLastsWhileItsPartHoldsTheBeamUnfired)
{
    const GlowEndCase& c = GetParam();
    EnemyBullet& glow = companion(0, 0, 8, 64);
    run_bullet_frames(2);
    ASSERT_EQ(glow.state, 2);
    gun.state = c.part_state;
    gun.beam_on = c.beam_on;
    gun.work_i[1] = c.fired;
    beam.state = c.beam_state;
    run_bullet_frames(1);
    EXPECT_EQ(glow.state, c.kept ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, GlowEndTest, ::testing::ValuesIn(glow_end_cases));

// A spark of param 64: s = 64 x 99 / 64 = 99, start distance 99 x 16 x 0.06
// = 95.04, step 99 x 0.4 / 100 = 0.396. With its random offset set to 0
// after its start, its first step puts it 95.04 out along the beam's angle
// from the muzzle, the distance down to 94.644, blend trunc(0.396 x 255 /
// 95.04) = 1; its second step 94.644 out, blend trunc(0.792 x 255 / 95.04) = 2.
TEST_F(CompanionFlightTest, AChargeSparkClosesOnTheMuzzleAsItFadesIn)
{
    EnemyBullet& spark = companion(0, 0, 4, 64);
    run_bullet_frames(1);
    EXPECT_EQ(spark.scale, 99);
    EXPECT_NEAR(spark.spawn_value, 95.04, 1e-9);
    EXPECT_NEAR(spark.work1, 95.04, 1e-9);
    EXPECT_NEAR(spark.work2, 0.396, 1e-12);
    EXPECT_GE(spark.param, -160);
    EXPECT_LE(spark.param, 160);
    EXPECT_EQ(spark.cull_margin, 32);
    spark.param = 0;
    run_bullet_frames(1);
    EXPECT_NEAR(spark.x, 100 + 95.04, 1e-9);
    EXPECT_NEAR(spark.y, 60, 1e-9);
    EXPECT_NEAR(spark.work1, 95.04 - 0.396, 1e-9);
    EXPECT_NEAR(spark.speed, 0.396, 1e-12);
    EXPECT_EQ(spark.blend_value, 1);
    run_bullet_frames(1);
    EXPECT_NEAR(spark.x, 100 + 95.04 - 0.396, 1e-9);
    EXPECT_EQ(spark.blend_value, 2);
    EXPECT_EQ(spark.state, 2);
    // near the muzzle: 0.104 left gives trunc(94.936 x 255 / 95.04) = 254;
    // the step onto the muzzle shows it full (255) as it frees itself
    spark.work1 = 0.5;
    run_bullet_frames(1);
    EXPECT_EQ(spark.blend_value, 254);
    EXPECT_EQ(spark.state, 2);
    run_bullet_frames(1);
    EXPECT_EQ(spark.blend_value, 255);
    EXPECT_EQ(spark.state, 0);
}

}  // namespace

namespace {

// A pulse's first column is its one draw of rand, modulo 4 (its loop
// starts anywhere in 0-3).
// A pulse spawned without its beam starts dark (blend 0) and is freed on
// its next update: it has nothing to follow.
TEST_F(CompanionFlightTest, APulseWithoutItsBeamStartsDarkAndIsFreed)
{
    EnemyBullet& pulse = companion(100, 100, 0, 0);
    pulse.parent = nullptr;
    pulse.blend_value = 99;
    run_bullet_frames(1);
    EXPECT_EQ(pulse.state, 2);
    EXPECT_EQ(pulse.blend_value, 0);
    run_bullet_frames(1);
    EXPECT_EQ(pulse.state, 0);
}

TEST_F(CompanionFlightTest, APulseStartsAtARandomColumnOfItsLoop)
{
    beam.spawn_x = 100;
    beam.spawn_y = 100;
    int threes = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        sys_srand(seed);
        int draw = sys_rand();
        sys_srand(seed);
        EnemyBullet& pulse = companion(100, 100, 0, 0);
        run_bullet_frames(1);
        EXPECT_EQ(pulse.anim_frame, draw % 4);
        threes += draw % 4 == 3;
        reset_enemy_bullet(pulse);
    }
    EXPECT_GT(threes, 0);
}

}  // namespace

namespace {

// A charge spark's direction offset is its one draw of rand: modulo 321,
// less 160 (-160 to 160 around the beam's angle).
TEST_F(CompanionFlightTest, AChargeSparkDrawsItsOffsetFromMinus160To160)
{
    int large = 0;
    for (unsigned seed : {1000u, 31337u, 54321u, 99991u, 123457u, 777777u, 4242424u, 90000001u}) {
        SCOPED_TRACE(seed);
        sys_srand(seed);
        int draw = sys_rand();
        sys_srand(seed);
        large += draw >= 321;
        EnemyBullet& spark = companion(0, 0, 4, 64);
        run_bullet_frames(1);
        EXPECT_EQ(spark.param, draw % 321 - 160);
        reset_enemy_bullet(spark);
    }
    // draws past one turn of the modulo were among them
    EXPECT_GT(large, 0);
}

}  // namespace

namespace {

// A pulse runs 16 a frame along the beam's angle from the beam's start,
// exactly on the beam's line: across (0 and 512) as well as down.
TEST_F(CompanionFlightTest, APulseRunsExactlyAlongTheBeamsLine)
{
    const struct {
        short angle;
        double x;
        double y;
    } cases[] = {{0, 116, 50}, {512, 84, 50}, {256, 100, 66}, {768, 100, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        for (EnemyBullet& o : enemy_bullet_table)
            o.state = 0;
        beam.spawn_x = 100;
        beam.spawn_y = 50;
        beam.picture_angle = c.angle;
        EnemyBullet& pulse = companion(100, 50, 0, 0);
        run_bullet_frames(2);
        ASSERT_EQ(pulse.state, 2);
        EXPECT_NEAR(pulse.x, c.x, 1e-9);
        EXPECT_NEAR(pulse.y, c.y, 1e-9);
        run_bullet_frames(1);
        EXPECT_NEAR(pulse.x, 100 + 2 * (c.x - 100), 1e-9);
        EXPECT_NEAR(pulse.y, 50 + 2 * (c.y - 50), 1e-9);
    }
}

}  // namespace
