// The robot in play on a flat floor, steered through the real input update.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/robots.h"
#include "support/player_world.h"

namespace {

// Robot 0: base speed 2.0790000826..., max 176 hit points.
constexpr double robot0_speed = 2.079000082612038;

struct SpeedCase {
    int hp;
    int speed_level;
    int energy;
    double expected;   // b + 0.167 x level x b x f x f, or 0.96 without energy
};

const SpeedCase speed_cases[] = {
    {176, 0, 13500, robot0_speed},
    {176, 3, 13500, 3.120579124},    // 2.0790 x (1 + 0.501)
    {88, 3, 13500, 2.339394843},     // a quarter of the bonus: x 1.12525
    {176, 1, 13500, 2.426193096},    // x 1.167
    {176, 3, 0, 0.96},
    {176, 0, 1, robot0_speed},       // one point of energy is still energy
};

int live_effects_of_kind(int kind)
{
    int n = 0;
    for (const Effect& e : effect_table)
        if (e.state != 0 && e.kind == kind) ++n;
    return n;
}

}  // namespace

class PlayerUpdate : public PlayerWorld {};

TEST_F(PlayerUpdate, WalkingReachesTheSpeedOfHitPointsAndUpgrade)
{
    for (const SpeedCase& c : speed_cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " " << c.speed_level << " " << c.energy);
        SetUp();
        run.robot_hp[0] = c.hp;
        run.upgrade_level[1] = c.speed_level;
        player.robot_energy[0] = c.energy;
        player.energy_regain = 0;
        hold(ACTION_RIGHT, true);
        // ground acceleration is a quarter of the speed per frame
        run_player_frames(3);
        EXPECT_NEAR(player.player_vx, c.expected * 0.75, 1e-6);
        run_player_frames(1);
        EXPECT_NEAR(player.player_vx, c.expected, 1e-6);
        double x = player.player_x;
        run_player_frames(1);
        EXPECT_NEAR(player.player_x - x, c.expected, 1e-6);
        EXPECT_EQ(player.air_state, 0);
        TearDown();
    }
}

TEST_F(PlayerUpdate, TheMapEdgeZoneSlowsTheRobotDown)
{
    // right limit 100 x 16 - 8 = 1592; 8 px inside it the step is at most
    // 8 x speed / 32, at the limit 0.1 and then the clamp holds it
    player.player_x = 1584;
    player.player_vx = robot0_speed;
    hold(ACTION_RIGHT, true);
    run_player_frames(1);
    EXPECT_EQ(player.player_x, 1584 + 8 * robot0_speed / 32);
    player.player_x = 1592;
    run_player_frames(1);
    EXPECT_EQ(player.player_x, 1592);
}

TEST_F(PlayerUpdate, AJumpTakesOffAndTheRobotLandsBackWithDust)
{
    hold(ACTION_UP, true);
    run_player_frames(1);
    EXPECT_EQ(player.air_state, 1);
    EXPECT_LT(player.player_y, floor_y - 15);
    hold(ACTION_UP, false);
    int landed_at = 0;
    for (int i = 1; i <= 300 && landed_at == 0; ++i) {
        run_player_frames(1);
        if (player.air_state == 0) landed_at = i;
    }
    ASSERT_GT(landed_at, 0);
    EXPECT_EQ(player.player_y, floor_y - 15);
    EXPECT_EQ(player.air_time, 0);
    EXPECT_EQ(live_effects_of_kind(17), 1);
}

