/*
 * Runs the whole program headless in a temporary folder with the generated data linked in, driven
 * by a per-frame key script and ended by closing the window after a set frame count. The script
 * presses keys on chosen frames and records the highest stage_id it sees, so a test can tell a
 * stage was reached even after the run went back to the title. SetUp resets that shared state and
 * keep_running before each test, since game_main runs in-process and globals persist between runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/frame.h"
#include "core/main_routine.h"
#include "core/options.h"
#include "core/scene_state.h"
#include "platform/kit.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

// The player's hands: which keys are down on which frame.
int ok_frame = -1;
int reset_frame = -1;
int max_stage_seen;

void script(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    // A key is down on that one frame only; the memset above clears it on every other frame.
    if (frame == ok_frame) keys[KEY_RETURN] = 1;
    if (frame == reset_frame) keys[KEY_M] = 1;
    if (stage_id > max_stage_seen) max_stage_seen = stage_id;
}

// A working folder with the generated data set linked in, as a player's install looks.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_headless_kit();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", folder.path() + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", folder.path() + "/data_noenc");
        test_set_input_script(script);
        ok_frame = reset_frame = -1;
        max_stage_seen = 0;
        keep_running = 1;
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        test_close_window_after_frames(0);
    }
    TempWorkFolder folder;
};

}  // namespace

TEST_F(Program, StartsShowsTheTitleAndShutsDownWritingItsOptions)
{
    test_close_window_after_frames(30);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 0);
    EXPECT_EQ(folder.read("Option/volumese.dat"), "50\n");
    EXPECT_EQ(folder.read("Option/screen.dat"), "0\n");
}

TEST_F(Program, OkOnTheTitleStartsStageOneAndTheWindowClosingEndsTheRun)
{
    ok_frame = 10;
    test_close_window_after_frames(200);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(keep_running, 0);
}

TEST_F(Program, ResetKeyInAStageReturnsToTheTitle)
{
    ok_frame = 10;
    reset_frame = 60;
    test_close_window_after_frames(120);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(max_stage_seen, 1);
    // back on the title when the window closed: no stage running
    EXPECT_EQ(stage_id, 0);
}

TEST_F(Program, ASecondStartReadsTheOptionsTheFirstOneWrote)
{
    test_close_window_after_frames(5);
    ASSERT_EQ(game_main(), 0);
    folder.write("Option/volumese.dat", "20\n");
    folder.write("Option/savess.dat", "7\n");
    // The first run leaves keep_running at 0 once its window closes, so it must be raised again
    // before game_main can loop.
    keep_running = 1;
    // The frame counter carries on from the first run, so the close limit is set relative to it.
    test_close_window_after_frames(test_get_frame_count() + 5);
    ASSERT_EQ(game_main(), 0);
    EXPECT_EQ(se_volume, 20);
    EXPECT_EQ(folder.read("Option/savess.dat"), "7\n");
}
