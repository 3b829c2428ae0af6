#include "script_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "frontend/sortie/sortie.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "work_folder.h"

namespace {

const TraceScript* running_script;
const ScriptRunHooks* running_hooks;
int first_kit_frame;

// The player's hands: the kit asks once per presented frame for the keys of
// the next one, and the script is read at that frame.
void hold_frame_keys(int kit_frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    int frame = kit_frame - first_kit_frame + 1;
    if (!running_script || frame < 1 || frame > running_script->frames) return;
    if (running_hooks->hold_keys) running_hooks->hold_keys(frame, keys);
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
// loop one frame at a time.
bool play_script(const TraceScript& script, const ScriptRunHooks& hooks, ScriptRunEnd& end)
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
    if (!open_stage()) return false;

    running_script = &script;
    running_hooks = &hooks;
    first_kit_frame = test_get_frame_count();
    test_set_input_script(hold_frame_keys);
    int frame = 0;
    bool ended = false;
    while (frame < script.frames && !ended) {
        ++frame;
        ended = run_stage_frame();
        if (hooks.after_frame) hooks.after_frame(frame, ended);
    }
    end = ScriptRunEnd{frame, stage_id, stage_exit_reason};
    if (hooks.after_last_frame) hooks.after_last_frame();
    test_set_input_script(nullptr);
    running_script = nullptr;
    running_hooks = nullptr;
    return true;
}

}  // namespace

// The whole program's start and end around one stage, as the game runs them.
int run_script_stage(const TraceScript& script, const std::string& data, bool raster, const ScriptRunHooks& hooks,
                     ScriptRunEnd& end)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    test_sound_set_output(2);
    test_use_raster(raster ? 1 : 0);

    WorkFolder work;
    if (!work.enter(data)) {
        std::fprintf(stderr, "%s: cannot make a work folder for %s\n", script.name.c_str(), data.c_str());
        return 1;
    }
    if (!start_program()) {
        std::fprintf(stderr, "%s: the kit did not start\n", script.name.c_str());
        return 1;
    }
    skip_option_save = 1;
    open_window_pass(true);
    bool ran = play_script(script, hooks, end);
    close_window_pass();
    end_program();
    if (!ran) {
        std::fprintf(stderr, "%s: stage %d could not be loaded from %s\n", script.name.c_str(), script.stage,
                     data.c_str());
        return 1;
    }
    return 0;
}

void press_script_bindings(unsigned held, unsigned char keys[256])
{
    for (int b = 0; b < key_config_count; ++b) {
        int code = key_config[b];
        if ((held >> b & 1) && code >= 0 && code < 256) keys[code] = 1;
    }
}

std::string format_end_line(const ScriptRunEnd& end)
{
    return "end " + std::to_string(end.frame) + " stage " + std::to_string(end.stage) + " reason " +
           std::to_string(end.reason);
}
