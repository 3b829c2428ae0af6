// Robot 3's hyper homing missiles (kind 11): the scripts of two turns they
// take in turn, the last turn they finish, and the turn step that tires.
#include <gtest/gtest.h>

#include "support/shot_fixture.h"

namespace {

constexpr short slot = 40;

struct ScriptCase {
    int script;
    short launch;
    int second_at;   // update whose turn reaches the first target
    int homing_at;   // update whose turn reaches the second target
    double residual; // the last turn made, in -512..512
};

// Launched at angle 0. Script 0: +128 by 44 (44, 88, 128), then -16 by 22
// (106, 84, 62, 40, 18, -4, -16). Script 1: -64 (-44, -64), then +16 (-42,
// -20, 2, 16). Script 2: +64 (44, 64), then -24 (42, 20, -2, -24). Script 4:
// -128 (-44, -88, -128), then +8 (-106, ..., -18, 4, 8). Script 5: +96
// (44, 88, 96), then -8 (74, 52, 30, 8, -8). Script 6: -96 (-44, -88, -96),
// then +24 (-74, -52, -30, -8, 14, 24). Script 3 homes at once.
// Launched at 1010, script 1's last step crosses 0 upward (1012 to 2): the
// turn made is still +14.
const ScriptCase script_cases[] = {
    {0, 0, 4, 11, -12}, {1, 0, 3, 7, 14}, {2, 0, 3, 7, -22}, {4, 0, 4, 11, 4},
    {5, 0, 4, 9, -16},  {6, 0, 4, 10, 10}, {1, 1010, 3, 7, 14},
};

class HyperScriptTest : public ShotTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HyperScriptTest, TurnsItsTwoTurnsThenHomes)
{
    const ScriptCase& c = GetParam();
    put_robot_in_play(3);
    player.homing_cycle = static_cast<short>(c.script);
    spawn_player_shot(slot, 11, c.launch, 0, 0, 224, 112);
    PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    EXPECT_EQ(s.param_c[slot], c.script);
    EXPECT_EQ(player.homing_cycle, c.script == 6 ? 0 : c.script + 1);
    for (int n = 2; n <= c.homing_at; ++n) {
        s.x[slot] = 224;
        s.y[slot] = 112;
        run_shot_frames(1);
        int expected = n < c.second_at ? c.script : n < c.homing_at ? c.script + 10 : 3;
        ASSERT_EQ(s.param_c[slot], expected) << "update " << n;
    }
    EXPECT_EQ(s.work_d[slot], c.residual);
    // it finishes that swing: + residual, then toward 0 by 2 a frame
    double before = s.param_b[slot];
    s.x[slot] = 224;
    run_shot_frames(1);
    double turned = s.param_b[slot] - before;
    if (turned > 512) turned -= 1024;
    if (turned < -512) turned += 1024;
    EXPECT_NEAR(turned, c.residual, 1e-9);
    EXPECT_EQ(s.work_d[slot], c.residual > 0 ? c.residual - 2 : c.residual + 2);
    EXPECT_EQ(player.omega_lock >= 2, true);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HyperScriptTest, ::testing::ValuesIn(script_cases));

// Every script slows from 7 by 0.175 a frame; script 3 toward 5.6.
TEST_F(ShotTest, HyperMissilesSlowFromTheirLaunchSpeed)
{
    for (int script : {0, 3, 5}) {
        SCOPED_TRACE(script);
        put_robot_in_play(3);
        player.homing_cycle = static_cast<short>(script);
        spawn_player_shot(slot, 11, 0, 0, 0, 224, 112);
        run_shot_frames(1);
        EXPECT_EQ(player_shots.speed[slot], 7.0);
        run_shot_frames(1);
        EXPECT_NEAR(player_shots.speed[slot], 7.0 - 0.175, 1e-9);
        run_shot_frames(1);
        EXPECT_NEAR(player_shots.speed[slot], 7.0 - 0.35, 1e-9);
        clear_player_shot(slot);
    }
}

// Homing with nothing to seek, its turn step stays 53 until its counter
// reaches 180, from where it runs down by 53 / 80 a frame from there.
TEST_F(ShotTest, AHyperMissilesTurnStepTiresFromCounter180)
{
    put_robot_in_play(3);
    player.homing_cycle = 3;
    spawn_player_shot(slot, 11, 0, 0, 0, 224, 112);
    PlayerShotTable& s = player_shots;
    for (int n = 1; n <= 181; ++n) {
        s.x[slot] = 224;
        s.y[slot] = 112;
        run_shot_frames(1);
        ASSERT_EQ(s.state[slot], 2) << n;
        if (n == 180) {
            EXPECT_EQ(s.work_b[slot], 53);
        }
    }
    EXPECT_NEAR(s.work_b[slot], 53 - 53.0 / 80, 1e-9);
    EXPECT_EQ(s.work_a[slot], 53);
    EXPECT_NEAR(s.work_c[slot], 53.0 / 80, 1e-12);
}

}  // namespace

namespace {

// Offered a target on every update, a homing hyper missile keeps its turn
// step, which from count 180 runs down by 53 / 80 a frame to 0 (after 81
// frames: 53 = 80 x 0.6625).
TEST_F(ShotTest, AHyperMissilesTurnStepRunsDownToZeroWhileItSeeks)
{
    put_robot_in_play(3);
    player.homing_cycle = 3;
    spawn_player_shot(slot, 11, 0, 0, 0, 224, 112);
    PlayerShotTable& s = player_shots;
    for (int n = 1; n <= 262; ++n) {
        s.x[slot] = 224;
        s.y[slot] = 112;
        s.seek_mode[slot] = 2;
        s.seek_x[slot] = 300;
        s.seek_y[slot] = 112;
        run_shot_frames(1);
        ASSERT_EQ(s.state[slot], 2) << n;
        if (n == 181) {
            EXPECT_NEAR(s.work_b[slot], 53 - 53.0 / 80, 1e-9);
        }
        if (n == 220) {
            EXPECT_NEAR(s.work_b[slot], 53 - 40 * 53.0 / 80, 1e-9);
        }
    }
    EXPECT_EQ(s.work_b[slot], 0);
}


// The turns' steps themselves: launched at 0, script 0 turns +44 in its
// first update (44), reaches 128 in its third, then steps -22 (106); script
// 1 turns -44 (980).
TEST_F(ShotTest, TheScriptTurnsStepBy44ThenBy22)
{
    struct Case {
        int script;
        int update;
        double angle;
    } cases[] = {{0, 2, 44}, {0, 3, 88}, {0, 4, 128}, {0, 5, 106}, {0, 6, 84}, {1, 2, 980}, {1, 3, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "script " << c.script << " update " << c.update);
        SetUp();
        put_robot_in_play(3);
        player.homing_cycle = static_cast<short>(c.script);
        spawn_player_shot(slot, 11, 0, 0, 0, 224, 112);
        for (int n = 1; n <= c.update; ++n) {
            player_shots.x[slot] = 224;
            player_shots.y[slot] = 112;
            run_shot_frames(1);
        }
        EXPECT_NEAR(player_shots.param_b[slot], c.angle, 1e-9);
        TearDown();
    }
}

}  // namespace
