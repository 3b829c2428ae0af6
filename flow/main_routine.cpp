/*
 * Drives the program from start to shutdown. start_program loads the options and starts the kit.
 * game_main then repeats one outer pass of open_window_pass, the scene loop and close_window_pass
 * for as long as restart_program is 1, and end_program shuts the kit down. Each pass creates the
 * three surfaces and loads every program-wide asset, and close_window_pass deletes and frees them
 * again, so a pass must be closed before the next one opens. run_program puts the archive layer
 * around all of it.
 */
#include "flow/main_routine.h"

#include "archive/archive.h"
#include "core/geometry/angles.h"
#include "core/assets/assets.h"
#include "core/settings/balance.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/sound/music.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_effects.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/kit_font.h"
#include "platform/kit_snd.h"
#include "platform/kit_inp.h"
#include "player/robots.h"

// run_scene_loop calls this before each title; the 17 ms frame period is the same value that
// run_scene_loop and handle_stage_exit restore after a stage.
void reset_scene_state()
{
    frame_counter = 0;
    fade_alpha = 0;
    energy_alarm_level = 0;
    fast_forward = 0;
    fast_forward_phase = 0;
    paused = 0;
    pause_cursor = 0;
    frame_period_ms = 17;
}

namespace {

constexpr int window_icon_resource = 333;
constexpr int utf8_code_page = 65001;

// Robots 0-11 by pair, as the status strip shows them.
void set_robot_icons()
{
    // Twelve icon indices, each value used twice, so the robots share six icons in pairs; any
    // entries past these twelve would be 0.
    constexpr short pair_icons[robot_count] = {0, 4, 2, 5, 1, 2, 0, 5, 3, 3, 1, 4};
    for (int r = 0; r < robot_count; ++r) robot_icon_index[r] = pair_icons[r];
}

struct ScreenMode {
    int width, height;
};

// Maps the options' size index to a resolution; any index other than 0 to 2, including a negative
// one, falls back to 1280x720.
ScreenMode screen_mode_of_size(int size_index)
{
    switch (size_index) {
    case 0: return {896, 504};
    case 1: return {1024, 768};
    case 2: return {1280, 800};
    default: return {1280, 720};
    }
}

void detect_pad_layout()
{
    PadXInputState state;
    // Layout 1 when the XInput state query on index 1 succeeds, otherwise 0; with no pads at all
    // layout 1 is forced, which is also start_program's value before this runs.
    xinput_pad_layout = inp_get_pad_xinput_state(1, &state) >= 0 ? 1 : 0;
    if (inp_get_pad_count() == 0) xinput_pad_layout = 1;
}

void delete_surfaces()
{
    gfx_delete_graphic(screen_surface);
    gfx_delete_graphic(screenshot_surface);
    gfx_delete_graphic(playfield_surface);
    // Set to -1 so the handles no longer name deleted graphics; init_game creates them again on
    // the next pass.
    screen_surface = screenshot_surface = playfield_surface = -1;
}

void clear_sound_slot_state()
{
    for (int s = 0; s < se_slot_count; ++s) {
        se_cooldown[s] = 0;
        se_paused[s] = 0;
        se_play_type[s] = 0;
        se_request[s] = 0;
    }
}

// Every screen's return value becomes keep_running, so any screen that returns 0 ends the loop.
// Stage assets and music are freed at the top of each pass, so each title starts with none of them
// loaded.
void run_scene_loop()
{
    bool logos_shown = false;
    while (keep_running == 1) {
        font_set_size(base_font_size);
        reset_scene_state();
        gfx_set_clip_rect(0, 0, screen_width, screen_height);

        free_standard_enemy_assets();
        free_area_assets();
        free_boss_assets();
        reset_run_state(0);
        stop_music();

        // Logos show only on the first pass of a fresh start; a restart pass has restart_program 2
        // and skips them, and the second logo runs only if the first returned 1.
        if (!logos_shown && restart_program == 0) {
            keep_running = static_cast<uint8_t>(logo_screen(0));
            if (keep_running == 1) keep_running = static_cast<uint8_t>(logo_screen(1));
            if (keep_running == 0) break;
        }
        logos_shown = true;

        analog_control = 0;
        keep_running = static_cast<uint8_t>(title_screen());
        if (keep_running == 0) break;
        // run_stages loops while stage_id is 1 or more and returns once it falls back to 0.
        if (stage_id >= 1) run_stages();

        leave_stage = 0;
        stop_all_sounds();
        frame_period_ms = 17;
    }
}

// Frees everything open_window_pass loaded, including every sound effect slot from 0 to
// se_slot_count - 1, and leaves the music state with no slot selected.
void free_program_assets()
{
    free_common_graphics();
    free_standard_enemy_assets();
    free_area_assets();
    free_boss_assets();
    free_se_slots(0, se_slot_count - 1);
    free_music();
    music_intro_playing = 0;
    music_slot = -1;
    snd_delete_all();
}

}  // namespace