TEST_F(PlayerUpdate, BoostingDrainsTheEnergyFromTheTwentyEighthFrameUntilItRunsOut)
{
    // robot 0: 13500 energy, 24 per frame from air time 28 (the 29th frame
    // of flight): 562 frames leave 12, the 563rd empties it
    hold(ACTION_UP, true);
    run_player_frames(28);
    EXPECT_EQ(player.robot_energy[0], 13500);
    EXPECT_EQ(player.air_time, 28);
    EXPECT_EQ(player.flight_pose, 1);
    run_player_frames(562);
    EXPECT_EQ(player.robot_energy[0], 12);
    EXPECT_EQ(energy_alarm_level, 0);
    run_player_frames(1);
    EXPECT_EQ(player.robot_energy[0], 0);
    EXPECT_EQ(energy_alarm_level, 32);
    EXPECT_EQ(player.energy_empty_frames, 1);
    run_player_frames(10);
    EXPECT_EQ(energy_alarm_level, 255);
    // empty, the robot still flies, at 0.96
    hold(ACTION_UP, false);
    hold(ACTION_RIGHT, true);
    run_player_frames(40);
    EXPECT_EQ(player.player_vx, 0.96);
    EXPECT_EQ(player.robot_energy[0], 0);

    // on the ground (from the landing frame on) it regains 24 a frame and
    // flashes when full: 563 frames from empty
    release_all();
    while (player.air_state != 0) run_player_frames(1);
    EXPECT_EQ(player.robot_energy[0], 24);
    int frames = 1;
    while (player.robot_energy[0] < 13500 && frames < 1000) {
        run_player_frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 563);
    EXPECT_EQ(player.energy_full_flash, 31);
}

TEST_F(PlayerUpdate, TurningOnAPressSwingsTheBodyThirtyTwoAFrame)
{
    hold(ACTION_TURN, true);
    run_player_frames(1);
    EXPECT_EQ(player.facing_angle, 512);
    EXPECT_EQ(player.body_facing, 255 - 32);
    EXPECT_EQ(run.turn_count, 1);
    // held, it does not turn again; the body crosses 127 on the 4th frame
    run_player_frames(2);
    EXPECT_EQ(player.body_facing, 255 - 96);
    EXPECT_EQ(live_effects_of_kind(17), 0);
    run_player_frames(1);
    EXPECT_EQ(player.body_facing, 127);
    EXPECT_EQ(live_effects_of_kind(17), 1);
    run_player_frames(4);
    EXPECT_EQ(player.body_facing, 0);
    EXPECT_EQ(player.facing_angle, 512);
    EXPECT_EQ(run.turn_count, 1);
    hold(ACTION_TURN, false);
    run_player_frames(1);
    hold(ACTION_TURN, true);
    run_player_frames(1);
    EXPECT_EQ(player.facing_angle, 0);
    EXPECT_EQ(run.turn_count, 2);
}

// Without scripted input the view anchor steps back toward (224, 112) by 4
// on each axis, landing on it exactly; scripted input leaves it alone.
TEST_F(PlayerUpdate, TheViewAnchorStepsBackHomeByFour)
{
    struct Case {
        short scripted;
        double x, y;           // where the anchor starts
        int frames;
        double expected_x, expected_y;
    } cases[] = {
        {0, 0, 0, 1, 4, 4},
        {0, 0, 0, 28, 112, 112},
        {0, 0, 0, 29, 116, 112},
        {0, 0, 0, 56, 224, 112},
        {0, 224, 112, 1, 224, 112},
        {0, 230, 110, 1, 226, 112},
        {0, 230, 110, 2, 224, 112},
        {0, 300, 200, 1, 296, 196},
        {0, 300, 200, 22, 224, 112},
        {0, 222, 114, 1, 224, 112},
        {1, 0, 0, 3, 0, 0},
        {2, 300, 200, 3, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scripted << " (" << c.x << ", " << c.y << ") " << c.frames);
        SetUp();
        scripted_input = c.scripted;
        view_anchor_x = c.x;
        view_anchor_y = c.y;
        run_player_frames(c.frames);
        EXPECT_EQ(view_anchor_x, c.expected_x);
        EXPECT_EQ(view_anchor_y, c.expected_y);
        scripted_input = 0;
        TearDown();
    }
}

