#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/results/game_over.h"
#include "frontend/screens.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/drawn_requests.h"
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
    // The menu waits for its choice as long as it takes, and a chosen entry
    // other than SAVE REPLAY ends the screen 8 frames later. Every plan ends
    // on its choice, so a screen still up a second after its last press did
    // not take it: the window closes then and the test fails at once instead
    // of leaving the menu waiting for keys that will not come.
    void use_hands(std::vector<Press> plan)
    {
        int last = frame_after(plan);
        FrontEnd::use_hands(std::move(plan));
        close_after(last + 60);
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

namespace {

struct MenuRowLook {
    const char* text;
    int y;
};

}  // namespace

// What the screen shows once its menu is open: "GAME OVER" or "GAME END"
// at (45, 48), the case's entries at x 45 with the cursor's bright, the
// message window picture at (40, 136) and the hint's four lines at (60,
// 156 + j x pitch) in white. Before the 16th frame no entry shows.
TEST_F(GameOver, ShowsItsTitleEntriesAndHint)
{
    const std::vector<MenuRowLook> full = {{"SAVE REPLAY", 80}, {"RETRY", 93}, {"AREA RESTART", 106}, {"QUIT", 119}};
    const std::vector<MenuRowLook> extra_rows = {{"SAVE REPLAY", 80}, {"RETRY", 93}, {"QUIT", 106}};
    const std::vector<MenuRowLook> end_rows = {{"SAVE REPLAY", 93}, {"EXIT", 106}};
    struct Case {
        int kind;
        uint8_t extra;
        short mode;
        const std::vector<MenuRowLook>* rows;
        const char* title_text;
        int cursor;
        std::vector<int> finish;
    };
    const Case cases[] = {
        {0, 0, 0, &full, "GAME OVER", 0, {D, D, D, OK}},  {0, 0, 3, &full, "GAME OVER", 1, {OK}},
        {0, 1, 0, &extra_rows, "GAME OVER", 0, {D, OK}},  {1, 0, 0, &end_rows, "GAME END", 0, {D, OK}},
        {1, 0, 3, &end_rows, "GAME END", 1, {OK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.title_text << " extra " << int(c.extra) << " mode " << c.mode);
        replay_mode = c.mode;
        stage_id = 6;
        std::vector<Press> plan = {{0, 40}};
        for (int k : c.finish) plan.push_back({k});
        std::vector<std::string> early, open;
        DrawnLinesRecord record;
        use_hands(plan);
        hands().observe = [&](int f) {
            if (f == 8) early = drawn_lines().presented;
            if (f == 40) open = drawn_lines().presented;
        };
        close_after(600);
        ASSERT_EQ(game_over_screen(c.kind, c.extra), 1);
        hands().observe = nullptr;
        test_close_window_after_frames(0);
        ASSERT_FALSE(open.empty());
        EXPECT_TRUE(shows(open, text_requests(45, 48, c.title_text, 1)));
        EXPECT_TRUE(shows(early, text_requests(45, 48, c.title_text, 1)));
        for (size_t e = 0; e < c.rows->size(); ++e) {
            const MenuRowLook& row = (*c.rows)[e];
            uint8_t bright = static_cast<int>(e) == c.cursor ? 1 : 0;
            EXPECT_TRUE(shows(open, text_requests(45, row.y, row.text, bright))) << row.text;
            EXPECT_FALSE(shows(early, text_requests(45, row.y, row.text, bright))) << row.text;
        }
        const std::string window_place = " at 40,136 transparent 1";
        int windows = 0;
        for (const std::string& l : open)
            if (l.rfind("draw ", 0) == 0 && l.size() > window_place.size() &&
                l.compare(l.size() - window_place.size(), window_place.size(), window_place) == 0)
                ++windows;
        EXPECT_EQ(windows, 1);
        // the message window is event picture 4's first piece
        EXPECT_TRUE(shows(open, requests_of_call([] { gfx_draw_graphic(40, 136, event_pictures[4][0], 1); })));
        for (int j = 0; j < 4; ++j) {
            const char* line = message_lines[j];
            if (line[0] == '\0') continue;
            auto text = requests_of_call([&] { font_draw_text(60, 156 + j * message_text_pitch, line, 0xffffff, 0); });
            EXPECT_TRUE(shows(open, text)) << line;
        }
    }
}

// A score equal to the kept one is not a new best.
TEST_F(GameOver, AnEqualScoreKeepsTheOldBest)
{
    struct Case {
        int kept, score;
        int after;
    };
    const Case cases[] = {{4321, 4321, 4321}, {4320, 4321, 4321}, {4322, 4321, 4322}};
    for (const Case& c : cases) {
        hi_scores[1] = c.kept;
        run.score = c.score;
        use_hands({wait_for_menu, {D}, {OK}});
        close_after(600);
        ASSERT_EQ(game_over_screen(0, 0), 1);
        test_close_window_after_frames(0);
        EXPECT_EQ(hi_scores[1], c.after) << c.kept;
    }
}

// Any playback (1 the attract demo and replays, 2 a checked replay) leaves
// at once for the title.
TEST_F(GameOver, EveryPlaybackReturnsAtOnce)
{
    for (short mode : {1, 2}) {
        replay_mode = mode;
        stage_id = 6;
        int before = test_get_frame_count();
        EXPECT_EQ(game_over_screen(0, 0), 1);
        EXPECT_EQ(test_get_frame_count(), before);
        EXPECT_EQ(stage_id, 0);
    }
}

namespace {

int cursor_sounds = 0;

void count_cursor_sound(const char* line)
{
    if (std::string(line).rfind("play data/se/menu/cursor.wav", 0) == 0) ++cursor_sounds;
}

}  // namespace

// A move of the menu's cursor plays the cursor sound; a key that leaves the
// cursor where it was (the game end's only entry after a resumed run) plays
// nothing. Presses come 10 frames apart, past the sound's 8-frame rest.
TEST_F(GameOver, TheCursorSoundPlaysForEachMoveOnly)
{
    struct Case {
        const char* name;
        int kind;
        uint8_t extra;
        short mode;
        std::vector<int> keys;   // the last one chooses
        int sounds;
    };
    const Case cases[] = {
        {"DownDownUp", 0, 0, 0, {D, D, U, OK}, 3},
        {"ResumedUpWrapsToQuit", 0, 0, 3, {U, OK}, 1},
        {"ExtraUpWrapsToQuit", 0, 1, 0, {U, OK}, 1},
        {"GameEndResumedStaysOnExit", 1, 0, 3, {U, D, OK}, 0},
        {"GameEndDown", 1, 0, 0, {D, OK}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("replay");
        stage_id = 6;
        replay_mode = c.mode;
        std::vector<Press> plan = {wait_for_menu};
        for (int k : c.keys) plan.push_back({k});
        use_hands(plan);
        hands().gap = 9;
        close_after(600);
        cursor_sounds = 0;
        test_set_draw_recorder(count_cursor_sound);
        ASSERT_EQ(game_over_screen(c.kind, c.extra), 1);
        test_set_draw_recorder(nullptr);
        EXPECT_EQ(cursor_sounds, c.sounds);
        test_close_window_after_frames(0);
    }
}

namespace {

std::vector<std::vector<std::string>> over_frames(1);

void note_over_line(const char* line)
{
    if (std::string(line) == "present") over_frames.emplace_back();
    else over_frames.back().push_back(line);
}

}  // namespace

// The screen's first frame draws no title yet; a choice closes the menu at
// once and the screen ends eight frames after the frame it was made on,
// each of them with the title but no entries.
TEST_F(GameOver, AChoiceEndsTheScreenEightFramesLater)
{
    over_frames.assign(1, {});
    use_hands({wait_for_menu, {D}, {OK}});
    close_after(600);
    test_set_draw_recorder(note_over_line);
    ASSERT_EQ(game_over_screen(0, 0), 1);
    test_set_draw_recorder(nullptr);
    test_close_window_after_frames(0);
    EXPECT_EQ(stage_exit_reason, 4);
    const std::vector<std::string> title = text_requests(45, 48, "GAME OVER", 1);
    const std::vector<std::string> retry = text_requests(45, 93, "RETRY", 1);
    // the last entry holds only what came after the last present
    ASSERT_GE(over_frames.size(), 12u);
    const size_t frames = over_frames.size() - 1;
    EXPECT_FALSE(shows(over_frames[0], title));
    EXPECT_TRUE(shows(over_frames[1], title));
    size_t last_menu = 0;
    for (size_t f = 0; f < frames; ++f)
        if (shows(over_frames[f], retry)) last_menu = f;
    ASSERT_GT(last_menu, 0u);
    EXPECT_EQ(frames - 1 - last_menu, 8u);
    for (size_t f = last_menu + 1; f < frames; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(shows(over_frames[f], title));
        EXPECT_FALSE(shows(over_frames[f], text_requests(45, 93, "RETRY", 0)));
        EXPECT_FALSE(shows(over_frames[f], retry));
    }
}
