#include <cstring>

#include "core/settings/input.h"
#include "core/stage/balance_scaling.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "platform/kit_sys.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

void take_stage_snapshots()
{
    if (is_area_first_stage(stage_id)) save_checkpoint(0);
    save_checkpoint(1);
    if (!is_tutorial_stage(stage_id) && (stage_id - 1) / 4 < 6) write_save_slot(0);
}

// The sortie may send the player back to the upgrade screen; the points
// spent there are undone by restoring the levels first.
void run_upgrade_and_sortie()
{
    int levels[4];
    std::memcpy(levels, run.upgrade_level, sizeof levels);
    uint8_t back = 0;
    uint8_t first = 1;
    do {
        std::memcpy(run.upgrade_level, levels, sizeof levels);
        if (keep_running == 1) {
            keep_running = static_cast<uint8_t>(upgrade_screen());
            if (keep_running == 1) keep_running = static_cast<uint8_t>(sortie_screen(stage_id, first, &back));
        }
        first = 0;
    } while (back != 0 && keep_running == 1);
}

}  // namespace

void (*stage_end_observer)(int start_stage);

void run_stages()
{
    while (stage_id >= 1) {
        leave_stage = 0;
        if (stage_id == 1 && (replay_mode == 0 || replay_mode == 3)) {
            replay_mode = 0;
            start_replay_recording();
        }
        if (!is_replay_playing() && leave_stage == 0) {
            if (keep_running == 1) keep_running = static_cast<uint8_t>(story_scene(stage_id));
            if (resuming_run == 0 && keep_running == 1) keep_running = static_cast<uint8_t>(mode_select_screen());
        }
        if (keep_running == 1 && stage_id == 29 && !is_replay_playing()) {
            reset_run_state(1);
            replay_mode = 0;
            start_replay_recording();
        }
        // The RESET key or a window closed in the story or the mode select
        // leaves stage 0 behind: a snapshot then would write an autosave no
        // load accepts over the run the player had saved. A window already
        // closed when such a scene opens leaves the stage as it was, and its
        // autosave, that of the stage being entered, still loads.
        if (resuming_run == 0 && stage_id != 25 && stage_id >= 1) take_stage_snapshots();
        run_upgrade_and_sortie();

        if (keep_running == 0) return;
        if (leave_stage > 0) {
            stage_id = 0;
            return;
        }
        if (!open_stage()) {
            keep_running = 0;
            return;
        }
        int start_stage = stage_id;

        if (leave_stage == 0) run_stage_frames();
        if (stage_end_observer) stage_end_observer(start_stage);
        handle_stage_exit(start_stage, stage_finished != 0, replay_ended != 0);
    }
}
