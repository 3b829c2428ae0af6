// The wall hatch's small fry (kind 12, spawn flags 9): after it leaves the
// hatch it swarms and dashes at the robot 64 px at a time; its fourth dash
// never stops, and it flies on until it leaves the screen.
#include <gtest/gtest.h>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr short small_fry_flags = 9;
constexpr short dashing = 1;   // spawn_value while a dash runs

class SmallFry : public SecondSetFlyerWorld {};

TEST_F(SmallFry, ItsFourthDashGoesOnPastSixtyFourPixels)
{
    Enemy* found = spawn_enemy(standard_id_base + 12, 512, spawn_x, 96, -1, -1, small_fry_flags, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    int dash_frames[5] = {};
    for (int f = 0; f < 4000 && e.state != enemy_free; ++f) {
        update_enemy(e, 0);
        if (e.spawn_value == dashing && e.work_i1 >= 1 && e.work_i1 <= 4) ++dash_frames[e.work_i1];
    }
    // 64 px at up to 3.2 a frame, speeding up from its swarm: at least 20
    // frames a dash and well under 40; the fourth runs far longer
    for (int d = 1; d <= 3; ++d) {
        EXPECT_GE(dash_frames[d], 20) << d;
        EXPECT_LT(dash_frames[d], 40) << d;
    }
    EXPECT_GT(dash_frames[4], 40);
}

}  // namespace
