// The window's frame counting, closing and screen-mode changes, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
        test_set_window_system_size(0, 0);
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

namespace {
std::vector<int> frames_scripted;
void note_scripted_frame(int frame, unsigned char*, int*) { frames_scripted.push_back(frame); }
}  // namespace

TEST_F(Window, AScriptSetAfterARestartSeesTheRestartedFrameCount)
{
    // a test that starts the kit again and sets its hands at once counts its
    // frames from the new window's 0, not from where the last window stopped
    ASSERT_EQ(gfx_set_screen_mode(96, 54, 32, 60), 0);
    for (int f = 0; f < 30; ++f) gfx_present();
    sys_shutdown();
    ASSERT_EQ(sys_init(), 0);
    ASSERT_EQ(gfx_set_screen_mode(96, 54, 32, 60), 0);
    frames_scripted.clear();
    test_set_input_script(note_scripted_frame);
    gfx_present();
    test_set_input_script(nullptr);
    EXPECT_EQ(frames_scripted, (std::vector<int>{0, 1}));
    EXPECT_EQ(test_get_frame_count(), 1);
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

// A window system that does not give the window the size asked for (a bare X
// server ignores a full-screen request): the frame is laid out in the size
// the window really has, so the whole 448 x 252 screen shows, centred
// between black bands. Where the window has the size asked for, each screen
// mode keeps its own bands. The screen carries green corners so a crop shows.
TEST_F(Window, TheWholePictureShowsCentredInTheSizeTheWindowReallyHas)
{
    struct Case {
        const char* what;
        int windowed, mode_w, mode_h;
        int x1, y1, x2, y2;      // where the screen is stretched on the back buffer
        int kept_w, kept_h;      // the size the window system keeps, 0 = as asked
        int window_w, window_h;  // the window the player sees
        int x, y, w, h;          // the screen's place in it
    };
    const Case cases[] = {
        {"full screen ignored, 640 x 480 window", 0, 1280, 800, 0, 40, 1280, 760, 640, 480, 640, 480, 0, 60, 640, 360},
        {"full screen ignored, 960 x 540 window", 0, 1280, 800, 0, 40, 1280, 760, 960, 540, 960, 540, 0, 0, 960, 540},
        {"window kept shorter", 1, 896, 504, 0, 0, 896, 504, 800, 300, 800, 300, 133, 0, 533, 300},
        // as wide as the mode but shorter (a 1280 x 800 mode kept at 1280 x 720, at the size
        // the headless display allows): only the drawn 1024 x 576 is fitted, (720 - 576) / 2
        // rows down, where the whole mode fitted would leave bands at the sides
        {"window kept as wide, shorter", 1, 1024, 768, 0, 96, 1024, 672, 1024, 720, 1024, 720, 0, 72, 1024, 576},
        {"window as asked keeps the mode's bands", 1, 1024, 768, 0, 96, 1024, 672, 0, 0, 1024, 768, 0, 96, 1024, 576},
        {"window as asked, no bands", 1, 896, 504, 0, 0, 896, 504, 0, 0, 896, 504, 0, 0, 896, 504},
    };
    int screen = gfx_create_screen(448, 252, 0);
    ASSERT_GT(screen, 0);
    ASSERT_EQ(gfx_set_draw_target(screen), 0);
    ASSERT_EQ(gfx_draw_box(0, 0, 448, 252, gfx_make_color(200, 100, 50), 1), 0);
    for (int cx : {0, 440})
        for (int cy : {0, 244}) ASSERT_EQ(gfx_draw_box(cx, cy, cx + 8, cy + 8, gfx_make_color(0, 255, 0), 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_set_window_system_size(c.kept_w, c.kept_h);
        sys_set_window_mode(c.windowed);
        ASSERT_EQ(gfx_set_screen_mode(c.mode_w, c.mode_h, 32, 60), 0);
        // two frames: the first shows the hidden window, which may take its size only then
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_EQ(gfx_set_draw_target(-2), 0);
            ASSERT_EQ(gfx_clear_screen(), 0);
            ASSERT_EQ(gfx_draw_graphic_stretched(c.x1, c.y1, c.x2, c.y2, screen, 1), 0);
            ASSERT_EQ(gfx_present(), 0);
        }

        std::vector<unsigned char> rgba(static_cast<size_t>(c.window_w) * c.window_h * 4);
        ASSERT_EQ(test_read_window_pixels(0, 0, c.window_w, c.window_h, rgba.data()), 0);
        unsigned char beyond[4];
        EXPECT_EQ(test_read_window_pixels(c.window_w, 0, 1, 1, beyond), -1) << "the window ends there";
        auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * c.window_w + x) * 4]; };
        int wrong_inside = 0, wrong_outside = 0;
        for (int y = 0; y < c.window_h; ++y)
            for (int x = 0; x < c.window_w; ++x) {
                const unsigned char* p = at(x, y);
                bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
                bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                if (inside && black) ++wrong_inside;
                if (!inside && !black) ++wrong_outside;
            }
        EXPECT_EQ(wrong_inside, 0) << "black pixels where the screen should show";
        EXPECT_EQ(wrong_outside, 0) << "picture outside its place, where the bands should be black";
        const int corners[4][2] = {
            {c.x, c.y}, {c.x + c.w - 1, c.y}, {c.x, c.y + c.h - 1}, {c.x + c.w - 1, c.y + c.h - 1}};
        for (const auto& k : corners) {
            const unsigned char* p = at(k[0], k[1]);
            EXPECT_EQ(p[0], 0) << "corner " << k[0] << "," << k[1] << " shows the screen's green corner";
            EXPECT_EQ(p[1], 255) << "corner " << k[0] << "," << k[1];
            EXPECT_EQ(p[2], 0) << "corner " << k[0] << "," << k[1];
        }
        const unsigned char* mid = at(c.x + c.w / 2, c.y + c.h / 2);
        EXPECT_EQ(mid[0], 200);
        EXPECT_EQ(mid[1], 100);
        EXPECT_EQ(mid[2], 50);
    }
    test_set_window_system_size(0, 0);
}

