// The robot's steering in one frame: the horizontal target of the digital
// and the analogue control, the freeze of a change, the turn and when it is
// refused, the scripted actions' clearing, the map-edge zone on every side
// and the weapon arm's place.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/player_damage.h"
#include "player/player_update.h"
#include "player/robots.h"
#include "support/player_world.h"

namespace {

// Robot 0: base speed 2.0790000826..., at full hit points and no upgrade.
constexpr double speed = 2.079000082612038;

class RobotSteering : public PlayerWorld {
protected:
    // A frame of update_player alone, with the stick where the test put it
    // (the input update would read the absent joystick).
    static void run_frame_with_stick()
    {
        frame_counter += 1;
        update_player();
    }
    static void open_sky()
    {
        fill_tiles(0, 0, 99, 49, 0);
        for (int r = 0; r < 50; ++r)
            for (int c = 0; c < 100; ++c) tile_collision[r][c] = 0;
    }
};

// From rest, one frame: the wanted speed is -speed for LEFT, +speed for
// RIGHT (opposite keys pressed together read as neither), and the velocity moves toward it by a quarter of
// the speed on the ground, an eighth in the air.
TEST_F(RobotSteering, TheDigitalControlSetsTheTargetAndTheGroundOrAirStep)
{
    struct Case {
        bool left, right, in_air;
        double vx;
    } cases[] = {
        {false, true, false, speed * 0.25},
        {true, false, false, -speed * 0.25},
        {true, true, false, 0},
        {false, false, false, 0},
        {false, true, true, speed * 0.125},
        {true, false, true, -speed * 0.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.in_air);
        SetUp();
        if (c.in_air) {
            player.player_y = 200;
            player.air_state = 1;
        }
        hold(ACTION_LEFT, c.left);
        hold(ACTION_RIGHT, c.right);
        run_player_frames(1);
        EXPECT_DOUBLE_EQ(player.player_vx, c.vx);
        EXPECT_DOUBLE_EQ(player.player_x, 224 + c.vx);
        TearDown();
    }
}

// With the analogue control the wanted speed is stick x speed, but 0 while
// the input is scripted; the keys are not read. On the ground the step is a
// quarter of the speed.
TEST_F(RobotSteering, TheAnalogueControlTakesTheStickTimesTheSpeed)
{
    struct Case {
        double stick;
        int scripted;
        double vx;
    } cases[] = {
        {0.1, 0, speed * 0.1},
        {-0.2, 0, -speed * 0.2},
        {1.0, 0, speed * 0.25},   // the step limits it
        {0.1, 1, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick << " scripted " << c.scripted);
        SetUp();
        analog_control = 1;
        scripted_input = static_cast<uint8_t>(c.scripted);
        stick_x = c.stick;
        action_held_frames[ACTION_RIGHT] = 5;
        run_frame_with_stick();
        EXPECT_DOUBLE_EQ(player.player_vx, c.vx);
        analog_control = 0;
        scripted_input = 0;
        stick_x = 0;
        TearDown();
    }
}

// While a change fades the robot (switching above 0) it stands: its velocity
// is 0 and the knock-back does not push it. Robot at 224 moving 2 right with
// a knock-back of 3 at angle 0: free, vx falls by a quarter of the speed and
// the step is vx + 3.
TEST_F(RobotSteering, AChangeFreezesTheRobotAndItsKnockBack)
{
    struct Case {
        short switching;
        double x_after;
    } cases[] = {
        {0, 224 + (2 - speed * 0.25) + 3},
        {1, 224},
        {17, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switching);
        SetUp();
        player.switching = c.switching;
        player.player_vx = 2;
        player.knockback_angle = 0;
        player.knockback_speed = 3;
        run_player_frames(1);
        EXPECT_NEAR(player.player_x, c.x_after, 1e-9);
        if (c.switching > 0) {
            EXPECT_EQ(player.player_vx, 0);
            EXPECT_EQ(player.player_vy, 0);
        }
        EXPECT_NEAR(player.knockback_speed, 3 - 0.08, 1e-12);
        TearDown();
    }
}

// A press of TURN swaps the facing angle (0 <-> 512) and counts the turn (up
// to 100), only with the body upright (0 or 255), no omega weapon active, no
// change fading or being held.
TEST_F(RobotSteering, ATurnNeedsAnUprightBodyAndNoOmegaOrChange)
{
    struct Case {
        const char* name;
        short body_facing, omega_active, switching, change_hold;
        int scripted;
        short facing_before;
        int turns_before;
        short facing_after;
        int turns_after;
    } cases[] = {
        {"facing right", 0, 0, 0, 0, 0, 0, 3, 512, 4},
        {"facing left", 255, 0, 0, 0, 0, 512, 3, 0, 4},
        {"the count stops at 100", 255, 0, 0, 0, 0, 0, 99, 512, 100},
        {"at 100 already", 255, 0, 0, 0, 0, 0, 100, 512, 100},
        {"body turning", 128, 0, 0, 0, 0, 0, 3, 0, 3},
        {"body nearly round", 1, 0, 0, 0, 0, 0, 3, 0, 3},
        {"body nearly round the other way", 254, 0, 0, 0, 0, 0, 3, 0, 3},
        {"omega active", 0, 1, 0, 0, 0, 0, 3, 0, 3},
        {"change fading", 0, 0, 1, 0, 0, 0, 3, 0, 3},
        {"change held", 0, 0, 0, 1, 0, 0, 3, 0, 3},
        {"scripted press", 0, 0, 0, 0, 1, 0, 3, 512, 4},
        {"staff roll", 0, 0, 0, 0, 2, 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        player.body_facing = c.body_facing;
        player.omega_active = c.omega_active;
        player.switching = c.switching;
        player.change_hold_counter = c.change_hold;
        player.facing_angle = c.facing_before;
        run.turn_count = c.turns_before;
        scripted_input = static_cast<uint8_t>(c.scripted);
        scripted_actions[ACTION_TURN] = 1;
        hold(ACTION_TURN, true);
        if (c.change_hold != 0) hold(ACTION_CHANGE_RIGHT, true);
        run_player_frames(1);
        EXPECT_EQ(player.facing_angle, c.facing_after);
        EXPECT_EQ(run.turn_count, c.turns_after);
        scripted_input = 0;
        TearDown();
    }
}

// The nine scripted actions are cleared at every frame unless the input is
// scripted (1).
TEST_F(RobotSteering, TheScriptedActionsAreClearedUnlessScripted)
{
    for (int scripted : {0, 1, 2}) {
        SCOPED_TRACE(scripted);
        SetUp();
        scripted_input = static_cast<uint8_t>(scripted);
        std::fill(std::begin(scripted_actions), std::end(scripted_actions), short{0});
        scripted_actions[ACTION_SHOT] = 7;
        scripted_actions[ACTION_CHANGE_RIGHT] = 7;
        scripted_actions[8] = 7;
        run_player_frames(1);
        short expected = scripted == 1 ? 7 : 0;
        EXPECT_EQ(scripted_actions[ACTION_CHANGE_RIGHT], expected);
        EXPECT_EQ(scripted_actions[8], expected);
        EXPECT_EQ(scripted_actions[0], 0);
        scripted_input = 0;
        TearDown();
    }
}

// The edge zone on the left: d pixels from the left limit (8), the step is
// at most max(0.1, d x speed / 32).
TEST_F(RobotSteering, TheEdgeZoneSlowsTheRobotTowardTheLeftLimit)
{
    struct Case {
        double x;
        double knockback;   // toward the left, on top of the walk
        double x_after;
    } cases[] = {
        {16, 0, 16 - 8 * speed / 32},
        {9, 0, 8.9},                       // 1 x speed / 32 is below 0.1
        {40, 0, 40 - speed},               // 32 away: full speed
        {39, 0, 39 - 31 * speed / 32},
        {40, 3, 40 - speed - 3},           // 32 away: not limited at all
        {39, 3, 39 - 31 * speed / 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " knock-back " << c.knockback);
        SetUp();
        player.player_x = c.x;
        player.player_vx = -speed;
        player.knockback_angle = 512;
        player.knockback_speed = c.knockback;
        hold(ACTION_LEFT, true);
        run_player_frames(1);
        EXPECT_NEAR(player.player_x, c.x_after, 1e-9);
        TearDown();
    }
}

// Vertically the zone holds toward the top (3) and, in flight, toward the
// bottom (785), only while dy is not above the speed; below 0.1 the step is
// 0.1 short of the bottom and 0 at it.
TEST_F(RobotSteering, TheEdgeZoneSlowsTheRobotTowardTheTopAndTheBottomInFlight)
{
    struct Case {
        double y, vy;
        int air_state;
        double y_after;
    } cases[] = {
        {11, -1, 1, 11 - 8 * speed / 32},
        {35, -speed, 1, 35 - speed},             // 32 away
        {35, -3, 1, 32},                          // 32 away, faster than the speed
        {34, -3, 1, 34 - 31 * speed / 32},
        {34, -speed, 1, 34 - 31 * speed / 32},
        {777, 1, 1, 777 + 8 * speed / 32},
        {753, speed, 1, 753 + speed},             // 32 away
        {754, speed, 1, 754 + 31 * speed / 32},
        {754, 3, 1, 757},                         // faster than the speed: no limit
        {784, 1, 1, 784.1},                       // 1 x speed / 32 is below 0.1
        {785, 1, 1, 785},
        {777, 1, 2, 778},                         // falling, not in flight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.vy << " air " << c.air_state);
        SetUp();
        open_sky();
        player.player_y = c.y;
        player.player_vy = c.vy;
        player.air_state = static_cast<uint8_t>(c.air_state);
        run_player_frames(1);
        EXPECT_NEAR(player.player_y, c.y_after, 1e-9);
        TearDown();
    }
}

// The arm pivot is the position plus the robot's pivot offset (its x negated
// once the body faces above 1) and a third of the landing dip (truncated);
// the arm is pulled back from it by the recoil along the facing angle.
TEST_F(RobotSteering, TheWeaponArmSitsOnItsPivotPulledBackByTheRecoil)
{
    struct Case {
        short body_facing;
        short landing_bob;
        double recoil;
        short facing_angle;
        double pivot_x, pivot_y, arm_x, arm_y;
    } cases[] = {
        // robot at (224, 305), pivot offset (5, -3)
        {0, 0, 0, 0, 229, 302, 229, 302},
        {1, 0, 0, 0, 229, 302, 229, 302},
        {2, 0, 0, 0, 219, 302, 219, 302},
        {255, 0, 0, 0, 219, 302, 219, 302},
        {0, 2, 0, 0, 229, 302, 229, 302},
        {0, 3, 0, 0, 229, 303, 229, 303},
        {0, 8, 0, 0, 229, 304, 229, 304},
        {0, 0, 4, 0, 229, 302, 225, 302},
        {255, 0, 4, 512, 219, 302, 223, 302},
        {0, 0, 2, 256, 229, 302, 229, 300},
        {0, 0, 2, 768, 229, 302, 229, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.body_facing << " bob " << c.landing_bob << " recoil " << c.recoil
                                        << " angle " << c.facing_angle);
        SetUp();
        player.arm_pivot_offset_x = 5;
        player.arm_pivot_offset_y = -3;
        player.body_facing = c.body_facing;
        player.landing_bob = c.landing_bob;
        player.recoil = c.recoil;
        player.facing_angle = c.facing_angle;
        run_player_frames(1);
        ASSERT_EQ(player.player_x, 224);
        ASSERT_EQ(player.player_y, 305);
        EXPECT_NEAR(player.arm_pivot_x, c.pivot_x, 1e-9);
        EXPECT_NEAR(player.arm_pivot_y, c.pivot_y, 1e-9);
        EXPECT_NEAR(player.arm_x, c.arm_x, 1e-9);
        EXPECT_NEAR(player.arm_y, c.arm_y, 1e-9);
        TearDown();
    }
}


// In flight the vertical speed moves toward its target by an eighth of the
// speed. Digital: UP -speed, else 0 at the bottom limit (785), else DOWN
// +speed, else the glide 0.32. Analogue: stick y x speed (0 while
// scripted), raised to 0.32 when 0 or more, and 0 when positive at the
// bottom. The robot starts sinking at 0.3.
TEST_F(RobotSteering, TheVerticalTargetInFlight)
{
    constexpr double step = speed * 0.125;
    struct Case {
        const char* name;
        bool analog;
        double stick;
        int key;        // -1 none
        int scripted;
        double y;
        double vy_after;
    } cases[] = {
        {"digital glide", false, 0, -1, 0, 200, 0.32},
        {"digital up", false, 0, ACTION_UP, 0, 200, 0.3 - step},
        {"digital down", false, 0, ACTION_DOWN, 0, 200, 0.3 + step},
        {"digital down at the bottom", false, 0, ACTION_DOWN, 0, 785, 0.3 - step},
        {"digital glide at the bottom", false, 0, -1, 0, 785, 0.3 - step},
        {"digital up at the bottom", false, 0, ACTION_UP, 0, 785, 0.3 - step},
        {"stick up", true, -1, -1, 0, 200, 0.3 - step},
        {"stick a little up", true, -0.1, -1, 0, 200, 0.3 - step},
        {"stick centred", true, 0, -1, 0, 200, 0.32},
        {"stick a little down", true, 0.1, -1, 0, 200, 0.32},
        {"stick down", true, 0.2, -1, 0, 200, speed * 0.2},
        {"stick down at the bottom", true, 0.2, -1, 0, 785, 0.3 - step},
        {"stick centred at the bottom", true, 0, -1, 0, 785, 0.3 - step},
        {"stick scripted", true, -0.1, -1, 1, 200, 0.32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        open_sky();
        player.player_y = c.y;
        player.player_vy = 0.3;
        player.air_state = 1;
        scripted_input = static_cast<uint8_t>(c.scripted);
        if (c.analog) {
            analog_control = 1;
            stick_y = c.stick;
            run_frame_with_stick();
        } else {
            if (c.key >= 0) hold(c.key, true);
            run_player_frames(1);
        }
        EXPECT_NEAR(player.player_vy, c.vy_after, 1e-12);
        EXPECT_EQ(player.air_state, 1);
        analog_control = 0;
        scripted_input = 0;
        stick_y = 0;
        TearDown();
    }
}


// A destroyed robot in the air falls: each frame it moves by its vertical
// speed, which then grows by 0.18000000715255737; from rest at y 200 it is
// at 200 + 0.18 x k (k - 1) / 2 after k frames. A living robot in that state
// (2) takes to flight (1) instead.
TEST_F(RobotSteering, AWreckFallsWithGravityAndALivingRobotFlies)
{
    constexpr double g = 0.18000000715255737;
    open_sky();
    player.player_y = 200;
    player.air_state = 1;
    run.robot_hp[0] = 10;
    damage_player(50, 0);
    ASSERT_EQ(player.destroyed_timer, 1);
    ASSERT_EQ(player.air_state, 2);
    for (int k = 1; k <= 5; ++k) {
        run_player_frames(1);
        EXPECT_NEAR(player.player_y, 200 + g * k * (k - 1) / 2, 1e-9) << k;
        EXPECT_NEAR(player.player_vy, g * k, 1e-9) << k;
        EXPECT_EQ(player.air_state, 2) << k;
    }

    SetUp();
    open_sky();
    player.player_y = 200;
    player.air_state = 2;
    run_player_frames(1);
    EXPECT_EQ(player.air_state, 1);
    EXPECT_EQ(player.boosting, 1);
}


// A robot id outside 0-11 (a damaged save) leaves the frame alone: the
// knock-back does not even fade.
TEST_F(RobotSteering, ARobotIdOutsideTheTablesRunsNoFrame)
{
    for (int robot : {-1, 0, 11, 12}) {
        SCOPED_TRACE(robot);
        SetUp();
        run.current_robot = robot;
        if (robot == 11) run.robot_hp[11] = 100;
        player.knockback_speed = 3;
        player.last_player_x = player.last_player_y = 7;
        update_player();
        bool runs = robot == 0 || robot == 11;
        EXPECT_NEAR(player.knockback_speed, runs ? 3 - 0.08 : 3, 1e-12);
        EXPECT_EQ(player.last_player_x, runs ? 224 : 7);
        EXPECT_EQ(player.last_player_y, runs ? floor_y - 15 : 7);
        TearDown();
    }
}


// On the ground a living robot regains 24 energy a frame up to its maximum
// (13500), flashing (32, shown 31 after the frame's own fall) only when it
// reaches the maximum from below; a wreck regains nothing.
TEST_F(RobotSteering, EnergyComesBackOnlyToALivingRobotOnTheGround)
{
    struct Case {
        int hp, energy, energy_after;
        short flash_after;
    } cases[] = {
        {176, 100, 124, 0},
        {176, 13490, 13500, 31},
        {176, 13476, 13500, 31},
        {176, 13500, 13500, 0},
        {0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " " << c.energy);
        SetUp();
        run.robot_hp[0] = c.hp;
        if (c.hp == 0) {
            player.destroyed_timer = 1;
            player.wreck_timer = 0;
        }
        player.robot_energy[0] = c.energy;
        player.energy_full_flash = 0;
        run_player_frames(1);
        EXPECT_EQ(player.robot_energy[0], c.energy_after);
        EXPECT_EQ(player.energy_full_flash, c.flash_after);
        TearDown();
    }
}


// The thrust flame runs while boosting at air time 28 unless in the staff
// roll (scripted 2), where it only dies out: from picture 3 (step 1) on
// frame counter 6 (a third and an even one), sinking (lo 0, hi 2), it goes
// to 4 and turns its step down; in the staff roll it falls to 2.
TEST_F(RobotSteering, TheThrustFlameRunsExceptInTheStaffRoll)
{
    struct Case {
        int scripted;
        short flame, step;
    } cases[] = {{0, 4, -1}, {1, 4, -1}, {2, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scripted);
        SetUp();
        open_sky();
        player.player_y = 200;
        player.air_state = 1;
        player.boosting = 1;
        player.air_time = 28;
        player.flame_frame = 3;
        player.flame_step = 1;
        scripted_input = static_cast<uint8_t>(c.scripted);
        frame_counter = 5;
        run_player_frames(1);
        EXPECT_EQ(player.flame_frame, c.flame);
        EXPECT_EQ(player.flame_step, c.step);
        scripted_input = 0;
        TearDown();
    }
}


// The empty-energy count goes back to 0 while the robot has any energy or a
// decoy stands in for it.
TEST_F(RobotSteering, TheEmptyEnergyCountRestartsWithEnergyOrADecoy)
{
    struct Case {
        int energy;
        short decoy;
        short counted;
    } cases[] = {{0, 0, 11}, {0, -1, 11}, {1, 0, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " decoy " << c.decoy);
        SetUp();
        player.energy_regain = 0;
        player.robot_energy[0] = c.energy;
        player.decoy_active = c.decoy;
        player.energy_empty_frames = 10;
        run_player_frames(1);
        EXPECT_EQ(player.energy_empty_frames, c.counted);
        TearDown();
    }
}

}  // namespace
