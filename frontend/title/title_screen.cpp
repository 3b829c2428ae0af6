// The scene between runs: the title animation, the main menu and its
// sub-menus as states of one frame loop. It returns 1 with stage_id,
// difficulty and replay_mode set for the run that follows, or 0 (stage_id
// 0) to end the program or to restart it.
#include "frontend/title/title_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/screens.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"

// A single instance shared by every title state and the sprite code; enter_title resets it on each
// call of title_screen.
TitleScene title;

namespace {

// frame_counter wraps at this value instead of growing without bound.
constexpr int frame_counter_wrap = 268435455;
// frames_in_state stops at 8; only the comparison with input_gate_frames reads it, so the cap just
// keeps the short from overflowing.
constexpr int frames_in_state_cap = 8;
constexpr int input_gate_frames = 2;   // the first two frames of every state take no input
// A sprite's kind is also its picture index: 0 and 1 are the logo pieces, 2 is bg01, 3 and 4 are
// cut from bg01, 5 is bg02, and 8 to 19 are the portrait pieces.
constexpr int picture_bg01 = 2;
constexpr int picture_bg02 = 5;
constexpr int picture_first_portrait = 8;
constexpr int portrait_pieces = 12;

// Moves value toward target by at most step without overshooting: value 3, target 0, step 2 gives
// 1, then 0, then stays at 0.
short step_toward(int value, int target, int step)
{
    if (value < target) return static_cast<short>(std::min(value + step, target));
    return static_cast<short>(std::max(value - step, target));
}

void load_title_pictures()
{
    // Every slot starts at -1, so slots that nothing loads into (6 and 7) hold -1 when
    // free_title_pictures runs.
    for (int& h : title.pictures) h = -1;
    title.pictures[picture_bg01] = gfx_load_image("data/title_ani/bg01.bmp");
    // The two corridor pictures are cut from bg01: a 32x72 piece at the top and a 32x180 piece
    // starting at y 72.
    title.pictures[3] = gfx_derive_graphic(0, 0, 32, 72, title.pictures[picture_bg01]);
    title.pictures[4] = gfx_derive_graphic(0, 72, 32, 180, title.pictures[picture_bg01]);
    title.pictures[picture_bg02] = gfx_load_image("data/title_ani/bg02.bmp");
    // Twelve 448x256 pieces, two across and six down, fill pictures[8] to pictures[19].
    gfx_load_divided_image("data/title_ani/chara.png", portrait_pieces, 2, 6, 448, 256,
                           &title.pictures[picture_first_portrait]);
    title.overlay = gfx_load_image("data/ast.bmp");
    title.backdrop = gfx_load_image("data/demo/demoback1.bmp");
    gfx_load_divided_image("data/select.png", 2, 2, 1, 32, 32, title.select_left);
    gfx_load_divided_image("data/selectR.png", 2, 2, 1, 32, 32, title.select_right);
    title.notice_window = gfx_load_image("data/dialog_sav.png");
}

// Also frees the logo pieces in pictures[0] and pictures[1], which load_title_logo_and_notices
// loads.
void free_title_pictures()
{
    for (int& h : title.pictures) {
        gfx_delete_graphic(h);
        h = -1;
    }
    for (int* h : {&title.overlay, &title.backdrop, &title.notice_window, &title.select_left[0], &title.select_left[1],
                   &title.select_right[0], &title.select_right[1]}) {
        gfx_delete_graphic(*h);
        *h = -1;
    }
}

// Spawns the six portrait pairs: the picture (odd kind) goes in slot 33+2i and its flash (even
// kind) in 34+2i, so i=0 gives kind 9 in slot 33 and kind 8 in slot 34. intro_sprite ends as kind
// 18, the flash that shows last.
void start_intro()
{
    for (int i = 0; i < 6; ++i) {
        spawn_title_sprite(2 * i + 9, 224, 126, 0, 33 + 2 * i);
        title.intro_sprite = spawn_title_sprite(2 * i + 8, 224, 126, 0, 34 + 2 * i);
    }
    // In phase -2, step_animation waits for intro_sprite to finish.
    title.intro_phase = -2;
}

// Fifteen top (kind 3, y 36) and bottom (kind 4, y 162) corridor pieces, 32 pixels apart from x
// 16, fill slots 1 to 30. Two kind-5 streaks 448 apart go in slots 31 and 32.
void spawn_background()
{
    for (int k = 0; k < 15; ++k) {
        spawn_title_sprite(3, 16 + 32 * k, 36, 0, 2 * k + 1);
        spawn_title_sprite(4, 16 + 32 * k, 162, 0, 2 * k + 2);
    }
    title.background_sprite = spawn_title_sprite(5, 224, 126, 0, 31);
    spawn_title_sprite(5, 672, 126, 0, 32);
    // A value above 0 makes set_up show the portrait opaque at once instead of waiting.
    if (title.intro_sprite < 0) {
        // the intro did not play: the portraits stand at once
        for (int i = 0; i < 6; ++i) spawn_title_sprite(2 * i + 9, 224, 126, 16, 33 + i);
    }
}

void step_animation()
{
    switch (title.intro_phase) {
    case -1: start_intro(); break;
    case -2:
        // When the last flash is done, the logo phase begins: counters reset, a full white flash
        // starts, and the kind-1 logo sprite goes in slot 0.
        if (title_sprite_finished(title.intro_sprite)) {
            title.intro_phase = 0;
            frame_counter = 0;
            fade_alpha = 0;
            title.flash = 255;
            spawn_title_sprite(1, 224, 40, 0, 0);
        }
        break;
    default:
        // background_sprite stays -1 until the first spawn, so the background is spawned once per
        // title call.
        if (title.background_sprite < 0) spawn_background();
        fade_alpha = step_toward(fade_alpha, 0, 2);
        title.flash = step_toward(title.flash, 0, 2);
        title.logo_alpha = step_toward(title.logo_alpha, 255, 4);
        // The menu becomes active once both veils fall to 128 or below; from a flash of 255 at 2
        // per frame, that takes 64 frames (255 - 128 = 127).
        if (fade_alpha <= 128 && title.flash <= 128) title.menu_active = 1;
        break;
    }
}

void draw_logo_and_veils()
{
    // The overlay fades in with logo_alpha and is drawn opaque once it reaches 255.
    if (title.logo_alpha < 255) gfx_set_blend_mode(GFX_BLEND_ALPHA, title.logo_alpha);
    gfx_draw_graphic(0, 0, title.overlay, 1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
    gfx_draw_graphic_rotated(224, 40, 1.0, 0.0, title.pictures[0], 1, 0, 0);
    // Each veil is drawn only while its value is within 1 to 255.
    if (fade_alpha > 0 && fade_alpha <= 255) draw_black_veil(fade_alpha);
    if (title.flash > 0 && title.flash <= 255) {
        gfx_set_blend_mode(GFX_BLEND_ALPHA, title.flash);
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(255, 255, 255), 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
    }
}

void draw_backdrop()
{
    // Every state numbered from TITLE_CONFIG up, including the notices and LANGUAGE, gets the
    // backdrop; the difficulty list gets only a veil.
    if (title.state >= TITLE_CONFIG) {
        gfx_draw_graphic(0, 0, title.backdrop, 1);
        draw_black_veil(96);
    } else if (title.state == TITLE_DIFFICULTY) {
        draw_black_veil(96);
    }
}

void run_state_handler()
{
    switch (title.state) {
    case TITLE_MAIN: run_title_main(); break;
    case TITLE_DIFFICULTY: run_title_difficulty(); break;
    case TITLE_CONFIG: run_title_config(); break;
    case TITLE_KEY_CONFIG: run_title_key_config(); break;
    case TITLE_PAD_CONFIG: run_title_pad_config(); break;
    case TITLE_SOUND: run_title_sound(); break;
    case TITLE_DISPLAY: run_title_display(); break;
    case TITLE_DATA_RESET: run_title_data_reset(); break;
    case TITLE_EXTRA_NOTICE: run_title_extra_notice(); break;
    case TITLE_TUTORIAL_NOTICE: run_title_tutorial_notice(); break;
    case TITLE_ULTRA_NOTICE: run_title_ultra_notice(); break;
    case TITLE_LANGUAGE: run_title_language(); break;
    // An unknown state falls back to the main menu.
    default: set_title_state(TITLE_MAIN, 0); break;
    }
}

void enter_title()
{
    // A data reset reopens CONFIG and a restart reopens DISPLAY; both flags are cleared next so
    // they act only once.
    title.state = data_reset_done == 1 ? TITLE_CONFIG : restart_program != 0 ? TITLE_DISPLAY : TITLE_MAIN;
    data_reset_done = 0;
    restart_program = 0;
    frame_counter = 0;
    title.cursor = 0;
    title.frames_in_state = 0;
    title.leave = 0;
    // 1 is the default result; only the quit and failure paths set it to 0.
    title.result = 1;
    title.tutorial_config = 0;
    title.capturing = 0;

    load_title_pictures();
    clear_title_sprites();
    // -1 marks that no intro has run and no background has been spawned yet.
    title.intro_sprite = -1;
    title.background_sprite = -1;
    sys_srand(1);

    title.logo_alpha = 0;
    title.flash = 0;
    title.idle_frames = 0;
    title.menu_active = 1;
    title.intro_phase = 0;
    // Entering while the screen is still faded queues the intro and keeps the menu inactive until
    // the veils lift.
    if (fade_alpha > 0) {
        title.menu_active = 0;
        title.intro_phase = -1;
    }
    // The display settings are recorded as they were on entry.
    title.saved_windowed = windowed;
    title.saved_screen_size = screen_size_index;
    title.logo_pieces[0] = title.logo_pieces[1] = -1;
    load_title_logo_and_notices();

    stop_music();
    load_music_set(0);
    play_music_slot(0);
    title.saved_language = language_index;
}

}  // namespace

// frames_in_state is not reset here; the loop zeroes it when the state differs from the frame's
// start, which restarts the two-frame input gate.
void set_title_state(short state, short cursor)
{
    title.state = state;
    title.cursor = cursor;
}

void draw_menu_entry(int y, const char* text, bool selected)
{
    draw_bitmap_text(48, y, text, selected ? 1 : 0);
}

void draw_menu_heading(const char* text)
{
    draw_bitmap_text(48, 42, text, 1);
}

// Deletes the current logo pieces first, so it can run again after a language change; it loads two
// 448x96 pieces into pictures[0] and pictures[1].
void load_title_logo_and_notices()
{
    gfx_delete_graphic(title.pictures[0]);
    gfx_delete_graphic(title.pictures[1]);
    char path[160];
    const char* suffix = current_language().folder_suffix;
    std::snprintf(path, sizeof path, "data/titlelogo_%s.png", suffix);
    gfx_load_divided_image(path, 2, 1, 2, 448, 96, title.pictures);
    // Lines are cleared first, so a missing or short file leaves empty lines.
    for (auto& line : title.notice_lines) line[0] = '\0';

    // the extra and ULTRA notices keep the fourth line of their first four
    const char* files[3] = {"before_tutorial.txt", "before_extra.txt", "before_ultra.txt"};
    // A -1 ends the tutorial file after its three lines.
    const int targets[3][6] = {{0, 1, 2, -1, -1, -1}, {3, 3, 3, 3, 4, 5}, {6, 6, 6, 6, 7, 8}};
    for (int f = 0; f < 3; ++f) {
        std::snprintf(path, sizeof path, "data/txt_%s/%s", suffix, files[f]);
        int file = file_open(path);
        // An open that returns 0 is skipped, and that notice keeps its empty lines.
        if (file == 0) continue;
        for (int target : targets[f]) {
            if (target < 0) break;
            // A failed read stops that file; lines already read are kept.
            if (file_read_line(file, title.notice_lines[target], notice_line_capacity) < 0) break;
        }
        file_close(file);
    }
}

int title_screen()
{
    // If the first frame cannot be presented, the title ends with stage 0 before anything loads.
    if (!present_frame()) {
        stage_id = 0;
        return 0;
    }
    enter_title();
    while (title.leave == 0) {
        short state_at_start = title.state;
        // Any change a handler makes to difficulty is undone next frame unless it also ends the
        // loop.
        difficulty = last_difficulty;
        config_menu_open = 0;
        title.captured_key = capture_config_key();
        title.captured_pad = capture_pad_input();
        // while KEY CONFIG is open only the arrow keys move the cursor
        update_input(false, title.state != TITLE_KEY_CONFIG);

        // Drawing order: sprites, then logo and veils, then the backdrop, and the active menu
        // last, on top.
        step_animation();
        update_and_draw_title_sprites();
        if (title.intro_phase >= 0) draw_logo_and_veils();
        draw_backdrop();
        // The gate keeps a state's first two frames from reading the press that opened it.
        if (title.menu_active == 1 && title.frames_in_state >= input_gate_frames) run_state_handler();

        flush_sound_requests();
        // A restart request ends the loop with result 0, just like a failed present.
        if (!present_frame() || restart_program == 1) {
            stage_id = 0;
            title.result = 0;
            break;
        }
        frame_counter = (frame_counter + 1) % frame_counter_wrap;
        // The counter goes up while the state holds and drops to 0 on any change.
        title.frames_in_state = title.state == state_at_start
                                    ? static_cast<short>(std::min(title.frames_in_state + 1, frames_in_state_cap))
                                    : 0;
    }

    // The pictures are freed and fade_alpha is cleared whether the loop ended by leaving or by
    // failure.
    free_title_pictures();
    fade_alpha = 0;
    stop_music();
    return title.result;
}