TEST_F(PlayerUpdate, TheTimeLimitRunsOutIntoAQuietDestructionAndGameOver)
{
    // the limit reaches 0 in frame 1; the veil rises 2 a frame and reaches
    // 255 in frame 128 (256 capped), when the robot takes 259 without a
    // wreck; 64 frames later the stage ends though party robots are left
    player.time_limit = 1;
    run_player_frames(127);
    EXPECT_EQ(time_out_fade, 254);
    EXPECT_EQ(run.robot_hp[0], 176);
    run_player_frames(1);
    EXPECT_EQ(time_out_fade, 255);
    EXPECT_EQ(run.robot_hp[0], 0);
    EXPECT_EQ(player.wreck_timer, -1);
    EXPECT_EQ(player.destroyed_timer, 1);
    EXPECT_EQ(live_effects_of_kind(32), 0);
    EXPECT_EQ(run.robots_remaining, 2);
    run_player_frames(63);
    EXPECT_EQ(leave_stage, 0);
    run_player_frames(1);
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_exit_reason, 1);
}

TEST_F(PlayerUpdate, WithScriptedInputTheClockAndTheEnergyStandStill)
{
    scripted_input = 1;
    scripted_actions[ACTION_UP] = 1;
    player.time_limit = 1000;
    run_player_frames(1);
    for (int i = 0; i < 40; ++i) {
        scripted_actions[ACTION_UP] = static_cast<short>(scripted_actions[ACTION_UP] + 1);
        run_player_frames(1);
    }
    EXPECT_EQ(player.time_limit, 1000);
    EXPECT_EQ(player.air_state, 1);
    EXPECT_EQ(player.robot_energy[0], 13500);
    scripted_input = 0;
}

// The body turns toward the side the robot faces, 32 a frame: toward 0 for
// a facing angle of 257-767 (left), toward 255 below 256 or above 768
// (right); straight up or down (256, 768) it holds.
struct BodyTurnCase {
    short facing_angle;
    short body_facing;   // after one frame from 127
};

const BodyTurnCase body_turn_cases[] = {
    {0, 159}, {255, 159}, {256, 127}, {257, 95}, {512, 95}, {767, 95}, {768, 127}, {769, 159}, {1023, 159},
};

class BodyTurn : public PlayerUpdate, public ::testing::WithParamInterface<BodyTurnCase> {};

TEST_P(BodyTurn, TheBodyTurnsTowardTheSideTheRobotFaces)
{
    const BodyTurnCase& c = GetParam();
    player.facing_angle = c.facing_angle;
    player.body_facing = 127;
    run_player_frames(1);
    ASSERT_EQ(player.facing_angle, c.facing_angle);
    EXPECT_EQ(player.body_facing, c.body_facing);
}

INSTANTIATE_TEST_SUITE_P(Angles, BodyTurn, ::testing::ValuesIn(body_turn_cases));

// While the body turns (neither 0 nor 255) the wheels stand at angle 0; a
// body at either end keeps its wheels' angle (a robot standing still on the
// ground does not roll them).
TEST_F(PlayerUpdate, TheWheelsStandAtZeroOnlyWhileTheBodyTurns)
{
    const struct {
        short facing_angle;
        short body_from;
        short body_after;
        short wheel_after;   // from 300
    } cases[] = {
        {0, 255, 255, 300}, {512, 0, 0, 300}, {256, 255, 255, 300}, {768, 0, 0, 300},
        {512, 255, 223, 0}, {0, 0, 32, 0},    {0, 240, 255, 300},   {512, 20, 0, 300},
        {256, 127, 127, 0},
    };
    for (const auto& c : cases) {
        player.facing_angle = c.facing_angle;
        player.body_facing = c.body_from;
        player.wheel_angle = 300;
        run_player_frames(1);
        ASSERT_EQ(player.air_state, 0);
        EXPECT_EQ(player.body_facing, c.body_after) << c.facing_angle << " from " << c.body_from;
        EXPECT_EQ(player.wheel_angle, c.wheel_after) << c.facing_angle << " from " << c.body_from;
    }
}

