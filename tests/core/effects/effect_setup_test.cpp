// Each particle kind's set-up on its first update: the view margin of its
// drawing, the keep margin that frees it, its blend, and the frame and
// brightness that first update leaves.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/effects/effect_kinds.h"
#include "core/stage/screen_shake.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "support/world_fixture.h"

namespace {

// A keep margin the kind leaves as the slot's last particle left it.
constexpr short untouched = 77;

struct SetUpCase {
    int kind;
    short start_frame;   // set after the spawn, as spawners do
    double speed;
    short stage;
    short view_size;
    short keep_margin;
    short blend_mode;
    short blend_value;   // after the first update
    int state;           // after the first update
};

constexpr short op = blend_opaque, add = blend_additive, al = blend_alpha;

const SetUpCase setup_cases[] = {
    // the explosions: margins by size, alpha
    {0, 0, 0.0, 1, 50, 100, al, 255, 2},
    {10, 0, 0.0, 1, 50, 100, al, 255, 2},
    {1, 0, 0.0, 1, 32, 64, al, 255, 2},
    {11, 0, 0.0, 1, 32, 64, al, 255, 2},
    {2, 0, 0.0, 1, 20, 40, al, 255, 2},
    {12, 0, 0.0, 1, 20, 40, al, 255, 2},
    {3, 0, 0.0, 1, 12, 24, al, 255, 2},
    {15, 0, 0.0, 1, 12, 24, al, 255, 2},
    // the boss flash
    {4, 0, 0.0, 1, 640, -1, add, 255, 2},
    // fragments
    {5, 0, 1.0, 1, 12, 24, al, 255, 2},
    {6, 0, 1.0, 1, 8, 16, al, 255, 2},
    {7, 0, 1.0, 1, 8, 16, al, 255, 2},
    {8, 0, 0.0, 1, 12, 24, al, 255, 2},
    {9, 0, 0.0, 1, 64, 128, op, 255, 2},
    {13, 0, 1.0, 1, 4, untouched, add, 255, 2},
    {14, 0, 0.0, 1, 16, 32, op, 255, 2},
    {16, 0, 0.0, 1, 16, 32, al, 255, 2},
    // ground dust: in place narrow, from a moving spawner wide; the drifting cloud
    {17, 0, 0.0, 1, 40, 80, op, 255, 2},
    {17, 2, 0.0, 1, 40, 80, op, 255, 2},
    {17, 0, 1.0, 1, 64, 128, op, 255, 2},
    {17, 3, 0.0, 1, 64, 128, op, 255, 2},
    {17, 6, 1.0, 1, 20, 40, op, 255, 2},
    {18, 0, 0.0, 1, 16, 32, al, 255, 2},
    {19, 0, 0.0, 1, 12, 24, al, 255, 2},
    {20, 0, 0.0, 1, 8, 16, al, 255, 2},
    // the pulse (toward 128 by 16), a column (toward 192 by 32), the second set's spark
    {21, 0, 0.0, 1, 0, -1, add, 255 - 16, 2},
    {21, 1, 0.0, 1, 0, -1, add, 255 - 32, 2},
    {21, 13, 0.0, 1, 0, -1, add, 255 - 32, 2},
    // rubble
    {22, 0, 1.0, 1, 12, untouched, al, 255, 2},
    {24, 5, 1.0, 1, 12, untouched, al, 255, 2},
    {26, 6, 1.0, 1, 6, untouched, al, 255, 2},
    // the warp flash rises from 0 by 16
    {27, 0, 0.0, 1, 48, -1, add, 16, 2},
    {27, 0, 0.0, 9, 48, -1, add, 16, 2},
    // area animations
    {28, 0, 0.0, 1, 12, 24, op, 255, 2},
    {28, 0, 0.0, 9, 20, 40, op, 255, 2},
    {28, 0, 0.0, 24, 20, 40, op, 255, 2},
    {28, 0, 0.0, 8, 12, 24, op, 255, 2},
    {29, 0, 0.0, 5, 32, 64, op, 255, 2},
    {29, 0, 0.0, 17, 32, 64, op, 255, 2},
    {29, 0, 0.0, 21, 32, 64, op, 255, 2},
    {29, 0, 0.0, 1, 60, untouched, op, 255, 1},
    {29, 0, 0.0, 9, 60, untouched, op, 255, 1},
    {29, 0, 0.0, 13, 60, untouched, op, 255, 1},
    {30, 0, 0.0, 21, 32, 64, op, 255, 2},
    {30, 0, 0.0, 20, 60, untouched, op, 255, 1},
    {31, 0, 0.0, 24, 32, 64, op, 255, 2},
    {31, 0, 0.0, 25, 60, untouched, op, 255, 1},
    {32, 0, 0.0, 1, 48, 96, op, 255, 2},
    // stage-bound animations
    {37, 0, 0.0, 20, 32, 64, add, 255, 2},
    {37, 0, 0.0, 30, 32, 64, op, 255, 2},
    {37, 0, 0.0, 19, 60, untouched, op, 255, 1},
    {38, 0, 0.0, 20, 32, 64, add, 255, 2},
    {38, 0, 0.0, 30, 32, 64, op, 255, 2},
    {38, 0, 0.0, 29, 60, untouched, op, 255, 1},
    {33, 0, 0.0, 1, 60, untouched, op, 255, 1},
};

class EffectSetUp : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        master_enemy_index = -1;
        sys_srand(7);
    }

    // On an emptied table, a particle past its first update's set-up, so the
    // next step runs its kind's loop. The slot, or -1.
    static short spawn_running_effect(int kind, short picture_angle, double x, double y, short direction, double speed,
                                      short layer, double scale)
    {
        reset_stage_objects();
        short slot = spawn_effect(kind, picture_angle, x, y, direction, speed, layer, scale);
        if (slot >= 0) effect_table[slot].state = 2;
        return slot;
    }
};

