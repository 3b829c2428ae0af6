// Pictures of the front end in a real window, for a person to look at:
// the frames each walk of front_end_walks.h names, saved as BMP files into
// the build folder. Runs only when MG_SCREENSHOTS is set and a display is
// there:
//   MG_SCREENSHOTS=1 xvfb-run -a tests/test_frontend --gtest_filter='*Screenshots*'
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/drawing/frame.h"
#include "front_end_walks.h"
#include "platform/kit_gfx.h"
#include "support/build_paths.h"

namespace {

class Screenshots : public FrontEndWalks {
protected:
    void SetUp() override
    {
        if (!std::getenv("MG_SCREENSHOTS") || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs MG_SCREENSHOTS and a display";
        FrontEndWalks::SetUp();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        test_use_raster(1);   // pictures for a person to look at
        shot_folder = std::string(tools_folder()) + "/../screenshots";
        std::filesystem::create_directories(shot_folder);
        shot = [this](const char* name) { save_screen(name); };
    }

    // The screen surface still holds the frame the window has just shown.
    void save_screen(const char* name)
    {
        gfx_set_draw_target(screenshot_surface);
        gfx_draw_graphic(0, 0, screen_surface, 1);
        gfx_save_screen_image(0, 0, screen_width, screen_height, (shot_folder + "/" + name).c_str());
        ++shots_taken;
    }

    std::string shot_folder;
    int shots_taken = 0;
};

}  // namespace

TEST_F(Screenshots, InARealWindow)
{
    walk_into_a_stage();
    EXPECT_EQ(shots_taken, 8);
}

TEST_F(Screenshots, OfTheScreensAroundARun)
{
    walk_around_a_run();
    EXPECT_EQ(shots_taken, 6);
}