// Frames with no decoy and no boost energy are counted up to 256 (the
// enemies lead their aim only once it is reached).
TEST_F(PlayerUpdate, FramesWithEmptyEnergyAreCountedUpTo256)
{
    const struct {
        int frames;
        short counted;
    } cases[] = {{1, 1}, {255, 255}, {256, 256}, {300, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        player.energy_empty_frames = 0;
        player.energy_regain = 0;
        player.robot_energy[run.current_robot] = 0;
        player.decoy_active = 0;
        run_player_frames(c.frames);
        ASSERT_EQ(player.robot_energy[run.current_robot], 0);
        EXPECT_EQ(player.energy_empty_frames, c.counted);
    }
}

// A landing at more than four fifths of the robot's speed dips the body by
// 12, one less each frame after; a soft landing does not. A jump pressed down
// lands fast; a robot set down 1 pixel over the floor lands soft.
TEST_F(PlayerUpdate, AHardLandingDipsTheBodyAndASoftOneDoesNot)
{
    for (bool jump : {true, false}) {
        SCOPED_TRACE(jump);
        SetUp();
        if (jump) {
            hold(ACTION_UP, true);
            run_player_frames(40);
            hold(ACTION_UP, false);
            hold(ACTION_DOWN, true);
        } else {
            player.player_y = floor_y - 16;
            player.player_vy = 0;
            player.air_state = 1;
        }
        double vy_before = 0;
        int landed_at = 0;
        for (int i = 1; i <= 300 && landed_at == 0; ++i) {
            vy_before = player.player_vy;
            run_player_frames(1);
            if (player.air_state == 0) landed_at = i;
            else EXPECT_EQ(player.landing_bob, 0);
        }
        ASSERT_GT(landed_at, 0);
        hold(ACTION_DOWN, false);
        int bob = jump ? 12 : 0;
        EXPECT_EQ(player.landing_bob, bob) << "falling at " << vy_before;
        for (int k = 1; k <= 3; ++k) {
            run_player_frames(1);
            EXPECT_EQ(player.landing_bob, bob > 0 ? bob - k : 0);
        }
        TearDown();
    }
}

// On landing, a held CHANGE LEFT starts a change toward the left (-1), a
// held CHANGE RIGHT toward the right (+1); with neither held nothing starts.
TEST_F(PlayerUpdate, AChangeHeldInTheAirStartsOnLanding)
{
    const struct {
        int action;
        int count;
    } cases[] = {{-1, 0}, {ACTION_CHANGE_LEFT, -1}, {ACTION_CHANGE_RIGHT, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        ASSERT_GE(run.robots_remaining, 2);
        hold(ACTION_UP, true);
        run_player_frames(1);
        hold(ACTION_UP, false);
        run_player_frames(1);
        ASSERT_EQ(player.air_state, 1);
        if (c.action >= 0)
            hold(c.action, true);
        int landed_at = 0;
        for (int i = 1; i <= 300 && landed_at == 0; ++i) {
            run_player_frames(1);
            if (player.air_state == 0) landed_at = i;
            else EXPECT_EQ(player.change_hold_counter, 0);
        }
        ASSERT_GT(landed_at, 0);
        EXPECT_EQ(player.change_hold_counter, c.count);
        release_all();
        TearDown();
    }
}

// A knock-back pushes the robot along its angle by its speed, which then
// falls by 0.08 a frame; a robot in a change is not pushed.
TEST_F(PlayerUpdate, AKnockBackPushesTheRobotAndFades)
{
    const struct {
        short angle;
        int side;
        int switching;
    } cases[] = {{0, 1, 0}, {512, -1, 0}, {0, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.switching);
        SetUp();
        run_player_frames(2);
        ASSERT_EQ(player.air_state, 0);
        double x0 = player.player_x;
        player.knockback_speed = 3.2;
        player.knockback_angle = c.angle;
        player.switching = static_cast<short>(c.switching);
        run_player_frames(1);
        EXPECT_NEAR(player.knockback_speed, 3.12, 1e-9);
        EXPECT_NEAR(player.player_x, x0 + c.side * 3.2, 1e-6);
        run_player_frames(9);
        EXPECT_NEAR(player.knockback_speed, 3.2 - 0.8, 1e-9);
        // 3.2 + 3.12 + ... + 2.48
        EXPECT_NEAR(player.player_x, x0 + c.side * (10 * 3.2 - 0.08 * 45), 1e-6);
        player.switching = 0;
        TearDown();
    }
}

// The thrust flame from the 28th frame of flight: a step on every third
// frame counter, swinging between 3 and 5 while rising and between 0 and 2
// while sinking; on the ground it dies out by 1 on even counters.
TEST_F(PlayerUpdate, TheThrustFlameSwingsWhileBoostingAndDiesOnTheGround)
{
    hold(ACTION_UP, true);
    int guard = 0;
    while (player.air_time < 28 && guard++ < 60)
        run_player_frames(1);
    ASSERT_EQ(player.air_time, 28);
    ASSERT_LT(player.player_vy, 0);
    // the steps seen from here while rising: up to 5, then 4 3 4 5 4 3 ...
    const int rising[] = {0, 1, 2, 3, 4, 5, 4, 3, 4, 5, 4, 3};
    int before = player.flame_frame;
    size_t seen = before >= 0 ? 1 : 0;
    if (before >= 0) {
        ASSERT_EQ(before, 0);
    }
    for (int i = 0; i < 60 && seen < std::size(rising); ++i) {
        run_player_frames(1);
        ASSERT_LT(player.player_vy, 0);
        if (player.flame_frame != before) {
            EXPECT_EQ(frame_counter % 3, 0) << i;
            EXPECT_EQ(player.flame_frame, rising[seen]) << i;
            ++seen;
        } else {
            EXPECT_NE(frame_counter % 3, 0) << i;
        }
        before = player.flame_frame;
    }
    EXPECT_EQ(seen, std::size(rising));
    // sinking: it comes down into 0-2 and swings there
    hold(ACTION_UP, false);
    hold(ACTION_DOWN, true);
    int low = 99, high = -99;
    for (int i = 0; i < 200 && player.air_state != 0; ++i) {
        run_player_frames(1);
        if (i > 40 && player.air_state != 0 && player.player_vy > 0) {
            low = std::min(low, static_cast<int>(player.flame_frame));
            high = std::max(high, static_cast<int>(player.flame_frame));
        }
    }
    ASSERT_EQ(player.air_state, 0);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    hold(ACTION_DOWN, false);
    // on the ground it falls by 1 on even counters down to -1
    before = player.flame_frame;
    for (int i = 0; i < 12; ++i) {
        run_player_frames(1);
        int expected = frame_counter % 2 == 0 && before >= 0 ? before - 1 : before;
        EXPECT_EQ(player.flame_frame, expected) << i;
        before = player.flame_frame;
    }
    EXPECT_EQ(player.flame_frame, -1);
    EXPECT_EQ(player.flame_step, 1);
}

// The edge zone starts strictly inside 32 pixels of a limit: at 32 the
// robot moves at full speed, at 31 at most 31 x speed / 32.
TEST_F(PlayerUpdate, TheEdgeZoneStartsInside32Pixels)
{
    const struct {
        bool vertical;
        double d;
        bool limited;
    } cases[] = {{false, 32, false}, {false, 31, true}, {true, 32, false}, {true, 31, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << c.d);
        SetUp();
        double speed = robot0_speed;
        if (c.vertical) {
            player.air_state = 1;
            player.player_y = player.body_top + c.d;
            player.player_vy = -speed;
            hold(ACTION_UP, true);
        } else {
            player.player_x = 100 * 16 - player.body_half_width - c.d;
            player.player_vx = speed;
            hold(ACTION_RIGHT, true);
        }
        double before = c.vertical ? player.player_y : player.player_x;
        run_player_frames(1);
        double moved = c.vertical ? before - player.player_y : player.player_x - before;
        EXPECT_NEAR(moved, c.limited ? c.d * speed / 32 : speed, 1e-9);
        release_all();
        TearDown();
    }
}

// A wreck lying on the floor counts its frames and after 64 explodes (body
// 256, its count back to 0); it smokes on every even frame counter.
TEST_F(PlayerUpdate, AWreckLiesSixtyFourFramesThenExplodes)
{
    run_player_frames(2);
    ASSERT_EQ(player.air_state, 0);
    run.robot_hp[0] = 0;
    destroy_robot_if_dead(0);
    ASSERT_EQ(player.wreck_timer, 0);
    // it falls (air state 2) back onto the floor it stands on
    int guard = 0;
    while (player.air_state != 0 && guard++ < 50)
        run_player_frames(1);
    ASSERT_EQ(player.air_state, 0);
    int lying = player.wreck_timer;
    ASSERT_GE(lying, 0);
    ASSERT_LE(lying, 1);
    int smoke_before = live_effects_of_kind(2);
    for (int k = lying + 1; k <= 64; ++k) {
        run_player_frames(1);
        ASSERT_EQ(player.wreck_timer, k);
        EXPECT_EQ(player.body_facing, 255);
    }
    EXPECT_GT(live_effects_of_kind(2), smoke_before);
    run_player_frames(1);
    EXPECT_EQ(player.wreck_timer, 0);
    EXPECT_EQ(player.body_facing, 256);
}

// The energy alarm rises by 32 (to 255) while the robot's energy is empty
// and falls by 8 (to 0) otherwise. (Scripted, the energy itself stands
// still.)
TEST_F(PlayerUpdate, TheEnergyAlarmRisesWhenEmptyAndFallsBack)
{
    run_player_frames(1);
    scripted_input = 1;
    energy_alarm_level = 0;
    player.robot_energy[0] = 0;
    run_player_frames(1);
    EXPECT_EQ(energy_alarm_level, 32);
    run_player_frames(7);
    EXPECT_EQ(energy_alarm_level, 255);
    player.robot_energy[0] = 5000;
    run_player_frames(1);
    EXPECT_EQ(energy_alarm_level, 247);
    run_player_frames(2);
    EXPECT_EQ(energy_alarm_level, 231);
    energy_alarm_level = 5;
    run_player_frames(1);
    EXPECT_EQ(energy_alarm_level, 0);
    scripted_input = 0;
}

// The terrain move's squeeze is this frame's body contact (what breaks a
// platform that crushes the robot): a solid block pushing the robot into a
// wall sets it, standing free on the floor leaves it 0.
TEST_F(PlayerUpdate, ASqueezeAgainstAWallIsTheFramesBodyContact)
{
    for (bool squeezed : {false, true}) {
        SCOPED_TRACE(squeezed);
        SetUp();
        for (short& entry : solid_enemy_list) entry = -1;
        solid_enemy_count = 0;
        fill_tiles(10, 0, 10, 19, 99999);   // a wall whose right edge is x 176
        player.player_x = 176 + player.body_half_width;
        player.body_contact = 1;
        if (squeezed) {
            // a block whose left edge reaches the robot's centre, come 10 px leftward
            Enemy& e = enemy_table[10];
            e.slot = 10;
            e.solid = 2;
            e.state = enemy_live;
            e.awake = 1;
            e.x = player.player_x + 16;
            e.y = player.player_y;
            e.target_x = e.x + 10;
            e.target_y = e.y;
            e.vx = -10;
            e.box_half_width = 16;
            e.box_top = 16;
            e.box_bottom = 16;
            e.rough_radius = 32.0;
            e.hp = -1;
            solid_enemy_list[0] = 10;
            solid_enemy_count = 1;
        }
        run_player_frames(1);
        EXPECT_EQ(player.body_contact, squeezed ? 1 : 0);
    }
}
