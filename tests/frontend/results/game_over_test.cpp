#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/results/game_over.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN;
const Press wait_for_menu = {0, 20};   // the menu opens on the screen's 16th frame

class GameOver : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        replay_mode = 0;
        analog_control = 0;
        difficulty = 1;
        stage_id = 6;
        stage_exit_reason = -1;
        run = RunState{};
        run.score = 4321;
        replay_stream = {1, 1, 5, 0, 0, 0};
        replay_cursor = 6;
    }
};

}  // namespace

// Each entry sets what the run does next. Entries: game over SAVE REPLAY,
// RETRY, AREA RESTART, QUIT; in the extra area SAVE REPLAY, RETRY, QUIT;
// game end SAVE REPLAY, EXIT. The cursor starts on SAVE REPLAY when a live
// digital run can save it, else on entry 1, and passes over entry 0 then.
TEST_F(GameOver, MenusSetTheExitTheRunTakes)
{
    struct Case {
        const char* name;
        int kind;
        uint8_t extra;
        short mode;
        uint8_t analog;
        std::vector<int> keys;
        short stage_after;
        int reason_after;
        bool replay_saved;
    };
    const Case cases[] = {
        {"Retry", 0, 0, 0, 0, {D, OK}, 6, 4, false},
        {"AreaRestart", 0, 0, 0, 0, {D, D, OK}, 6, 5, false},
        {"Quit", 0, 0, 0, 0, {D, D, D, OK}, 0, -1, false},
        {"UpWrapsToQuit", 0, 0, 0, 0, {U, OK}, 0, -1, false},
        {"SaveReplayThenRetry", 0, 0, 0, 0, {OK, OK}, 6, 4, true},
        // once saved, entry 0 is passed over: UP from RETRY goes to QUIT
        {"AfterSavingUpFromRetryGoesToQuit", 0, 0, 0, 0, {OK, U, OK}, 0, -1, true},
        {"ExtraRetryRestartsStage29", 0, 1, 0, 0, {D, OK}, 29, 0, false},
        {"ExtraQuit", 0, 1, 0, 0, {D, D, OK}, 0, -1, false},
        {"GameEndExit", 1, 0, 0, 0, {D, OK}, 0, -1, false},
        {"ResumedRunStartsOnRetry", 0, 0, 3, 0, {OK}, 6, 4, false},
        // UP from RETRY passes over SAVE REPLAY to the last entry
        {"ResumedRunUpFromRetryToQuit", 0, 0, 3, 0, {U, OK}, 0, -1, false},
        {"AnalogueRunCannotSave", 0, 0, 0, 1, {D, U, OK}, 6, 4, false},
        {"GameEndResumedPassesOver", 1, 0, 3, 0, {U, OK}, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("replay");
        stage_id = 6;
        stage_exit_reason = -1;
        replay_mode = c.mode;
        analog_control = c.analog;
        std::vector<Press> plan = {wait_for_menu};
        for (int k : c.keys) plan.push_back({k});
        use_hands(plan);
        close_after(600);
        ASSERT_EQ(game_over_screen(c.kind, c.extra), 1);
        EXPECT_EQ(stage_id, c.stage_after);
        EXPECT_EQ(stage_exit_reason, c.reason_after);
        EXPECT_EQ(std::filesystem::exists(c.extra ? "replay/EXTRA-000004321pts.rpy" : "replay/NORMAL-000004321pts.rpy"),
                  c.replay_saved);
        test_close_window_after_frames(0);
    }
}

// A new best score of a live run is kept for its difficulty (slot 5: the extra area).
TEST_F(GameOver, KeepsANewHiScore)
{
    hi_scores[1] = 5000;
    hi_scores[5] = 100;
    use_hands({wait_for_menu, {D}, {OK}});
    ASSERT_EQ(game_over_screen(0, 0), 1);
    EXPECT_EQ(hi_scores[1], 5000);   // 4321 is not above it
    use_hands({wait_for_menu, {D}, {OK}});
    ASSERT_EQ(game_over_screen(0, 1), 1);
    EXPECT_EQ(hi_scores[5], 4321);
    // a run resumed from a save keeps no hi-score
    hi_scores[1] = 10;
    replay_mode = 3;
    use_hands({wait_for_menu, {OK}});
    ASSERT_EQ(game_over_screen(0, 0), 1);
    EXPECT_EQ(hi_scores[1], 10);
    replay_mode = 0;
    use_hands({wait_for_menu, {D}, {OK}});
    ASSERT_EQ(game_over_screen(0, 0), 1);
    EXPECT_EQ(hi_scores[1], 4321);
}

// During playback the screen returns at once, leaving to the title.
TEST_F(GameOver, PlaybackReturnsAtOnce)
{
    replay_mode = 1;
    int before = test_get_frame_count();
    EXPECT_EQ(game_over_screen(0, 0), 1);
    EXPECT_EQ(test_get_frame_count(), before);
    EXPECT_EQ(stage_id, 0);
}

// The hint: TURN fewer than 9 times, else OMEGA fewer than 6, else fewer
// than 3 switches, else block 3; the game end 4 (resumed) or 5.
TEST_F(GameOver, HintFollowsHowTheRunWasPlayed)
{
    struct Case {
        short turns, omegas, switches;
        int kind;
        short mode;
        int block;
    } cases[] = {
        {8, 0, 0, 0, 0, 0}, {9, 5, 0, 0, 0, 1}, {9, 6, 2, 0, 0, 2}, {9, 6, 3, 0, 0, 3},
        {100, 100, 100, 0, 3, 3}, {0, 0, 0, 1, 3, 4}, {0, 0, 0, 1, 0, 5},
    };
    for (const Case& c : cases) {
        run.turn_count = c.turns;
        run.omega_use_count = c.omegas;
        run.switch_count = c.switches;
        replay_mode = c.mode;
        EXPECT_EQ(game_over_hint_block(static_cast<uint8_t>(c.kind)), c.block) << c.turns << " " << c.omegas;
    }
    // block 2 of the generated file is the robot-change hint
    run.turn_count = 9;
    run.omega_use_count = 6;
    run.switch_count = 2;
    replay_mode = 0;
    use_hands({wait_for_menu, {D}, {OK}});
    ASSERT_EQ(game_over_screen(0, 0), 1);
    EXPECT_STREQ(message_lines[0], "Hint: hold CHANGE LEFT or CHANGE RIGHT on");
}
