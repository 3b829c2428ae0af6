// golden_trace [--data FOLDER] [--raster] SCRIPT [--write TRACE | --check TRACE]
//
// Runs the stage an input script names, headless, from its seed, holding
// the script's bindings on its frames, and prints one digest line per frame
// (or writes them to TRACE, or compares them with TRACE and names the first
// frame and the field groups that differ). FOLDER holds data/ and
// data_noenc/ (default: the current folder); the run works in a fresh
// temporary folder that links to them, so no option file is read or written.
// The frames are drawn only with --raster: the world must not depend on it.
// Exit status: 0 done or equal, 1 different or the stage could not run,
// 2 bad arguments or an unreadable script.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frame_digest.h"
#include "frontend/sortie/sortie.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "trace_compare.h"
#include "trace_script.h"
#include "work_folder.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: golden_trace [--data FOLDER] [--raster] SCRIPT [--write TRACE | --check TRACE]\n");
    return 2;
}

const TraceScript* running_script;
int first_kit_frame;

// The player's hands: the kit asks once per presented frame for the keys of
// the next one, and the script is read at that frame.
void hold_script_keys(int kit_frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    int frame = kit_frame - first_kit_frame + 1;
    if (!running_script || frame < 1 || frame > running_script->frames) return;
    unsigned held = running_script->held[static_cast<size_t>(frame - 1)];
    for (int b = 0; b < key_config_count; ++b) {
        int code = key_config[b];
        if ((held >> b & 1) && code >= 0 && code < 256) keys[code] = 1;
    }
}

// The sortie's repairs and picks, by grid cell as the sortie screen takes
// them and the replays record them.
void pick_party(const std::vector<int>& cells)
{
    refill_robots_for_sortie(stage_id);
    int picks = 0;
    for (int cell : cells)
        if (put_robot_in_team(picks + 1, cell) == 1) ++picks;
}

// The run loop's way into a stage, live and unrecorded, then the frame
// loop one frame at a time with a digest after each.
bool run_script(const TraceScript& script, std::vector<std::string>& lines)
{
    keep_running = 1;
    stage_id = static_cast<short>(script.stage);
    difficulty = static_cast<short>(script.difficulty);
    replay_mode = 3;
    resuming_run = 0;
    reset_run_state(1);
    pick_party(script.picks);
    for (int cell : script.picks) {
        int r = sortie_cell_robot[cell];
        run.omega_charges[r][0] = run.omega_charges[r][1] = script.charges;
    }
    run.random_seed = script.seed;
    leave_stage = 0;
    paused = 0;
    if (!load_stage()) return false;
    player.wreck_timer = 0;
    start_stage_at_checkpoint();
    stage_finished = 0;
    replay_ended = 0;
    fade_alpha = 255;
    energy_alarm_level = 0;

    running_script = &script;
    first_kit_frame = test_get_frame_count();
    test_set_input_script(hold_script_keys);
    int frame = 0;
    bool ended = false;
    while (frame < script.frames && !ended) {
        ++frame;
        ended = run_stage_frame();
        lines.push_back(format_digest(frame, digest_world()));
    }
    test_set_input_script(nullptr);
    running_script = nullptr;
    lines.push_back("end " + std::to_string(frame) + " stage " + std::to_string(stage_id) + " reason " +
                    std::to_string(stage_exit_reason));
    return true;
}

// The whole program's start and end around one stage, as the game runs them.
int trace_script(const TraceScript& script, const std::string& data, bool raster, std::vector<std::string>& lines)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    test_sound_set_output(2);
    test_use_raster(raster ? 1 : 0);

    WorkFolder work;
    if (!work.enter(data)) {
        std::fprintf(stderr, "golden_trace: cannot make a work folder for %s\n", data.c_str());
        return 1;
    }
    if (!start_program()) {
        std::fprintf(stderr, "golden_trace: the kit did not start\n");
        return 1;
    }
    skip_option_save = 1;
    open_window_pass(true);
    bool ran = run_script(script, lines);
    close_window_pass();
    end_program();
    if (!ran) {
        std::fprintf(stderr, "golden_trace: stage %d could not be loaded from %s\n", script.stage, data.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = ".", script_path, write_path, check_path;
    bool raster = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        if (a == "--data" && has_value) data = argv[++i];
        else if (a == "--raster") raster = true;
        else if (a == "--write" && has_value && check_path.empty()) write_path = argv[++i];
        else if (a == "--check" && has_value && write_path.empty()) check_path = argv[++i];
        else if (!a.empty() && a[0] != '-' && script_path.empty()) script_path = a;
        else return usage();
    }
    if (script_path.empty()) return usage();

    TraceScript script;
    std::string error;
    if (!read_trace_script(script_path, script, error)) {
        std::fprintf(stderr, "golden_trace: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> lines;
    int status = trace_script(script, data, raster, lines);
    if (status != 0) return status;

    std::string text = trace_file_header(script) + join_lines(lines);
    if (!check_path.empty()) return check_trace(script, check_path, lines) ? 0 : 1;
    if (write_path.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!write_text_file(write_path, text)) {
        std::fprintf(stderr, "golden_trace: cannot write %s\n", write_path.c_str());
        return 1;
    }
    return 0;
}