// open_window_pass runs this on every pass after setting the screen mode, and the surfaces take
// the screen size; each pass also resets difficulty to 2 and stage_id to 0.
void init_game()
{
    build_angle_tables();
    difficulty = 2;
    last_difficulty = 2;
    replay_mode = 0;
    analog_control = 0;
    stage_id = 0;
    last_frame_time = 0;

    screen_surface = gfx_create_screen(screen_width, screen_height, 0);
    screenshot_surface = gfx_create_screen(screen_width, screen_height, 0);
    playfield_surface = gfx_create_screen(playfield_width, playfield_height, 0);
    frame_open = 0;
    playfield_drawn = 0;

    reset_asset_tables();
    resuming_run = 0;

    for (int s = 0; s < se_slot_count; ++s) {
        se_handle[s] = 0;
        se_paused[s] = 0;
        se_play_type[s] = 0;
    }
    music_set = -1;
    music_slot = -1;
    music_intro_playing = 0;
    for (int& handle : music_handle) handle = 0;
    for (int& count : key_held_frames) count = 0;
    for (int& count : action_held_frames) count = 0;
}

// Options load before sys_init so the window mode and language font are set up front; a failed
// sys_init (-1) returns false, and game_main then returns -1 without calling end_program.
bool start_program()
{
    restart_program = 0;
    title_resume_cursor = 0;
    data_reset_done = 0;
    skip_option_save = 0;
    xinput_pad_layout = 1;

    load_options();
    sys_set_window_mode(windowed);
    gfx_set_sampling_mode(0);
    sys_enable_log_file(0);
    sys_set_window_icon(window_icon_resource);
    sys_set_text_code_page(utf8_code_page);

    load_language_list();
    load_language_font();

    if (sys_init() == -1) return false;
    sys_set_window_title("MARLINGROVE");
    detect_pad_layout();
    return true;
}

// The first pass uses the options start_program already loaded; later passes reload them after
// close_window_pass has saved them.
void open_window_pass(bool first_pass)
{
    if (!first_pass) {
        load_options();
        sys_set_window_mode(windowed);
        sys_enable_log_file(0);
    }
    sys_set_window_resizable(1, 1);
    ScreenMode mode = screen_mode_of_size(screen_size_index);
    gfx_set_screen_mode(mode.width, mode.height, 32, 60);
    init_game();
    gfx_set_transparent_color(255, 0, 255);

    load_font_settings();
    load_hi_scores();
    load_balance();
    set_robot_icons();
    init_robot_stats();
    load_story_list_line();

    load_common_sounds();
    clear_sound_slot_state();
    load_common_graphics();
    // the help texts are reloaded whenever the program-wide pictures are
    load_pause_menu_texts();

    sys_show_mouse_cursor(0);
    load_pad_dead_zone();
    gfx_set_draw_target(-2);
}

void close_window_pass()
{
    delete_surfaces();
    // Options are written unless skip_option_save is 1; only start_program clears that flag, once.
    if (skip_option_save != 1) save_options();
    free_program_assets();
}

void end_program()
{
    language_list.clear();
    unload_language_font();
    sys_shutdown();
}

int exit_status = 0;

int game_main()
{
    exit_status = 0;
    if (!start_program()) return -1;
    // first_pass is true only on the first iteration; a pass that ends with restart_program 1
    // starts another.
    for (bool first_pass = true;; first_pass = false) {
        open_window_pass(first_pass);
        if (keep_running == 1) run_scene_loop();
        // The player sees the game end when the window goes: the options
        // written next take a second or more (each file synced to disk) and
        // change nothing on the screen.
        if (restart_program != 1) sys_hide_window();
        close_window_pass();
        if (restart_program != 1) break;
        // a data reset or a new window mode: the window is made anew and
        // everything loaded again, but the kit, the language list and the
        // registered font stay
        keep_running = 1;
        // run_scene_loop shows logos only while restart_program is 0, so 2 makes the next pass
        // skip them.
        restart_program = 2;
    }
    end_program();
    return exit_status;
}

int run_program()
{
    // The archive layer is up before anything loads and ends after game_main, even when
    // start_program fails.
    init_archive_layer();
    int result = game_main();
    end_archive_layer();
    return result;
}
