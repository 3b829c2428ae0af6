#include "script_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/sortie/sortie.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "player/upgrades.h"
#include "work_folder.h"

namespace {

constexpr int refused_status = 2;
constexpr int stage_not_loaded = 1;
// A save slot of the run's own work folder, never the player's.
constexpr short script_save_slot = 1;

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

// A refusal names the script's line that sets the state (or the stage line
// when the script leaves it at its default).
std::string refusal(const TraceScript& script, int line, const std::string& why)
{
    int named = line > 0 ? line : script.stage_line;
    return script.name + ":" + std::to_string(named) + ": " + why;
}

std::string upgrade_words(const TraceScript& script)
{
    std::string words = "upgrades";
    for (int level : script.upgrades) words += " " + std::to_string(level);
    return words;
}

std::string points(int count) { return std::to_string(count) + (count == 1 ? " point" : " points"); }

// The stages a run enters: the main game's 1-24 and its ending, 25; the
// extra area's 29 and 30; the tutorial's 201-206, whose last clear goes
// back to the title.
bool run_enters_stage(int stage)
{
    return (stage >= 1 && stage <= 25) || stage == 29 || stage == 30 || (stage >= 201 && stage <= 206);
}

constexpr int extra_first_stage = 29;
constexpr int extra_last_stage = 30;
constexpr int extra_difficulty = 3;      // INSANE, as the title's extra notice sets it
constexpr int tutorial_difficulty = 1;   // NORMAL, as the title's tutorial notice sets it
constexpr int any_difficulty = -1;
// Every run's seed is reset to 1 before the title; the tutorial's stages
// load it as it is and keep no save, so no other seed reaches them.
constexpr int tutorial_seed = 1;

// The one difficulty a stage is played at, or any_difficulty.
int stage_difficulty(int stage)
{
    if (stage >= extra_first_stage && stage <= extra_last_stage) return extra_difficulty;
    if (is_tutorial_stage(stage)) return tutorial_difficulty;
    return any_difficulty;
}

// "" when a run can stand at the script's stage with its difficulty and
// seed, else why not. The extra area and the tutorial are entered only
// through their notices, and neither can be left for another difficulty on
// the way: RESTART and RETRY go back to the area's first stage, and no save
// is written there.
std::string stage_refusal(const TraceScript& script)
{
    if (!run_enters_stage(script.stage))
        return refusal(script, script.stage_line,
                       "no run enters stage " + std::to_string(script.stage) +
                           ": a run plays stages 1-25, 29-30 and the tutorial's 201-206");
    int only = stage_difficulty(script.stage);
    if (only != any_difficulty && script.difficulty != only) {
        std::string area = is_tutorial_stage(script.stage) ? "the tutorial" : "the extra area";
        return refusal(script, script.difficulty_line,
                       area + " is played at difficulty " + std::to_string(only) + " only; the script sets " +
                           std::to_string(script.difficulty));
    }
    if (is_tutorial_stage(script.stage) && script.seed != tutorial_seed)
        return refusal(script, script.seed_line,
                       "the tutorial is played from seed " + std::to_string(tutorial_seed) +
                           " only; the script sets " + std::to_string(script.seed));
    return "";
}

// The run as the script's stage starts, through the way a player's run gets
// there: the upgrade points spent, the run saved to a slot and loaded back
// (so a save's own checks hold for it), then the sortie's refill of every
// robot's charges and its picks. "" when a player could start the stage so;
// else why not.
std::string enter_script_state(const TraceScript& script)
{
    std::string wrong_stage = stage_refusal(script);
    if (!wrong_stage.empty()) return wrong_stage;
    stage_id = static_cast<short>(script.stage);
    difficulty = static_cast<short>(script.difficulty);
    reset_run_state(1);
    int spent = 0;
    for (int t = 0; t < upgrade_track_count; ++t) {
        run.upgrade_level[t] = script.upgrades[t];
        spent += script.upgrades[t];
    }
    int given = upgrade_points_by_stage(script.stage);
    if (spent != given)
        return refusal(script, script.upgrades_line,
                       upgrade_words(script) + " spends " + points(spent) + "; a run at stage " +
                           std::to_string(script.stage) + " has spent " + points(given));
    run.random_seed = script.seed;
    save_checkpoint(0);
    save_checkpoint(1);
    if (!write_save_slot(script_save_slot) || !read_save_slot(script_save_slot, 0, nullptr))
        return refusal(script, script.stage_line,
                       "no saved run at stage " + std::to_string(script.stage) + ", difficulty " +
                           std::to_string(script.difficulty) + " with " + upgrade_words(script) + " loads");

    refill_robots_for_sortie(stage_id);
    if (is_tutorial_stage(script.stage) &&
        !std::equal(script.picks.begin(), script.picks.end(), tutorial_party_cells,
                    tutorial_party_cells + tutorial_party_size))
        return refusal(script, script.picks_line, "the tutorial fields its own party: picks 0 5 8");
    int needed = sortie_picks_needed();
    int picks = 0;
    for (int cell : script.picks)
        if (put_robot_in_team(++picks, cell) != 1)
            return refusal(script, script.picks_line,
                           "cell " + std::to_string(cell) + " (robot " + std::to_string(sortie_cell_robot[cell]) +
                               ") cannot join the party: it takes one robot of each pair");
    if (picks != needed)
        return refusal(script, script.picks_line,
                       "the sortie picks " + std::to_string(needed) + " robots; the script picks " +
                           std::to_string(picks));
    return "";
}

// The run loop's way into a stage, live and unrecorded, then the frame
// loop one frame at a time.
int play_script(const TraceScript& script, const ScriptRunHooks& hooks, ScriptRunEnd& end)
{
    keep_running = 1;
    replay_mode = 3;
    resuming_run = 0;
    std::string refused = enter_script_state(script);
    if (!refused.empty()) {
        std::fprintf(stderr, "%s: no player's run starts the stage so\n", refused.c_str());
        return refused_status;
    }
    leave_stage = 0;
    paused = 0;
    if (!open_stage()) return stage_not_loaded;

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
    return 0;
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
        std::fprintf(stderr, "%s: cannot make a work folder for %s: %s\n", script.name.c_str(), data.c_str(),
                     work.error.c_str());
        return 1;
    }
    if (!start_program()) {
        std::fprintf(stderr, "%s: the kit did not start\n", script.name.c_str());
        return 1;
    }
    skip_option_save = 1;
    open_window_pass(true);
    int played = play_script(script, hooks, end);
    close_window_pass();
    end_program();
    if (played == refused_status) return refused_status;
    if (played == stage_not_loaded) {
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
