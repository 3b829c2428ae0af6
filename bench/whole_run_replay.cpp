// A whole run replayed headless: the run from stage 1 to the ending stage,
// recorded once (untimed) on INSANE by the whole-game test's hands, then
// played back through the run loop with the raster off, as a replay is
// checked: every stage's load, its frames from the replay stream, the world
// step, every draw made and checked but no pixel touched, the present on the
// virtual clock. The playback ends, as every replay of a main run does, after
// stage 24's results.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <cstring>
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
#include "tests/support/selection_hands.h"
#include "tools/scripted_play/whole_run_hands.h"

namespace {

constexpr short insane = 3;
constexpr int64_t run_date = 1700000000;
constexpr int ending_stage = 25;
constexpr int give_up_frames = 400000;   // a stuck recording still ends

std::vector<uint16_t> run_entries;
WholeRunFighter fighter;
int kit_frames = 0;
int stage_frames = 0;
int last_counted = -1;
int final_score = 0;

bool is_stage_frame()
{
    return stage_id >= 1 && paused == 0 && selection_screen_open == 0 && leave_stage == 0 && frame_counter >= 1;
}

void count_stage_frame()
{
    if (!is_stage_frame() || frame_counter == last_counted) return;
    last_counted = frame_counter;
    ++stage_frames;
}

void record_hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    mend_robot_in_play();
    if (stage_id >= 1 && stage_id <= ending_stage) final_score = run.score;
    // GAME END after the staff roll, or a run that has stuck: RESET leaves
    if (++kit_frames > give_up_frames || (stage_id == 0 && final_score > 0)) {
        hold_binding(keys, BIND_RESET);
        return;
    }
    if (selection_screen_open != 0) {
        press_through_selection(keys);
        return;
    }
    if (stage_id >= 1 && frame_counter >= 1) fighter.step(frame_counter, keys);
    // the results between areas
    if (!is_stage_frame() && kit_frames % 4 == 0) keys[KEY_RETURN] = 1;
}

void playback_hands(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    mend_robot_in_play();
    count_stage_frame();
}

bool record_whole_run()
{
    test_fix_date_time(run_date);
    begin_live_run_from_stage_one(insane);
    test_set_input_script(record_hands);
    run_stages();
    test_set_input_script(nullptr);
    test_fix_date_time(0);
    int count = std::min(replay_cursor, static_cast<int>(replay_stream.size()));
    // the file keeps one byte per entry; the playback reads what a file holds
    for (int i = 0; i < count; ++i)
        run_entries.push_back(static_cast<uint16_t>(static_cast<int8_t>(replay_stream[static_cast<size_t>(i)] & 0xFF)));
    return kit_frames <= give_up_frames && keep_running == 1;
}

bool open_program_once()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
    if (!enter_generated_data("bench-whole-run-data")) return false;
    test_use_raster(0);
    if (!start_program()) return false;
    skip_option_save = 1;
    open_window_pass(true);
    story_enabled = 0;
    if (!record_whole_run()) return false;
    ready = 1;
    return true;
}

void BM_WholeRunReplayWithoutRaster(benchmark::State& state)
{
    if (!open_program_once()) {
        state.SkipWithError("no data set, or the whole run could not be recorded");
        return;
    }
    int64_t frames = 0;
    int score = 0;
    for (auto _ : state) {
        // as the scene loop leaves things for the title's replay list: the
        // run reset, and the title's own input pass has let go of RESET
        reset_run_state(0);
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        if (!start_replay_playback(run_entries, 1)) {
            state.SkipWithError("the whole run's replay did not start");
            return;
        }
        keep_running = 1;
        frame_counter = 0;
        stage_frames = 0;
        last_counted = -1;
        test_set_input_script(playback_hands);
        run_stages();
        test_set_input_script(nullptr);
        frames += stage_frames;
        score = run.score;
    }
    if (score != final_score) state.SkipWithError("the playback did not end on the recorded score");
    state.SetLabel("score " + std::to_string(score));
    state.counters["stage_frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["final_score"] = score;
    state.counters["recorded_score"] = final_score;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRunReplayWithoutRaster)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
