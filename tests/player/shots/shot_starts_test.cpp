// What every shot kind starts with in its first update: its speed, its hit
// circles, damage, muzzle scale, margins, rough radius, how a hit or the
// view ends it, and the sound it requests.
#include <gtest/gtest.h>

#include <vector>

#include "support/shot_fixture.h"

namespace {

// One expected hit circle: its radius, its offset along the shot (circle_offset_x) and its offset
// across it (circle_offset_y).
struct StartCircle {
    short radius;
    double along;
    short across;
};

// Expected first-update values for one shot kind; param_a is passed to the spawn, and circles
// lists the circles in table order.
struct ShotStartCase {
    const char* name;
    int kind;
    short param_a;
    double speed;
    std::vector<StartCircle> circles;
    int damage;
    double muzzle_scale;
    double view_margin;
    double rough_radius;
    short ends_on_hit;
    int sound;   // -1: none
};

// A case with sound -1 skips the sound check; for the fragment, param_a 3 is what gives its speed
// of 0.
const ShotStartCase shot_start_cases[] = {
    {"main shot", 0, 0, 7.5, {{6, -6, 0}, {6, 6, 0}}, 64, 60, 64, 16, 1, 17},
    {"napalm", 1, 0, 4.8, {{9, 0, 0}}, 0, 80, 128, 128, 1, 30},
    {"cluster bomb", 3, 0, 5.6, {{9, 0, 0}}, 0, 68, 128, 128, 1, 33},
    {"spread main shot", 4, 0, 6.0, {{4, -4, 0}, {4, 4, 0}}, 36, 60, 64, 16, 1, 25},
    {"homing missile", 7, 0, 4.8, {{3, -2, 0}, {3, 1, 0}}, 66, 100, 128, 16, 1, 28},
    {"search shot 8", 8, 0, 6.4, {{11, 0, 0}}, 78, 100, 96, 24, 1, 29},
    {"search shot 9", 9, 0, 6.4, {{11, 0, 0}}, 78, 100, 96, 24, 1, 29},
    {"cluster gun shell", 10, 0, 12.8, {{4, -3, 0}, {4, 3, 0}}, 0, 90, 64, 16, 1, 19},
    {"hyper homing missile", 11, 0, 7.0, {{6, -3, 0}, {6, 3, 0}}, 52, 100, 384, 16, 1, 43},
    {"fragment, param 3: 3 x 0.4 - 1.2", 15, 3, 0, {{4, 0, 0}}, 0, 100, 128, 128, 1, -1},
    {"wave main shot", 17, 0, 7.5, {{12, 11, -16}, {12, 11, 16}, {13, 11, 0}}, 44, 100, 64, 32, -1, 18},
    {"twin main shot", 20, 0, 6.0, {{3, -3, 0}, {3, 3, 0}}, 45, 60, 64, 24, 1, 23},
    {"drill", 22, 0, 9.0, {{18, 0, 0}}, 450, 100, 64, 32, 1, 24},
    {"drill bomb", 23, 0, 0, {{36, 0, 0}}, 1200, 100, 64, 40, 1, 39},
    {"triple missile", 24, 0, 6.4, {{8, 0, 0}}, 69, 60, 64, 16, 1, 20},
    {"hyper triple missile", 25, 0, 0, {{11, 0, 0}}, 88, 100, 55, 16, 1, 35},
    {"rolling shot", 26, 0, 4.8, {{12, 0, 0}}, 7, 60, 128, 16, 0, 27},
    {"rolling bomb", 27, 0, 7.5, {{12, 0, 0}}, 16, 60, 64, 16, 0, 42},
    {"drill bomb's shot", 28, 0, 0, {{6, -6, 0}, {6, 6, 0}}, 39, 60, 64, 16, 1, 40},
    {"rocket", 31, 0, 8.0, {{4, -3, 0}, {4, 3, 0}}, 0, 90, 64, 48, 1, 26},
};

class ShotStartTest : public ShotTest, public ::testing::WithParamInterface<ShotStartCase> {};

// Each kind is spawned alone in slot 40 with heading 0 and run for one frame, so every value is
// read after the kind's start has run.
TEST_P(ShotStartTest, AShotStartsWithItsKindsValues)
{
    const ShotStartCase& c = GetParam();
    const short slot = 40;
    spawn_player_shot(slot, c.kind, 0, c.param_a, 0, 300, 60);
    run_shot_frames(1);
    const PlayerShotTable& s = player_shots;
    ASSERT_EQ(s.kind[slot], c.kind);
    EXPECT_NEAR(s.speed[slot], c.speed, 1e-9);
    // Only the listed circles are compared; SCOPED_TRACE tags a failure with the circle's index.
    for (size_t i = 0; i < c.circles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.circle_radius[slot][i], c.circles[i].radius);
        EXPECT_EQ(s.circle_offset_x[slot][i], c.circles[i].along);
        EXPECT_EQ(s.circle_offset_y[slot][i], c.circles[i].across);
    }
    // When fewer circles are listed than the table holds, the next radius must be 0 or below,
    // which checks that the kind's circles end there; later slots are not checked.
    if (c.circles.size() < player_shot_circles) {
        EXPECT_LE(s.circle_radius[slot][c.circles.size()], 0);
    }
    EXPECT_EQ(s.damage[slot], c.damage);
    EXPECT_EQ(s.muzzle_scale[slot], c.muzzle_scale);
    EXPECT_EQ(s.view_margin[slot], c.view_margin);
    EXPECT_EQ(s.rough_radius[slot], c.rough_radius);
    EXPECT_EQ(s.ends_on_hit[slot], c.ends_on_hit);
    // Only the requested sound is checked to be set to 1; other entries of se_request are not
    // looked at.
    if (c.sound >= 0) {
        EXPECT_EQ(se_request[c.sound], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotStartTest, ::testing::ValuesIn(shot_start_cases));

// A shot starts at scale 0 and takes its muzzle scale at once in the
// update whose count passes 2: the third.
TEST_F(ShotTest, AShotGrowsToItsMuzzleScaleInItsThirdUpdate)
{
    // The main, spread main and triple missile shots all have muzzle scale 60, so one row of
    // expected scales fits all three.
    for (int kind : {0, 4, 24}) {
        SCOPED_TRACE(kind);
        spawn_player_shot(40, kind, 0, 0, 0, 300, 60);
        // Scale after updates 1 to 4: 0 and 0, then 60 once the count passes 2, and 60 again.
        const double scales[] = {0, 0, 60, 60};
        for (double scale : scales) {
            run_shot_frames(1);
            EXPECT_EQ(player_shots.scale[40], scale);
        }
        // Freeing slot 40 lets the next kind spawn there with no values left from this one.
        clear_player_shot(40);
    }
}

}  // namespace
