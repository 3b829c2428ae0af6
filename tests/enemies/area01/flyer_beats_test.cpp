// The area-1 flyer's (kind 22) beats: a hold of 48 frames on every state
// timer divisible by 192 while it steers, and 64 slow frames after it meets
// a wall.
#include <gtest/gtest.h>

#include "support/area_world.h"

namespace {

constexpr int flyer_id = 86;   // kind 22 in the band from slot 160

class Area1Flyer : public AreaWorld {
protected:
    Area1Flyer() : AreaWorld(1) {}
    static Enemy& flying_flyer(double x)
    {
        Enemy& e = *spawn_enemy(flyer_id, 0, x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
};

TEST_F(Area1Flyer, HoldsFortyEightFramesOnEveryHundredNinetySecondFrame)
{
    struct Case {
        int state_timer;
        int hold;
    };
    const Case cases[] = {{191, 0}, {192, 48}, {193, 0}, {384, 48}, {0, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state_timer);
        Enemy& e = flying_flyer(330);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.phase, 0);
        e.spawn_value = 0;
        e.state_timer = c.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.hold);
        remove_enemy(e);
    }
}

// A hold running counts down by one a frame.
TEST_F(Area1Flyer, AHoldCountsDownOneAFrame)
{
    Enemy& e = flying_flyer(330);
    e.spawn_value = 10;
    e.state_timer = 5;
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 9);
}

// Flying left into a wall at x 304-319: on the contact it takes the heading
// handed back, 64 slow frames, and half its speed.
TEST_F(Area1Flyer, MeetingAWallGivesSixtyFourSlowFrames)
{
    for (int r = 0; r < floor_row; ++r) tile_collision[r][19] = 1;
    Enemy& e = flying_flyer(345);
    ASSERT_EQ(e.heading, 512);
    int frames = 0;
    double speed = e.work_d4;
    while (e.phase == 0 && frames < 60) {
        speed = e.work_d4;
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.phase, 64);
    EXPECT_EQ(e.heading_copy, static_cast<short>(e.heading));
    EXPECT_LE(e.work_d4, speed * 0.5 + 1e-9);
    EXPECT_GE(e.x - e.box_half_width, 320);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 63);
}

}  // namespace

namespace {

// Its tilt turns by 1.6 a frame toward the heading's lean, 32 or more off
// level (nose down facing left): from level it reads 1024 - 1.6, drawn 1022.
// While it turns round (facing between 0 and 255) the tilt is level.
TEST_F(Area1Flyer, TiltsByOnePointSixAFrameAndLevelsWhileTurning)
{
    Enemy& e = flying_flyer(330);
    ASSERT_EQ(e.facing, 0);
    e.work_d3 = 0;
    update_enemy(e, 0);
    ASSERT_EQ(e.facing, 0);
    EXPECT_DOUBLE_EQ(e.work_d3, 1024 - 1.6);
    EXPECT_EQ(e.angle, 1022);
    e.facing = 100;
    e.facing_target = 100;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d3, 0);
    EXPECT_EQ(e.angle, 0);
}

}  // namespace
