/*
 * Runs a stage frame by frame: run_stage_frames calls run_stage_frame until it returns true. Each
 * frame either runs the pause branch, which draws a still frame and carries out menu choices, or
 * steps the world, draws the playfield and strip, presents, and checks for leaving. Leaving goes
 * through shared state: leave_stage, stage_exit_reason and stage_id are set here and read
 * afterwards by handle_stage_exit, and keep_running 0 always forces stage_id to 0. Once
 * stage_clear_state is 2, clear_timer counts frames: the world freezes past 160 and the stage
 * advances past 9999.
 */
#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/sound/music.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "frontend/common/screen_frame.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_gfx.h"
#include "platform/kit_inp.h"
#include "core/world/player_state.h"

namespace {

// The world stands still once the stage has been cleared this long.
constexpr int clear_freeze_frames = 160;
// advance_stage needs clear_timer above this; counting from 0, that is the 10000th cleared frame.
constexpr int clear_leave_frames = 9999;
// frame_counter stays in 0 to 268435454: the step after 268435454 gives 0.
constexpr int frame_counter_wrap = 268435455;

// True on the first held frame and then on 24, 32, 40 and so on, so a held direction moves once
// and then repeats after a delay.
bool menu_repeat(int count) { return count == 1 || (count > 16 && count % 8 == 0); }

// Scan codes outside 0 to 255 read as 0 held frames.
int key_count(int scan_code) { return scan_code >= 0 && scan_code < 256 ? key_held_frames[scan_code] : 0; }

// PAUSE binding (pad only while its index is a pad input) or ESC, on the first frame of the press.
bool pause_pressed()
{
    int pad_index = pad_config[BIND_PAUSE];
    // A pad index outside the pad inputs reads as 0. Because the max of pad and key is taken, a
    // fresh press on one device is missed while the other has been held longer: pad held 5 frames
    // and key pressed now gives 5, not 1.
    int pad = pad_index >= 0 && pad_index < pad_input_count ? pad_held_frames[pad_index] : 0;
    return std::max(pad, key_count(key_config[BIND_PAUSE])) == 1 || key_held_frames[KEY_ESCAPE] == 1;
}

// (id - 1) / 4 == 7 selects ids 29 to 32; ids of 201 and up are never in it.
bool in_extra_area(int id) { return id < 201 && (id - 1) / 4 == 7; }

int pause_item_count()
{
    // Pause menu rows: 3 in stages 201 and up and in area 8, 2 on stages 0 and 25, otherwise 6.
    // Stage 0 gives (0 - 1) / 4 == 0, so it falls through to the second test.
    if (stage_id >= 201 || (stage_id - 1) / 4 == 7) return 3;
    if (stage_id == 0 || stage_id == 25) return 2;
    return 6;
}

void return_to_title()
{
    // leave_stage 1 ends the frame loop, and stage_id 0 makes handle_stage_exit return early and
    // ends run_stages, back to the title.
    leave_stage = 1;
    stage_exit_reason = 0;
    stage_id = 0;
}

void restart_stage()
{
    // Stages 0 and 25 have no restart. Otherwise reason 4 lets handle_stage_exit restore a
    // checkpoint and resume the run; in area 8, stage_id 29 makes run_stages start the area over
    // with a fresh run state.
    if (stage_id == 0 || stage_id == 25) {
        return_to_title();
        return;
    }
    leave_stage = 1;
    stage_exit_reason = 4;
    if (in_extra_area(stage_id)) {
        stage_exit_reason = 0;
        stage_id = 29;
    }
}

void restart_area()
{
    // Reason 5 makes handle_stage_exit restore checkpoint 1; stages 201 and up and area 8 go to
    // the title instead.
    if (stage_id >= 201 || in_extra_area(stage_id)) {
        return_to_title();
        return;
    }
    leave_stage = 1;
    stage_exit_reason = 5;
}

// Returns true when the frame loop ends at once.
bool run_pause_branch()
{
    int count = pause_item_count();
    // The cursor moves on the pad bindings and wraps both ways: with 6 rows, up from 0 gives 5.
    int up = pad_held_frames[pad_config[BIND_UP]];
    int down = pad_held_frames[pad_config[BIND_DOWN]];
    if (menu_repeat(up)) {
        --pause_cursor;
        request_sound(se_menu_cursor);
    } else if (menu_repeat(down)) {
        ++pause_cursor;
        request_sound(se_menu_cursor);
    }
    if (pause_cursor < 0) pause_cursor = static_cast<short>(count - 1);
    if (pause_cursor >= count) pause_cursor = 0;

    // the shorter menus dispatch by the same cursor numbers: their RESTART
    // and AREA RESTART rows fall back to RETURN TO TITLE where they do not apply
    if (ok_pressed()) {
        switch (pause_cursor) {
        case 0: paused = 0; break;
        case 1: restart_stage(); return true;
        case 2: restart_area(); return true;
        case 3:
            // Saving keeps the menu open unless the save screen returns 0.
            keep_running = static_cast<uint8_t>(save_screen());
            if (keep_running == 0) return true;
            break;
        case 4: {
            uint8_t cancelled = 0;
            keep_running = static_cast<uint8_t>(load_screen(&cancelled));
            if (keep_running == 0) return true;
            // A completed load leaves with reason 3, which handle_stage_exit turns into a resumed
            // run with no checkpoint restore; a cancelled load keeps the menu open.
            if (cancelled == 0) {
                leave_stage = 1;
                stage_exit_reason = 3;
                return true;
            }
            break;
        }
        // Only row 5 of the six-row menu reaches this, since the cursor never exceeds count - 1.
        default: return_to_title(); return true;
        }
    }

    // Fast-forward is cleared so it never carries over a pause; the still frame is drawn and
    // presented on every paused frame.
    fast_forward = 0;
    fast_forward_phase = 0;
    draw_paused_frame();
    flush_sound_requests();
    bool shown = present_frame();
    // A failed present ends the program; RESET, or button 0 during replay playback, goes to the
    // title from the menu too.
    if ((is_replay_playing() && raw_button_held(0)) || reset_held() || !shown) {
        if (!shown) keep_running = 0;
        leave_stage = 1;
        stage_id = 0;
    }
    // The PAUSE key also closes the menu; music and effects resume once paused is 0, whether by
    // this key or by row 0.
    if (paused == 1 && pause_pressed()) paused = 0;
    if (paused == 0) {
        resume_music();
        resume_sound_effects();
    }
    return false;
}

void advance_stage()
{
    leave_stage = 1;
    fast_forward = 0;
    fast_forward_phase = 0;
    stage_finished = 1;
    // Some ids end the run with reason 2 and stage_id 0: 5 in replay_mode 2, 25 during playback
    // (also setting replay_ended), 26 when no replay plays, and 207, which also sets
    // tutorial_done. 31 keeps its id but still gets reason 2.
    stage_id = static_cast<short>(stage_id + 1);
    switch (stage_id) {
    case 5:
        if (replay_mode == 2) {
            stage_exit_reason = 2;
            stage_id = 0;
        }
        break;
    case 25:
        if (is_replay_playing()) {
            replay_ended = 1;
            stage_id = 0;
            stage_exit_reason = 2;
        }
        break;
    case 26:
        if (!is_replay_playing()) {
            stage_id = 0;
            stage_exit_reason = 2;
        }
        break;
    case 207:
        tutorial_done = 1;
        stage_id = 0;
        stage_exit_reason = 2;
        break;
    case 31: stage_exit_reason = 2; break;
    default: break;
    }
}

void request_pause()
{
    // Pause is refused on stage 25 and during replay playback. It is also refused from clear_timer
    // 160 on, while fade_alpha is 128 or more, while banner_event is 0 or more, and while
    // pause_locked is 1.
    if (stage_id == 25 || is_replay_playing() || !pause_pressed()) return;
    paused = 1;
    if (clear_timer >= clear_freeze_frames || fade_alpha >= 128 || banner_event >= 0 || pause_locked == 1) {
        paused = 0;
        return;
    }
    pause_cursor = 0;
}

void step_input_block()
{
    // input_block steps one toward 0 from either sign each unpaused frame, then is held at 1 while
    // fade_alpha is 128 or more or scripted_input is set.
    if (input_block > 0) --input_block;
    else if (input_block < 0) ++input_block;
    if (pause_resume_block > 0) --pause_resume_block;
    if (fade_alpha >= 128 || scripted_input != 0) input_block = 1;
}

}  // namespace

