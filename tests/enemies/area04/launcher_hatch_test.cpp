// The wall launcher's hatch, frame by frame: it opens on the frame its
// activity counter has reached its interval (not the frame before); while
// opening, its phase counts up from 2 and its picture steps up on every
// phase divisible by 4 (picture 6, open, at phase 24); once its drone is
// out the hatch shuts a picture on every fourth frame.
#include <gtest/gtest.h>

#include "area4_world.h"

namespace {

// On the floor right of the robot, which is in front of it and in reach.
Enemy& floor_launcher()
{
    return *spawn_enemy(86, 0, 16 * 16 + 8, 9 * 16 + 8, 16, 9, 0, 0, 0, 0, 0);
}

TEST_F(Area4World, LauncherOpensWhenItsCounterReachesItsInterval)
{
    Enemy& e = floor_launcher();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.counter = static_cast<short>(e.spawn_value - 1);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    ASSERT_EQ(e.counter, e.spawn_value);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 2);
}

TEST_F(Area4World, LauncherHatchOpensAndShutsAPictureEveryFourFrames)
{
    Enemy& e = floor_launcher();
    update_enemy(e, 0);
    e.counter = static_cast<short>(e.spawn_value);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 2);
    EXPECT_EQ(e.frame, 0);
    while (e.frame < 6 && e.phase < 40) {
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, e.phase / 4) << "phase " << e.phase;
    }
    EXPECT_EQ(e.phase, 24);
    for (int i = 0; i < 200 && e.phase != 0; ++i) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);   // its drone is out
    ASSERT_EQ(e.frame, 6);
    for (int k = 1; k <= 24; ++k) {
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, 6 - k / 4) << k << " frames shutting";
    }
}

}  // namespace

namespace {

// Its reach is 336 px from its centre (264, 144) to the aim point: level
// with it (256 off its upward facing, inside its front arc) at 336 the hatch
// opens when the interval is up; at 337 it does not, and the count is held.
TEST_F(Area4World, LauncherReachIsThreeHundredThirtySix)
{
    struct Case {
        double distance;
        short phase;
    };
    const Case cases[] = {{336, 2}, {337, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        player.player_y = 144;
        player.player_x = 264;
        Enemy& e = floor_launcher();
        update_enemy(e, 0);
        ASSERT_DOUBLE_EQ(e.x, 264);
        ASSERT_DOUBLE_EQ(e.y, 144);
        player.player_x += c.distance - (aim_point_x() - 264);
        ASSERT_DOUBLE_EQ(aim_point_x(), 264 + c.distance);
        ASSERT_DOUBLE_EQ(aim_point_y(), 144);
        e.counter = static_cast<short>(e.spawn_value);
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, c.phase);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The drone closing in (phase 1) counts its chase frames: while the count
// is at most its limit it chases (here within 32 px of its chase point: 0.8,
// reached from 0.4 by one step of 0.4); once past it, it wants 0.
TEST_F(Area4World, DroneChasesUntilItsCountPassesItsLimit)
{
    struct Case {
        short count_before;
        double speed_after;
    };
    const Case cases[] = {{29, 0.8}, {30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_before);
        Enemy& e = *spawn_enemy(86, 768, 340, 114.07, -1, -1, 9, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 1;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.work_d2 = 2.0;
        e.work_i0 = 30;
        e.spawn_value = c.count_before;
        e.work_d4 = 0.4;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.count_before + 1);
        EXPECT_EQ(e.phase, 1);
        EXPECT_DOUBLE_EQ(e.work_d4, c.speed_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Each opening counts its wait afresh: on NORMAL (difficulty 1) the drone
// leaves on the (12 - 1) x 5 = 55th frame after the hatch is fully open
// (picture 6), on the first opening and on the next, after the hatch has
// shut again.
TEST_F(Area4World, EveryOpeningReleasesItsDroneFiftyFiveFramesAfterItIsOpen)
{
    Enemy& e = floor_launcher();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    auto others = [&e] {
        int n = 0;
        for (const Enemy& o : enemy_table) n += o.state != enemy_free && &o != &e;
        return n;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(::testing::Message() << "opening " << opening);
        e.counter = static_cast<short>(e.spawn_value);   // its interval is up
        for (int k = 0; k < 100 && e.frame < 6; ++k) update_enemy(e, 0);
        ASSERT_EQ(e.frame, 6);
        int before = others(), frames = 0;
        while (others() == before && frames < 200) {
            update_enemy(e, 0);
            ++frames;
        }
        EXPECT_EQ(frames, 55);
        for (int k = 0; k < 100 && e.frame > 0; ++k) update_enemy(e, 0);
        ASSERT_EQ(e.frame, 0) << "shut again";
    }
}

}  // namespace