TEST_F(EffectSetUp, EachKindSetsItsMarginsAndBlendOnItsFirstUpdate)
{
    for (const SetUpCase& c : setup_cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.start_frame << " speed " << c.speed
                                        << " stage " << c.stage);
        reset_stage_objects();
        stage_id = c.stage;
        const int first = effect_layer_start[1];
        effect_table[first].keep_margin = untouched;
        short slot = spawn_effect(c.kind, 0, 224, 112, 768, c.speed, 1, 1.0);
        ASSERT_EQ(slot, first);
        effect_table[slot].frame = c.start_frame;
        update_effect_layer(1);
        const Effect& e = effect_table[slot];
        EXPECT_EQ(e.state, c.state);
        EXPECT_EQ(e.view_size, c.view_size);
        EXPECT_EQ(e.keep_margin, c.keep_margin);
        EXPECT_EQ(e.blend_mode, c.blend_mode);
        EXPECT_EQ(e.blend_value, c.blend_value);
        // the robot's explosion keeps its three updates a picture in the record
        if (c.kind == 32) {
            EXPECT_EQ(e.tick_rate, 3);
        }
    }
}

// The frames of the first updates, worked out from each kind's step: a frame
// every n updates from age 1.
struct FramesCase {
    int kind;
    short start_frame;
    double speed;
    short stage;
    short frames[8];   // after updates 1-8
};

const FramesCase frames_cases[] = {
    // smoke: animate (2, 12)
    {8, 0, 0.0, 1, {0, 1, 1, 2, 2, 3, 3, 4}},
    // spark: animate (5, 8)
    {9, 0, 0.0, 1, {0, 0, 0, 0, 1, 1, 1, 1}},
    // hit flash: every third update
    {14, 2, 0.0, 1, {2, 2, 3, 3, 3, 4, 4, 4}},
    // ground dust in place: every fifth; the drifting cloud every fourth
    {17, 0, 0.0, 1, {0, 0, 0, 0, 1, 1, 1, 1}},
    {17, 6, 1.0, 1, {6, 6, 6, 7, 7, 7, 7, 8}},
    // kinds 18-20: every third update from frame 0, every sixth with a start frame
    {18, 0, 0.0, 1, {0, 0, 1, 1, 1, 2, 2, 2}},
    {19, 3, 0.0, 1, {0, 0, 0, 0, 0, 1, 1, 1}},
    // the robot explosion: every third
    {32, 0, 0.0, 1, {0, 0, 1, 1, 1, 2, 2, 2}},
    // area explosion: every fourth
    {28, 0, 0.0, 1, {0, 0, 0, 1, 1, 1, 1, 2}},
    // the stage-20 glows: every second; 38 every third, up to 3 and back
    {37, 0, 0.0, 20, {0, 1, 1, 2, 2, 3, 3, 4}},
    {37, 0, 1.0, 20, {6, 7, 7, 8, 8, 9, 9, 10}},
    {38, 0, 0.0, 20, {0, 0, 1, 1, 1, 2, 2, 2}},
    // the stage-30 animation: from frame 0 every second
    {37, 4, 0.0, 30, {0, 1, 1, 2, 2, 3, 3, 4}},
    // the warp flash: frames 0-3 every second update, every third in the second set
    {27, 0, 0.0, 1, {0, 1, 1, 2, 2, 3, 3, 0}},
    {27, 0, 0.0, 9, {0, 0, 1, 1, 1, 2, 2, 2}},
};

