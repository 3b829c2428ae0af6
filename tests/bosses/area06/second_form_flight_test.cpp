// The flight rules the area-6 second form and its pieces share: the dash
// step D = difficulty x 0.8 + 4.8, within 32 px of its end slowed to
// remaining x D / 32 but never below 0.1; the top speed 3.2 less 0.1 for
// each piece left; and the attack clock held while the robot is down or
// the body is out of the view by more than 32 px.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/area06/boss_second_form_roles.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "support/world_fixture.h"

namespace {

class SecondFormFlight : public WorldTest {};

struct StepCase {
    short level;
    double remaining, step;
};

const StepCase step_cases[] = {
    {1, 100, 5.6},   {1, 32, 5.6},          {1, 16, 2.8},  {1, 0.5, 0.1}, {1, 0, 5.6},
    {1, -3, 5.6},    {4, 31, 31 * 8.0 / 32}, {4, 200, 8.0}, {0, 8, 1.2},   {2, 1, 6.4 / 32},
};

TEST_F(SecondFormFlight, TheDashSlowsWithinThirtyTwoPixelsOfItsEnd)
{
    for (const StepCase& c : step_cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.level << " remaining " << c.remaining);
        difficulty = c.level;
        EXPECT_NEAR(a6_lunge_step(c.remaining), c.step, 1e-12);
    }
}

TEST_F(SecondFormFlight, TopSpeedFallsByATenthForEachPieceLeft)
{
    const short pieces[] = {0, 1, 8, 16};
    const double tops[] = {3.2, 3.1, 2.4, 1.6};
    for (int i = 0; i < 4; ++i) {
        boss_script_state = pieces[i];
        EXPECT_NEAR(a6_second_form_top_speed(), tops[i], 1e-12) << pieces[i];
    }
}

TEST_F(SecondFormFlight, TheAttackClockHoldsForTheRobotDownOrBeyondTheView)
{
    struct Case {
        const char* name;
        int destroyed_timer;
        double view_x;   // the body's x in the view (0-448)
        bool held;
    };
    const Case cases[] = {
        {"in view", 0, 224, false},          {"robot down", 5, 224, true},
        {"32 px right of the view", 0, 448 + 32, false},
        {"33 px right of the view", 0, 448 + 33, true}, {"33 px left of it", 0, -33, true},
    };
    scroll_x = -1000;
    scroll_y = -400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e;
        e.x = c.view_x - scroll_x;
        e.y = 112 - scroll_y;
        player.destroyed_timer = c.destroyed_timer;
        EXPECT_EQ(a6_attack_clock_held(e), c.held);
    }
    player.destroyed_timer = 0;
}

// Steering, the heading turns toward the goal by 4.8 and the wanted speed is
// (516 - the turn left) x top / 516; at or above the map's top moving up, or
// at or below its bottom moving down, the heading turns by a further 32 and
// the wanted speed is 0.
TEST_F(SecondFormFlight, AtTheMapsTopOrBottomMovingOutItTurnsBackAndWantsNoSpeed)
{
    struct Case {
        const char* name;
        double y, vy;
        bool at_edge;
    };
    const double h = map_height * 16.0;
    const Case cases[] = {
        {"at the top moving up", 0, -0.5, true},      {"just below the top moving up", 0.5, -0.5, false},
        {"at the top standing", 0, 0, false},          {"at the bottom moving down", h, 0.5, true},
        {"just above the bottom moving down", h - 0.5, 0.5, false}, {"at the bottom moving up", h, -0.5, false},
    };
    ASSERT_GT(h, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy e;
        e.x = 500;
        e.y = c.y;
        e.vy = c.vy;
        double goal_y = c.y < h / 2 ? c.y + 160 : c.y - 160;
        short a = angle_to_point(e.x, e.y, 500, goal_y);
        e.heading = a + 40;
        double wanted = a6_steer_toward(e, 500, goal_y, 3.2);
        EXPECT_NEAR(e.heading, a + (c.at_edge ? 3.2 : 35.2), 1e-9);
        EXPECT_NEAR(wanted, c.at_edge ? 0 : (516 - 35.2) * 3.2 / 516, 1e-12);
    }
}

}  // namespace
