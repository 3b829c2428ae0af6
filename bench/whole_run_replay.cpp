// The kept whole runs (tests/golden/replays) played back from their files
// headless, as the title's replay list starts a saved run and as the replay
// checker plays it: every stage's load, its frames from the replay stream,
// the world step, every draw made and checked but no pixel touched, the
// present on the virtual clock. Nothing is mended: the robots fare as the
// recorded keys made them fare. The main run's playback ends, as every
// replay of a main run does, before the ending stage.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "bench_paths.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/replays/replay_files.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

namespace fs = std::filesystem;

const char* const runs[] = {"main", "extra", "ultra"};
int stage_frames = 0;
int last_counted = -1;

bool is_stage_frame()
{
    return stage_id >= 1 && paused == 0 && selection_screen_open == 0 && leave_stage == 0 && frame_counter >= 1;
}

void count_stage_frames(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (!is_stage_frame() || frame_counter == last_counted) return;
    last_counted = frame_counter;
    ++stage_frames;
}

int kept_score(const std::string& run)
{
    std::ifstream in(std::string(kept_replays_folder()) + "/" + run + ".expect");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("score ", 0) == 0) return std::stoi(line.substr(6));
    return -1;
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
    std::error_code failed;
    fs::create_directories("replay", failed);
    for (const char* run : runs) {
        fs::path link = fs::path("replay") / (std::string(run) + ".rpy");
        fs::remove(link, failed);
        fs::create_symlink(std::string(kept_replays_folder()) + "/" + run + ".rpy", link, failed);
        if (failed) return false;
    }
    ready = 1;
    return true;
}

void BM_KeptRunReplayWithoutRaster(benchmark::State& state)
{
    std::string name = runs[state.range(0)];
    state.SetLabel(name);
    if (!open_program_once()) {
        state.SkipWithError("no data set, or the kept replays could not be linked");
        return;
    }
    int64_t frames = 0;
    int score = 0;
    for (auto _ : state) {
        // as the scene loop leaves things for the title's replay list
        reset_scene_state();
        reset_run_state(0);
        analog_control = 0;
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        replay_mode = 1;
        if (!load_replay_file((name + ".rpy").c_str())) {
            state.SkipWithError("the kept replay did not load");
            return;
        }
        fade_alpha = 0;
        keep_running = 1;
        stage_frames = 0;
        last_counted = -1;
        test_set_input_script(count_stage_frames);
        run_stages();
        test_set_input_script(nullptr);
        frames += stage_frames;
        score = run.score;
    }
    if (score != kept_score(name)) state.SkipWithError("the playback did not end on the kept score");
    state.counters["stage_frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["final_score"] = score;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeptRunReplayWithoutRaster)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