TEST_F(EffectSetUp, EachKindStepsItsFramesAtItsPace)
{
    for (const FramesCase& c : frames_cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.start_frame << " speed " << c.speed
                                        << " stage " << c.stage);
        reset_stage_objects();
        stage_id = c.stage;
        short slot = spawn_effect(c.kind, 0, 224, 112, 768, c.speed, 1, 1.0);
        ASSERT_GE(slot, 0);
        effect_table[slot].frame = c.start_frame;
        for (int update = 0; update < 8; ++update) {
            update_effect_layer(1);
            EXPECT_EQ(effect_table[slot].frame, c.frames[update]) << "update " << update + 1;
        }
    }
}

}  // namespace

namespace {

class EffectLoops : public EffectSetUp {};

}  // namespace

// Falling pieces loop their pictures: fragments over 0-7, small rubble over
// 0-5 and big rubble over 6-11, one step every 4 updates.
TEST_F(EffectLoops, FallingPiecesLoopTheirPictures)
{
    struct Case {
        int kind;
        short start_frame;
        short last_frame;   // set before the stepping update
        short wrapped;      // the frame after it
    } cases[] = {{5, 0, 7, 0}, {5, 0, 6, 7}, {22, 0, 5, 0}, {22, 0, 4, 5}, {23, 6, 11, 6}, {23, 6, 10, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.last_frame);
        reset_stage_objects();
        short slot = spawn_effect(c.kind, 0, 224, 60, 768, 0.5, 1, 1.0);
        ASSERT_GE(slot, 0);
        effect_table[slot].frame = c.start_frame;
        for (int update = 0; update < 3; ++update) update_effect_layer(1);   // ages 1-3
        ASSERT_NE(effect_table[slot].state, 0);
        effect_table[slot].frame = c.last_frame;
        update_effect_layer(1);   // age 4 steps the picture
        EXPECT_EQ(effect_table[slot].frame, c.wrapped);
    }
}

// Falling pieces: each update moves by the velocity the piece had and then
// gains 0.1125 (as a float) of downward speed; after age 16 they fade by 3
// an update and end when nothing is left.
TEST_F(EffectLoops, FallingPiecesFallUnderGravityAndFadeAfterAge16)
{
    const double g = 0.11250000447034836;
    reset_stage_objects();
    short slot = spawn_effect(5, 0, 100, 60, 0, 2.0, 1, 1.0);   // 2 px right a frame
    ASSERT_GE(slot, 0);
    for (int n = 1; n <= 4; ++n) {
        update_effect_layer(1);
        const Effect& e = effect_table[slot];
        SCOPED_TRACE(n);
        EXPECT_DOUBLE_EQ(e.x, 100 + 2.0 * n);
        EXPECT_NEAR(e.y, 60 + g * n * (n - 1) / 2, 1e-9);
        EXPECT_NEAR(e.vy, g * n, 1e-9);
        EXPECT_EQ(e.blend_value, 255);
    }
    struct Fade {
        int age;          // the age the step sees
        short before;
        short after;
        int state;
    } fades[] = {{16, 255, 255, 2}, {17, 255, 252, 2}, {41, 4, 1, 2}, {41, 3, 0, 0}, {41, 2, 0, 0}};
    for (const Fade& f : fades) {
        SCOPED_TRACE(testing::Message() << "age " << f.age << " from " << f.before);
        short s = spawn_running_effect(5, 0, 100, 60, 0, 0.0, 1, 1.0);
        Effect& e = effect_table[s];
        e.age = f.age;
        e.blend_value = f.before;
        move_effect_debris(s, 4, 8);
        EXPECT_EQ(e.blend_value, f.after);
        EXPECT_EQ(e.state, f.state);
    }
}

