// The attract demo (data_noenc/mihon.rpy): a NORMAL run from stage 1 played
// by the game itself on the data just written, headless on the virtual clock
// with a fixed date (the stages' seeds come from it), through the mode
// select and the sortie, then the first area's stages fought through by the
// whole-run hands (mid-bosses and the boss included) until RESET. The file holds the run's replay stream, one byte
// per entry, as a saved replay does.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/main_routine.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "generator.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "tools/scripted_play/whole_run_hands.h"
#include "work_folder.h"

namespace {


constexpr int demo_difficulty = 1;
// The demo plays the first area: a playback in attract mode ends once stage 4
// is finished, so the recording stops as stage 5 begins, or when the party
// is lost, or when a run stuck on a screen has gone on too long.
constexpr short demo_last_stage = 4;
constexpr int give_up_after_frames = 60000;
constexpr int64_t demo_date = 1262304000;    // 2010-01-01 00:00 UTC

// On the screens before the stage, one press every fourth frame: RETURN,
// RIGHT, RETURN, DOWN: digital control, then cells 0, 5 and 6 (robots 0, 5
// and 8; RETURN on cell 1 is refused), which the file records as the cells.
void press_through_selection(unsigned char keys[256])
{
    if (frame_counter % 4 != 2) return;
    int step = frame_counter / 4;
    if (step % 2 == 0) keys[KEY_RETURN] = 1;
    else keys[step % 4 == 1 ? KEY_RIGHT : KEY_DOWN] = 1;
}

// The robot is never mended here: an attract demo plays back unattended.
WholeRunFighter fighter;

void demo_hands(int kit_frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (kit_frame >= give_up_after_frames || stage_id > demo_last_stage || stage_exit_reason == 1) {
        hold_binding(keys, BIND_RESET);
        return;
    }
    if (stage_id <= 0) return;
    if (selection_screen_open != 0) {
        press_through_selection(keys);
        return;
    }
    if (frame_counter >= 1) fighter.step(frame_counter, keys);
}

bool record_demo(std::vector<uint8_t>* bytes)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    // nothing is shown: the recording is the input stream, which drawing
    // cannot change, and unraster frames are several times faster
    test_use_raster(0);
    test_sound_set_output(2);
    test_fix_date_time(demo_date);
    if (!start_program()) return false;
    skip_option_save = 1;
    open_window_pass(true);
    story_enabled = 0;
    begin_live_run_from_stage_one(demo_difficulty);
    test_set_input_script(demo_hands);
    run_stages();
    test_set_input_script(nullptr);
    int count = std::min(replay_cursor, static_cast<int>(replay_stream.size()));
    for (int i = 0; i < count; ++i) bytes->push_back(static_cast<uint8_t>(replay_stream[static_cast<size_t>(i)] & 0xFF));
    replay_stream.clear();
    replay_cursor = 0;
    close_window_pass();
    end_program();
    test_fix_date_time(0);
    return bytes->size() > 8;
}

}  // namespace

bool generate_demo_replay(const std::string& root)
{
    std::vector<uint8_t> bytes;
    {
        // a folder of its own linking to the data set, so no option file of
        // the generator's own folder is read or written
        WorkFolder folder;
        if (!folder.enter(root)) {
            std::fprintf(stderr, "generate_data: cannot record the attract demo: %s\n", folder.error.c_str());
            return false;
        }
        if (!record_demo(&bytes)) return false;
    }
    return write_output_file(root, "data_noenc/mihon.rpy", bytes.data(), bytes.size());
}
