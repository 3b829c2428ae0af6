// A leaving area-6 spinner (leave_off_screen 1) is gone once its screen
// point (the view's scroll added, truncated) lies outside x -96..544 or
// y -96..320: on the bound it stays. Gone, it keeps one more frame (state
// 4) so that its orbs see it leave. One not leaving stays anywhere.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/camera.h"
#include "enemies/driver/enemy_dispatch.h"
#include "area6_world.h"
#include "support/shown_enemy.h"

namespace {

struct LeaveCase {
    const char* name;
    double depth;     // drawn nearer or farther: its point scaled about the view's centre
    double x, y;      // at depth 1 the point itself; else where it is seen
    double heading;   // along the bound it is tested on
    short leaving;
    bool gone;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

const LeaveCase leave_cases[] = {
    {"OnTheLeftBound", 1, -96, 100, 768, 1, false},
    {"PastTheLeftBound", 1, -97, 100, 768, 1, true},
    {"OnTheRightBound", 1, 544, 100, 768, 1, false},
    {"PastTheRightBound", 1, 545, 100, 768, 1, true},
    {"OnTheTopBound", 1, 200, -96, 0, 1, false},
    {"PastTheTopBound", 1, 200, -97, 0, 1, true},
    {"OnTheBottomBound", 1, 200, 320, 0, 1, false},
    {"PastTheBottomBound", 1, 200, 321, 0, 1, true},
    {"NotLeaving", 1, 200, 321, 0, 0, false},
    {"FarOnTheTopBound", 2, 200, -96, 0, 1, false},
    {"FarPastTheTopBound", 2, 200, -97, 0, 1, true},
    {"FarOnTheLeftBound", 2, -96, 100, 768, 1, false},
    {"FarPastTheLeftBound", 2, -97, 100, 768, 1, true},
};

class SpinnerLeave : public Area6World, public ::testing::WithParamInterface<LeaveCase> {};

// Slowed after a bounce to a crawl (speed 0, at most 0.9 / 32 this frame)
// along the bound, so the frame's move keeps it on its side; its parts
// are out of the view with it.
TEST_P(SpinnerLeave, IsGoneOnlyPastItsScreenBounds)
{
    const LeaveCase& c = GetParam();
    Enemy& e = *spawn_enemy(85, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    // a frame there first, not leaving, so that its parts follow it
    // the world point seen at (c.x, c.y) at its depth
    const double x = (c.x - view_centre_x()) * c.depth + view_centre_x();
    const double y = (c.y - view_centre_y()) * c.depth + view_centre_y();
    e.depth = c.depth;
    for (short leaving : {short{0}, c.leaving}) {
        e.x = x;
        e.y = y;
        e.heading = c.heading;
        e.work_d4 = 0;
        e.phase = 5;
        e.leave_off_screen = leaving;
        if (leaving == 0) update_enemy(e, 0);
    }
    run_enemy_kind(e);
    EXPECT_EQ(e.state, c.gone ? enemy_waiting : enemy_live);
}

INSTANTIATE_TEST_SUITE_P(Area6, SpinnerLeave, ::testing::ValuesIn(leave_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