// The shared animation step: a frame every `ticks` ages (none with 0), the
// brightness drawn toward 160 on the last frame but one and toward 64 on the
// last, and the end once the frame reaches the count.
TEST_F(EffectLoops, AnimationStepsFramesBrightensAndEndsByTheRule)
{
    struct Case {
        short ticks;
        int age;
        short frame, blend;
        short end_frame, end_blend;
        short end_state;
    } cases[] = {
        {4, 7, 5, 200, 5, 200, 2},      // no step, far from the end
        {4, 8, 5, 200, 6, 200, 2},      // a step
        {0, 8, 5, 200, 5, 200, 2},      // no ticks: no steps
        {4, 8, 9, 200, 10, 184, 2},     // onto the last frame but one
        {4, 7, 10, 176, 10, 160, 2},
        {4, 7, 10, 175, 10, 160, 2},
        {4, 7, 10, 145, 10, 160, 2},
        {4, 7, 10, 144, 10, 160, 2},
        {4, 7, 10, 100, 10, 116, 2},
        {4, 8, 10, 100, 11, 84, 2},     // onto the last frame
        {4, 7, 11, 80, 11, 64, 2},
        {4, 7, 11, 79, 11, 64, 2},
        {4, 7, 11, 49, 11, 64, 2},
        {4, 7, 11, 48, 11, 64, 2},
        {4, 7, 11, 20, 11, 36, 2},
        {4, 8, 11, 100, 12, 100, 0},    // past the last frame: the end
        {4, 7, 12, 100, 12, 100, 0},
        {4, 7, 13, 100, 13, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " age " << c.age << " blend " << c.blend);
        short slot = spawn_running_effect(2, 0, 100, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        e.blend_value = c.blend;
        e.vx = 1.5;
        e.vy = -2.0;
        animate_effect(slot, c.ticks, 12);
        EXPECT_EQ(e.frame, c.end_frame);
        EXPECT_EQ(e.blend_value, c.end_blend);
        EXPECT_EQ(e.state, c.end_state);
        EXPECT_EQ(e.x, 101.5);   // it moves even in its last update
        EXPECT_EQ(e.y, 58.0);
    }
}

// A decelerating particle: its velocity takes the speed from before the
// update; the speed falls by the deceleration until it is spent, then the
// deceleration halves and, after 24 updates at rest, pulls it back.
TEST_F(EffectLoops, ADeceleratingParticleStopsPausesAndDriftsBack)
{
    struct Case {
        short phase;
        double speed, deceleration;
        short end_phase;
        double end_speed, end_deceleration;
    } cases[] = {
        {0, 1.0, 0.5, 0, 0.5, 0.5},     {0, 0.5, 0.5, 1, 0.0, 0.25},  {0, 0.25, 0.5, 1, 0.0, 0.25},
        {1, 0.0, 0.25, 2, 0.0, 0.25},   {23, 0.0, 0.25, 24, 0.0, 0.25}, {24, 0.0, 0.25, 25, -0.25, 0.25},
        {30, -0.5, 0.25, 31, -0.75, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " speed " << c.speed);
        short slot = spawn_running_effect(2, 0, 100, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = 1;
        e.decelerating = 1;
        e.direction = 256;   // straight down
        e.phase = c.phase;
        e.speed = c.speed;
        e.deceleration = c.deceleration;
        e.vx = 0.0;
        e.vy = 3.0;
        animate_effect(slot, 4, 12);
        EXPECT_EQ(e.y, 63.0);   // moved by the velocity it had
        EXPECT_NEAR(e.vy, c.speed, 1e-12);
        EXPECT_NEAR(e.vx, 0.0, 1e-12);
        EXPECT_EQ(e.phase, c.end_phase);
        EXPECT_EQ(e.speed, c.end_speed);
        EXPECT_EQ(e.deceleration, c.end_deceleration);
    }
}

// The falling pieces' picture loop wraps once the frame reaches the count,
// and a count of 0 holds the frame at 0.
TEST_F(EffectLoops, FallingPiecesWrapTheirFrameAtTheCount)
{
    struct Case {
        short ticks, frames;
        int age;
        short frame, end_frame;
    } cases[] = {{4, 8, 8, 6, 7}, {4, 8, 8, 7, 0}, {4, 8, 7, 7, 7}, {4, 8, 7, 8, 0}, {0, 0, 8, 0, 0}, {4, 8, 7, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " age " << c.age);
        short slot = spawn_running_effect(5, 0, 100, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        move_effect_debris(slot, c.ticks, c.frames);
        EXPECT_EQ(e.frame, c.end_frame);
    }
}

// Dust of broken tiles and rubble draw their picture first, then a tilt of
// -48..48: from seed 1 (41, 18467) the dust draws frame 41 % 4 = 1 (which
// its fall, with no frames to loop, holds at 0 straight away), the
// rubble 41 % 6 = 5 (11 for the big pieces a spawner marks with frame 6),
// and both tilt by 18467 % 97 - 48 = -11, that is 1013.
TEST_F(EffectLoops, DustAndRubbleDrawTheirPictureThenTheirTilt)
{
    struct Case {
        int kind;
        short start_frame;
        short frame, view_size, blend_mode;
    } cases[] = {{13, 0, 0, 4, blend_additive}, {22, 0, 5, 12, blend_alpha}, {22, 5, 5, 12, blend_alpha},
                 {24, 6, 11, 6, blend_alpha},   {26, 7, 11, 6, blend_alpha}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.start_frame);
        reset_stage_objects();
        short slot = spawn_effect(c.kind, 0, 224, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.frame = c.start_frame;
        e.keep_margin = untouched;
        sys_srand(1);
        update_effect_layer(1);
        EXPECT_EQ(e.state, 2);
        EXPECT_EQ(e.frame, c.frame);
        EXPECT_EQ(e.picture_angle, 1013);
        EXPECT_EQ(e.view_size, c.view_size);
        EXPECT_EQ(e.keep_margin, untouched);
        EXPECT_EQ(e.blend_mode, c.blend_mode);
        EXPECT_EQ(e.blend_value, 255);
        expect_draws_taken(RuntimeRand{1}, 2, "the set-up");
    }
}

// Dust holds its full brightness while younger than 16 updates, rubble while
// younger than 32; after age 16 the fall fades them by 3 an update.
TEST_F(EffectLoops, DustAndRubbleHoldTheirBrightnessWhileYoung)
{
    struct Case {
        int kind;
        short frame;
        int age;
        short blend;
    } cases[] = {
        {13, 0, 15, 255}, {13, 0, 16, 100}, {13, 0, 17, 97}, {22, 0, 16, 255}, {22, 0, 17, 255},
        {22, 0, 31, 255}, {22, 0, 32, 97},   {24, 8, 31, 255}, {24, 8, 32, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age);
        short slot = spawn_running_effect(c.kind, 0, 224, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.frame = c.frame;
        e.age = c.age;
        e.blend_value = 100;
        if (c.kind == 13) update_effect_spark_particle(slot);
        else update_effect_rubble(slot);
        EXPECT_EQ(e.blend_value, c.blend);
        EXPECT_EQ(e.state, 2);
    }
}

// The boss flash grows by its growth each update; past frame 4 the growth
// eases toward 0 by 0.003 (not past it) and the flash fades by 10 until
// nothing is left; every third age it steps a frame, up to 7; and each update
// keeps the screen shaking for 8 frames more.
TEST_F(EffectLoops, TheBossFlashGrowsEasesFadesAndShakes)
{
    struct Case {
        int age;
        short frame;
        double growth;
        short blend;
        short end_frame;
        double end_growth;
        short end_blend, end_state;
    } cases[] = {
        {1, 4, 0.075, 200, 4, 0.075, 200, 2}, {1, 5, 0.075, 200, 5, 0.072, 190, 2},
        {3, 4, 0.075, 200, 5, 0.075, 200, 2}, {3, 6, 0.075, 200, 7, 0.072, 190, 2},
        {3, 7, 0.075, 200, 7, 0.072, 190, 2}, {1, 5, 0.004, 200, 5, 0.001, 190, 2},
        {1, 5, 0.003, 200, 5, 0.0, 190, 2},   {1, 5, -0.004, 200, 5, -0.001, 190, 2},
        {1, 5, -0.003, 200, 5, 0.0, 190, 2},  {1, 5, 0.075, 11, 5, 0.072, 1, 2},
        {1, 5, 0.075, 10, 5, 0.072, 0, 0},    {1, 5, 0.075, 5, 5, 0.072, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " frame " << c.frame << " growth " << c.growth
                                        << " blend " << c.blend);
        short slot = spawn_running_effect(4, 0, 224, 60, 0, 0.0, 2, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        e.scale = 1.0;
        e.work_a = c.growth;
        e.blend_value = c.blend;
        screen_shake = ScreenShake{1, 3, 10, 4, 0, 0};   // 7 frames left
        update_effect_boss_death(slot);
        EXPECT_DOUBLE_EQ(e.scale, 1.0 + c.growth);
        EXPECT_EQ(e.frame, c.end_frame);
        EXPECT_NEAR(e.work_a, c.end_growth, 1e-12);
        EXPECT_EQ(e.blend_value, c.end_blend);
        EXPECT_EQ(e.state, c.end_state);
        EXPECT_EQ(screen_shake.active, 1);
        EXPECT_EQ(screen_shake.elapsed, 0);
        EXPECT_EQ(screen_shake.duration, 8);
    }
    screen_shake = ScreenShake{};
}

// Smoke fades by 18 from frame 5 on, the tile puff (kind 16) by 8 from frame
// 4 on, neither below 0; the puff steps a frame every third age and ends
// past frame 10, moving all the while.
TEST_F(EffectLoops, SmokeAndPuffsFadeFromTheirFrame)
{
    struct Case {
        int kind;
        int age;
        short frame, blend;
        short end_frame, end_blend, end_state;
    } cases[] = {
        {8, 1, 4, 100, 4, 100, 2}, {8, 2, 4, 100, 5, 82, 2},  {8, 1, 5, 100, 5, 82, 2},  {8, 1, 6, 18, 6, 0, 2},
        {8, 1, 6, 19, 6, 1, 2},    {8, 1, 6, 10, 6, 0, 2},    {16, 1, 3, 100, 3, 100, 2}, {16, 3, 3, 100, 4, 92, 2},
        {16, 1, 4, 100, 4, 92, 2}, {16, 1, 5, 8, 5, 0, 2},    {16, 1, 5, 9, 5, 1, 2},     {16, 1, 10, 100, 10, 92, 2},
        {16, 3, 10, 100, 11, 92, 0}, {16, 1, 11, 100, 11, 92, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " age " << c.age << " frame " << c.frame);
        short slot = spawn_running_effect(c.kind, 0, 224, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        e.blend_value = c.blend;
        e.vx = 2.0;
        if (c.kind == 8) update_effect_smoke(slot);
        else update_effect_kind16(slot);
        EXPECT_EQ(e.frame, c.end_frame);
        EXPECT_EQ(e.blend_value, c.end_blend);
        EXPECT_EQ(e.state, c.end_state);
        EXPECT_EQ(e.x, 226.0);
    }
}

// The warp flash brightens by 16 (up to 255) for 16 updates, then dims by 8
// and ends on the update that finds 8 or less; its four pictures turn every
// second age, every third in the areas of the second set (3 and 6).
TEST_F(EffectLoops, TheWarpFlashRisesHoldsAndDims)
{
    struct Case {
        short stage;
        int age;
        short frame, phase, hold, blend;
        short end_frame, end_phase, end_hold, end_blend, end_state;
    } cases[] = {
        {1, 2, 3, 0, 0, 100, 0, 0, 1, 116, 2},   {1, 3, 1, 0, 0, 100, 1, 0, 1, 116, 2},
        {1, 1, 1, 0, 14, 240, 1, 0, 15, 255, 2}, {1, 1, 1, 0, 15, 239, 1, 1, 16, 255, 2},
        {1, 1, 1, 1, 16, 9, 1, 1, 16, 1, 2},     {1, 1, 1, 1, 16, 8, 1, 1, 16, 0, 0},
        {1, 1, 1, 1, 16, 200, 1, 1, 16, 192, 2}, {9, 3, 2, 0, 0, 0, 3, 0, 1, 16, 2},
        {9, 2, 2, 0, 0, 0, 2, 0, 1, 16, 2},      {21, 6, 3, 0, 0, 0, 0, 0, 1, 16, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " age " << c.age << " phase " << c.phase
                                        << " hold " << c.hold << " blend " << c.blend);
        stage_id = c.stage;
        short slot = spawn_running_effect(27, 0, 224, 60, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        e.phase = c.phase;
        e.hold = c.hold;
        e.blend_value = c.blend;
        update_effect_warp(slot);
        EXPECT_EQ(e.frame, c.end_frame);
        EXPECT_EQ(e.phase, c.end_phase);
        EXPECT_EQ(e.hold, c.end_hold);
        EXPECT_EQ(e.blend_value, c.end_blend);
        EXPECT_EQ(e.state, c.end_state);
    }
    stage_id = 1;
}

// The stage-20 animations: kind 37 steps every second age and ends at frame
// 6, or at 12 for a moving one (which starts at 6); kind 38 every third age
// climbs to frame 3 and back, ending on 0. Stage 30 plays both as one row of
// six frames, one every second age.
TEST_F(EffectLoops, TheStageAnimationsStepAndEndByTheirStage)
{
    struct Case {
        int kind;
        short stage;
        double speed;
        int age;
        short frame, phase;
        short end_frame, end_phase, end_state;
    } cases[] = {
        {37, 20, 0.0, 2, 5, 0, 6, 0, 0},  {37, 20, 0.0, 1, 5, 0, 5, 0, 2},  {37, 20, 1.0, 2, 5, 0, 6, 0, 2},
        {37, 20, 1.0, 2, 11, 0, 12, 0, 0}, {37, 20, 1.0, 1, 11, 0, 11, 0, 2},
        {38, 20, 0.0, 3, 2, 0, 3, 1, 2},  {38, 20, 0.0, 3, 1, 0, 2, 0, 2},  {38, 20, 0.0, 3, 3, 1, 2, 1, 2},
        {38, 20, 0.0, 3, 1, 1, 0, 1, 0},  {38, 20, 0.0, 2, 1, 1, 1, 1, 2},
        {37, 30, 0.0, 2, 4, 0, 5, 0, 2},  {37, 30, 0.0, 2, 5, 0, 6, 0, 0},  {38, 30, 0.0, 1, 5, 0, 5, 0, 2},
        {38, 30, 0.0, 4, 5, 0, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage << " age " << c.age
                                        << " frame " << c.frame);
        stage_id = c.stage;
        short slot = spawn_running_effect(c.kind, 0, 224, 60, 0, c.speed, 1, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.age = c.age;
        e.frame = c.frame;
        e.phase = c.phase;
        e.vy = 3.0;
        if (c.kind == 37) update_effect_kind37(slot);
        else update_effect_kind38(slot);
        EXPECT_EQ(e.frame, c.end_frame);
        EXPECT_EQ(e.phase, c.end_phase);
        EXPECT_EQ(e.state, c.end_state);
        if (c.kind == 37 && c.stage == 20) {
            EXPECT_EQ(e.vy, 0.0);
        }
    }
    stage_id = 1;
}

// Kind 21 is three particles by its frame: 4-12 the second set's spark, 0 or
// less the screen-wide pulse, any other frame a pulse column (13 and above
// the fourth column, 1-3 the first three).
TEST_F(EffectLoops, TheKind21ParticleIsChosenByItsFrame)
{
    struct Case {
        short frame;
        const char* what;   // "spark", "pulse" or "column"
        short column;
    } cases[] = {{4, "spark", 0},  {11, "spark", 0},  {12, "spark", 0},  {13, "column", 3}, {20, "column", 3},
                 {3, "column", 2}, {1, "column", 0},  {0, "pulse", 0},   {-1, "pulse", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        reset_stage_objects();
        scroll_x = scroll_y = 0;
        short slot = spawn_effect(21, 0, 224, 60, 0, 0.0, 2, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.frame = c.frame;
        e.age = 1;
        update_effect_emp(slot);
        std::string what = c.what;
        if (what == "spark") {
            EXPECT_EQ(e.view_size, 64);
            EXPECT_EQ(e.keep_margin, 128);
            EXPECT_EQ(e.frame, c.frame);
            EXPECT_EQ(e.state, c.frame == 12 ? 0 : 2);
            EXPECT_EQ(effect_table[slot + 1].state, 0);
        } else if (what == "pulse") {
            EXPECT_EQ(e.scale, 10000.0);
            EXPECT_EQ(effect_table[slot + 4].state, 1);   // its four columns
        } else {
            EXPECT_EQ(e.tick_rate, c.column);
            EXPECT_EQ(e.frame, c.column % 2 == 0 ? 2 : 1);   // columns alternate their pictures
            EXPECT_EQ(e.x, c.column * 112 + 56);
            EXPECT_EQ(effect_table[slot + 1].state, 0);
        }
    }
}

// The pulse brightens or dims toward 128 by 16 and holds there 32 updates,
// then fades by 16; a column goes toward 192 by 32, holds 16 updates, fades
// by 8, and flips its picture between 1 and 2 every second age.
TEST_F(EffectLoops, ThePulseAndItsColumnsRiseHoldAndFade)
{
    struct Case {
        short frame;   // 0: the pulse, 2: a column
        int age;
        short phase, hold, blend;
        short end_phase, end_hold, end_blend, end_state, end_frame;
    } cases[] = {
        {0, 1, 0, 0, 255, 0, 0, 239, 2, 0},   {0, 1, 0, 0, 140, 0, 1, 128, 2, 0},   {0, 1, 0, 0, 100, 0, 0, 116, 2, 0},
        {0, 1, 0, 30, 128, 0, 31, 128, 2, 0}, {0, 1, 0, 31, 128, 1, 32, 128, 2, 0}, {0, 1, 1, 32, 17, 1, 32, 1, 2, 0},
        {0, 1, 1, 32, 16, 1, 32, 0, 0, 0},    {2, 1, 0, 0, 255, 0, 0, 223, 2, 2},   {2, 1, 0, 0, 224, 0, 1, 192, 2, 2},
        {2, 1, 0, 0, 100, 0, 0, 132, 2, 2},   {2, 1, 0, 14, 192, 0, 15, 192, 2, 2}, {2, 1, 0, 15, 192, 1, 16, 192, 2, 2},
        {2, 1, 1, 16, 9, 1, 16, 1, 2, 2},     {2, 1, 1, 16, 8, 1, 16, 0, 0, 2},     {2, 2, 1, 16, 100, 1, 16, 92, 2, 1},
        {1, 2, 1, 16, 100, 1, 16, 92, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " phase " << c.phase << " hold " << c.hold
                                        << " blend " << c.blend << " age " << c.age);
        short slot = spawn_running_effect(21, 0, 224, 60, 0, 0.0, 2, 1.0);
        ASSERT_GE(slot, 0);
        Effect& e = effect_table[slot];
        e.frame = c.frame;
        e.age = c.age;
        e.phase = c.phase;
        e.hold = c.hold;
        e.blend_value = c.blend;
        e.tick_rate = 1;
        scroll_x = -30;
        scroll_y = -20;
        update_effect_emp(slot);
        // the pulse sits at the field's centre, a column at its own across
        EXPECT_DOUBLE_EQ(e.x, c.frame == 0 ? 224 + 30 : 112 + 56 + 30);
        EXPECT_DOUBLE_EQ(e.y, 112 + 20);
        scroll_x = scroll_y = 0;
        EXPECT_EQ(e.phase, c.end_phase);
        EXPECT_EQ(e.hold, c.end_hold);
        EXPECT_EQ(e.blend_value, c.end_blend);
        EXPECT_EQ(e.state, c.end_state);
        EXPECT_EQ(e.frame, c.end_frame);
    }
}

// The set-ups that lay the picture flat or turn it: the drifting dust cloud
// lies at 0, the pulse stands at 256; the dust in place keeps its spawn angle.
TEST_F(EffectSetUp, SomeKindsSetTheirPictureAngleOnTheFirstUpdate)
{
    struct Case {
        int kind;
        short start_frame;
        double speed;
        short picture_angle;
    } cases[] = {{17, 6, 1.0, 0}, {17, 0, 0.0, 100}, {17, 3, 0.0, 100}, {21, 0, 0.0, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.start_frame);
        reset_stage_objects();
        stage_id = 1;
        short slot = spawn_effect(c.kind, 100, 224, 112, 768, c.speed, 1, 1.0);
        ASSERT_GE(slot, 0);
        effect_table[slot].frame = c.start_frame;
        update_effect_layer(1);
        EXPECT_EQ(effect_table[slot].picture_angle, c.picture_angle);
    }
}

// The hit flash, and the area explosion of the second set (stage 9), turn
// their picture by their first draw, rand() % 1024: seeded with 1 that is
// 41, seeded with 3 it is 48, whatever angle they were spawned with. The
// first set's area explosion draws nothing and keeps its spawn angle.
TEST_F(EffectSetUp, SomeKindsTurnTheirPictureAtRandomOnTheFirstUpdate)
{
    struct Case {
        int kind;
        short stage;
        uint32_t seed;
        short picture_angle;
        int draws;
    } cases[] = {{14, 1, 1, 41, 1}, {14, 9, 3, 48, 1}, {28, 9, 1, 41, 1}, {28, 9, 3, 48, 1}, {28, 1, 1, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage << " seed " << c.seed);
        reset_stage_objects();
        stage_id = c.stage;
        short slot = spawn_effect(c.kind, 100, 224, 112, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        sys_srand(c.seed);
        update_effect_layer(1);
        EXPECT_EQ(effect_table[slot].state, 2);
        EXPECT_EQ(effect_table[slot].picture_angle, c.picture_angle);
        expect_draws_taken(RuntimeRand{c.seed}, c.draws, "the set-up");
    }
}

// The area animations that ride on the liquid line: kind 29 in areas 2 and 6
// stands on it, kind 30 keeps the height it was spawned at above it; kind 29
// in area 5 and any of them without a liquid line stay where they are.
TEST_F(EffectSetUp, AreaAnimationsRideOnTheLiquidLine)
{
    struct Case {
        int kind;
        short stage;
        bool liquid;
        double y;   // after the first update, spawned at y 50 without speed
    } cases[] = {
        {29, 5, true, 150}, {29, 21, true, 150},     {29, 17, true, 50},
        {29, 5, false, 50}, {30, 21, true, 150 + 50}, {30, 21, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage << (c.liquid ? " liquid" : ""));
        reset_stage_objects();
        stage_id = c.stage;
        master_enemy_index = c.liquid ? 40 : -1;
        enemy_table[40].y = 150;
        short slot = spawn_effect(c.kind, 0, 224, 50, 0, 0.0, 1, 1.0);
        ASSERT_GE(slot, 0);
        update_effect_layer(1);
        EXPECT_EQ(effect_table[slot].y, c.y);
        update_effect_layer(1);
        EXPECT_EQ(effect_table[slot].y, c.y) << "the second update";
    }
    master_enemy_index = -1;
}
