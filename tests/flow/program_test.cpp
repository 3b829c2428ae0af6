#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "flow/main_routine.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_path.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/temp_folder.h"
#include "support/game_state.h"

namespace {

// The player's hands: which keys are down on which frame. The in-stage
// frames count from `base`, the frame before the stage first ran, as if
// OK had been pressed on a title that starts the stage at once.
bool start_a_run;
bool quit_when_the_stage_starts;
FrontEndPath path;
int base;
int reset_frame = -1;
int max_stage_seen;
int escape_frames[4] = {-1, -1, -1, -1};
int paused_seen[400];
int restart_frame = -1;
bool restart_keeps_options;
std::string restart_option_file;

// The program's start-up state as the first frame shows it.
struct FirstFrame {
    bool seen = false;
    uint8_t skip_option_save = 9;
    short title_resume_cursor = 9;
    uint8_t data_reset_done = 9;
    int busy_sound_slots = -1;   // slots with a cooldown, a request, a pause or a play type
    uint8_t xinput_pad_layout = 9;
    uint8_t restart_program = 9;
};
FirstFrame first_frame;

// The window's size as the second frame shows it: the corner pixel of the
// asked size can be read, the pixels just past it cannot.
int probe_width = 0, probe_height = 0;
int probe_corner = 9, probe_past_right = 9, probe_past_bottom = 9;
// The same of the back buffer the game draws its frames into, which has the
// screen mode's size whatever room the display leaves the window.
int buffer_corner = 9, buffer_past_right = 9, buffer_past_bottom = 9;

// Frames count from the kit's start, which each game_main makes anew.
void script(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (!first_frame.seen) {
        first_frame.seen = true;
        first_frame.skip_option_save = skip_option_save;
        first_frame.title_resume_cursor = title_resume_cursor;
        first_frame.data_reset_done = data_reset_done;
        first_frame.xinput_pad_layout = xinput_pad_layout;
        first_frame.restart_program = restart_program;
        first_frame.busy_sound_slots = 0;
        for (int s = 0; s < se_slot_count; ++s)
            if (se_cooldown[s] != 0 || se_request[s] != 0 || se_paused[s] != 0 || se_play_type[s] != 0)
                ++first_frame.busy_sound_slots;
    }
    if (frame == 2 && probe_width > 0) {
        unsigned char rgba[4];
        probe_corner = test_read_window_pixels(probe_width - 1, probe_height - 1, 1, 1, rgba);
        probe_past_right = test_read_window_pixels(probe_width, probe_height - 1, 1, 1, rgba);
        probe_past_bottom = test_read_window_pixels(probe_width - 1, probe_height, 1, 1, rgba);
        buffer_corner = test_read_pixels(-2, probe_width - 1, probe_height - 1, 1, 1, rgba);
        buffer_past_right = test_read_pixels(-2, probe_width, probe_height - 1, 1, 1, rgba);
        buffer_past_bottom = test_read_pixels(-2, probe_width - 1, probe_height, 1, 1, rgba);
    }
    if (start_a_run && !path.step(frame, keys)) return;
    if (quit_when_the_stage_starts && frame == path.stage_frame) test_post_quit_event();
    if (start_a_run && base < 0) base = path.stage_frame - 1;
    int f = start_a_run ? frame - base : frame;
    if (f == reset_frame) keys[KEY_M] = 1;
    for (int e : escape_frames) {
        if (f == e) keys[KEY_ESCAPE] = 1;
    }
    if (f >= 0 && f < 400) paused_seen[f] = paused;
    if (stage_id > max_stage_seen) max_stage_seen = stage_id;
    if (frame == restart_frame && restart_keeps_options) {
        // what a new window mode does: a restart whose pass writes the options first
        restart_program = 1;
    } else if (frame == restart_frame) {
        // what the title's DATA RESET does: new option files, no save over them, a restart
        std::ofstream(restart_option_file) << "33\n";
        skip_option_save = 1;
        restart_program = 1;
    }
}

// A working folder with the generated data set linked in, as a player's install looks.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        // game_main starts the kit itself and the script counts frames from
        // that start, so a kit left running by an earlier suite goes first
        sys_shutdown();
        use_headless_kit();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", folder.path() + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", folder.path() + "/data_noenc");
        test_set_input_script(script);
        start_a_run = false;
        quit_when_the_stage_starts = false;
        path = FrontEndPath{};
        base = -1;
        reset_frame = restart_frame = -1;
        restart_keeps_options = false;
        for (int& f : escape_frames) f = -1;
        max_stage_seen = 0;
        first_frame = FirstFrame{};
        probe_width = probe_height = 0;
        restart_option_file = folder.path() + "/Option/volumese.dat";
        keep_running = 1;
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        test_close_window_after_frames(0);
        test_record_hides_and_writes(0);
    }
    // The window closes once this many frames of a game_main have been shown.
    static void close_after(int frames) { test_close_window_after_frames(frames); }
    TempWorkFolder folder;
};

}  // namespace

