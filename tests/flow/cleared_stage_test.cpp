// A cleared stage counts as finished for its own exit alone: the next stage
// starts unfinished, so a stage lost or restarted after a cleared area's
// last stage shows no area results, through the real run loop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/screens.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "support/game_state.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/program_in_folder.h"
#include "support/selection_hands.h"
#include "support/temp_folder.h"

namespace {

constexpr short area_last_stage = 4;         // area 1's boss stage
constexpr short next_area_stage = 5;         // the first stage of area 2
constexpr int play_from_frame = 200;         // past a stage's opening fade and banner
constexpr short restart_row = 1;             // RESUME, RESTART, AREA RESTART, ...
constexpr short results_music_set = 11;      // the area results screen's music
constexpr short game_over_music_set = 12;
constexpr int give_up_frames = 8000;

enum class After { party_lost, restart };

struct Case {
    const char* name;
    After after;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Seen {
    bool cleared = false;          // the hands cleared stage 4
    bool acted = false;            // the party was lost or the stage restarted in stage 5
    int results_before = 0;        // results screens opened before the act
    int results_after = 0;         // and after it
    bool game_over_seen = false;
    bool restarted_seen = false;   // stage 5 running again after the restart
    short last_music_set = -1;
};

const Case* now = nullptr;
Seen* seen = nullptr;
int kit_frames;

void hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (!seen || !now) return;   // the set-up's own frames
    Seen& s = *seen;
    if (++kit_frames > give_up_frames) {
        test_post_quit_event();
        return;
    }
    // the results screen's music starting is the screen opening
    if (music_set != s.last_music_set && music_set == results_music_set) ++(s.acted ? s.results_after : s.results_before);
    s.last_music_set = music_set;
    if (selection_screen_open != 0) {
        press_through_selection(keys);
        return;
    }
    if (music_set == results_music_set) {
        // skip the results as soon as they take OK
        if (kit_frames % 4 == 0) keys[KEY_RETURN] = 1;
        return;
    }
    bool playing = leave_stage == 0 && paused == 0 && frame_counter >= play_from_frame;
    if (!s.cleared && stage_id == area_last_stage && playing) {
        // what the boss's fall and the clear texts do: the clear timer runs out
        stage_clear_state = 2;
        clear_timer = 10000;
        s.cleared = true;
        return;
    }
    if (s.cleared && !s.acted && stage_id == next_area_stage && frame_counter >= play_from_frame) {
        if (now->after == After::party_lost) {
            // what the player update does when the last robot of the party is destroyed
            for (int i = 0; i < run.party_size; ++i) run.robot_hp[run.party[i]] = 0;
            run.robots_remaining = 0;
            stage_exit_reason = 1;
            leave_stage = 1;
            s.acted = true;
        } else if (paused == 0) {
            if (kit_frames % 4 == 0) keys[KEY_ESCAPE] = 1;
        } else if (kit_frames % 4 == 0) {
            if (pause_cursor != restart_row) {
                keys[KEY_DOWN] = 1;
            } else {
                keys[KEY_RETURN] = 1;
                s.acted = true;
            }
        }
        return;
    }
    if (!s.acted) return;
    // the game-over screen's music: the run has ended
    if (now->after == After::party_lost && music_set == game_over_music_set) s.game_over_seen = true;
    if (now->after == After::restart && stage_id == next_area_stage && leave_stage == 0 && frame_counter >= 2 &&
        frame_counter < play_from_frame)
        s.restarted_seen = true;
    // back to the title, which ends the run loop
    if (s.game_over_seen || s.restarted_seen) keys[key_config[BIND_RESET]] = 1;
}

class ClearedStage : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_program_in(folder));
        // the results screen is told by its music
        if (music_volume == 0) music_volume = 50;
        test_set_input_script(hands);
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        end_program_in_folder();
    }
    TempWorkFolder folder;
};

}  // namespace

// Stage 4 is cleared: its exit shows area 1's results once. Stage 5 then
// starts unfinished, so when its party is lost the exit goes straight to
// the game-over screen, and a RESTART from its pause menu starts it again,
// with no second results screen either way.
TEST_P(ClearedStage, TheNextStageLostOrRestartedShowsNoAreaResults)
{
    Case c = GetParam();
    now = &c;
    Seen s;
    seen = &s;
    kit_frames = 0;
    keep_running = 1;
    replay_mode = 0;
    analog_control = 0;
    stage_id = area_last_stage;
    reset_run_state(1);
    frame_counter = 0;
    refill_robots_for_sortie(area_last_stage);
    int pick = 1;
    for (int robot : {0, 5, 8}) pick_party_robot(pick++, robot);
    run_stages();
    seen = nullptr;
    now = nullptr;
    ASSERT_TRUE(s.cleared) << "the hands never reached stage 4's play";
    ASSERT_TRUE(s.acted) << "the hands never reached stage 5's play";
    EXPECT_EQ(s.results_before, 1) << "stage 4's clear";
    EXPECT_EQ(s.results_after, 0) << "after stage 5 was left";
    EXPECT_TRUE(c.after == After::party_lost ? s.game_over_seen : s.restarted_seen)
        << (c.after == After::party_lost ? "no game-over screen" : "stage 5 did not start again");
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearedStage,
                         ::testing::Values(Case{"PartyLostInStage5", After::party_lost},
                                           Case{"RestartInStage5", After::restart}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
