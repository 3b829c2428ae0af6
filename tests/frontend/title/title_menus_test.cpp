#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "support/front_end_fixture.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"

namespace {

// The states the title passed through, each once per visit.
std::vector<int> visited;

void record_state(int)
{
    if (visited.empty() || visited.back() != title.state) visited.push_back(title.state);
}

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;

struct TitleCase {
    const char* name;
    uint8_t tutorial_done, extra_unlocked, ultra_unlocked;
    std::vector<int> keys;
    std::vector<int> states;
    int result, stage, difficulty, replay_mode;
};

// Entered after a run (no intro): the cursor starts on the first entry and
// the chosen difficulty is HARD (2). Entries: NEW GAME, EXTRA, TUTORIAL,
// LOAD, REPLAY, CONFIG, QUIT; before the tutorial: TUTORIAL, CONFIG, QUIT.
const TitleCase cases[] = {
    {"NewGameOnNormal", 1, 0, 0, {OK, U, OK}, {0, 1}, 1, 1, 1, 0},
    {"LockedUltraShowsItsNoticeAndComesBackToUltra", 1, 0, 0, {OK, D, D, OK, OK, ESC, U, OK}, {0, 1, 11, 1, 0}, 0, 0, 2, 0},
    {"UnlockedUltraStarts", 1, 0, 1, {OK, D, D, OK}, {0, 1}, 1, 1, 4, 0},
    {"LockedExtraShowsItsNoticeAndComesBackToExtra", 1, 0, 0, {D, OK, OK, U, U, OK}, {0, 9, 0}, 0, 0, 2, -1},
    {"UnlockedExtraStartsTheExtraAreaOnInsane", 1, 1, 0, {D, OK}, {0, 9}, 1, 29, 3, 0},
    // the scene ends on that frame, with the reduced CONFIG already set as the next state
    {"TutorialFromItsQuestion", 1, 0, 0, {D, D, OK, OK}, {0, 10, 3}, 1, 201, 1, 3},
    {"TutorialAfterTheReducedConfigMenu", 1, 0, 0, {D, D, OK, D, OK, D, D, OK}, {0, 10, 3, 0}, 1, 201, 1, 3},
    {"TutorialQuestionBacksOutToTutorial", 1, 0, 0, {D, D, OK, ESC, U, U, U, OK}, {0, 10, 0}, 0, 0, 2, -1},
    {"QuitBeforeTheTutorial", 0, 0, 0, {U, OK}, {0}, 0, 0, 2, -1},
    // CONFIG's exit lands on CONFIG of the three-entry menu, so OK opens it again
    {"ConfigExitLandsOnConfigBeforeTheTutorial", 0, 0, 0, {D, OK, ESC, OK, ESC, D, OK}, {0, 3, 0, 3, 0}, 0, 0, 2, -1},
    {"ConfigExitLandsOnConfig", 1, 0, 0, {U, U, OK, ESC, OK, ESC, D, OK}, {0, 3, 0, 3, 0}, 0, 0, 2, -1},
    // with no saves and no replays: OK on an empty slot does nothing, CANCEL
    // backs out of the load list; OK on the empty replay list backs out
    // RETURN, the sixth difficulty entry, goes back to the main menu's first entry
    {"DifficultyReturnGoesBackToTheMainMenu", 1, 0, 0, {OK, D, D, D, OK, U, OK}, {0, 1, 0}, 0, 0, 2, 0},
    {"LoadAndReplayBackOut", 1, 0, 0, {D, D, D, OK, OK, ESC, D, OK, OK, D, D, OK}, {0}, 0, 0, 2, 1},
};

class TitleMenus : public FrontEnd, public ::testing::WithParamInterface<TitleCase> {};

}  // namespace

