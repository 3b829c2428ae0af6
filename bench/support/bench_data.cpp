/*
 * Sets up the shared headless stage environment. The data set is generated into a folder beside
 * the binary, the process moves into it, and the platform layer is opened once with dummy drivers.
 * Each stage is then started with a fixed difficulty and seed.
 */
#include "bench_data.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/assets/assets.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/balance.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace fs = std::filesystem;

bool enter_generated_data(const char* folder)
{
    // The executable sits one folder below the build folder, so two parent steps reach it.
    fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path data = build / folder;
    // Both paths are single-quoted for the shell. A non-zero exit returns false before the working
    // folder changes.
    std::string command = "'" + (build / "tools/generate_data").string() + "' '" + data.string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    fs::current_path(data);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    test_sound_set_output(2);
    return true;
}

bool open_stage_kit()
{
    // -1 means not tried yet, 0 failed and 1 ready; it is set to 0 before trying, so a failure is
    // never retried.
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
    if (!enter_generated_data("bench-data")) return false;
    sys_set_window_mode(1);
    if (sys_init() != 0) return false;
    gfx_set_screen_mode(896, 504, 32, 60);
    init_game();
    gfx_set_transparent_color(255, 0, 255);
    load_balance();
    load_common_graphics();
    ready = 1;
    return true;
}

bool start_bench_stage(short stage, int seed)
{
    stage_id = stage;
    difficulty = 2;
    replay_mode = 3;
    reset_run_state(1);
    // Set after the reset, so the reset cannot overwrite it.
    run.random_seed = seed;
    return open_stage();
}
