#include "core/stage/balance_scaling.h"
#include "flow/main_routine.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

// A destroyed robot is replaced by the next living one in party order,
// except after the stages that end an area or the run.
// Returns false when no living robot is left to take over.
bool replace_destroyed_robot(int start_stage)
{
    if (start_stage == 30 || start_stage == 206 || start_stage == 24 || start_stage == 25) return true;
    if (is_area_last_stage(start_stage)) return true;
    if (run.current_robot < 0 || run.current_robot >= robot_count || run.robot_hp[run.current_robot] != 0) return true;
    if (run.party_size <= 0 || run.party_size > 6) return false;
    // a party with no living robot would spin forever; check_run_can_continue
    // has said one lives, but the party table comes from a save file
    for (int tries = 0; tries < run.party_size; ++tries) {
        run.party_slot = (run.party_slot + 1) % run.party_size;
        int robot = run.party[run.party_slot];
        if (robot >= 0 && robot < robot_count && run.robot_hp[robot] >= 1) {
            run.current_robot = robot;
            reset_robot_state();
            return true;
        }
    }
    return false;
}

}  // namespace

void handle_stage_exit(int start_stage, bool finished, bool ended_replay)
{
    fast_forward = 0;
    fast_forward_phase = 0;
    paused = 0;
    frame_period_ms = 17;
    gfx_set_clip_rect(0, 0, screen_width, screen_height);
    int area_no = stage_id >= 201 ? 201 : (stage_id - 1) / 4 + 1;
    uint8_t extra = area_no == 8;

    if (stage_id != 0 && stage_exit_reason <= 2) {
        if (!check_run_can_continue(start_stage) || !replace_destroyed_robot(start_stage)) stage_exit_reason = 1;
    }

    if (!(start_stage >= 201 && start_stage <= 206) && finished) {
        bool show = is_area_first_stage(stage_id) || ended_replay || stage_id == 31;
        if (show && keep_running == 1) {
            bool after_extra = stage_id == 31;
            keep_running = static_cast<uint8_t>(area_clear_screen(start_stage));
            if (after_extra) stage_id = 0;
        }
    }

    if (start_stage < 201) {
        if (stage_exit_reason == 1 && keep_running == 1) {
            keep_running = static_cast<uint8_t>(game_over_screen(0, extra));
        } else if (stage_exit_reason == 2) {
            if (extra && !is_replay_playing() && keep_running == 1) keep_running = static_cast<uint8_t>(story_scene(31));
            if (keep_running == 1) keep_running = static_cast<uint8_t>(game_over_screen(1, extra));
        }
    } else if (stage_exit_reason == 1 && stage_id >= 201) {
        stage_exit_reason = 4;
    }

    if (keep_running == 0 || stage_id == 0) {
        stage_id = 0;
        return;
    }

    switch (stage_exit_reason) {
    case 4: restore_checkpoint(is_area_first_stage(stage_id) ? 1 : 0); break;
    case 5: restore_checkpoint(1); break;
    default: break;
    }
    if (stage_exit_reason >= 3 && stage_exit_reason <= 5) {
        resuming_run = 1;
        stage_exit_reason = 0;
        replay_mode = 3;
    }
}
