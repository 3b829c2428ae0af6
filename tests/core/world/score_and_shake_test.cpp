// The score sum, the damage classes and the world's shake.
#include <gtest/gtest.h>

#include "core/stage/screen_shake.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"

TEST(Score, AddsUpToTheLimitAndNeverPastIt)
{
    struct Case {
        int before, value, after;
    } cases[] = {
        {100, 50, 150},
        {100, -30, 70},
        {SCORE_MAX - 10, 10, SCORE_MAX},
        {SCORE_MAX - 10, 9, SCORE_MAX - 1},
        {SCORE_MAX - 10, 11, SCORE_MAX},
        {SCORE_MAX, 2147483647, SCORE_MAX},   // the sum is taken wide
    };
    for (const Case& c : cases) {
        run.score = c.before;
        add_score(c.value);
        EXPECT_EQ(run.score, c.after) << c.before << " + " << c.value;
    }
    run.score = 0;
}

TEST(Score, DamageClassesZeroToTenGiveElevenPerClassPlusOne)
{
    struct Case {
        int damage_class, damage;
    } cases[] = {{-1, 0}, {0, 1}, {1, 12}, {2, 23}, {4, 45}, {10, 111}, {11, 0}};
    for (const Case& c : cases) EXPECT_EQ(damage_of_class(c.damage_class), c.damage) << c.damage_class;
}

// A shake of N frames starts unless one is running with N or more frames
// left; the amplitude stays as it was.
TEST(ScreenShake, AShakeStartsUnlessARunningOneHasAsManyFramesLeft)
{
    struct Case {
        int active, elapsed, duration, frames;
        int end_elapsed, end_duration;
    } cases[] = {
        {0, 0, 0, 8, 0, 8},       {0, 0, 20, 8, 0, 8},      {1, 12, 20, 8, 12, 20}, {1, 13, 20, 8, 0, 8},
        {1, 4, 20, 16, 4, 20},    {1, 5, 20, 16, 0, 16},    {1, 0, 8, 8, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.elapsed << "/" << c.duration << " for " << c.frames);
        screen_shake = ScreenShake{c.active, c.elapsed, c.duration, 5, 1, 1};
        start_screen_shake(c.frames);
        EXPECT_EQ(screen_shake.active, 1);
        EXPECT_EQ(screen_shake.elapsed, c.end_elapsed);
        EXPECT_EQ(screen_shake.duration, c.end_duration);
        EXPECT_EQ(screen_shake.amplitude, 5);
    }
    screen_shake = ScreenShake{};
}

// One frame of the shake from seed 1, whose first draws are 41 and 18467:
// an offset is trunc(r % 10000 x 2a / 10000 - a) / 2. At amplitude 8 that is
// trunc(-7.93) / 2 = -3 and trunc(5.55) / 2 = 2; at 9: -4 and 3; at 3: -1
// and 1; at 2 and 1 both are 0. A running shake first grows the amplitude by
// 2 while it is below 8 and ends once its elapsed frames pass the duration;
// a stopped one decays by 1 a frame after its offsets.
TEST(ScreenShake, EachFrameGrowsOrDecaysTheAmplitudeAndDrawsTheOffsetsXFirst)
{
    struct Case {
        const char* what;
        ScreenShake before;
        ScreenShake after;
        int draws;
    } cases[] = {
        {"running at full", {1, 0, 8, 8, 0, 0}, {1, 1, 8, 8, -3, 2}, 2},
        {"growing from 0", {1, 0, 8, 0, 5, 5}, {1, 1, 8, 2, 0, 0}, 2},
        {"growing from 6", {1, 0, 8, 6, 0, 0}, {1, 1, 8, 8, -3, 2}, 2},
        {"growing from 7 passes 8", {1, 0, 8, 7, 0, 0}, {1, 1, 8, 9, -4, 3}, 2},
        {"the last frame", {1, 7, 8, 8, 0, 0}, {1, 8, 8, 8, -3, 2}, 2},
        {"past the duration", {1, 8, 8, 8, 4, 4}, {0, 9, 8, 8, 0, 0}, 2},
        {"decaying from 3", {0, 9, 8, 3, 0, 0}, {0, 9, 8, 2, -1, 1}, 2},
        {"decaying from 1", {0, 9, 8, 1, 5, 5}, {0, 9, 8, 0, 0, 0}, 2},
        {"still", {0, 9, 8, 0, 5, 5}, {0, 9, 8, 0, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys_srand(1);
        screen_shake = c.before;
        step_screen_shake();
        EXPECT_EQ(screen_shake.active, c.after.active);
        EXPECT_EQ(screen_shake.elapsed, c.after.elapsed);
        EXPECT_EQ(screen_shake.duration, c.after.duration);
        EXPECT_EQ(screen_shake.amplitude, c.after.amplitude);
        EXPECT_EQ(screen_shake.offset_x, c.after.offset_x);
        EXPECT_EQ(screen_shake.offset_y, c.after.offset_y);
        expect_draws_taken(RuntimeRand{1}, c.draws, c.what);
    }
    screen_shake = ScreenShake{};
}
