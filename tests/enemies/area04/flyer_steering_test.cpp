// The flyer steering of areas 4-6 on a bare record: the chase step's turn
// and speed fall-off, the edge and near rules, the slow hover, the leave
// target and the wall bounce.
#include <gtest/gtest.h>

#include "area4_world.h"
#include "core/geometry/angles.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"

namespace {

class FlyerSteering : public Area4World {
protected:
    // a flyer with a box of 16 above and below, steered with T 8,
    // Dx = Dy = 64 and cap 2
    static Enemy flyer(double x, double y, double heading)
    {
        Enemy e;
        e.x = x;
        e.y = y;
        e.heading = heading;
        e.box_half_width = 16;
        e.box_top = 16;
        e.box_bottom = 16;
        e.state = enemy_live;
        e.state_timer = 1;
        return e;
    }
    static constexpr ChaseStep step = {8, 64, 64, 2, false, 0};
};

struct SteerCase {
    const char* name;
    double x, y, heading;
    double heading_after;
    double speed;
};

// The robot's aim point is (224, 136). A flyer at its height right of it
// chases (224 + 1.5 x 64, 136) = (320, 136), straight left (512).
const SteerCase steer_cases[] = {
    {"OnCourse", 400, 136, 512, 512, 2},
    // turned 8 toward 512, still 24 off: (516 - 24) x 2 / 516
    {"Turning", 400, 136, 480, 488, 492.0 * 2 / 516},
    {"TurningWithAFraction", 400, 136, 480.5, 488.5, 492.0 * 2 / 516},
    // within 32 of its chase point it creeps at 0.8
    {"Near", 330, 136, 512, 512, 0.8},
};

class ChaseStepCase : public FlyerSteering, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(ChaseStepCase, TurnsAndSlowsByHowFarItStillHasToTurn)
{
    const SteerCase& c = GetParam();
    Enemy e = flyer(c.x, c.y, c.heading);
    double v = chase_step(e, step);
    EXPECT_DOUBLE_EQ(e.heading, c.heading_after);
    EXPECT_DOUBLE_EQ(v, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Area4, ChaseStepCase, ::testing::ValuesIn(steer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// At the top of the map going up it wants to stop and turns 8 + 32 toward
// its chase point down-left.
TEST_F(FlyerSteering, AtTheTopGoingUpItStopsAndTurnsHard)
{
    Enemy e = flyer(400, 0, 768);
    e.vy = -1;
    double v = chase_step(e, step);
    EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_DOUBLE_EQ(e.heading, 768 - 40);
}

// The hover holds x: from (400, 60) the chase point is straight below
// (400, 136 - 64 / 3), and the speed is a sixteenth while frames are left.
TEST_F(FlyerSteering, SlowHoverDropsStraightDownAtASixteenth)
{
    ChaseStep hover = step;
    hover.slow_hover = true;
    Enemy e = flyer(400, 60, 256);
    e.spawn_value = 10;
    double v = chase_step(e, hover);
    // straight below as the angle tables give it (255)
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(400, 60, 400, 136 - 64.0 / 3));
    EXPECT_DOUBLE_EQ(v, 2.0 / 16);
    EXPECT_EQ(e.spawn_value, 9);
    // every 192 frames a new hover of 48 frames
    e.spawn_value = 0;
    e.state_timer = 384;
    chase_step(e, hover);
    EXPECT_EQ(e.spawn_value, 48);
    e.spawn_value = 0;
    chase_step(e, step);
    EXPECT_EQ(e.spawn_value, 0);
}

// A hover starts on the frame the state timer reaches a multiple of 192,
// and slows the flyer from the next frame on: that frame a flyer on course
// for its chase point (320, 136 - 64 / 3), straight left, keeps the cap of
// 2. The frame after, from (400, 60), it hovers at a sixteenth of it; yet
// within 32 of its chase point, at (400, 100), it creeps at 0.8, hover or
// not.
TEST_F(FlyerSteering, AHoverSlowsTheFlyerFromTheFrameAfterItStarts)
{
    ChaseStep hover = step;
    hover.slow_hover = true;
    const double chase_y = 136 - 64.0 / 3;
    Enemy e = flyer(400, chase_y, 512);
    e.spawn_value = 0;
    e.state_timer = 384;
    EXPECT_DOUBLE_EQ(chase_step(e, hover), 2);
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_EQ(e.spawn_value, 48);
    e.y = 60;
    e.heading = 256;
    e.state_timer = 385;
    EXPECT_DOUBLE_EQ(chase_step(e, hover), 2.0 / 16);
    EXPECT_EQ(e.spawn_value, 47);
    e.y = 100;
    e.state_timer = 386;
    EXPECT_DOUBLE_EQ(chase_step(e, hover), 0.8);
    EXPECT_EQ(e.spawn_value, 46);
}

// A flyer that climbs out to leave (told so), told to leave, heads for
// (chase x, leave height) above the view, yet the near rule still measures
// to its chase point (320, 136), 10 px away. One not told so (the area-4
// drone, say) keeps to its chase point, straight left of it (512).
TEST_F(FlyerSteering, OnlyAFlyerToldToClimbsTowardTheLeaveHeight)
{
    struct Case {
        bool climbs;
        double heading;
    };
    for (Case c : {Case{true, 520}, Case{false, 512}}) {
        ChaseStep leaving = step;
        leaving.leave_y = -80;
        leaving.climbs_to_leave = c.climbs;
        Enemy e = flyer(330, 136, 512);
        e.leave_off_screen = 1;
        double v = chase_step(e, leaving);
        EXPECT_DOUBLE_EQ(e.heading, c.heading) << c.climbs;
        EXPECT_DOUBLE_EQ(v, 0.8) << c.climbs;
    }
    EXPECT_FALSE(ChaseStep{}.climbs_to_leave) << "climbing out is asked for, never a default";
}

// Straight down onto the floor (y 160): the heading comes back straight up,
// with 64 slow frames and half the speed.
TEST_F(FlyerSteering, BouncesOffTheFloor)
{
    Enemy e = flyer(300, 140, 256);
    e.work_d4 = 4;
    set_flight_velocity(e);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    ASSERT_GE(result, 0);
    EXPECT_TRUE(bounce_flyer(e, result, turned));
    EXPECT_DOUBLE_EQ(e.heading, 768);
    EXPECT_EQ(e.heading_copy, 768);
    EXPECT_EQ(e.phase, 64);
    EXPECT_DOUBLE_EQ(e.work_d4, 2);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_FALSE(bounce_flyer(e, -1, 0));
    EXPECT_EQ(e.phase, 64);
}

}  // namespace