TEST_P(TitleMenus, LeadToTheirStatesAndRuns)
{
    const TitleCase& c = GetParam();
    open_program();
    tutorial_done = c.tutorial_done;
    extra_unlocked = c.extra_unlocked;
    ultra_unlocked = c.ultra_unlocked;
    replay_mode = -1;
    fade_alpha = 0;
    std::vector<Press> plan;
    for (int key : c.keys) plan.push_back({key});
    visited.clear();
    title.state = TITLE_MAIN;
    hands().observe = record_state;
    use_hands(plan);
    close_after(400);

    EXPECT_EQ(title_screen(), c.result);
    EXPECT_EQ(visited, c.states);
    EXPECT_EQ(stage_id, c.stage);
    EXPECT_EQ(difficulty, c.difficulty);
    EXPECT_EQ(replay_mode, c.replay_mode);
    EXPECT_LT(frames_since_start(), 400) << "the title should have left by its own menus";
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleMenus, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(FrontEnd, NewGameRemembersTheChosenDifficultyForTheNextTitle)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    use_hands({{OK}, {D}, {D}, {D}, {D}, {OK}});   // HARD -> EASY (wrapping past RETURN)
    close_after(200);
    ASSERT_EQ(title_screen(), 1);
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(last_difficulty, 0);
}

// The intro: twelve portrait sprites, a flash at the end, the menu from the
// frame on which the flash has faded to 128; with no intro (after a run) the
// menu takes input on its third frame (loop frame 2).
// By hand, with the intro: the sprites' timers read k + 1 on loop frame k;
// the last flash (kind 18, shown at timer 44 = frame 43) starts fading on
// frame 45 and reaches 0 (16 steps of 16) on frame 60; frame 61 ends the
// intro with the flash at 255; from frame 62 it falls 2 a frame and is 127
// on frame 125, the menu's first frame.
TEST_F(FrontEnd, TheIntroHoldsTheMenuUntilTheFlashHasFaded)
{
    int first_input[2] = {-1, -1};
    int counter_at_first_input[2] = {-1, -1};
    const short fade_on_entry[2] = {0, 255};
    open_program();
    tutorial_done = 1;
    for (int i = 0; i < 2; ++i) {
        fade_alpha = fade_on_entry[i];
        int loop_frame = -1;
        hands().observe = [&](int) {
            // the script runs once when it is set and once at the scene's first
            // present; from then on call n comes at the present of loop frame n - 2
            ++loop_frame;
            if (first_input[i] < 0 && title.menu_active == 1 && title.frames_in_state >= 2) {
                first_input[i] = loop_frame - 2;
                counter_at_first_input[i] = frame_counter;
            }
        };
        // then QUIT: UP wraps to it, OK takes it
        hands().extra = [&](int, unsigned char* keys, int*) {
            int since = first_input[i] < 0 ? -1 : loop_frame - first_input[i];
            if (since == 4) keys[KEY_UP] = 1;
            if (since == 8) keys[KEY_RETURN] = 1;
        };
        use_hands({});
        ASSERT_EQ(title_screen(), 0);
    }
    EXPECT_EQ(first_input[0], 2);
    EXPECT_EQ(first_input[1], 125);
    // the frame count starts again from 0 on the frame that ends the intro
    // (61), so on frame 125 it has counted 125 - 61 frames; without the
    // intro it counts from the scene's first frame
    EXPECT_EQ(counter_at_first_input[0], 2);
    EXPECT_EQ(counter_at_first_input[1], 125 - 61);
}

// A window closed while REPLAY opens its list ends the title with 0 and
// leaves the stage, whichever frame the close falls on, also the list's
// very first one.
TEST_F(FrontEnd, AWindowClosedOnTheReplayListLeavesTheStage)
{
    const std::vector<Press> to_replay = {{D}, {D}, {D}, {D}};
    const int ok_frame = frame_after(to_replay);
    int chosen = 0;
    for (int close = ok_frame; close <= ok_frame + 3; ++close) {
        SCOPED_TRACE(close);
        open_program();
        tutorial_done = 1;
        fade_alpha = 0;
        replay_mode = -1;
        leave_stage = 0;
        std::vector<Press> plan = to_replay;
        plan.push_back({OK});
        use_hands(plan);
        close_after(close);
        EXPECT_EQ(title_screen(), 0);
        EXPECT_EQ(stage_id, 0);
        if (replay_mode == 1) {
            ++chosen;
            EXPECT_EQ(leave_stage, 1);
        }
        close_program();
    }
    EXPECT_GE(chosen, 2);
}
