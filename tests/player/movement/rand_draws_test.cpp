// The robot's own rand draws: the hit sparks, the jitter of a held change and
// the wreck's smoke. A recorded run replays only when they are drawn in the
// same order and number, so each test seeds the runtime's generator and
// checks what every draw became and which draw comes next.
//
// The runtime's generator: state = state x 214013 + 2531011 (mod 2^32),
// result (state >> 16) & 0x7FFF.
//   seed 7:     61, 17422, 15215, 7040, 15521, 6516, 30152, 11794, 27727, ...
//   seed 12345: 7584, 19164, 25795, 22125, 5828, 23405, 27477, 5413, ...,
//               draws 37-41: 6624, 20863, 15602, 28374, 15074
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/player_world.h"

namespace {

constexpr int layer_2_first = 1300;

struct SparkCase {
    int frame;      // of the six frames of a window of 6
    int slot;
    int r;          // rand % 8
    short a;        // rand & 1023
    double v;       // (rand % 18 + 36) / 10
    short p;        // rand & 1023
};

// The window's timer is 6 in frame 1 and 3 in frame 4: a spark each, four
// draws each (r, a, v, p); none in the frames between.
//   frame 1: 61 % 8 = 5, 17422 & 1023 = 14, (15215 % 18 + 36) / 10 = 4.1, 7040 & 1023 = 896
//   frame 4: 15521 % 8 = 1, 6516 & 1023 = 372, (30152 % 18 + 36) / 10 = 3.8, 11794 & 1023 = 530
const SparkCase spark_cases[] = {
    {1, layer_2_first, 5, 14, 4.1, 896},
    {4, layer_2_first + 1, 1, 372, 3.8, 530},
};

struct JitterCase {
    short count;    // the hold count in that frame
    short x, y;
};

// Seeded before frame 29 of holding CHANGE RIGHT (the press frame counts 2):
// below 32 the jitter is rand % 3 - 1, from 32 rand % 9 - 4, x drawn first.
const JitterCase jitter_cases[] = {
    {30, -1, -1},   // 7584, 19164
    {31, 0, -1},    // 25795, 22125
    {32, 1, 1},     // 5828, 23405
    {33, -4, 0},    // 27477, 5413
};

struct SmokeCase {
    int slot;
    short p;         // rand & 1023
    double dx, dy;   // rand % 41 - 20 each
};

// Smoke on even frame counts only: 61, 17422 % 41 = 38, 15215 % 41 = 4;
// then, two frames later, 7040 & 1023 = 896, 15521 % 41 = 23, 6516 % 41 = 38.
const SmokeCase smoke_cases[] = {
    {layer_2_first, 61, 18, -16},
    {layer_2_first + 1, 896, 3, 18},
};

}  // namespace

class RandDraws : public PlayerWorld {
protected:
    static constexpr double standing_x = 224;
    static double standing_y() { return floor_y - 15; }
};

TEST_F(RandDraws, HitSparksDrawFourValuesOnEveryThirdFrameOfTheWindow)
{
    player.hit_recovery_timer = 6;
    sys_srand(7);
    run_player_frames(6);
    EXPECT_EQ(player.hit_recovery_timer, 0);
    for (const SparkCase& c : spark_cases) {
        SCOPED_TRACE(c.frame);
        const Effect& e = effect_table[c.slot];
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(e.kind, 3);
        EXPECT_EQ(e.decelerating, 1);
        EXPECT_EQ(e.picture_angle, c.p);
        EXPECT_EQ(e.direction, c.a);
        EXPECT_EQ(e.speed, c.v);
        EXPECT_EQ(e.scale, 1.0);
        EXPECT_EQ(e.x, standing_x + cos_table[c.a] * c.r);
        EXPECT_EQ(e.y, standing_y() + sin_table[c.a] * c.r);
    }
    EXPECT_EQ(effect_table[layer_2_first + 2].state, 0);
    // eight draws in all: the ninth comes next
    EXPECT_EQ(sys_rand(), 27727);
}

TEST_F(RandDraws, AHeldChangeJittersTwoDrawsAFrameUntilTheCarrierComes)
{
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(28);
    ASSERT_EQ(player.change_hold_counter, 29);
    sys_srand(12345);
    for (const JitterCase& c : jitter_cases) {
        run_player_frames(1);
        EXPECT_EQ(player.change_hold_counter, c.count);
        EXPECT_EQ(player.shake_offset_x, c.x) << c.count;
        EXPECT_EQ(player.shake_offset_y, c.y) << c.count;
    }
    // frames 33-47 (counts 34-48) draw 30 more: count 48 shows 6624 % 9 - 4
    // and 20863 % 9 - 4
    run_player_frames(15);
    EXPECT_EQ(player.change_hold_counter, 48);
    EXPECT_EQ(player.shake_offset_x, -4);
    EXPECT_EQ(player.shake_offset_y, -3);
    // count 49 still draws its pair (15602, 28374) before the carrier
    // clears the jitter
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
    EXPECT_EQ(player.shake_offset_y, 0);
    EXPECT_GT(player.switching, 0);
    EXPECT_EQ(sys_rand(), 15074);
}

TEST_F(RandDraws, AWreckSmokesWithThreeDrawsOnEveryEvenFrame)
{
    run.robot_hp[0] = 0;
    player.destroyed_timer = 1;
    player.wreck_timer = 0;
    player.air_state = 0;
    frame_counter = 1;   // the first frame run is frame 2
    sys_srand(7);
    run_player_frames(3);
    EXPECT_EQ(player.wreck_timer, 3);
    for (const SmokeCase& c : smoke_cases) {
        SCOPED_TRACE(c.slot);
        const Effect& e = effect_table[c.slot];
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(e.kind, 2);
        EXPECT_EQ(e.decelerating, 1);
        EXPECT_EQ(e.picture_angle, c.p);
        EXPECT_EQ(e.x, standing_x + c.dx);
        EXPECT_EQ(e.y, standing_y() + c.dy);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
    }
    EXPECT_EQ(effect_table[layer_2_first + 2].state, 0);
    EXPECT_EQ(sys_rand(), 30152);
}
