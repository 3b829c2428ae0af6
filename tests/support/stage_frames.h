#pragma once

#include "core/drawing/frame.h"
#include "flow/stage_steps.h"
#include "core/settings/input.h"
#include "core/sound/sound_effects.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_flow.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "player/robots.h"

constexpr int stage_frames_clear_freeze = 160;

// The in-stage frame's calls in their order, without reading the devices:
// the caller sets what the robot's hands do (scripted_input 1 and
// scripted_actions). With draw false the world still updates but nothing is
// drawn or presented, as on a replay's fast-forward frames.
inline void run_stage_frame(bool draw)
{
    frame_counter = frame_counter + 1;
    fast_forward_phase = draw ? 0 : 1;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    if (clear_timer <= stage_frames_clear_freeze) {
        step_screen_shake();
        step_stage_frame();
    }
    if (draw) {
        draw_shake_borders();
        draw_stage_texts();
    }
    if (clear_timer <= stage_frames_clear_freeze) {
        update_stage_events();
        update_scroll_and_spawns();
    }
    flush_sound_requests();
    if (draw) present_frame();
    fast_forward_phase = 0;
}

// Opens a stage of the generated data set (the caller is in its folder with
// the kit and the common graphics up) as the run loop starts it, live and
// unrecorded with the given seed. False when the stage cannot be read.
inline bool start_generated_stage(short id, short difficulty, int seed)
{
    keep_running = 1;
    restart_program = 0;
    stage_id = id;
    ::difficulty = difficulty;
    replay_mode = 3;
    reset_run_state(1);
    run.random_seed = seed;
    leave_stage = 0;
    paused = 0;
    return open_stage();
}
