// The view: where the camera stops at the map's edges, and the screen shake's
// offsets, which draw from the rand sequence replays depend on.
#include <gtest/gtest.h>

#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "platform/kit_sys.h"
#include "support/world_fixture.h"

namespace {

using CameraTest = WorldTest;   // a 100 x 50 tile map: 1600 x 800 px

}  // namespace

TEST_F(CameraTest, FollowedPointIsHeldAtTheAnchorUntilTheMapsEdges)
{
    // scroll = 448 - x - 224 (0 when positive, at least 448 - 1600 = -1152)
    // and 224 - y - 112 (0 when positive, at least 16 x (14 - 50) = -576)
    struct Case {
        double x, y;
        double scroll_x, scroll_y;
    } cases[] = {
        {0, 0, 0, 0},           {224, 112, 0, 0},       {224.5, 112.5, -0.5, -0.5}, {1000, 500, -776, -388},
        {1376, 688, -1152, -576}, {1377, 689, -1152, -576}, {1375, 687, -1151, -575}, {1600, 800, -1152, -576},
    };
    view_anchor_x = 224;
    view_anchor_y = 112;
    for (const Case& c : cases) {
        follow_point(c.x, c.y);
        EXPECT_EQ(scroll_x, c.scroll_x) << c.x;
        EXPECT_EQ(scroll_y, c.scroll_y) << c.y;
    }
    // the anchor moves where the point is held
    view_anchor_x = 300;
    view_anchor_y = 50;
    follow_point(1000, 500);
    EXPECT_EQ(scroll_x, 448 - 1000 - 300);
    EXPECT_EQ(scroll_y, 224 - 500 - 50);
}

TEST_F(CameraTest, ShakeRampsUpHoldsThenDecaysDrawingTwoValuesAFrame)
{
    // rand from seed 1: 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, ...;
    // each offset is trunc((r % 10000) x 2a / 10000 - a) / 2 for amplitude a,
    // x before y. The amplitude climbs by 2 to 8; after the eighth frame the
    // ninth ends the shake (its offsets drawn and dropped), then it decays by 1.
    struct Frame {
        int active, elapsed, amplitude, offset_x, offset_y;
    } frames[] = {
        {1, 1, 2, 0, 0},  {1, 2, 4, 0, 0},  {1, 3, 6, 2, 0},  {1, 4, 8, -2, 3}, {1, 5, 8, 1, 0},  {1, 6, 8, 0, 2},
        {1, 7, 8, -1, 1}, {1, 8, 8, 3, -3}, {0, 9, 8, 0, 0},  {0, 9, 7, 0, 0},  {0, 9, 6, -1, 0}, {0, 9, 5, 0, -2},
        {0, 9, 4, -2, -1}, {0, 9, 3, 0, 1}, {0, 9, 2, 1, 1},  {0, 9, 1, 0, 0},  {0, 9, 0, 0, 0},
    };
    sys_srand(1);
    start_screen_shake(8);
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(++n);
        step_screen_shake();
        EXPECT_EQ(screen_shake.active, f.active);
        EXPECT_EQ(screen_shake.elapsed, f.elapsed);
        EXPECT_EQ(screen_shake.amplitude, f.amplitude);
        EXPECT_EQ(screen_shake.offset_x, f.offset_x);
        EXPECT_EQ(screen_shake.offset_y, f.offset_y);
    }
    // 9 frames of the shake and 8 of the decay, two draws each; at rest none
    EXPECT_EQ(sys_get_rand_state(), [] {
        uint32_t s = 1;
        for (int i = 0; i < 34; ++i) s = s * 214013u + 2531011u;
        return s;
    }());
}

TEST_F(CameraTest, AShakeIsRestartedOnlyWhenFewerFramesRemainThanAsked)
{
    start_screen_shake(16);
    for (int i = 0; i < 8; ++i) step_screen_shake();
    start_screen_shake(8);   // 8 remain: no restart
    EXPECT_EQ(screen_shake.elapsed, 8);
    EXPECT_EQ(screen_shake.duration, 16);
    step_screen_shake();
    start_screen_shake(8);   // 7 remain
    EXPECT_EQ(screen_shake.elapsed, 0);
    EXPECT_EQ(screen_shake.duration, 8);
    EXPECT_EQ(screen_shake.amplitude, 8);   // the amplitude carries on
}