TEST_F(Program, StartsShowsTheTitleAndShutsDownWritingItsOptions)
{
    close_after(30);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 0);
    EXPECT_EQ(folder.read("Option/volumese.dat"), "50\n");
    EXPECT_EQ(folder.read("Option/screen.dat"), "0\n");
    // the status strip's icon of each robot is its pair
    const short pairs[robot_count] = {0, 4, 2, 5, 1, 2, 0, 5, 3, 3, 1, 4};
    for (int r = 0; r < robot_count; ++r) EXPECT_EQ(robot_icon_index[r], pairs[r]) << "robot " << r;
}

// What an earlier start in the same process left (a data reset's no-save
// mark, the title's resume row, sound slots mid-cooldown or paused) is put
// back before the first frame, and the options are written on the way out.
TEST_F(Program, AStartForgetsWhatTheLastProgramLeftAndWritesItsOptions)
{
    skip_option_save = 1;
    title_resume_cursor = 2;
    data_reset_done = 1;
    restart_program = 2;
    xinput_pad_layout = 0;
    for (int s = 0; s < se_slot_count; ++s) {
        se_cooldown[s] = 100;
        se_request[s] = 1;
        se_paused[s] = 1;
        se_play_type[s] = 3;
    }
    close_after(5);
    EXPECT_EQ(game_main(), 0);
    ASSERT_TRUE(first_frame.seen);
    EXPECT_EQ(first_frame.skip_option_save, 0);
    EXPECT_EQ(first_frame.title_resume_cursor, 0);
    EXPECT_EQ(first_frame.data_reset_done, 0);
    EXPECT_EQ(first_frame.busy_sound_slots, 0);
    EXPECT_EQ(first_frame.xinput_pad_layout, 1);   // no pad plugged in: the standard layout
    EXPECT_EQ(first_frame.restart_program, 0);     // a fresh start, which shows the logos
    EXPECT_EQ(folder.read("Option/volumese.dat"), "50\n");
}

// The screen size option picks the window: 896 x 504, 1024 x 768 (the
// 1280-wide sizes are larger than the headless display, which clips them).
TEST_F(Program, TheScreenSizeOptionPicksTheWindowsSize)
{
    struct Row {
        const char* option;
        int width, height;
    };
    const Row rows[] = {{"10\n", 896, 504}, {"110\n", 1024, 768}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.option);
        reset_game_state();
        test_set_input_script(script);
        folder.write("Option/screen.dat", r.option);
        probe_width = r.width;
        probe_height = r.height;
        probe_corner = probe_past_right = probe_past_bottom = 9;
        test_use_raster(1);   // the window's pixels are read back
        keep_running = 1;
        close_after(4);
        ASSERT_EQ(game_main(), 0);
        EXPECT_EQ(probe_corner, 0);
        EXPECT_EQ(probe_past_right, -1);
        EXPECT_EQ(probe_past_bottom, -1);
    }
    test_use_raster(0);
}

// Every screen size option sets its screen mode: 896 x 504, 1024 x 768,
// 1280 x 800 and 1280 x 720, and a size number past them the last.
TEST_F(Program, EachScreenSizeOptionSetsItsScreenMode)
{
    struct Row {
        const char* option;
        int width, height;
    };
    const Row rows[] = {{"10\n", 896, 504},   {"110\n", 1024, 768}, {"210\n", 1280, 800},
                        {"310\n", 1280, 720}, {"410\n", 1280, 720}, {"2510\n", 1280, 720}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.option);
        reset_game_state();
        test_set_input_script(script);
        folder.write("Option/screen.dat", r.option);
        probe_width = r.width;
        probe_height = r.height;
        buffer_corner = buffer_past_right = buffer_past_bottom = 9;
        test_use_raster(1);   // the back buffer's pixels are read back
        keep_running = 1;
        close_after(4);
        ASSERT_EQ(game_main(), 0);
        EXPECT_EQ(buffer_corner, 0);
        EXPECT_EQ(buffer_past_right, -1);
        EXPECT_EQ(buffer_past_bottom, -1);
    }
    test_use_raster(0);
}

