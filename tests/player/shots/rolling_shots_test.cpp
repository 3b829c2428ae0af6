// Robot 11's rolling shots (kind 26, from a rocket's burst) and rolling
// bombs (kind 27): rings that widen, spin, fade and, for the bombs, drift
// away from the robot.
#include <gtest/gtest.h>

#include "core/world/blend_codes.h"
#include "support/shot_fixture.h"

namespace {

constexpr short slot = 40;

struct RollingBombCase {
    const char* name;
    short facing;
    int sense;
    int frame;
};

const RollingBombCase rolling_bomb_cases[] = {
    {"facing right", 0, 1, 4},
    {"facing left", 512, -1, 5},
    {"facing straight up", 768, -1, 5},
    {"facing up and right", 800, 1, 4},
};

class RollingBombTest : public ShotTest, public ::testing::WithParamInterface<RollingBombCase> {};

// The ring grows toward 128 by 3.2 around the robot; from counter 65 its
// centre leaves the robot, drifting by 0.4 more each frame; from counter
// 89 it fades by 8 and ends below 1.
TEST_P(RollingBombTest, CirclesTheRobotThenDriftsAwayAndFades)
{
    const RollingBombCase& c = GetParam();
    put_robot_in_play(11);
    player.facing_angle = c.facing;
    spawn_player_shot(slot, 27, 100, 0, 0, robot_x, robot_y);
    const PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    EXPECT_EQ(s.param_a[slot], c.sense);
    EXPECT_EQ(s.frame[slot], c.frame);
    EXPECT_EQ(s.angle[slot], 0);
    EXPECT_EQ(s.work_d[slot], 100);
    EXPECT_EQ(s.blend_mode[slot], 2);
    EXPECT_EQ(s.blend_value[slot], 255);
    run_shot_frames(1);   // update 2
    EXPECT_NEAR(s.work_a[slot], 3.2, 1e-9);
    EXPECT_EQ(s.work_d[slot], 100 + 20 * c.sense);
    EXPECT_EQ(s.angle[slot], (1024 + 40 * c.sense) % 1024);
    EXPECT_NEAR(s.x[slot], robot_x + 3.2 * cos_table[100 + 20 * c.sense], 1e-9);
    EXPECT_NEAR(s.y[slot], robot_y + 3.2 * sin_table[100 + 20 * c.sense], 1e-9);
    // the centre follows the robot
    player.player_x = robot_x + 10;
    run_shot_frames(38);   // update 40
    EXPECT_EQ(s.param_b[slot], robot_x + 10);
    EXPECT_NEAR(s.work_a[slot], 124.8, 1e-9);
    run_shot_frames(1);    // update 41
    EXPECT_EQ(s.work_a[slot], 128);
    run_shot_frames(24);   // update 65: counter 64
    EXPECT_EQ(s.param_c[slot], 0);
    run_shot_frames(1);    // update 66: counter 65, the centre leaves
    EXPECT_EQ(s.param_c[slot], 1);
    player.player_x = robot_x;
    EXPECT_EQ(s.param_b[slot], robot_x + 10);
    EXPECT_NEAR(s.work_c[slot], 0.4 * c.sense, 1e-9);
    run_shot_frames(2);    // update 68
    EXPECT_NEAR(s.param_b[slot], robot_x + 10 + 1.2 * c.sense, 1e-9);
    EXPECT_NEAR(s.work_c[slot], 1.2 * c.sense, 1e-9);
    run_shot_frames(21);   // update 89: counter 88
    EXPECT_EQ(s.blend_value[slot], 255);
    run_shot_frames(1);    // update 90
    EXPECT_EQ(s.blend_value[slot], 247);
    run_shot_frames(30);   // update 120
    EXPECT_EQ(s.blend_value[slot], 7);
    EXPECT_EQ(s.state[slot], 2);
    run_shot_frames(1);
    EXPECT_EQ(s.blend_value[slot], 0);
    EXPECT_EQ(s.state[slot], 3);
}

INSTANTIATE_TEST_SUITE_P(Facings, RollingBombTest, ::testing::ValuesIn(rolling_bomb_cases));

// The rolling shot: its side from the cosine of its heading, a ring
// growing to 96 by 3.2 around where it was born, turning by 32 (its picture
// by 128), fading by 64 once its own count passes 40.
TEST_F(ShotTest, ARollingShotSpinsOutAndFades)
{
    const struct {
        short heading;
        int side;
        int frame;
    } cases[] = {{0, 1, 4}, {200, 1, 4}, {256, -1, 5}, {512, -1, 5}, {900, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        put_robot_in_play(11);
        spawn_player_shot(slot, 26, c.heading, 64, 0, 200, 100);
        const PlayerShotTable& s = player_shots;
        run_shot_frames(1);
        EXPECT_EQ(s.heading[slot], c.side > 0 ? 0 : 512);
        EXPECT_EQ(s.work_d[slot], 64);
        EXPECT_EQ(s.param_a[slot], 0);
        EXPECT_EQ(s.frame[slot], c.frame);
        EXPECT_EQ(s.work_b[slot], 200);
        EXPECT_EQ(s.work_c[slot], 100);
        EXPECT_EQ(s.blend_mode[slot], blend_alpha);
        EXPECT_EQ(s.blend_value[slot], 255);
        run_shot_frames(1);
        EXPECT_EQ(s.param_c[slot], 1);
        EXPECT_NEAR(s.work_a[slot], 3.2, 1e-9);
        EXPECT_EQ(s.work_d[slot], 64 + 32 * c.side);
        EXPECT_EQ(s.angle[slot], (1024 + 128 * c.side) % 1024);
        EXPECT_NEAR(s.x[slot], 200 + 3.2 * cos_table[64 + 32 * c.side], 1e-9);
        EXPECT_NEAR(s.y[slot], 100 + 3.2 * sin_table[64 + 32 * c.side], 1e-9);
        run_shot_frames(29);   // update 31
        EXPECT_EQ(s.work_a[slot], 96);
        run_shot_frames(10);   // update 41: count 40
        EXPECT_EQ(s.blend_value[slot], 255);
        run_shot_frames(1);
        EXPECT_EQ(s.blend_value[slot], 191);
        run_shot_frames(2);
        EXPECT_EQ(s.blend_value[slot], 63);
        EXPECT_EQ(s.state[slot], 2);
        run_shot_frames(1);
        EXPECT_EQ(s.state[slot], 3);
        clear_player_shot(slot);
    }
}

// The triple missiles' rows: down for a negative param, up otherwise, by
// |param x 3.2| (row 0 does not move sideways at all).
TEST_F(ShotTest, TripleMissilesFanOutByTheirRow)
{
    const struct {
        short row;
        int heading;
        double top;
    } cases[] = {{-2, 256, 6.4}, {-1, 256, 3.2}, {0, 768, 0}, {1, 768, 3.2}, {2, 768, 6.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        put_robot_in_play(4);
        spawn_player_shot(slot, 24, 0, c.row, 0, 215, 112);
        const PlayerShotTable& s = player_shots;
        run_shot_frames(13);
        EXPECT_EQ(s.param_c[slot], 0);
        run_shot_frames(1);   // update 14: stopped
        EXPECT_EQ(s.param_c[slot], 1);
        EXPECT_EQ(s.heading[slot], c.heading);
        EXPECT_NEAR(s.work_a[slot], c.top, 1e-9);
        EXPECT_EQ(s.param_a[slot], 0);
        run_shot_frames(1);
        EXPECT_NEAR(s.speed[slot], c.top / 8, 1e-9);
        EXPECT_EQ(s.param_a[slot], 1);
        run_shot_frames(8);   // update 23: the ninth frame of the phase
        EXPECT_EQ(s.param_c[slot], 2);
        EXPECT_EQ(s.param_a[slot], 0);
        run_shot_frames(9);   // update 32
        EXPECT_EQ(s.param_c[slot], 3);
        EXPECT_EQ(s.heading[slot], 0);
        EXPECT_NEAR(s.speed[slot], 0, 1e-9);
        run_shot_frames(1);
        EXPECT_NEAR(s.speed[slot], 0.25, 1e-9);
        EXPECT_NEAR(s.work_b[slot], 0.25, 1e-9);
        run_shot_frames(1);
        EXPECT_NEAR(s.work_b[slot], 0.75, 1e-9);
        clear_player_shot(slot);
    }
}

}  // namespace
