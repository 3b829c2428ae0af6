// The front end's file costs a player waits on: writing a save slot,
// writing the replay of a long run (100,000 stage frames, recorded through
// the input reader as a live run records them) at game over, and listing a
// replay folder of 1,000 files for the replay list. Each works in a fresh
// temporary folder, with no window and no data set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/replays/replay_files.h"
#include "frontend/saves/save_slot_file.h"
#include "platform/testing/test_hooks.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int long_run_frames = 100000;
constexpr int listed_replays = 1000;

// A run three areas in: a full party, upgrades, charges and hit points.
RunState sample_run(int score)
{
    RunState r = {};
    r.score = score;
    r.turn_count = 340;
    r.omega_use_count = 27;
    r.switch_count = 912;
    for (int t = 0; t < 4; ++t) r.upgrade_level[t] = t % 4;
    for (int robot = 0; robot < robot_count; ++robot) {
        r.omega_charges[robot][0] = robot % 5;
        r.omega_charges[robot][1] = 4;
        r.robot_hp[robot] = 100 + robot;
    }
    r.robots_remaining = 3;
    r.party_size = 3;
    r.party[0] = 2;
    r.party[1] = 7;
    r.party[2] = 11;
    r.party_slot = 1;
    r.current_robot = 7;
    r.random_seed = 59;
    return r;
}

// No devices: the recorder sees only what scripted_actions holds.
void no_devices(int, unsigned char*, int*) {}

// A stage-frame pattern with the shot held, the directions changing every
// few frames and the occasional turn, omega weapon and robot change.
void hold_actions_of_frame(int frame)
{
    for (short& a : scripted_actions) a = 0;
    scripted_actions[ACTION_SHOT] = 1;
    scripted_actions[ACTION_LEFT + (frame / 7) % 4] = 1;
    scripted_actions[ACTION_TURN] = frame % 90 < 3;
    scripted_actions[ACTION_OMEGA_WEAPON] = frame % 600 == 0;
    scripted_actions[ACTION_CHANGE_LEFT] = frame % 450 == 10;
    scripted_actions[ACTION_CHANGE_RIGHT] = frame % 450 == 200;
}

// Records a live run of that many stage frames through the input reader.
void record_long_run(int frames)
{
    test_set_input_script(no_devices);
    replay_mode = 0;
    analog_control = 0;
    paused = 0;
    difficulty = 2;
    stage_id = 1;
    start_replay_recording();
    scripted_input = 1;
    for (int f = 0; f < frames; ++f) {
        hold_actions_of_frame(f);
        update_input(true, false);
    }
    scripted_input = 0;
    test_set_input_script(nullptr);
}

void write_save_slot_file(benchmark::State& state)
{
    ScratchFolder folder("save", true);
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    replay_mode = 0;
    difficulty = 3;
    checkpoints[0] = {13, sample_run(4560000)};
    checkpoints[1] = {14, sample_run(4812345)};
    for (auto _ : state) {
        if (!write_save_slot(7)) {
            state.SkipWithError("the slot was not written");
            return;
        }
    }
}

void write_long_replay_file(benchmark::State& state)
{
    ScratchFolder folder("replay", true);
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    record_long_run(long_run_frames);
    // two entries a stage frame after the two-entry header
    if (replay_cursor != 2 + 2 * long_run_frames) {
        state.SkipWithError("the recorder did not record every frame");
        return;
    }
    run.score = 12345678;
    for (auto _ : state) {
        if (!save_replay_file(0)) {
            state.SkipWithError("the replay was not written");
            return;
        }
    }
    state.counters["entries"] = replay_cursor;
    replay_stream.clear();
    replay_cursor = 0;
}

void list_thousand_replay_files(benchmark::State& state)
{
    ScratchFolder folder("list", true);
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    fs::create_directory("replay");
    const char bytes[] = {2, 1, 9, 0, 0, 0};
    for (int i = 0; i < listed_replays; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "replay/NORMAL-%09dpts.rpy", 1000 * i);
        std::ofstream(name, std::ios::binary).write(bytes, sizeof bytes);
    }
    int count = 0;
    for (auto _ : state) {
        count = list_replay_files();
        benchmark::DoNotOptimize(count);
    }
    if (count != listed_replays) state.SkipWithError("the list missed files");
    state.counters["listed"] = count;
}

}  // namespace

BENCHMARK(write_save_slot_file)->Unit(benchmark::kMillisecond);
BENCHMARK(write_long_replay_file)->Unit(benchmark::kMillisecond);
BENCHMARK(list_thousand_replay_files)->Unit(benchmark::kMillisecond);