TEST_F(Program, NewGameOnTheTitleStartsStageOneAndTheWindowClosingEndsTheRun)
{
    write_new_game_options(folder);
    start_a_run = true;
    close_after(600);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(keep_running, 0);
}

TEST_F(Program, ResetKeyInAStageReturnsToTheTitle)
{
    write_new_game_options(folder);
    start_a_run = true;
    reset_frame = 60;
    close_after(500);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 1);
    // back on the title when the window closed: no stage running
    EXPECT_EQ(stage_id, 0);
}

// The pad layout is the first pad's: the standard (1) for a game controller,
// the other (0) for a plain joystick, and the standard with no pad at all.
TEST_F(Program, ThePadLayoutFollowsTheFirstPadsKind)
{
    test_set_input_script(nullptr);   // the script stands in for a controller
    if (test_real_pad_count() > 0) GTEST_SKIP() << "a real pad is connected";
    struct Row {
        int kind;   // -1: no pad
        uint8_t layout;
    };
    const Row rows[] = {{-1, 1}, {0, 1}, {1, 0}};
    for (const Row& r : rows) {
        int pad = r.kind >= 0 ? test_attach_virtual_pad(r.kind, 15, 6, 0) : -1;
        ASSERT_TRUE(r.kind < 0 || pad >= 0);
        xinput_pad_layout = 9;
        keep_running = 1;
        close_after(3);
        EXPECT_EQ(game_main(), 0);
        EXPECT_EQ(xinput_pad_layout, r.layout) << "pad kind " << r.kind;
        if (pad >= 0) test_detach_virtual_pad(pad);
    }
}

// On its way out the program lets every sound go: no effect or music
// handle is left, no music slot plays and no intro is pending.
TEST_F(Program, TheProgramEndsWithEverySoundLetGo)
{
    close_after(30);
    ASSERT_EQ(game_main(), 0);
    for (int s = 0; s < se_slot_count; ++s) EXPECT_EQ(se_handle[s], 0) << "effect slot " << s;
    for (int h : music_handle) EXPECT_EQ(h, 0);
    EXPECT_EQ(music_slot, -1);
    EXPECT_EQ(music_intro_playing, 0);
}

TEST_F(Program, ASecondStartReadsTheOptionsTheFirstOneWrote)
{
    close_after(5);
    ASSERT_EQ(game_main(), 0);
    folder.write("Option/volumese.dat", "20\n");
    folder.write("Option/savess.dat", "7\n");
    keep_running = 1;
    close_after(5);
    ASSERT_EQ(game_main(), 0);
    EXPECT_EQ(se_volume, 20);
    EXPECT_EQ(folder.read("Option/savess.dat"), "7\n");
}

TEST_F(Program, ARestartPassReadsTheOptionsAgainAndMakesTheWindowAnew)
{
    std::filesystem::create_directory(folder.path() + "/Option");
    restart_frame = 8;
    close_after(40);
    ASSERT_EQ(game_main(), 0);
    // the options were read again (the first pass had no file and took 50), and
    // the kit stayed up: its frame count ran on through the restart to the close
    EXPECT_EQ(se_volume, 33);
    EXPECT_GE(test_get_frame_count(), 40);
    EXPECT_EQ(restart_program, 0);   // the title clears it on the new pass
}

