/*
 * Resets each group of global state in turn: the stage object pools through reset_stage_objects,
 * then the scene words, then player, run and both checkpoints by assigning fresh values, then the
 * map and camera grids, the message window and staff roll, sound and input, and last the rand
 * seed. Grids and tables are cleared whole with zero, a memset over the object's size. The few
 * values that do not start at zero (difficulty 2, frame period 17 ms, banner event -1, music slots
 * -1, fade levels 255, background wrap 1) are set by hand.
 */
#include "support/game_state.h"

#include <cstring>

#include "core/drawing/frame.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/stage/camera.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_map.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"

namespace {

// Clears the whole object by its sizeof, so it fits arrays and plain structs passed by reference;
// given a pointer, it would clear only the pointer itself.
template <typename T>
void zero(T& table)
{
    std::memset(&table, 0, sizeof table);
}

// The scene words as the program starts with them.
void reset_scene_state()
{
    keep_running = 1;
    restart_program = 0;
    stage_id = 0;
    difficulty = 2;
    last_difficulty = 2;
    replay_mode = 0;
    leave_stage = 0;
    resuming_run = 0;
    paused = 0;
    pause_cursor = 0;
    fast_forward = 0;
    fast_forward_phase = 0;
    frame_period_ms = 17;
    title_resume_cursor = 0;
    data_reset_done = 0;
    stage_finished = 0;
    replay_ended = 0;
    banner_event = -1;
    pause_locked = 0;
    config_menu_open = 0;
    frame_open = 0;
    playfield_drawn = 0;
    last_frame_time = 0;
}

void reset_map_state()
{
    map_width = 0;
    map_height = 0;
    zero(tile_collision);
    zero(tile_shape);
    zero(tile_durability);
    zero(tile_hp);
    zero(chip_map);
    zero(map_enemy_id);
    zero(map_spawn_param);
    zero(map_respawn_timer);
    zero(map_respawn_delay);
    zero(background_map);
    background_map_width = 0;
    background_map_height = 0;
    background_wrap_x = 1;
    background_wrap_y = 1;
    stage_start_x = -1.0;
    stage_start_y = -1.0;
    zero(respawn_cell_x);
    zero(respawn_cell_y);
    respawn_cell_count = 0;

    scroll_x = 0;
    scroll_y = 0;
    view_anchor_x = 0;
    view_anchor_y = 0;
    zero(background_scroll_x);
    zero(background_scroll_y);
}

void reset_sound_state()
{
    stop_music();
    // a set an earlier test loaded would otherwise stand as loaded: asking
    // for it again, or with the music off, would leave it in place
    free_music();
    music_slot = -1;
    music_intro_playing = 0;
    music_fading_slot = -1;
    for (short& level : music_fade_level) level = 255;
    zero(se_request);
    zero(se_cooldown);
    zero(se_paused);
    zero(se_play_type);
}

void reset_input_state()
{
    zero(key_held_frames);
    zero(pad_held_frames);
    zero(action_held_frames);
    stick_x = 0;
    stick_y = 0;
    scripted_input = 0;
    zero(scripted_actions);
    analog_control = 0;
    replay_stream.clear();
    replay_cursor = 0;
    // Dropping the input script and any pending window close keeps hooks that an earlier test set
    // from pressing keys or closing the window in this one.
    test_set_input_script(nullptr);
    test_close_window_after_frames(0);
}

}  // namespace

void reset_game_state()
{
    // pools, high-water marks, solid list, kind counts, stage words, shake
    reset_stage_objects();
    reset_scene_state();
    player = PlayerState{};
    run = RunState{};
    checkpoints[0] = Checkpoint{};
    checkpoints[1] = Checkpoint{};
    reset_map_state();
    clear_message_window();
    message_x = 0;
    message_y = 0;
    staff_roll_enemy = -1;
    staff_roll_skipped = 0;
    zero(staff_roll_lines);
    reset_sound_state();
    reset_input_state();
    // A fixed seed makes the random draws repeat the same sequence whichever test ran before.
    sys_srand(1);
}
