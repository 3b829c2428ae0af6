// The window's frame counting, closing and screen-mode changes, headless.
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_headless_kit();
        test_use_raster(1);   // the kit's own drawing is under test
        test_close_window_after_frames(0);
        sys_set_window_mode(1);
        sys_set_window_title("MARLINGROVE");
        sys_set_window_resizable(1, 1);
        ASSERT_EQ(sys_init(), 0);
    }
    void TearDown() override
    {
        test_close_window_after_frames(0);
        sys_shutdown();
    }
};

TEST_F(Window, PresentCountsFramesAndTheWindowClosesAfterTheSetCount)
{
    ASSERT_EQ(gfx_set_screen_mode(96, 54, 32, 60), 0);
    test_close_window_after_frames(3);
    int answers[5];
    for (int& a : answers) {
        a = sys_process_messages();
        EXPECT_EQ(gfx_present(), 0);
    }
    EXPECT_EQ(test_get_frame_count(), 5);
    const int expected[5] = {0, 0, 0, -1, -1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(answers[i], expected[i]) << "frame " << i;
}

TEST_F(Window, ClosingTheWindowIsReportedFromThenOn)
{
    EXPECT_EQ(sys_process_messages(), 0);
    ASSERT_EQ(test_post_quit_event(), 0);
    EXPECT_EQ(sys_process_messages(), -1);
    EXPECT_EQ(gfx_present(), 0) << "the frame still ends normally";
    EXPECT_EQ(sys_process_messages(), -1);
}

TEST_F(Window, ScreenModeCanChangeAfterStartAndKeepsPicturesAlive)
{
    ASSERT_EQ(gfx_set_screen_mode(96, 54, 32, 60), 0);
    int surface = gfx_create_screen(4, 4, 0);
    ASSERT_GT(surface, 0);
    ASSERT_EQ(gfx_set_screen_mode(160, 90, 32, 60), 0);
    unsigned char rgba[4] = {9, 9, 9, 9};
    EXPECT_EQ(test_read_pixels(-2, 159, 89, 1, 1, rgba), 0) << "back buffer has the new size";
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(test_read_pixels(-2, 160, 89, 1, 1, rgba), -1);
    EXPECT_EQ(gfx_set_draw_target(surface), 0);
    EXPECT_EQ(gfx_draw_graphic(0, 0, surface, 1), -1);
    EXPECT_EQ(gfx_set_draw_target(-2), 0);
    EXPECT_EQ(gfx_draw_graphic(0, 0, surface, 1), 0);
    EXPECT_EQ(gfx_present(), 0);
    EXPECT_EQ(gfx_set_screen_mode(0, 90, 32, 60), -1);
}

// The back buffer shown in a window of another size, worked out by hand:
// scaled to the full width or height, whichever comes first, and centred.
// The same rule caps a window that the display could not show whole.
TEST(WindowPlacement, ThePictureKeepsItsAspectCentredBetweenBlackBars)
{
    struct Case {
        int image_w, image_h, area_w, area_h;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1280, 720, 640, 480, 0, 60, 640, 360},       // bars above and below
        {1280, 800, 640, 480, 0, 40, 640, 400},       // the full-screen layout on a small display
        {896, 504, 640, 480, 0, 60, 640, 360},
        {1024, 768, 640, 480, 0, 0, 640, 480},        // the same aspect fills it
        {1280, 720, 1920, 1080, 0, 0, 1920, 1080},    // grown
        {1024, 768, 1280, 720, 160, 0, 960, 720},     // bars left and right
        {448, 252, 1000, 1000, 0, 219, 1000, 562},    // 562.5 rows truncate; the odd row goes below
        {1280, 720, 641, 480, 0, 60, 641, 360},       // 360.56 rows truncate
        {1280, 800, 1280, 800, 0, 0, 1280, 800},
        {1280, 800, 0, 480, 0, 0, 0, 0},              // a window with no area shows nothing
        {0, 800, 640, 480, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlaceRect p = fit_keeping_aspect(c.image_w, c.image_h, c.area_w, c.area_h);
        EXPECT_EQ(p.x, c.x) << c.image_w << "x" << c.image_h << " in " << c.area_w << "x" << c.area_h;
        EXPECT_EQ(p.y, c.y) << c.image_w << "x" << c.image_h << " in " << c.area_w << "x" << c.area_h;
        EXPECT_EQ(p.w, c.w) << c.image_w << "x" << c.image_h << " in " << c.area_w << "x" << c.area_h;
        EXPECT_EQ(p.h, c.h) << c.image_w << "x" << c.image_h << " in " << c.area_w << "x" << c.area_h;
    }
}

TEST(WindowLifecycle, NothingDrawsBeforeStartAndAfterShutdown)
{
    use_headless_kit();
    test_use_raster(1);
    EXPECT_EQ(gfx_create_screen(4, 4, 0), -1);
    EXPECT_EQ(gfx_present(), -1);
    EXPECT_EQ(gfx_draw_box(0, 0, 4, 4, 0, 1), -1);
    EXPECT_EQ(sys_process_messages(), -1);
    ASSERT_EQ(sys_init(), 0);
    int surface = gfx_create_screen(4, 4, 0);
    EXPECT_GT(surface, 0);
    sys_shutdown();
    EXPECT_EQ(gfx_set_draw_target(surface), -1) << "shutdown frees every picture";
    EXPECT_EQ(gfx_delete_graphic(surface), -1);
    sys_shutdown();
}

}  // namespace
