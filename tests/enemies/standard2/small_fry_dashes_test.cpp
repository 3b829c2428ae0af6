// The wall hatch's small fry (kind 12, spawn flags 9): after it leaves the
// hatch it swarms and dashes at the robot 64 px at a time; its fourth dash
// never stops, and it flies on until it leaves the screen.
#include <gtest/gtest.h>

#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr short small_fry_flags = 9;
constexpr short dashing = 1;   // spawn_value while a dash runs

class SmallFry : public SecondSetFlyerWorld {};
class SmallFryDraws : public SecondSetFlyerWorld, public ::testing::WithParamInterface<SeedRow> {};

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

namespace {

// Out of the hatch, once it has flown 32 px the fry swarms: its chase frames
// drawn first (rand % 41 + 10), its speed cap ((slot % 5) - 2) x 0.5 + 2.0.
TEST_P(SmallFryDraws, SwarmsOnceThirtyTwoOutOfItsHatch)
{
    struct Case {
        double short_of_32;
        bool swarms;
    };
    const Case cases[] = {{0.001, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.short_of_32);
        Enemy& e = *spawn_enemy(standard_id_base + 12, 512, spawn_x, 96, -1, -1, small_fry_flags, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        e.work_d0 = 32 - e.work_d4 - c.short_of_32;
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        update_enemy(e, 0);
        if (!c.swarms) {
            EXPECT_EQ(e.phase, 0);
        } else {
            EXPECT_EQ(e.phase, 1);
            EXPECT_EQ(e.spawn_value, 0);   // its sub-step starts over
            EXPECT_EQ(e.work_i0, r.next() % 41 + 10);
            EXPECT_DOUBLE_EQ(e.work_d2, ((e.slot % 5) - 2) * 0.5 + 2.0);
        }
        remove_enemy(e);
    }
}

// Swarming, once stopped it dashes: dashes 0, the pause between them
// rand % 7 + 3.
TEST_P(SmallFryDraws, DashesOnceStoppedInTheSwarm)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 512, spawn_x, 96, -1, -1, small_fry_flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    e.phase = 1;
    e.spawn_value = 100;
    e.work_i0 = 10;   // its chase frames are over: it wants 0
    e.work_d4 = 0;
    e.work_i1 = 5;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 2);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_EQ(e.work_i0, r.next() % 7 + 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SmallFryDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// The drone's picture steps on every even state timer until 7, where it stays.
TEST_F(SmallFry, DronePictureStopsAtSeven)
{
    struct Case {
        int state_timer;
        short frame, after;
    };
    const Case cases[] = {{10, 5, 6}, {10, 6, 7}, {10, 7, 7}, {11, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state_timer << " " << c.frame);
        Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, 96, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        e.state_timer = c.state_timer;
        e.frame = c.frame;
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, c.after);
        remove_enemy(e);
    }
}

}  // namespace
