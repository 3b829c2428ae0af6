// Pictures of the front end in a real window, for a person to look at:
// the first logo, the title, the SOUND menu, a story page, the mode select,
// the sortie and stage 1 with its status strip and the pause menu, saved as BMP files into the build
// folder. Runs only when MG_SCREENSHOTS is set and a display is there:
//   MG_SCREENSHOTS=1 xvfb-run -a tests/test_frontend --gtest_filter='Screenshots*'
#include <cstdlib>
#include <string>

#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_gfx.h"
#include "support/front_end_fixture.h"
#include "support/selection_hands.h"

namespace {

std::string shot_folder;
int shots_taken;

// The screen surface still holds the frame the window has just shown.
void save_screen(const char* name)
{
    gfx_set_draw_target(screenshot_surface);
    gfx_draw_graphic(0, 0, screen_surface, 1);
    gfx_save_screen_image(0, 0, screen_width, screen_height, (shot_folder + "/" + name).c_str());
    ++shots_taken;
}

}  // namespace

TEST_F(FrontEnd, ScreenshotsInARealWindow)
{
    if (!std::getenv("MG_SCREENSHOTS") || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs MG_SCREENSHOTS and a display";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    shot_folder = std::string(MG_TOOLS_DIR) + "/../screenshots";
    std::filesystem::create_directories(shot_folder);
    shots_taken = 0;
    folder.write("Option/tutorial.dat", "1\n");
    folder.write("Option/screen.dat", "10\n");   // a window of 896 x 504

    // a small state machine on what the game shows
    int phase = 0, mark = 0, selections_shot = 0;
    hands().extra = [&](int frame, unsigned char* keys, int*) {
        auto press_every_4 = [&](int key) {
            if (frame % 4 == 0) keys[key] = 1;
        };
        switch (phase) {
        case 0:   // the first logo, holding
            if (frame == 60) {
                save_screen("01_logo.bmp");
                phase = 1;
            }
            break;
        case 1:   // skip the logos, wait for the title's menu
            if (title.menu_active == 1 && title.frames_in_state >= 8 && stage_id == 0) {
                mark = frame;
                phase = 2;
            } else {
                press_every_4(KEY_RETURN);
            }
            break;
        case 2:   // the title, then CONFIG and SOUND
            if (frame == mark + 30) save_screen("02_title.bmp");
            if (frame == mark + 40) keys[KEY_UP] = 1;
            if (frame == mark + 44) keys[KEY_UP] = 1;
            if (frame == mark + 48) keys[KEY_RETURN] = 1;
            if (frame == mark + 56) keys[KEY_DOWN] = 1;
            if (frame == mark + 60) keys[KEY_DOWN] = 1;
            if (frame == mark + 64) keys[KEY_RETURN] = 1;
            if (frame == mark + 80) save_screen("03_sound_menu.bmp");
            if (frame == mark + 84) keys[KEY_ESCAPE] = 1;
            if (frame == mark + 92) keys[KEY_ESCAPE] = 1;
            if (frame == mark + 100) keys[KEY_DOWN] = 1;   // back on CONFIG: QUIT, then NEW GAME
            if (frame == mark + 104) keys[KEY_DOWN] = 1;
            if (frame == mark + 112) keys[KEY_RETURN] = 1;   // NEW GAME
            if (frame == mark + 120) keys[KEY_RETURN] = 1;   // HARD
            if (stage_id == 1 && frame > mark + 120) {
                mark = frame;
                phase = 3;
            }
            break;
        case 3:   // the conversation before stage 1
            if (frame_counter == 120) {
                save_screen("04_story.bmp");
                phase = 4;
            }
            break;
        case 4:
            if (selection_screen_open != 0) {
                // the mode select before its first press, the sortie after two picks
                if (selections_shot == 0 && frame_counter == 1) {
                    save_screen("05_mode_select.bmp");
                    selections_shot = 1;
                }
                if (selections_shot == 1 && frame_counter == 24 && run.party_size == 2) {
                    save_screen("06_sortie.bmp");
                    selections_shot = 2;
                }
                press_through_selection(keys);
                break;
            }
            if (stage_id == 1 && frame_counter < 200) keys[KEY_NUMPAD2] = frame % 2;   // CANCEL skips it
            if (frame_counter == 300 && clear_timer == 0 && fade_alpha == 0) {
                save_screen("07_stage.bmp");
                phase = 5;
                mark = frame;
            }
            break;
        case 5:
            if (frame == mark + 4) keys[KEY_ESCAPE] = 1;
            if (frame == mark + 12) {
                save_screen("08_pause.bmp");
                phase = 6;
            }
            break;
        default: break;
        }
    };
    keep_running = 1;
    title = TitleScene{};   // no menu until the title opens
    use_hands({});
    test_close_window_after_frames(2500);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(shots_taken, 8);
}
