// The in-stage frame's own rules on a prepared stage, one frame at a time:
// when a pause is taken or refused, what a cleared stage's timer does to the
// pilot and where its end leads, and the liquid line's exact edge.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/drawing/frame.h"
#include "core/stage/stage_state.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "frontend/strip/status_strip.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/sound/music.h"
#include "platform/kit_gfx.h"
#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "support/stage_suite.h"

namespace {

constexpr StageCase first_stage{1, 2};
constexpr int seed = 7;
// Above the frames a cleared stage keeps the world moving: the world and its
// fade stand still, so what the test sets is what the pause rule reads.
constexpr int frozen_clear_timer = 200;

bool hold_escape = false;

void escape_hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (hold_escape) keys[KEY_ESCAPE] = 1;
}

class StageFrameRules : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        hold_escape = false;
        test_set_input_script(escape_hands);
    }
    void TearDown() override
    {
        hold_escape = false;
        release_scripted_hands();
    }
    // One frame of the loop with ESC first pressed on it.
    static bool frame_pressing_escape()
    {
        hold_escape = false;
        next_frame();
        update_input(true, true);
        hold_escape = true;
        next_frame();
        bool ends = run_stage_frame();
        hold_escape = false;
        return ends;
    }
};

struct PauseCase {
    const char* name;
    short stage;
    int clear_timer;       // before the frame
    short clear_state;
    short fade;            // kept: the world is frozen in every row
    int banner;
    uint8_t locked;
    short replay;
    uint8_t paused_after;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// ESC pauses unless the stage has been cleared long enough, the screen is
// dark (alpha 128 or more), an area banner runs, the pause is locked, the
// stage is the staff roll or a replay plays.
const PauseCase pause_cases[] = {
    {"open", 1, frozen_clear_timer, 0, 0, -1, 0, 3, 1},
    {"cleared_long_enough", 1, frozen_clear_timer, 2, 0, -1, 0, 3, 0},
    {"fade_127", 1, frozen_clear_timer, 0, 127, -1, 0, 3, 1},
    {"fade_128", 1, frozen_clear_timer, 0, 128, -1, 0, 3, 0},
    {"banner_event_0", 1, frozen_clear_timer, 0, 0, 0, 0, 3, 0},
    {"banner_event_1", 1, frozen_clear_timer, 0, 0, 1, 0, 3, 0},
    {"locked", 1, frozen_clear_timer, 0, 0, -1, 1, 3, 0},
    {"lock_word_2", 1, frozen_clear_timer, 0, 0, -1, 2, 3, 1},
    {"staff_roll", 25, frozen_clear_timer, 0, 0, -1, 0, 3, 0},
    {"stage_24", 24, frozen_clear_timer, 0, 0, -1, 0, 3, 1},
    {"stage_26", 26, frozen_clear_timer, 0, 0, -1, 0, 3, 1},
};

class PauseRefusal : public StageFrameRules, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseRefusal, EscapePausesOnlyWhenNothingForbidsIt)
{
    const PauseCase& c = GetParam();
    ASSERT_TRUE(start_stage(first_stage, seed));
    frame_counter = 300;
    stage_id = c.stage;
    clear_timer = c.clear_timer;
    stage_clear_state = c.clear_state;
    fade_alpha = c.fade;
    banner_event = c.banner;
    pause_locked = c.locked;
    replay_mode = c.replay;
    pause_cursor = 3;
    frame_pressing_escape();
    EXPECT_EQ(paused, c.paused_after);
    // a pause taken opens its menu on the top row; a refused one leaves the cursor
    EXPECT_EQ(pause_cursor, c.paused_after == 1 ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, PauseRefusal, ::testing::ValuesIn(pause_cases),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// The PAUSE binding may name any pad input, the first (index 0) included:
// its first held frame pauses as ESC does; an index past the pad's inputs
// is no binding.
bool hold_pad_input_0 = false;

void pad_input_0_hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = hold_pad_input_0 ? 1 : 0;
}

TEST_F(StageFrameRules, ThePauseBindingMayBeThePadsFirstInput)
{
    const int saved = pad_config[BIND_PAUSE];
    struct Row {
        int binding;
        uint8_t paused_after;
    };
    const Row rows[] = {{0, 1}, {1, 0}, {pad_input_count, 0}};
    test_set_input_script(pad_input_0_hands);
    for (const Row& r : rows) {
        ASSERT_TRUE(start_stage(first_stage, seed));
        frame_counter = 300;
        clear_timer = frozen_clear_timer;
        stage_clear_state = 0;
        fade_alpha = 0;
        banner_event = -1;
        pause_locked = 0;
        replay_mode = 3;
        input_block = pause_resume_block = 0;
        pad_config[BIND_PAUSE] = r.binding;
        hold_pad_input_0 = false;
        next_frame();
        update_input(true, true);
        hold_pad_input_0 = true;
        next_frame();
        run_stage_frame();
        hold_pad_input_0 = false;
        EXPECT_EQ(paused, r.paused_after) << "bound to pad input " << r.binding;
        paused = 0;
    }
    pad_config[BIND_PAUSE] = saved;
    test_set_input_script(escape_hands);
}

// The stage's own fade as the frame sets it: 303 - 8 * frame up to frame 37.
// Frame 21 is still 135 dark, frame 22 is 127 and takes the pause.
TEST_F(StageFrameRules, ThePauseWaitsForTheFadeInToPassHalfWay)
{
    struct Row {
        int counter_before;
        uint8_t paused_after;
    };
    const Row rows[] = {{20, 0}, {21, 1}};
    for (const Row& r : rows) {
        ASSERT_TRUE(start_stage(first_stage, seed));
        clear_timer = 0;
        stage_clear_state = 0;
        banner_event = -1;
        pause_locked = 0;
        frame_counter = r.counter_before;
        frame_pressing_escape();
        EXPECT_EQ(frame_counter, r.counter_before + 1);
        EXPECT_EQ(paused, r.paused_after) << "frame " << r.counter_before + 1 << " fade " << fade_alpha;
    }
}

// A cleared stage: the pilot wears the victory face with its timers cleared,
// the clear timer counts one a frame, and past 9999 the stage ends and the
// next one is chosen.
struct ClearCase {
    const char* name;
    short stage;
    int clear_timer;         // before the frame
    int timer_after;
    short replay;
    short stage_after;
    int exit_reason_after;
    uint8_t finished_after;
    uint8_t tutorial_done_after;
    uint8_t replay_ended_after = 0;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

const ClearCase clear_cases[] = {
    {"world_still_moving", 1, 159, 160, 3, 1, 0, 0, 0},
    {"last_moving_frame", 1, 160, 161, 3, 1, 0, 0, 0},
    // past the moving frames the screen goes black and the count jumps to its last 80 frames
    {"held_black", 1, 161, 9921, 3, 1, 0, 0, 0},
    {"held_black_late", 1, 9930, 9931, 3, 1, 0, 0, 0},
    {"counting", 1, 9998, 9999, 3, 1, 0, 0, 0},
    {"next_stage", 1, 9999, 10000, 3, 2, 0, 1, 0},
    {"area_two", 4, 9999, 10000, 3, 5, 0, 1, 0},
    {"trial_ends_after_area_one", 4, 9999, 10000, 2, 0, 2, 1, 0},
    {"last_area_to_staff_roll", 24, 9999, 10000, 3, 25, 0, 1, 0},
    {"staff_roll_ends_the_run", 25, 9999, 10000, 3, 0, 2, 1, 0},
    {"extra_area_done", 30, 9999, 10000, 3, 31, 2, 1, 0},
    {"tutorial_done", 206, 9999, 10000, 3, 0, 2, 1, 1},
    {"tutorial_goes_on", 205, 9999, 10000, 3, 206, 0, 1, 0},
    // a replay played back ends where the staff roll would begin, as played
    {"replay_reaches_the_staff_roll", 24, 9999, 10000, 1, 0, 2, 1, 0, 1},
    {"replay_goes_on_into_area_two", 4, 9999, 10000, 1, 5, 0, 1, 0},
    {"replay_past_the_staff_roll", 25, 9999, 10000, 1, 26, 0, 1, 0},
    {"extra_area_goes_on", 29, 9999, 10000, 3, 30, 0, 1, 0},
};

class ClearTimer : public StageFrameRules, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTimer, ThePilotCheersAndTheTimerEndsTheStage)
{
    const ClearCase& c = GetParam();
    ASSERT_TRUE(start_stage(first_stage, seed));
    frame_counter = 300;
    stage_id = c.stage;
    replay_mode = c.replay;
    stage_clear_state = 2;
    clear_timer = c.clear_timer;
    stage_exit_reason = 0;
    stage_finished = 0;
    tutorial_done = 0;
    replay_ended = 0;
    leave_stage = 0;
    pilot_expression = 3;
    pilot_blink_timer = 40;
    pilot_expression_hold = 12;
    bool ends = run_stage_frame();
    EXPECT_EQ(pilot_expression, 11);
    EXPECT_EQ(pilot_blink_timer, 0);
    EXPECT_EQ(pilot_expression_hold, 0);
    EXPECT_EQ(clear_timer, c.timer_after);
    EXPECT_EQ(stage_id, c.stage_after);
    EXPECT_EQ(stage_exit_reason, c.exit_reason_after);
    EXPECT_EQ(stage_finished, c.finished_after);
    EXPECT_EQ(tutorial_done, c.tutorial_done_after);
    EXPECT_EQ(replay_ended, c.replay_ended_after);
    EXPECT_EQ(ends, c.finished_after == 1);
    EXPECT_EQ(leave_stage, c.finished_after);
    EXPECT_EQ(paused, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClearTimer, ::testing::ValuesIn(clear_cases),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// A stage not cleared keeps its clear timer at 0, whatever it held.
TEST_F(StageFrameRules, AStageNotClearedHoldsItsClearTimerAtZero)
{
    ASSERT_TRUE(start_stage(first_stage, seed));
    frame_counter = 300;
    stage_clear_state = 1;   // the boss fell without a clear
    clear_timer = 5000;
    pilot_expression = 3;
    EXPECT_FALSE(run_stage_frame());
    EXPECT_EQ(clear_timer, 0);
    EXPECT_EQ(stage_id, 1);
}

// The liquid line hurts the robot once its body's bottom is below the line,
// not while it only touches it, nor while an energy field or an arrival
// field (in any slot, 0 included) keeps it safe.
TEST_F(StageFrameRules, TheLiquidLineHurtsOnlyBelowItsTop)
{
    ASSERT_TRUE(start_stage({5, 2}, seed));
    frame_counter = 50;
    // a slot no enemy uses stands for the line: it is never updated, so its
    // height is what the test puts there
    const int line_slot = enemy_capacity - 1;
    master_enemy_index = -1;
    run.robot_hp[run.current_robot] = 50;
    for (int i = 0; i < 3; ++i) step_stage_frame();
    struct Row {
        int below_line;   // the body's bottom minus the line's height
        int hp_after;
        short energy_field = -1;
        short arrival_field = -1;
    };
    const Row rows[] = {{0, 50}, {-1, 50}, {1, 49}, {1, 50, 0, -1}, {1, 50, -1, 0}, {1, 50, 3, 2}};
    for (const Row& r : rows) {
        run.robot_hp[run.current_robot] = 50;
        player.energy_field_slot = r.energy_field;
        player.arrival_field_slot = r.arrival_field;
        double y = player.player_y;
        enemy_table[line_slot].y = player.player_y + player.body_bottom - r.below_line;
        master_enemy_index = line_slot;
        step_stage_frame();
        ASSERT_EQ(player.player_y, y) << "the robot must stand still for the edge to mean anything";
        EXPECT_EQ(run.robot_hp[run.current_robot], r.hp_after)
            << "bottom below the line by " << r.below_line << ", fields " << r.energy_field << " " << r.arrival_field;
        master_enemy_index = -1;
    }
    player.energy_field_slot = player.arrival_field_slot = -1;
}

}  // namespace

namespace {

// What follows a stage, by its exit: the area results (music set 11) after a
// finished area's first stage is reached, a replay's end or the extra area,
// never after the tutorial's stages 201-206; the game-over screens (music
// set 12; the run's end loads none) when the party is lost or the run is
// over; a restart's checkpoint (an area restart goes back to the area's first stage).
// The window is closed before each exit, so a screen that opens ends the
// program at once: keep_running 0 says a screen was entered.
constexpr short results_music = 11;
constexpr short game_over_music = 12;

struct ExitCase {
    const char* name;
    short start_stage;
    short stage;            // stage_id as the frame loop left it
    bool finished;
    bool ended_replay;
    int reason;
    short music_after;      // -1: none loaded
    uint8_t keep_after;     // 0: a screen was entered
    short stage_after;
    int reason_after;
    uint8_t resuming_after;
    uint8_t keep_before = 1;   // 0: the window was closed during the stage
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase exit_cases[] = {
    {"area_cleared", 4, 5, true, false, 0, results_music, 0, 0, 0, 0},
    {"mid_area_stage", 2, 3, true, false, 0, -1, 1, 3, 0, 0},
    {"replay_ended_mid_area", 2, 3, true, true, 0, results_music, 0, 0, 0, 0},
    {"extra_area_done", 30, 31, true, false, 2, results_music, 0, 0, 2, 0},
    {"not_finished", 4, 5, false, false, 0, -1, 1, 5, 0, 0},
    {"tutorial_first", 201, 202, true, true, 0, -1, 1, 202, 0, 0},
    {"tutorial_last", 206, 206, true, true, 0, -1, 1, 206, 0, 0},
    {"party_lost", 6, 6, false, false, 1, game_over_music, 0, 0, 1, 0},
    {"run_over", 24, 25, false, false, 2, -1, 0, 0, 2, 0},
    {"tutorial_lost_restarts", 202, 202, false, false, 1, -1, 1, 6, 0, 1},
    // the tutorial's first stage is its area's first: retried from the area's start
    {"tutorial_first_lost", 201, 201, false, false, 1, -1, 1, 5, 0, 1},
    {"stage_restart", 6, 6, false, false, 4, -1, 1, 6, 0, 1},
    {"restart_at_area_start", 5, 5, false, false, 4, -1, 1, 5, 0, 1},
    {"loaded_save", 6, 6, false, false, 3, -1, 1, 6, 0, 1},
    {"area_restart", 6, 6, false, false, 5, -1, 1, 5, 0, 1},
    {"other_reason", 6, 6, false, false, 6, -1, 1, 6, 6, 0},
    {"back_to_title", 6, 0, false, false, 0, -1, 1, 0, 0, 0},
    // a window closed during the stage ends the run loop with no screen and no restart
    {"window_closed_mid_area", 2, 3, false, false, 0, -1, 0, 0, 0, 0, 0},
    {"window_closed_at_restart", 6, 6, false, false, 4, -1, 0, 0, 4, 0, 0},
    {"window_closed_after_loading", 6, 7, false, false, 3, -1, 0, 0, 3, 0, 0},
};

// Each test closes the window; the closed window stays closed, so the kit
// and the suite's set-up are made anew after it.
class ClosedWindowStage : public StageTest {
protected:
    void TearDown() override
    {
        sys_process_messages();   // a close no screen took
        leave_stage_data();
        sys_shutdown();
        StageTest::SetUpTestSuite();
    }
};

class StageExit : public ClosedWindowStage, public ::testing::WithParamInterface<ExitCase> {};

// The first clip the exit sets: the whole screen again, whatever the stage left.
std::string first_clip;

void keep_first_clip(const char* line)
{
    if (first_clip.empty() && std::strncmp(line, "clip ", 5) == 0) first_clip = line;
}

TEST_P(StageExit, TheRightScreenFollowsAndARestartResumesTheRun)
{
    const ExitCase& c = GetParam();
    ASSERT_TRUE(start_stage({c.start_stage, 2}, 7));
    run.robots_remaining = 2;
    run.score = 0;   // no hi-score to write
    // the area's start and the stage's start, as the sortie and the stage's opening keep them
    checkpoints[0] = {5, run};
    checkpoints[1] = {6, run};
    run.robot_hp[run.current_robot] = 100;
    stage_id = c.stage;
    stage_exit_reason = c.reason;
    music_set = -1;
    resuming_run = 0;
    replay_mode = 0;
    fast_forward = 1;
    fast_forward_phase = 5;
    paused = 1;
    frame_period_ms = 50;
    keep_running = c.keep_before;
    ASSERT_EQ(test_post_quit_event(), 0);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    first_clip.clear();
    test_set_draw_recorder(keep_first_clip);
    handle_stage_exit(c.start_stage, c.finished, c.ended_replay);
    test_set_draw_recorder(nullptr);
    EXPECT_EQ(first_clip, "clip 0,0 448,252");
    EXPECT_EQ(music_set, c.music_after);
    EXPECT_EQ(keep_running, c.keep_after);
    EXPECT_EQ(stage_id, c.stage_after);
    EXPECT_EQ(stage_exit_reason, c.reason_after);
    EXPECT_EQ(resuming_run, c.resuming_after);
    EXPECT_EQ(replay_mode, c.resuming_after == 1 ? 3 : 0);
    EXPECT_EQ(fast_forward, 0);
    EXPECT_EQ(fast_forward_phase, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(frame_period_ms, 17);
}

INSTANTIATE_TEST_SUITE_P(Rows, StageExit, ::testing::ValuesIn(exit_cases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The run's end in the extra area (stages 29-32; area 8 by (id - 1) / 4 + 1)
// tells the ending's story before the GAME END screen; elsewhere the screen
// comes at once. The window is closed, so the story, when it opens, ends the
// program before the screen, which would show the status strip again.
TEST_F(ClosedWindowStage, TheRunsEndInTheExtraAreaTellsItsStoryFirst)
{
    struct Row {
        short stage;
        bool story;
    };
    const Row rows[] = {{29, true}, {30, true}, {32, true}, {28, false}, {24, false}, {33, false}};
    const uint8_t saved_story = story_enabled;
    story_enabled = 1;
    for (const Row& r : rows) {
        ASSERT_TRUE(start_stage({r.stage < 33 ? r.stage : short{30}, 2}, seed));
        run.score = 0;   // no hi-score to write
        stage_id = r.stage;
        stage_exit_reason = 2;
        replay_mode = 0;
        keep_running = 1;
        hud_hidden = 1;
        ASSERT_EQ(test_post_quit_event(), 0);
        handle_stage_exit(r.stage, false, false);
        EXPECT_EQ(keep_running, 0) << "stage " << r.stage;
        EXPECT_EQ(hud_hidden, r.story ? 1 : 0) << "stage " << r.stage;
        sys_process_messages();
        leave_stage_data();
        sys_shutdown();
        StageTest::SetUpTestSuite();
    }
    story_enabled = saved_story;
}

}  // namespace

namespace {

// The pause menu: RESUME, RESTART, AREA RESTART, SAVE, LOAD, RETURN TO TITLE;
// the tutorial and the extra area have three rows, the staff roll two, and
// their RESTART and AREA RESTART fall back to the title where they do not apply.
bool held_key[256];

void held_hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    for (int k = 0; k < 256; ++k)
        if (held_key[k]) keys[k] = 1;
}

class PauseMenu : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        std::memset(held_key, 0, sizeof held_key);
        test_set_input_script(held_hands);
    }
    void TearDown() override
    {
        std::memset(held_key, 0, sizeof held_key);
        release_scripted_hands();
    }
    // A paused frame with `key` down, its hold count `held_before` before the frame.
    static bool paused_frame_with(int key, int held_before)
    {
        std::memset(held_key, 0, sizeof held_key);
        next_frame();
        update_input(true, true);
        held_key[key] = 1;
        next_frame();
        key_held_frames[key] = held_before;
        paused = 1;
        bool ends = run_stage_frame();
        std::memset(held_key, 0, sizeof held_key);
        return ends;
    }
};

struct MoveCase {
    short stage;
    short cursor_before;
    bool up;
    int held_before;   // the key's hold count before the frame
    short cursor_after;
};

TEST_F(PauseMenu, TheCursorMovesOnThePressAndEveryEighthHeldFrameAndWraps)
{
    const MoveCase rows[] = {
        {1, 2, false, 0, 3},     // a press
        {1, 2, false, 1, 2},     // the second held frame
        {1, 2, false, 15, 2},    // the 16th: not yet repeating
        {1, 2, false, 22, 2},    // the 23rd
        {1, 2, false, 23, 3},    // the 24th repeats
        {1, 5, false, 0, 0},     // past the last row of six
        {1, 0, true, 0, 5},      // above the first
        {1, 3, true, 0, 2},
        {1, 3, true, 23, 2},
        {201, 2, false, 0, 0},   // the tutorial's three rows
        {201, 0, true, 0, 2},
        {29, 2, false, 0, 0},    // the extra area's three rows
        {28, 2, false, 0, 3},    // area 7's six
        {25, 1, false, 0, 0},    // the staff roll's two
        {25, 0, true, 0, 1},
    };
    ASSERT_TRUE(start_stage(first_stage, seed));
    for (const MoveCase& r : rows) {
        stage_id = r.stage;
        pause_cursor = r.cursor_before;
        leave_stage = 0;
        int key = r.up ? key_config[BIND_UP] : key_config[BIND_DOWN];
        EXPECT_FALSE(paused_frame_with(key, r.held_before));
        EXPECT_EQ(pause_cursor, r.cursor_after)
            << "stage " << r.stage << " from " << r.cursor_before << (r.up ? " up" : " down") << " held " << r.held_before;
        EXPECT_EQ(paused, 1);
        EXPECT_EQ(leave_stage, 0);
    }
}

struct ChoiceCase {
    const char* name;
    short stage;
    short cursor;
    uint8_t paused_after;
    uint8_t leave_after;
    int reason_after;
    short stage_after;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const ChoiceCase choice_cases[] = {
    {"resume", 6, 0, 0, 0, 9, 6},
    {"restart", 6, 1, 1, 1, 4, 6},
    {"area_restart", 6, 2, 1, 1, 5, 6},
    {"title", 6, 5, 1, 1, 0, 0},
    {"staff_roll_restart_is_title", 25, 1, 1, 1, 0, 0},
    {"extra_area_restart_from_its_start", 30, 1, 1, 1, 0, 29},
    {"extra_area_no_area_restart", 30, 2, 1, 1, 0, 0},
    {"area_7_restart", 28, 1, 1, 1, 4, 28},
    {"area_7_area_restart", 28, 2, 1, 1, 5, 28},
    {"tutorial_restart", 203, 1, 1, 1, 4, 203},
    {"tutorial_no_area_restart", 203, 2, 1, 1, 0, 0},
};

class PauseChoice : public PauseMenu, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PauseChoice, OkTakesTheRowUnderTheCursor)
{
    const ChoiceCase& c = GetParam();
    ASSERT_TRUE(start_stage(first_stage, seed));
    stage_id = c.stage;
    pause_cursor = c.cursor;
    stage_exit_reason = 9;
    leave_stage = 0;
    bool ends = paused_frame_with(KEY_RETURN, 0);
    EXPECT_EQ(paused, c.paused_after);
    EXPECT_EQ(leave_stage, c.leave_after);
    EXPECT_EQ(ends, c.leave_after == 1);
    EXPECT_EQ(stage_exit_reason, c.reason_after);
    EXPECT_EQ(stage_id, c.stage_after);
}

INSTANTIATE_TEST_SUITE_P(Rows, PauseChoice, ::testing::ValuesIn(choice_cases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// ESC again closes the menu, and the keys that closed it are kept from the
// robot for two frames; RESET in the menu returns to the title.
TEST_F(PauseMenu, EscapeResumesAndResetLeavesForTheTitle)
{
    ASSERT_TRUE(start_stage(first_stage, seed));
    pause_resume_block = 0;
    leave_stage = 0;
    EXPECT_FALSE(paused_frame_with(KEY_ESCAPE, 0));
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(pause_resume_block, 2);
    EXPECT_EQ(stage_id, 1);

    leave_stage = 0;
    EXPECT_TRUE(paused_frame_with(key_config[BIND_RESET], 0));
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(keep_running, 1);
}

}  // namespace

namespace {

// Each playing frame counts the input block toward 0 from either side and
// the resume block down, then blocks input again while the screen is dark
// (alpha 128 or more) or a script drives the robot; the frame counter wraps
// at 268435455. The world is frozen so the fade is what the row sets.
struct BlockCase {
    short input_block;
    short resume_block;
    short fade;
    short scripted;
    short input_block_after;
    short resume_block_after;
};

TEST_F(StageFrameRules, InputBlocksCountDownAndTheDarkScreenBlocks)
{
    const BlockCase rows[] = {
        {3, 2, 0, 0, 2, 1},   {1, 1, 0, 0, 0, 0},   {-2, 0, 0, 0, -1, 0}, {-1, 0, 0, 0, 0, 0},
        {0, 0, 127, 0, 0, 0}, {0, 0, 128, 0, 1, 0}, {5, 0, 200, 0, 1, 0}, {0, 0, 0, 1, 1, 0},
        {0, 0, 0, 2, 1, 0},
    };
    ASSERT_TRUE(start_stage(first_stage, seed));
    for (const BlockCase& r : rows) {
        clear_timer = frozen_clear_timer;
        stage_clear_state = 0;
        input_block = r.input_block;
        pause_resume_block = r.resume_block;
        fade_alpha = r.fade;
        scripted_input = r.scripted;
        leave_stage = 0;
        run_stage_frame();
        EXPECT_EQ(input_block, r.input_block_after) << "from " << r.input_block << " fade " << r.fade;
        EXPECT_EQ(pause_resume_block, r.resume_block_after) << "from " << r.resume_block;
    }
    scripted_input = 0;
}

TEST_F(StageFrameRules, TheFrameCounterWrapsAndOnlyAReplayFastForwards)
{
    struct Row {
        int counter_before;
        int counter_after;
    };
    const Row rows[] = {{0, 1}, {268435453, 268435454}, {268435454, 0}};
    ASSERT_TRUE(start_stage(first_stage, seed));
    for (const Row& r : rows) {
        clear_timer = frozen_clear_timer;
        frame_counter = r.counter_before;
        fast_forward = 1;
        fast_forward_phase = 3;
        run_stage_frame();
        EXPECT_EQ(frame_counter, r.counter_after);
        // a live stage never fast-forwards
        EXPECT_EQ(fast_forward, 0);
        EXPECT_EQ(fast_forward_phase, 0);
    }
}

}  // namespace

namespace {

// The world step's bookkeeping: the screen flash fades 8 a frame toward 0
// from either side; the benched robots of the party (not the one in play)
// move their energy toward full by the regain's size, from either side;
// each kind's live count becomes the last and the left count; the boss
// gauges of the gauges in use are emptied.
TEST_F(StageFrameRules, TheFlashFadesAndTheBenchedRobotsRegainEnergy)
{
    struct FlashRow {
        short before;
        short after;
    };
    const FlashRow flashes[] = {{20, 12}, {9, 1}, {8, 0}, {1, 0}, {0, 0}, {-1, 0}, {-8, 0}, {-9, -1}, {-20, -12}};
    ASSERT_TRUE(start_stage({5, 2}, seed));
    frame_counter = 50;
    for (const FlashRow& f : flashes) {
        screen_flash = f.before;
        step_stage_frame();
        EXPECT_EQ(screen_flash, f.after) << "from " << f.before;
    }

    struct EnergyRow {
        int regain;
        int below_full;   // full minus the benched robot's energy before
        int below_full_after;
    };
    const EnergyRow energies[] = {{24, 10, 0},  {24, 30, 6},  {24, 24, 0},   {24, 25, 1},  {24, 0, 0},
                                  {24, -30, -6}, {24, -10, 0}, {-24, 30, 6}, {-24, -30, -6}, {0, 30, 30}};
    run.party_size = 3;
    run.party[0] = 0;
    run.party[1] = 1;
    run.party[2] = 2;
    run.party_slot = 0;   // robot 0 in play, as the stage started it
    ASSERT_EQ(run.current_robot, 0);
    for (const EnergyRow& e : energies) {
        player.energy_regain = static_cast<short>(e.regain);
        player.robot_energy[1] = robot_max_energy[1] - e.below_full;
        player.robot_energy[2] = robot_max_energy[2] - e.below_full;
        player.robot_energy[3] = robot_max_energy[3] - 50;   // not in the party
        step_stage_frame();
        EXPECT_EQ(robot_max_energy[1] - player.robot_energy[1], e.below_full_after)
            << "regain " << e.regain << " from " << e.below_full << " below";
        EXPECT_EQ(robot_max_energy[2] - player.robot_energy[2], e.below_full_after);
        EXPECT_EQ(robot_max_energy[3] - player.robot_energy[3], 50);
    }

    live_kind_counts[0].live_now = 4;
    live_kind_counts[kind_count_entries - 1].live_now = 9;
    boss_gauge_count = boss_gauge_slots + 2;   // more than the slots: all of them
    for (int g = 0; g < boss_gauge_slots; ++g) boss_gauge_value[g] = boss_gauge_max[g] = 100;
    step_stage_frame();
    EXPECT_EQ(live_kind_counts[0].live_last, 4);
    EXPECT_EQ(live_kind_counts[0].live_left, 4);
    EXPECT_EQ(live_kind_counts[kind_count_entries - 1].live_last, 9);
    EXPECT_EQ(live_kind_counts[kind_count_entries - 1].live_left, 9);
    for (int g = 0; g < boss_gauge_slots; ++g) {
        EXPECT_EQ(boss_gauge_value[g], 0) << "gauge " << g;
        EXPECT_EQ(boss_gauge_max[g], 0) << "gauge " << g;
    }
    boss_gauge_count = 1;   // only the gauges in use
    boss_gauge_value[0] = boss_gauge_value[1] = 100;
    step_stage_frame();
    EXPECT_EQ(boss_gauge_value[0], 0);
    EXPECT_EQ(boss_gauge_value[1], 100);
}

}  // namespace

namespace {

// A stage load plays its area's music set (areas 1-6: 3-8, area 7: 13, the
// extra area: 9, the tutorial: 10) and, live and unrecorded, takes the run's
// seed modulo 60 as the stage's seed.
TEST_F(StageFrameRules, AStageLoadPicksItsAreasMusicAndItsSeed)
{
    struct Row {
        short stage;
        int seed_before;
        short music;
        int seed_after;
    };
    const Row rows[] = {{1, 7, 3, 7},   {4, 67, 3, 7},   {5, 59, 4, 59}, {24, 60, 8, 0},
                        {25, 61, 13, 1}, {28, 119, 13, 59}, {29, 120, 9, 0}, {201, 8, 10, 8}};
    for (const Row& r : rows) {
        ASSERT_TRUE(start_stage({r.stage, 2}, r.seed_before));
        EXPECT_EQ(music_set, r.music) << "stage " << r.stage;
        EXPECT_EQ(run.random_seed, r.seed_after) << "stage " << r.stage;
    }
}

}  // namespace

namespace {

// Before a stage's first scene the run keeps its checkpoints: the area's
// start on an area's first stage, the stage's start on every stage but the
// staff roll, and none when a loaded or restarted run resumes. The window is
// closed, so the story scene ends the program before the sortie.
TEST_F(ClosedWindowStage, EachStageKeepsItsCheckpointsBeforeTheSortie)
{
    struct Row {
        short stage;
        uint8_t resuming;
        short area_checkpoint_after;    // checkpoint 0's stage, set to 99 before
        short stage_checkpoint_after;   // checkpoint 1's
    };
    // stages past area 6 and the tutorial's: no autosave file is written
    const Row rows[] = {{26, 0, 99, 26}, {29, 0, 29, 29}, {25, 0, 99, 99}, {201, 0, 201, 201},
                        {202, 0, 99, 202}, {26, 1, 99, 99}};
    ASSERT_TRUE(start_stage(first_stage, seed));
    for (const Row& r : rows) {
        checkpoints[0].stage_id = checkpoints[1].stage_id = 99;
        stage_id = r.stage;
        resuming_run = r.resuming;
        replay_mode = 3;
        keep_running = 1;
        ASSERT_EQ(test_post_quit_event(), 0);
        run_stages();
        EXPECT_EQ(keep_running, 0);
        EXPECT_EQ(checkpoints[0].stage_id, r.area_checkpoint_after) << "stage " << r.stage;
        EXPECT_EQ(checkpoints[1].stage_id, r.stage_checkpoint_after) << "stage " << r.stage;
    }
}

}  // namespace

namespace {

// A replay plays fast while OK is held (a phase counting 0-7) and is left
// for the title with CANCEL; the trial's playback is left with either; live
// play reads neither here.
TEST_F(PauseMenu, AReplayRunsFastOnOkAndIsLeftOnCancel)
{
    enum Held { none, ok, cancel };
    struct Row {
        short replay;
        Held held;
        short phase_before;
        uint8_t fast_after;
        short phase_after;
        uint8_t leave_after;
        short stage_after;
    };
    const Row rows[] = {
        {1, ok, 3, 1, 4, 0, 1},     {1, ok, 7, 1, 0, 0, 1},     {1, none, 3, 0, 0, 0, 1}, {1, cancel, 3, 0, 0, 1, 0},
        {2, ok, 3, 0, 0, 1, 0},     {2, cancel, 3, 0, 0, 1, 0}, {2, none, 3, 0, 0, 0, 1}, {3, ok, 3, 0, 0, 0, 1},
        {3, cancel, 3, 0, 0, 0, 1},
    };
    ASSERT_TRUE(start_stage(first_stage, seed));
    for (const Row& r : rows) {
        std::memset(held_key, 0, sizeof held_key);
        if (r.held == ok) held_key[key_config[BIND_OK]] = 1;
        if (r.held == cancel) held_key[key_config[BIND_CANCEL]] = 1;
        next_frame();
        stage_id = 1;
        leave_stage = 0;
        paused = 0;
        clear_timer = frozen_clear_timer;
        stage_clear_state = 0;
        replay_mode = r.replay;
        fast_forward = 0;
        fast_forward_phase = r.phase_before;
        run_stage_frame();
        EXPECT_EQ(fast_forward, r.fast_after) << "replay mode " << r.replay << " held " << r.held;
        EXPECT_EQ(fast_forward_phase, r.phase_after) << "replay mode " << r.replay << " held " << r.held;
        EXPECT_EQ(leave_stage, r.leave_after) << "replay mode " << r.replay << " held " << r.held;
        EXPECT_EQ(stage_id, r.stage_after) << "replay mode " << r.replay << " held " << r.held;
    }
    replay_mode = 3;
}

}  // namespace

namespace {

std::vector<std::string>* drawn = nullptr;

void record_line(const char* line)
{
    if (drawn) drawn->push_back(line);
}

// The veils over the play field, as the kit is asked to draw them: a black
// one at the fade's alpha, else a white one at the flash's size (at most
// 255) from either side, a red one while the time-out fades; none on the
// fast-forward's skipped frames. Past the cleared stage's moving frames the
// screen is black and the clear count holds at 9920 or above.
TEST_F(StageFrameRules, TheVeilsOverThePlayField)
{
    const std::string screen = "box 0,0 " + std::to_string(screen_width) + "," + std::to_string(screen_height);
    const std::string black = screen + " colour 000000 filled 1";
    const std::string white = screen + " colour ffffff filled 1";
    const std::string red = screen + " colour ff0000 filled 1";
    struct Row {
        const char* name;
        short fade;
        short flash;
        int time_out;
        short phase;
        int clear_before;
        std::vector<std::string> veils;   // blend and box pairs in their order
        int clear_after;
    };
    const Row rows[] = {
        {"fade", 100, 40, 0, 0, 0, {"blend 1 100", black}, 0},
        {"flash", 0, 40, 0, 0, 0, {"blend 1 40", white}, 0},
        {"flash_below", 0, -40, 0, 0, 0, {"blend 1 40", white}, 0},
        {"flash_capped", 0, 300, 0, 0, 0, {"blend 1 255", white}, 0},
        {"flash_one", 0, -1, 0, 0, 0, {"blend 1 1", white}, 0},
        {"time_out", 0, 0, 60, 0, 0, {"blend 1 60", red}, 0},
        {"fade_and_time_out", 20, 0, 1, 0, 0, {"blend 1 20", black, "blend 1 1", red}, 0},
        {"none", 0, 0, 0, 0, 0, {}, 0},
        {"skipped_frame", 100, 0, 60, 1, 0, {}, 0},
        {"last_moving_frame", 100, 0, 0, 0, 160, {"blend 1 100", black}, 160},
        {"black_hold", 100, 0, 0, 0, 161, {}, 9920},
        {"black_hold_late", 100, 0, 0, 0, 9950, {}, 9950},
    };
    ASSERT_TRUE(start_stage(first_stage, seed));
    std::vector<std::string> lines;
    for (const Row& r : rows) {
        fade_alpha = r.fade;
        screen_flash = r.flash;
        time_out_fade = r.time_out;
        fast_forward_phase = r.phase;
        clear_timer = r.clear_before;
        frame_open = 0;
        lines.clear();
        drawn = &lines;
        test_set_draw_recorder(record_line);
        draw_stage_texts();
        test_set_draw_recorder(nullptr);
        drawn = nullptr;
        std::vector<std::string> veils;
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].rfind("blend 1 ", 0) == 0 && lines[i + 1].rfind("box ", 0) == 0) {
                veils.push_back(lines[i]);
                veils.push_back(lines[i + 1]);
            }
        EXPECT_EQ(veils, r.veils) << r.name;
        EXPECT_EQ(clear_timer, r.clear_after) << r.name;
        EXPECT_EQ(frame_open, 1) << r.name;   // the frame has begun on the screen
        // the screen goes black before the play field is laid on it, and again over it when held
        int blacks = 0;
        for (const std::string& l : lines)
            if (l == black) ++blacks;
        int veiled_blacks = r.fade > 0 && r.phase == 0 && r.clear_before <= 160 ? 1 : 0;
        EXPECT_EQ(blacks, (r.clear_before > 160 ? 2 : 1) + veiled_blacks) << r.name;
    }
    fast_forward_phase = 0;
}

}  // namespace

namespace {

// The time limit shows from the second frame while it is at most a minute
// (3600 frames) and not below 0, never over the staff roll: "TIME LIMIT
// MM:SS", sixteen glyphs.
TEST_F(StageFrameRules, TheTimeLimitShowsInItsLastMinute)
{
    struct Row {
        int limit;
        int counter;
        uint8_t roll;
        int glyphs;
    };
    const Row rows[] = {{3600, 50, 0, 16}, {3601, 50, 0, 0}, {0, 50, 0, 16}, {-1, 50, 0, 0},
                        {1200, 2, 0, 16},  {1200, 1, 0, 0},  {1200, 50, 1, 0}};
    ASSERT_TRUE(start_stage(first_stage, seed));
    fade_alpha = 0;
    screen_flash = 0;
    time_out_fade = 0;
    std::vector<std::string> lines;
    auto count_lines = [&](int limit, int counter, uint8_t roll) {
        player.time_limit = limit;
        frame_counter = counter;
        staff_roll_running = roll;
        lines.clear();
        drawn = &lines;
        test_set_draw_recorder(record_line);
        draw_stage_texts();
        test_set_draw_recorder(nullptr);
        drawn = nullptr;
        return static_cast<int>(lines.size());
    };
    const int base = count_lines(54000, 50, 0);   // a whole stage's limit: not shown
    for (const Row& r : rows)
        EXPECT_EQ(count_lines(r.limit, r.counter, r.roll) - base, r.glyphs)
            << "limit " << r.limit << " frame " << r.counter << " roll " << int(r.roll);
    // minutes and seconds of 60 frames: 3600 is 01:00, 3599 and 3540 are 00:59, 3539 is 00:58
    auto text_of = [&](int limit) {
        count_lines(limit, 50, 0);
        return lines;
    };
    EXPECT_EQ(text_of(3599), text_of(3540));
    EXPECT_NE(text_of(3599), text_of(3539));
    EXPECT_NE(text_of(3600), text_of(3599));
    EXPECT_EQ(text_of(60), text_of(119));   // 00:01
    EXPECT_NE(text_of(60), text_of(59));
    staff_roll_running = 0;
}

}  // namespace

namespace {

// A robot destroyed in a stage is replaced by the next living one (1 hit
// point or more) in party order, wrapping, except after an area's last
// stage and the stages 24, 25, 30 and 206; with none living the run is
// lost (reason 1, the game-over screen, which the closed window ends).
TEST_F(ClosedWindowStage, ADestroyedRobotIsReplacedByTheNextLivingOne)
{
    struct Row {
        short start;
        int hp[6];        // robots 0, 1, 2 ... of the party, in its order
        int slot;         // the slot in play
        int slot_after;
        int reason_after;
        uint8_t keep_after;
        int size = 3;     // the party's size
    };
    const Row rows[] = {
        {6, {0, 0, 50}, 0, 2, 0, 1},  {6, {0, 50, 50}, 0, 1, 0, 1}, {6, {50, 50, 0}, 2, 0, 0, 1},
        {6, {50, 0, 50}, 0, 0, 0, 1}, {4, {0, 0, 50}, 0, 0, 0, 1},  {24, {0, 0, 50}, 0, 0, 0, 1},
        {25, {0, 0, 50}, 0, 0, 0, 1}, {30, {0, 0, 50}, 0, 0, 0, 1}, {206, {0, 0, 50}, 0, 0, 0, 1},
        {7, {0, 0, 50}, 0, 2, 0, 1},  {6, {1, 0, 0}, 0, 0, 0, 1},
        // a single hit point is enough to take over
        {6, {0, 1, 50}, 0, 1, 0, 1},  {6, {1, 50, 0}, 2, 0, 0, 1},
        // a full table of six (a save file's party) wraps from its last slot
        {6, {0, 0, 0, 0, 0, 50}, 0, 5, 0, 1, 6}, {6, {50, 0, 0, 0, 0, 0}, 5, 0, 0, 1, 6},
        {6, {0, 0, 0, 0, 50, 0}, 0, 4, 0, 1, 5},
        {6, {0, 0, 0}, 0, 0, 1, 0},   // last: the window stays closed
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(start_stage({r.start, 2}, seed));
        run.party_size = r.size;
        for (int i = 0; i < r.size; ++i) {
            run.party[i] = i;
            run.robot_hp[i] = r.hp[i];
        }
        // the robot taking over is made the robot in play: its main weapon is 2r
        player.weapon_type[0] = -1;
        run.party_slot = r.slot;
        run.current_robot = r.slot;
        run.robots_remaining = 1;
        run.score = 0;
        stage_id = r.start;
        stage_exit_reason = 0;
        replay_mode = 3;
        keep_running = 1;
        if (r.keep_after == 0) {
            ASSERT_EQ(test_post_quit_event(), 0);
        } else {
            // no screen may open here; one that did would wait for a player
            test_close_window_after_frames(test_get_frame_count() + 120);
        }
        handle_stage_exit(r.start, false, false);
        test_close_window_after_frames(0);
        EXPECT_EQ(run.party_slot, r.slot_after) << "stage " << r.start << " slot " << r.slot;
        EXPECT_EQ(run.current_robot, r.slot_after) << "stage " << r.start << " slot " << r.slot;
        EXPECT_EQ(stage_exit_reason, r.reason_after) << "stage " << r.start << " slot " << r.slot;
        EXPECT_EQ(keep_running, r.keep_after) << "stage " << r.start << " slot " << r.slot;
        EXPECT_EQ(player.weapon_type[0], r.slot_after != r.slot ? 2 * r.slot_after : -1)
            << "stage " << r.start << " slot " << r.slot;
        if (r.keep_after == 0) break;   // the closed window ends the rows
    }
}

}  // namespace

namespace {

// The item pass walks the used part of the pool and leaves its count at one
// past the last live item of a kind (0 or more) as it stood before that
// item's update; free slots (state 0) are skipped.
TEST_F(StageFrameRules, TheItemPassCountsUpToTheLastLiveItem)
{
    struct Item {
        int state;
        int kind;
    };
    struct Row {
        std::vector<Item> items;
        short count_after;
    };
    const Row rows[] = {
        {{{2, 0}}, 1},
        {{{2, 1}, {0, 1}}, 1},
        {{{0, 1}, {2, 1}}, 2},
        {{{2, 1}, {2, -1}}, 1},
        {{{1, 2}}, 1},
        {{{0, 2}}, 0},
        {{}, 0},
    };
    ASSERT_TRUE(start_stage({5, 2}, seed));
    frame_counter = 50;
    for (const Row& r : rows) {
        for (int i = 0; i < aux_object_capacity; ++i) aux_objects[i] = AuxObject{};
        for (size_t i = 0; i < r.items.size(); ++i) {
            aux_objects[i].state = r.items[i].state;
            aux_objects[i].kind = r.items[i].kind;
            aux_objects[i].x = player.player_x + 200;   // away from the robot
            aux_objects[i].y = player.player_y - 100;
        }
        aux_object_count = static_cast<short>(r.items.size());
        step_stage_frame();
        EXPECT_EQ(aux_object_count, r.count_after) << r.items.size() << " items";
    }
}

}  // namespace

namespace {

// SAVE and LOAD in the pause menu open their screens; a window closed
// there ends the frame loop at once and the program with it, the stage as
// it was.
class PauseScreens : public ClosedWindowStage, public ::testing::WithParamInterface<short> {};

TEST_P(PauseScreens, AWindowClosedInTheSaveOrLoadScreenEndsTheProgram)
{
    ASSERT_TRUE(start_stage({6, 2}, seed));
    test_set_input_script(held_hands);
    std::memset(held_key, 0, sizeof held_key);
    next_frame();
    update_input(true, true);
    held_key[KEY_RETURN] = 1;
    next_frame();
    std::memset(held_key, 0, sizeof held_key);
    paused = 1;
    pause_cursor = GetParam();
    leave_stage = 0;
    stage_exit_reason = 0;
    keep_running = 1;
    ASSERT_EQ(test_post_quit_event(), 0);
    EXPECT_TRUE(run_stage_frame());
    EXPECT_EQ(keep_running, 0);
    EXPECT_EQ(stage_id, 6);
    EXPECT_EQ(leave_stage, 0);
    EXPECT_EQ(stage_exit_reason, 0);
}

INSTANTIATE_TEST_SUITE_P(SaveAndLoad, PauseScreens, ::testing::Values(short{3}, short{4}));

}  // namespace
