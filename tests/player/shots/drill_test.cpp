// Robot 9's drill (kind 22) and drill bomb (kind 23): their blocks, speeds,
// glow, pictures and the bomb's pairs of shots.
#include <gtest/gtest.h>

#include <cmath>

#include "core/effects/effect.h"
#include "support/shot_fixture.h"

namespace {

constexpr short slot = 40;

struct DrillCase {
    const char* name;
    int kind;
    short heading;
    int side;            // d
    short block_hp;
    short block_radius;
    short front, back;   // block offsets for d = 1
    int half_size;
    double start_speed;
};

const DrillCase drill_cases[] = {
    {"drill to the right", 22, 0, 1, 90, 8, 15, -7, 16, 9.0},
    {"drill to the left", 22, 512, -1, 90, 8, 15, -7, 16, 9.0},
    {"drill bomb to the right", 23, 0, 1, 9999, 14, 24, -12, 32, 0},
    {"drill bomb to the left", 23, 512, -1, 9999, 14, 24, -12, 32, 0},
};

class DrillTest : public ShotTest, public ::testing::WithParamInterface<DrillCase> {};

TEST_P(DrillTest, StartsWithItsBlocks)
{
    const DrillCase& c = GetParam();
    put_robot_in_play(9);
    spawn_player_shot(slot, c.kind, c.heading, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    s.param_a[slot] = 7;
    s.block_offset_x[slot][0] = s.block_offset_x[slot][1] = 7;
    s.block_radius[slot] = 7;
    s.block_hp[slot] = 7;
    s.kill_through[slot] = 7;
    s.terrain_half_width[slot] = s.terrain_half_height[slot] = 7;
    update_player_shots(1);
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.kill_through[slot], 2);
    EXPECT_EQ(s.block_hp[slot], c.block_hp);
    EXPECT_EQ(s.block_radius[slot], c.block_radius);
    EXPECT_EQ(s.block_offset_x[slot][0], c.front * c.side);
    EXPECT_EQ(s.block_offset_x[slot][1], c.back * c.side);
    EXPECT_EQ(s.terrain_half_width[slot], c.half_size);
    EXPECT_EQ(s.terrain_half_height[slot], c.half_size);
    EXPECT_EQ(s.param_a[slot], 0);
    EXPECT_EQ(s.param_b[slot], -9999.0);
    EXPECT_EQ(s.angle[slot], c.heading);
    EXPECT_NEAR(s.vx[slot], c.start_speed * c.side, 1e-9);
    EXPECT_EQ(s.vy[slot], 0);
    // the age of 100, counted once by the walk
    EXPECT_EQ(s.age[slot], 101);
}

// The glow of a struck block: up by 64 to 255 (then the strike is over),
// down by 16; the bomb's glow falls by a further 8 every frame.
TEST_P(DrillTest, ItsBlockGlowsWhenStruck)
{
    const DrillCase& c = GetParam();
    put_robot_in_play(9);
    spawn_player_shot(slot, c.kind, c.heading, 0, 0, 300, 60);
    run_shot_frames(1);
    PlayerShotTable& s = player_shots;
    s.param_a[slot] = 1;
    s.glow[slot] = 0;
    const int drill_glow[] = {64, 128, 192, 255, 239, 223};
    const int bomb_glow[] = {56, 112, 168, 224, 247, 223};
    for (int i = 0; i < 6; ++i) {
        run_shot_frames(1);
        EXPECT_EQ(s.glow[slot], c.kind == 22 ? drill_glow[i] : bomb_glow[i]) << i;
    }
    EXPECT_EQ(s.param_a[slot], 0);
}

// Pictures 4-7, a step when the counter is a multiple of 4.
TEST_P(DrillTest, ItsPicturesLoop4To7)
{
    const DrillCase& c = GetParam();
    put_robot_in_play(9);
    spawn_player_shot(slot, c.kind, c.heading, 0, 0, 300, 60);
    const int expected[][2] = {{1, 4}, {4, 4}, {5, 5}, {9, 6}, {13, 7}, {16, 7}, {17, 4}};
    int done = 0;
    for (const auto& e : expected) {
        run_shot_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(player_shots.frame[slot], e[1]) << "update " << e[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrillTest, ::testing::ValuesIn(drill_cases));

// The drill slows from 9 to 3 by 0.6 a frame while its counter is 160 or
// less, then speeds up to 9; x moves by the new vx and the last x is kept.
// (It is put back near x 100 each frame so that it stays in the view.)
TEST_F(ShotTest, TheDrillSlowsThenSpeedsUp)
{
    put_robot_in_play(9);
    spawn_player_shot(slot, 22, 0, 0, 0, 100, 60);
    PlayerShotTable& s = player_shots;
    const struct {
        int n;
        double speed;
    } rows[] = {{2, 8.4}, {3, 7.8}, {10, 3.6}, {11, 3.0}, {12, 3.0}, {161, 3.0}, {162, 3.6}, {163, 4.2}, {172, 9.0}};
    int done = 1;
    run_shot_frames(1);
    for (const auto& r : rows) {
        while (done < r.n) {
            double x_before = 100 + done % 2;
            s.x[slot] = x_before;
            run_shot_frames(1);
            ++done;
            ASSERT_EQ(s.state[slot], 2) << done;
            EXPECT_EQ(s.param_b[slot], x_before) << done;
            EXPECT_NEAR(s.x[slot], x_before + s.vx[slot], 1e-9) << done;
        }
        EXPECT_NEAR(s.speed[slot], r.speed, 1e-9) << r.n;
        EXPECT_NEAR(s.vx[slot], r.speed, 1e-9) << r.n;
        EXPECT_EQ(player.drill_active, 1);
    }
}

// A drill the terrain held where it was last frame ends.
TEST_F(ShotTest, ADrillHeldInPlaceEnds)
{
    put_robot_in_play(9);
    spawn_player_shot(slot, 22, 0, 0, 0, 100, 60);
    run_shot_frames(2);
    PlayerShotTable& s = player_shots;
    ASSERT_EQ(s.state[slot], 2);
    s.x[slot] = s.param_b[slot];
    run_shot_frames(1);
    EXPECT_EQ(s.state[slot], 3);
}

// The drill bomb speeds up from 0 to 4.8 by 0.3 a frame and fires a pair
// of shots (kind 28) 14 behind it, 10 above and below, up and down, on
// frames whose counter is a multiple of 3.
TEST_F(ShotTest, TheDrillBombFiresPairsUpAndDown)
{
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        put_robot_in_play(9);
        spawn_player_shot(slot, 23, side > 0 ? 0 : 512, 0, 0, 200, 60);
        const PlayerShotTable& s = player_shots;
        run_shot_frames(3);
        EXPECT_NEAR(s.speed[slot], 0.6, 1e-9);
        EXPECT_EQ(s.state[100], 0);
        run_shot_frames(1);
        EXPECT_NEAR(s.speed[slot], 0.9, 1e-9);
        ASSERT_EQ(s.kind[100], 28);
        ASSERT_EQ(s.kind[101], 28);
        EXPECT_NEAR(s.spawn_x[100], s.x[slot] - 14 * side, 1e-9);
        EXPECT_NEAR(s.spawn_y[100], 50, 1e-9);
        EXPECT_EQ(s.spawn_angle[100], 768);
        EXPECT_NEAR(s.spawn_x[101], s.x[slot] - 14 * side, 1e-9);
        EXPECT_NEAR(s.spawn_y[101], 70, 1e-9);
        EXPECT_EQ(s.spawn_angle[101], 256);
        EXPECT_EQ(s.state[102], 0);
        run_shot_frames(3);
        EXPECT_EQ(s.kind[102], 28);
        EXPECT_EQ(s.kind[103], 28);
        run_shot_frames(13);
        EXPECT_NEAR(s.speed[slot], 4.8, 1e-9);
        for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i)
            clear_player_shot(static_cast<short>(i));
    }
}


// Ending, a drill raises its end effect (kind 2, the bomb's kind 1) at its
// place in layer 2 with the first rand (seed 1: 41) as its turn, takes the
// second (18467 % 1024 = 35) as its angle, and its flying picture (4-7)
// becomes 8. Then a picture step on counters divisible by 4 (the counter
// restarts at 1): 9 at the 4th end frame, 10 at the 8th, 11 at the 12th,
// 0 at the 16th, 1 at the 20th, freed at 2 in the 24th.
TEST_F(ShotTest, AnEndingDrillShowsItsSparksThenGoes)
{
    struct Case {
        int kind;
        short frame;
        int effect;
    } cases[] = {{22, 4, 2}, {22, 7, 2}, {23, 4, 1}, {23, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " frame " << c.frame);
        SetUp();
        put_robot_in_play(9);
        spawn_player_shot(slot, c.kind, 0, 0, 0, 300, 60);
        run_shot_frames(1);
        PlayerShotTable& s = player_shots;
        s.frame[slot] = c.frame;
        s.state[slot] = 3;
        double x = s.x[slot];
        run_shot_frames(1);
        EXPECT_EQ(s.frame[slot], 8);
        EXPECT_EQ(s.angle[slot], 35);
        const Effect& e = effect_table[effect_layer_start[2]];
        EXPECT_EQ(e.kind, c.effect);
        EXPECT_EQ(e.picture_angle, 41);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, 60);
        const int expected[][2] = {{3, 8}, {4, 9}, {7, 9}, {8, 10}, {12, 11}, {16, 0}, {20, 1}};
        int done = 1;
        for (const auto& step : expected) {
            run_shot_frames(step[0] - done);
            done = step[0];
            EXPECT_EQ(s.frame[slot], step[1]) << "end frame " << step[0];
            EXPECT_EQ(s.state[slot], 3) << "end frame " << step[0];
        }
        run_shot_frames(3);
        EXPECT_EQ(s.state[slot], 3);
        run_shot_frames(1);
        EXPECT_EQ(s.state[slot], 0);
        TearDown();
    }
}

}  // namespace
