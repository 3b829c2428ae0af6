/*
 * Runs the control-mode choice shown before stages 1, 29 and 201 and leaves the result in
 * analog_control, 0 or 1. mode_select_screen skips other stages, forces 0 during a replay, and
 * marks selection_screen_open only while run_mode_select is running. Each frame of run_mode_select
 * reads input, draws, ends the frame and then acts on input. Left and right switch the mode, and
 * confirm starts a fade to black. The loop ends when the window stops showing, on reset, or when
 * the fade reaches 255, and the graphics, fade_alpha and font size are then released or restored.
 */
#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/screens.h"
#include "frontend/sortie/screen_texts.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int selection_music_set = 2;
constexpr int fade_start = -32;
// The fade starts at -32 and only moves once a mode is chosen. At 8 per frame the veil stays
// hidden for 4 frames and reaches 255 after 36.
constexpr int fade_step = 8;

void draw_mode_select(int backdrop, const int cursor[2], int fade)
{
    gfx_draw_graphic(0, 0, backdrop, 0);
    uint32_t white = gfx_make_color(255, 255, 255);
    // Text block 0 is always drawn at the top, and the lower text is block 1 for mode 0 or block 2
    // for mode 1.
    int chosen_block = analog_control == 1 ? 2 : 1;
    for (int i = 0; i < screen_text_rows(); ++i) {
        font_draw_text(64, 8 + i * screen_texts.pitch, screen_texts.lines[0][i], white, 0);
        font_draw_text(64, 184 + i * screen_texts.pitch, screen_texts.lines[chosen_block][i], white, 0);
    }
    if (analog_control == 1) gfx_draw_graphic(48, 16, cursor[0], 1);
    else gfx_draw_graphic(224, 16, cursor[1], 1);
    if (fade > 0) draw_black_veil(fade);
}

int run_mode_select();

}  // namespace

int mode_select_screen()
{
    // Other stages return without touching analog_control, so the previous choice carries over.
    if (stage_id != 1 && stage_id != 29 && stage_id != 201) return 1;
    if (is_replay_playing()) {
        analog_control = 0;
        return 1;
    }
    selection_screen_open = selection_mode_select;
    int result = run_mode_select();
    selection_screen_open = 0;
    return result;
}

namespace {

int run_mode_select()
{
    if (!present_frame()) return 0;
    int backdrop = gfx_load_image("data/jiki/modeselect/select.bmp");
    int cursor[2];
    gfx_load_divided_image("data/jiki/modeselect/cursor.bmp", 2, 2, 1, 176, 192, cursor);
    // Reads three blocks with no spacer line, matching the 0-2 block indices used when drawing.
    read_screen_texts("modeSelect.txt", 3, false);
    frame_counter = 0;
    fade_alpha = 0;
    font_set_size(screen_texts.font_size);
    load_music_set(selection_music_set);
    play_music_slot(0);

    int fade = fade_start;
    bool chosen = false;
    bool shown = true;
    for (;;) {
        update_input(false, true);
        draw_mode_select(backdrop, cursor, fade);
        shown = end_screen_frame();
        // Once a mode is chosen, later input is ignored until the fade completes.
        if (chosen) {
            fade = std::min(255, fade + fade_step);
        } else if (analog_control == 1 && menu_repeat(direction_held(BIND_LEFT))) {
            analog_control = 0;
            request_menu_sound(menu_sound_cursor);
        } else if (analog_control == 0 && menu_repeat(direction_held(BIND_RIGHT))) {
            analog_control = 1;
            request_menu_sound(menu_sound_cursor);
        } else if (ok_pressed()) {
            request_menu_sound(menu_sound_confirm);
            chosen = true;
        }
        if (!shown) break;
        // A reset sends the run back to the title but still returns 1 when the frame was shown.
        if (reset_held()) {
            leave_stage = 1;
            stage_id = 0;
            break;
        }
        if (fade >= 255) break;
        ++frame_counter;
    }
    for (int handle : {backdrop, cursor[0], cursor[1]}) gfx_delete_graphic(handle);
    fade_alpha = 255;
    font_set_size(base_font_size);
    // Returns 0 only when the last frame failed to show.
    return shown ? 1 : 0;
}

}  // namespace