// The player sees the program end when its window goes: the option files,
// each synced to the disk, are written after it is hidden. A restart pass
// (a new window mode, a data reset) keeps the window up: it writes the
// options, unless a data reset wrote its own, without hiding anything.
TEST_F(Program, TheWindowGoesBeforeTheOptionsAreWrittenAndStaysUpOnARestartPass)
{
    // the option files in the order they are read and written
    std::vector<std::string> options;
    for (const char* name : {"volumese", "volumemusic", "screen"}) options.push_back(name);
    for (int i = 0; i < 14; ++i) options.push_back("confKey" + std::to_string(i));
    for (int i = 0; i < 9; ++i) options.push_back("confPad" + std::to_string(i));
    for (const char* name : {"lang", "story", "extra", "ultra", "tutorial", "ed", "savess"}) options.push_back(name);
    std::string written;
    for (const std::string& name : options) written += "write Option/" + name + ".dat\n";

    const struct {
        const char* what;
        bool run;             // NEW GAME on the title
        int restart_at;       // a restart on this frame (-1 none)
        bool keeps_options;   // the restart pass writes the options (a new window mode)
        std::string record;
    } cases[] = {
        {"closed on the title", false, -1, false, "hide\n" + written},
        // stage 1's start writes the autosave slot
        {"closed in stage 1", true, -1, false, "write Option/sav/save00.dat\nhide\n" + written},
        {"closed after a new window mode", false, 8, true, written + "hide\n" + written},
        {"closed after a data reset", false, 8, false, "hide\n" + written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_game_state();
        test_set_input_script(script);
        skip_option_save = 0;
        max_stage_seen = 0;
        path = FrontEndPath{};
        base = -1;
        if (c.run) write_new_game_options(folder);
        start_a_run = c.run;
        restart_frame = c.restart_at;
        restart_keeps_options = c.keeps_options;
        close_after(c.run ? 600 : 40);
        test_record_hides_and_writes(1);
        ASSERT_EQ(game_main(), 0);
        EXPECT_EQ(max_stage_seen, c.run ? 1 : 0);
        EXPECT_EQ(std::string(test_recorded_hides_and_writes()), c.record);
        test_record_hides_and_writes(0);
    }
}

TEST_F(Program, PauseIsRefusedUnderTheOpeningFadeAndTakenAfterIt)
{
    write_new_game_options(folder);
    start_a_run = true;
    // frame 12: the stage has just started under its black fade; 250: play; 300: resume
    escape_frames[0] = 12;
    escape_frames[1] = 250;
    escape_frames[2] = 300;
    close_after(900);
    ASSERT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 1);
    EXPECT_EQ(paused_seen[14], 0);
    EXPECT_EQ(paused_seen[252], 1);
    EXPECT_EQ(paused_seen[298], 1);
    EXPECT_EQ(paused_seen[303], 0);
}

TEST_F(Program, AStageMapThatCannotBeReadEndsTheProgramWithAFailure)
{
    // the data folder is there, the stage maps are not
    std::filesystem::remove(folder.path() + "/data_noenc");
    std::filesystem::create_directory(folder.path() + "/data_noenc");
    write_new_game_options(folder);
    start_a_run = true;
    close_after(600);
    testing::internal::CaptureStderr();
    int status = game_main();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // the map reader names the first map it missed, and why
    size_t named = err.find("MARLINGROVE: map data_noenc/map/stage01_01");
    ASSERT_NE(named, std::string::npos) << err;
    EXPECT_NE(err.find("mapbg.fmf could not be loaded: the file is missing\n", named), std::string::npos) << err;
    EXPECT_LT(test_get_frame_count(), 600) << "the program ended on its own";
    EXPECT_EQ(folder.read("Option/volumese.dat"), "50\n") << "after the usual shutdown";

    // a window closed while the stage loads is no failure
    close_after(0);
    std::filesystem::remove(folder.path() + "/data_noenc");
    std::filesystem::create_directory_symlink(generated_data_folder() + "/data_noenc", folder.path() + "/data_noenc");
    keep_running = 1;
    path = FrontEndPath{};
    quit_when_the_stage_starts = true;
    close_after(600);
    EXPECT_EQ(game_main(), 0);
    EXPECT_GE(path.stage_frame, 0);
}

TEST_F(Program, AKitThatCannotStartEndsTheProgramWithAFailureAndSaysWhy)
{
    setenv("SDL_VIDEODRIVER", "no_such_video_driver", 1);
    testing::internal::CaptureStderr();
    int status = game_main();
    std::string err = testing::internal::GetCapturedStderr();
    use_headless_kit();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("MARLINGROVE: cannot start: "), std::string::npos) << err;
}
