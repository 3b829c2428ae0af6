#pragma once

#include <filesystem>
#include <string>

#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "support/game_state.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/temp_folder.h"

// The whole program started headless in a work folder of its own, the
// generated data set linked in, its window open and the story scenes off:
// where a flow test starts a run of the real screens. False when the
// program does not start.
inline bool start_program_in(const TempWorkFolder& folder)
{
    reset_game_state();
    use_headless_kit();
    const std::string& data = generated_data_folder();
    std::filesystem::create_directory_symlink(data + "/data", folder.path() + "/data");
    std::filesystem::create_directory_symlink(data + "/data_noenc", folder.path() + "/data_noenc");
    if (!start_program()) return false;
    open_window_pass(true);
    story_enabled = 0;
    return true;
}

// The program's window closed and the program ended, as a test leaves it.
inline void end_program_in_folder()
{
    close_window_pass();
    end_program();
}