// One in-stage frame, in its fixed order: the order of rand draws within it
// is part of what a replay reproduces. Returns true when the loop ends.
bool run_stage_frame()
{
    // The state from before the menu runs, so a resume in this frame can be seen.
    uint8_t was_paused = paused;
    // Input blocks are frozen while paused and resume counting where they stopped.
    if (!paused) step_input_block();
    update_input(true, true);

    if (paused == 1) {
        bool ends = run_pause_branch();
        // the keys that closed the menu must not reach the robot; the world
        // is not told (input_block stays), as a replay of this run never pauses
        if (was_paused == 1 && paused == 0) pause_resume_block = 2;
        if (ends) return true;
        if (keep_running == 0) {
            stage_id = 0;
            return true;
        }
        return leave_stage != 0;
    }

    frame_counter = (frame_counter + 1) % frame_counter_wrap;
    // Fast-forward holds only in replay_mode 1 while raw button 1 is down; its phase cycles 0 to 7
    // and goes back to 0 on release.
    if (replay_mode == 1 && raw_button_held(1)) {
        fast_forward = 1;
        fast_forward_phase = static_cast<short>((fast_forward_phase + 1) % 8);
    } else {
        fast_forward = 0;
        fast_forward_phase = 0;
    }

    gfx_set_draw_target(playfield_surface);
    playfield_drawn = 1;
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    // At clear_timer 160 the world steps one last time; from 161 on only drawing runs.
    if (clear_timer <= clear_freeze_frames) {
        step_screen_shake();
        step_stage_frame();
    }
    draw_shake_borders();
    draw_stage_texts();
    if (clear_timer <= clear_freeze_frames) {
        update_stage_events();
        update_scroll_and_spawns();
    }
    draw_score(0);
    draw_status_bar();
    draw_message_and_gauges();
    draw_pause_menu();
    draw_area_banner();
    flush_sound_requests();
    bool shown = present_frame();

    // The pilot portrait is pinned on each cleared frame; all sounds stop on the frame clear_timer
    // reaches 160, the same frame request_pause starts refusing.
    if (stage_clear_state == 2) {
        pilot_expression = 11;
        pilot_blink_timer = 0;
        pilot_expression_hold = 0;
        ++clear_timer;
        if (clear_timer == clear_freeze_frames) stop_all_sounds();
    } else {
        clear_timer = 0;
    }

    // replay_mode 2 with button 1, playback with button 0, RESET, or a failed present all go to
    // the title; the last also ends the program.
    if ((replay_mode == 2 && raw_button_held(1)) || (is_replay_playing() && raw_button_held(0)) ||
        reset_held() || !shown) {
        if (!shown) keep_running = 0;
        leave_stage = 1;
        stage_id = 0;
    }
    // after the return to the title on purpose: a held RESET on this frame still advances from 0
    if (clear_timer > clear_leave_frames) advance_stage();

    // Pause is requested after this frame's steps and checks, and the menu runs from the next
    // frame; music and effects pause at once.
    request_pause();
    if (paused == 1) {
        pause_music();
        pause_sound_effects();
    }
    if (keep_running == 0) {
        stage_id = 0;
        return true;
    }
    return leave_stage != 0;
}

void run_stage_frames()
{
    while (!run_stage_frame()) {
    }
}