// Where the window system keeps a 640 x 480 window under a 1280 x 800 full
// screen it ignored, SDL draws in the larger size the display allows, and
// the window shows the top-left 640 x 480 of what the software path draws: X puts a window surface from its top-left corner (only
// OpenGL keeps its origin at the bottom-left). So the fitted 640 x 360
// picture is drawn 60 rows down from the output's top, and below the
// window's 480 rows the output stays black. (The headless kit draws on the
// software path.)
TEST_F(Window, TheSoftwarePathDrawsTheWindowsPictureFromTheOutputsTopLeft)
{
    int screen = gfx_create_screen(448, 252, 0);
    ASSERT_GT(screen, 0);
    ASSERT_EQ(gfx_set_draw_target(screen), 0);
    ASSERT_EQ(gfx_draw_box(0, 0, 448, 252, gfx_make_color(200, 100, 50), 1), 0);
    test_set_window_system_size(640, 480);
    sys_set_window_mode(0);
    ASSERT_EQ(gfx_set_screen_mode(1280, 800, 32, 60), 0);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(gfx_set_draw_target(-2), 0);
        ASSERT_EQ(gfx_clear_screen(), 0);
        ASSERT_EQ(gfx_draw_graphic_stretched(0, 40, 1280, 760, screen, 1), 0);
        ASSERT_EQ(gfx_present(), 0);
    }
    unsigned char p[4] = {1, 1, 1, 1};
    ASSERT_EQ(test_read_output_pixels(639, 600, 1, 1, p), 0) << "the output is taller than the window";
    struct Row {
        int y;
        bool picture;
    } const rows[] = {{59, false}, {60, true}, {240, true}, {419, true}, {420, false}, {479, false}, {600, false}};
    for (const Row& row : rows) {
        ASSERT_EQ(test_read_output_pixels(320, row.y, 1, 1, p), 0) << "row " << row.y;
        EXPECT_EQ(p[0], row.picture ? 200 : 0) << "row " << row.y;
        EXPECT_EQ(p[1], row.picture ? 100 : 0) << "row " << row.y;
        EXPECT_EQ(p[2], row.picture ? 50 : 0) << "row " << row.y;
    }
    test_set_window_system_size(0, 0);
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

// The dummy driver, which shows nothing, asked for by name starts with no
// display there: the tests' and tools' headless runs. (The game's own start
// with no display is refused; the X-server cases run it.)
TEST(WindowLifecycle, TheDummyDriverAskedForByNameStartsWithNoDisplay)
{
    const char* old_display = std::getenv("DISPLAY");
    std::string kept = old_display ? old_display : "";
    setenv("DISPLAY", ":99999", 1);
    use_headless_kit();
    testing::internal::CaptureStderr();
    int started = sys_init();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, 0) << err;
    EXPECT_EQ(err.find("cannot start"), std::string::npos) << err;
    EXPECT_EQ(gfx_set_screen_mode(96, 54, 32, 60), 0);
    EXPECT_EQ(gfx_present(), 0);
    sys_shutdown();
    if (old_display)
        setenv("DISPLAY", kept.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
