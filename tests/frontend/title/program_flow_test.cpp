// The title inside the whole program: the scene loop, the program restart
// that a new window setting takes, and the attract demo.
#include <cstdio>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, R = KEY_RIGHT, OK = KEY_RETURN;

// After the logos (skipped with RETURN) and the intro, a plan of presses on
// the title's main menu, started the first frame its menu takes input.
struct TitleHands {
    std::vector<int> keys;
    int menu_frame = -1;
};
TitleHands* th;

void title_hands(int frame, unsigned char keys[256], int*)
{
    // every title entry: the state it opened in, once its loop runs
    bool in_menu = title.menu_active == 1 && stage_id == 0;
    if (th->menu_frame < 0) {
        if (!in_menu || title.frames_in_state < 2) {
            if (frame % 4 == 0) keys[OK] = 1;   // skip the logos
            return;
        }
        th->menu_frame = frame;
    }
    int t = frame - th->menu_frame;
    if (t % 4 == 0 && t / 4 < static_cast<int>(th->keys.size())) keys[th->keys[static_cast<size_t>(t / 4)]] = 1;
}

}  // namespace

// WINDOW MODE toggled in DISPLAY: the options are written, the program
// restarts (no logos), reads them again, and the title opens in DISPLAY
// with its cursor on WINDOW MODE.
TEST_F(FrontEnd, ADisplayChangeRestartsTheProgramIntoDisplay)
{
    folder.write("Option/tutorial.dat", "1\n");
    TitleHands hands_on_title;
    hands_on_title.keys = {U, U, OK, D, D, D, OK, R};   // CONFIG, DISPLAY, WINDOW MODE -> ON
    th = &hands_on_title;
    short state_after_restart = -1;
    short cursor_after_restart = -1;
    bool restarted = false;
    hands().extra = [&](int frame, unsigned char* keys, int* pad) {
        title_hands(frame, keys, pad);
        // the new pass's title entry presents once before it clears the flag
        if (restart_program == 2) restarted = true;
        if (restarted && restart_program == 0 && state_after_restart < 0 && title.frames_in_state >= 2) {
            state_after_restart = title.state;
            cursor_after_restart = title.cursor;
        }
    };
    keep_running = 1;
    title = TitleScene{};   // no menu until the title opens
    use_hands({});
    hands().start = 0;   // game_main starts the kit anew: its frames count from 0, whatever an earlier test left
    test_close_window_after_frames(700);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(state_after_restart, TITLE_DISPLAY);
    EXPECT_EQ(cursor_after_restart, 0);
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(folder.read("Option/screen.dat"), "10\n");
}

// Title frames without a cursor move start the attract demo (stage 1
// in replay mode 2 from data_noenc/mihon.rpy); OK held ends it and the
// title comes back.
TEST_F(FrontEnd, TheAttractDemoStartsAfterIdlingAndOkReturnsToTheTitle)
{
    folder.write("Option/tutorial.dat", "1\n");
    TitleHands hands_on_title;
    th = &hands_on_title;
    int demo_frame = -1, back_on_title = -1;
    short demo_difficulty = -1;
    hands().extra = [&](int frame, unsigned char* keys, int* pad) {
        title_hands(frame, keys, pad);
        if (demo_frame < 0 && replay_mode == 2 && stage_id == 1) {
            demo_frame = frame;
            demo_difficulty = difficulty;
        }
        if (demo_frame >= 0 && frame >= demo_frame + 300 && frame < demo_frame + 310) keys[KEY_NUMPAD1] = 1;
        if (demo_frame >= 0 && back_on_title < 0 && frame > demo_frame + 300 && stage_id == 0) back_on_title = frame;
    };
    keep_running = 1;
    title = TitleScene{};   // no menu until the title opens
    use_hands({});
    hands().start = 0;   // game_main starts the kit anew: its frames count from 0, whatever an earlier test left
    test_close_window_after_frames(3600);
    EXPECT_EQ(game_main(), 0);
    ASSERT_GE(demo_frame, 0);
    EXPECT_EQ(demo_difficulty, 1);   // entry 0 of the generated demo
    EXPECT_GT(back_on_title, 0);
}

// Counted exactly on the title alone: entered after a run (no intro) the
// menu's handler first runs on loop frame 2, so its 2400th idle frame is
// loop frame 2401; with the entry's own present that is 2403 frames.
TEST_F(FrontEnd, TheAttractDemoStartsOnTheTwoThousandFourHundredthIdleFrame)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    use_hands({});
    close_after(3000);
    ASSERT_EQ(title_screen(), 1);
    EXPECT_EQ(frames_since_start(), 2403);
    EXPECT_EQ(replay_mode, 2);
    EXPECT_EQ(stage_id, 1);
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(replay_cursor, 2);
}

// Before the tutorial is done the menu never starts the demo.
TEST_F(FrontEnd, NoAttractDemoBeforeTheTutorial)
{
    open_program();
    tutorial_done = 0;
    fade_alpha = 0;
    hands().extra = [](int f, unsigned char* keys, int*) {
        if (f == 2600) keys[KEY_UP] = 1;       // QUIT
        if (f == 2604) keys[KEY_RETURN] = 1;
    };
    use_hands({});
    close_after(3000);
    EXPECT_EQ(title_screen(), 0);
    EXPECT_GT(frames_since_start(), 2600);
}

// Entered before a run (fade_alpha above 0) the title plays its intro, which
// leaves the black veil where it is until the last portrait flash has
// faded (sixty-odd frames). Whatever ends the scene after its entry still
// lifts the veil on the way out, so the next scene starts unveiled; a window
// already closed on the entry's own present ends it before anything, the
// veil untouched.
TEST_F(FrontEnd, LeavingTheTitleLiftsTheBlackVeilOnceItWasEntered)
{
    enum Ending { closed_at_entry, closed_in_intro, restart_in_intro };
    struct Case {
        const char* what;
        Ending ending;
        short fade_after;
    } cases[] = {
        {"window closed during the intro", closed_in_intro, 0},
        {"restart asked for during the intro", restart_in_intro, 0},
        {"window closed before the entry", closed_at_entry, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_program();
        tutorial_done = 1;
        fade_alpha = 255;
        restart_program = 0;
        use_hands({});
        if (c.ending == restart_in_intro) {
            hands().extra = [](int f, unsigned char*, int*) {
                if (f == 20) restart_program = 1;
            };
        }
        if (c.ending == closed_at_entry) {
            present_frame();   // a frame already shown, so the close can fall on the next
            close_after(0);
        } else {
            close_after(c.ending == closed_in_intro ? 20 : 200);
        }
        EXPECT_EQ(title_screen(), 0);
        EXPECT_EQ(stage_id, 0);
        if (c.ending != closed_at_entry) {
            // the scene really ended inside its intro
            EXPECT_LT(frames_since_start(), 40);
            EXPECT_EQ(title.intro_phase, -2);
        }
        EXPECT_EQ(fade_alpha, c.fade_after);
        restart_program = 0;
        close_program();
    }
}
