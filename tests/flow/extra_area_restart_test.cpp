// RESTART in the pause menu and RETRY on the game-over screen, in the extra
// area, through the real run loop: either starts stage 29 anew, with a fresh
// run state and a new recording, never a checkpoint.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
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

constexpr short extra_first_stage = 29;
constexpr short insane = 3;
constexpr int score_before = 1234567;
constexpr int play_from_frame = 200;   // past the stage's opening fade and banner
constexpr short restart_row = 1;       // RESUME, RESTART, RETURN TO TITLE
// the game-over menu takes keys from its 16th frame; its cursor starts on
// SAVE REPLAY in a recorded run, RETRY is below it
constexpr int retry_down_frame = 20;
constexpr int retry_ok_frame = 26;
constexpr int give_up_frames = 4000;

enum class Way { pause_restart, game_over_retry };

struct Restart {
    const char* name;
    short stage;   // where the run is when the player restarts
    Way way;
};

struct Seen {
    bool acted = false;
    int frames_after = 0;     // frames since the action
    bool anew_seen = false;   // stage 29 running again after the action
    int score = -1;
    short mode = -1;
    uint8_t resuming = 1;
    int exit_reason = -1;
    std::vector<uint16_t> stream_head;
    size_t stream_size = 0;
};

const Restart* now = nullptr;
Seen* seen = nullptr;
int kit_frames;

void hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (!seen || !now) return;   // the set-up's own frames
    if (++kit_frames > give_up_frames) {
        test_post_quit_event();
        return;
    }
    if (selection_screen_open != 0) {
        press_through_selection(keys);
        return;
    }
    Seen& s = *seen;
    if (s.acted) ++s.frames_after;
    if (!s.acted && stage_id == now->stage && frame_counter >= play_from_frame) {
        if (now->way == Way::game_over_retry) {
            // what the player update does when the party is lost
            stage_exit_reason = 1;
            leave_stage = 1;
            s.acted = true;
        } else if (paused == 0) {
            if (kit_frames % 4 == 0) keys[KEY_ESCAPE] = 1;
        } else if (kit_frames % 4 == 0) {   // the stage's frame count stands still in the menu
            if (pause_cursor != restart_row) {
                keys[KEY_DOWN] = 1;
            } else {
                keys[KEY_RETURN] = 1;
                s.acted = true;
                s.frames_after = 0;
            }
        }
        return;
    }
    if (s.acted && now->way == Way::game_over_retry && !s.anew_seen) {
        if (s.frames_after == retry_down_frame) keys[KEY_DOWN] = 1;
        if (s.frames_after == retry_ok_frame) keys[KEY_RETURN] = 1;
    }
    if (s.acted && stage_id == extra_first_stage && paused == 0 && frame_counter >= 2 && leave_stage == 0 &&
        !s.anew_seen && s.frames_after > 1) {
        s.anew_seen = true;
        s.score = run.score;
        s.mode = replay_mode;
        s.resuming = resuming_run;
        s.exit_reason = stage_exit_reason;
        s.stream_size = replay_stream.size();
        s.stream_head.assign(replay_stream.begin(), replay_stream.begin() + std::min<size_t>(2, replay_stream.size()));
    }
    if (s.anew_seen) keys[key_config[BIND_RESET]] = 1;
}

class ExtraAreaRestart : public ::testing::TestWithParam<Restart> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_program_in(folder));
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

// Hand-worked from the rules: the run state starts afresh (score 0), the
// recording starts again with the difficulty and stage 29, the run is live
// and recorded (replay mode 0), not resumed, with no exit reason pending.
TEST_P(ExtraAreaRestart, StartsStage29AnewWithAFreshRunAndANewRecording)
{
    Restart c = GetParam();
    now = &c;
    Seen s;
    seen = &s;
    kit_frames = 0;
    keep_running = 1;
    difficulty = insane;
    replay_mode = 0;
    analog_control = 0;
    stage_id = c.stage;
    reset_run_state(1);
    frame_counter = 0;
    if (c.stage != extra_first_stage) {
        // the run has come this far: its party picked at stage 29's sortie,
        // points scored, a long recording behind it
        refill_robots_for_sortie(extra_first_stage);
        int pick = 1;
        for (int robot : {0, 5, 8}) pick_party_robot(pick++, robot);
        run.score = score_before;
        replay_stream.assign(5000, 1);
        replay_cursor = 5000;
    }
    run_stages();
    seen = nullptr;
    now = nullptr;
    ASSERT_TRUE(s.acted) << "the hands never restarted";
    ASSERT_TRUE(s.anew_seen) << "stage 29 did not start again";
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(s.resuming, 0);
    EXPECT_EQ(s.exit_reason, 0);
    EXPECT_EQ(s.stream_head, (std::vector<uint16_t>{insane, extra_first_stage}));
    EXPECT_LT(s.stream_size, 5000u);
    EXPECT_EQ(stage_id, 0) << "RESET returned to the title";
}

INSTANTIATE_TEST_SUITE_P(Ways, ExtraAreaRestart,
                         ::testing::Values(Restart{"RestartInStage29", 29, Way::pause_restart},
                                           Restart{"RestartInStage30", 30, Way::pause_restart},
                                           Restart{"RetryAfterGameOverInStage29", 29, Way::game_over_retry},
                                           Restart{"RetryAfterGameOverInStage30", 30, Way::game_over_retry}),
                         [](const ::testing::TestParamInfo<Restart>& i) { return std::string(i.param.name); });
