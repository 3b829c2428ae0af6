// The generated attract demo's stage played back through the in-stage frame
// loop with the raster off, as the tests, the golden traces and the replay
// checker run it: input from the replay stream, the world step, every draw
// made and checked but no pixel touched, the present with its pacing on the
// virtual clock. Each iteration plays the stage from its start to the end of
// the stream; loading the stage before it is not timed.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"

namespace {

std::vector<uint16_t> demo_entries;

// The program started in the data set's folder as the game starts, once.
bool open_program_once()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
    if (!enter_generated_data("bench-demo-data")) return false;
    test_use_raster(0);
    if (!start_program()) return false;
    skip_option_save = 1;
    open_window_pass(true);
    std::ifstream in("data_noenc/mihon.rpy", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // one byte per entry, sign-extended, as the title reads it
    for (unsigned char b : bytes) demo_entries.push_back(static_cast<uint16_t>(static_cast<int8_t>(b)));
    ready = 1;
    return true;
}

// The run loop's way into the demo's stage: the picks read from the stream
// by the screens before it, then the stage loaded and started.
bool start_demo_stage()
{
    if (!start_replay_playback(demo_entries, 2)) return false;
    keep_running = 1;
    leave_stage = 0;
    paused = 0;
    uint8_t back = 0;
    if (upgrade_screen() != 1 || sortie_screen(stage_id, 1, &back) != 1 || back != 0) return false;
    if (!open_stage()) return false;
    return true;
}

void BM_AttractDemoStageWithoutRaster(benchmark::State& state)
{
    if (!open_program_once()) {
        state.SkipWithError("no data set, or the program did not start");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool started = start_demo_stage();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the demo's stage did not start");
            return;
        }
        int first = test_get_frame_count();
        run_stage_frames();
        frames += test_get_frame_count() - first;
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AttractDemoStageWithoutRaster)->Unit(benchmark::kMillisecond);

}  // namespace
