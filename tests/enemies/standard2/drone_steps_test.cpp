// The second set's drone (kind 9) from step to step: the launch ends when
// its speed reaches the throw speed, the braking when it reaches 0 (it then
// heads at the robot and its fire count starts from 0), the stop when it
// reaches 0 again (it then heads straight away from the robot), and the
// leave speeds it up toward 3.2, the hover while firing toward 0.4, each by
// its acceleration a frame.
#include <gtest/gtest.h>

#include <string>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr int launching = 0, braking = 1, firing = 2, stopping = 3, leaving = 4;

struct StepCase {
    const char* name;
    int step;
    int speed_in_steps;     // the speed before, in accelerations (-1: one step short of the throw speed)
    int step_after;
    int speed_after_steps;  // in accelerations; -1: the throw speed
};

const StepCase step_cases[] = {
    {"LaunchReachesTheThrowSpeed", launching, -1, braking, -1},
    {"BrakingReachesZero", braking, 1, firing, 0},
    {"BrakingGoesOn", braking, 2, braking, 1},
    {"StopReachesZero", stopping, 1, leaving, 0},
    {"StopGoesOn", stopping, 3, stopping, 2},
    {"LeaveSpeedsUp", leaving, 0, leaving, 1},
    {"HoverSpeedsUp", firing, 0, firing, 1},
};

class DroneSteps : public SecondSetFlyerWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DroneSteps, MovesOnAsItsSpeedArrives)
{
    const StepCase& c = GetParam();
    // thrown with power 2 toward the robot, on its left
    Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y() - 30, -1, -1, 2, 0, 0, 0, 0);
    step_frames(e, 1);
    ASSERT_EQ(e.state, enemy_live);
    const double a = e.work_d0;     // its acceleration
    const double throw_speed = e.work_d1;
    ASSERT_GT(a, 0);
    ASSERT_LT(a, 0.1);
    e.spawn_value = c.step;
    e.work_i2 = 1;
    e.work_d4 = c.speed_in_steps < 0 ? throw_speed - a : c.speed_in_steps * a;
    e.counter = 50;
    e.heading = 300;
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.spawn_value, c.step_after);
    EXPECT_DOUBLE_EQ(e.work_d4, c.speed_after_steps < 0 ? throw_speed : c.speed_after_steps * a);
    if (c.step == braking && c.step_after == firing) {
        EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x, y, player_target_x(), player_target_y()));
        EXPECT_EQ(e.counter, 1);   // 0, then the driver's step
    } else if (c.step == stopping && c.step_after == leaving) {
        EXPECT_DOUBLE_EQ(e.heading, angle_to_point(player_target_x(), player_target_y(), x, y));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DroneSteps, ::testing::ValuesIn(step_cases),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Its picture: thrown, it is first drawn along its throw (its heading, 512
// here); launching and leaving it turns toward its heading by at most 16 a
// frame, the shorter way round. It fires only in step 2 and its circle and
// its glow sit on its centre, so in these steps only the picture reads it.
TEST_F(SecondSetFlyerWorld, DroneTurnsItsPictureTowardItsHeadingWhileLaunchingAndLeaving)
{
    Enemy& thrown = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y() - 30, -1, -1, 2, 0, 0, 0, 0);
    step_frames(thrown, 1);
    ASSERT_EQ(thrown.state, enemy_live);
    EXPECT_DOUBLE_EQ(thrown.heading, 512);
    EXPECT_EQ(thrown.angle, 512);
    remove_enemy(thrown);
    struct Row {
        const char* name;
        short step;
        double heading;
        short angle, angle_after;
    } const rows[] = {
        {"LaunchingFar", launching, 300, 340, 324}, {"LaunchingNear", launching, 300, 310, 300},
        {"LeavingFar", leaving, 300, 260, 276},     {"LeavingRoundZero", leaving, 20, 1012, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y() - 30, -1, -1, 2, 0, 0, 0, 0);
        step_frames(e, 1);
        ASSERT_EQ(e.state, enemy_live);
        e.spawn_value = r.step;
        e.work_i2 = 1;
        e.work_d4 = 0;
        e.heading = r.heading;
        e.angle = r.angle;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.spawn_value, r.step);
        EXPECT_EQ(e.angle, r.angle_after);
        remove_enemy(e);
    }
}

// Braking and firing it turns its picture toward the robot instead, by at
// most 16 a frame; near enough it lands on the robot's bearing. The shots
// leave along that picture, so the firing row also fixes their aim.
TEST_F(SecondSetFlyerWorld, DroneTurnsItsPictureTowardTheRobotWhileBrakingAndFiring)
{
    struct Row {
        const char* name;
        short step;
        short off;         // the picture's angle before, off the robot's bearing
        short off_after;
    } const rows[] = {
        {"BrakingFar", braking, 40, 24}, {"BrakingNear", braking, -10, 0},
        {"FiringFar", firing, -40, -24}, {"FiringNear", firing, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y() - 30, -1, -1, 2, 0, 0, 0, 0);
        step_frames(e, 1);
        ASSERT_EQ(e.state, enemy_live);
        const short bearing = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
        e.spawn_value = r.step;
        e.work_i2 = 1;
        e.work_d4 = r.step == braking ? 4 * e.work_d0 : 0;
        e.counter = 0;
        e.angle = static_cast<short>(reduce_angle(bearing + r.off));
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.spawn_value, r.step);
        EXPECT_EQ(e.angle, reduce_angle(bearing + r.off_after));
        remove_enemy(e);
    }
}

// Launching within 16 of any map edge it brakes at once, four times as hard;
// at exactly 16 from an edge it flies on.
TEST_F(SecondSetFlyerWorld, DroneBrakesHardNearAnyMapEdge)
{
    const double right = map_width * 16.0, bottom = map_height * 16.0;
    struct Row {
        const char* name;
        double x, y;
        bool near;
    } const rows[] = {
        {"Left", 15.9, 100, true},          {"LeftAt16", 16, 100, false},
        {"Right", right - 15.9, 100, true}, {"RightAt16", right - 16, 100, false},
        {"Top", 200, 15.9, true},           {"TopAt16", 200, 16, false},
        {"Bottom", 200, bottom - 15.9, true}, {"BottomAt16", 200, bottom - 16, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y() - 30, -1, -1, 2, 0, 0, 0, 0);
        step_frames(e, 1);
        ASSERT_EQ(e.state, enemy_live);
        e.x = r.x;
        e.y = r.y;
        e.spawn_value = 0;
        e.work_i2 = 1;
        e.work_d4 = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, r.near ? 1 : 0);
        EXPECT_EQ(e.work_i2, r.near ? 4 : 1);
        remove_enemy(e);
    }
}

}  // namespace
