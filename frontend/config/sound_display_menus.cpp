// SOUND (the two volumes, applied at once) and DISPLAY (window mode and
// scaling, applied by restarting the program).
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_slots.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int volume_repeat_delay = 17;   // a held direction steps every frame from its 17th
constexpr int screen_size_count = 4;

const char* const scaling_labels[screen_size_count] = {"16:9(DOT-BY-DOT)", "4:3((BILINEAR)", "16:10(BILINEAR)",
                                                       "16:9(BILINEAR)"};

// A press steps once on its first frame, then not again until frame 17, after which it steps every
// frame; a hold of 20 frames gives 5 steps.
bool volume_step(int held) { return held == 1 || held >= volume_repeat_delay; }

// True when LEFT or RIGHT changed the volume.
bool adjust_volume(short* volume)
{
    // LEFT and RIGHT held together cancel out. The result is clamped to 0-100, and the function
    // still reports a change when the clamp leaves the value as it was, for example LEFT held at
    // 0.
    int v = *volume;
    if (volume_step(direction_held(BIND_LEFT))) --v;
    if (volume_step(direction_held(BIND_RIGHT))) ++v;
    v = v < 0 ? 0 : v > 100 ? 100 : v;
    bool changed = volume_step(direction_held(BIND_LEFT)) || volume_step(direction_held(BIND_RIGHT));
    *volume = static_cast<short>(v);
    return changed;
}

void draw_arrows(int y, int left_x, int right_x)
{
    // Both arrows sit 12 pixels above the row's y and use the first picture of each pair.
    gfx_draw_graphic(left_x, y - 12, title.select_left[0], 1);
    gfx_draw_graphic(right_x, y - 12, title.select_right[0], 1);
}

}  // namespace

void run_title_sound()
{
    // Rows: 0 SE volume, 1 music volume, 2 RETURN.
    move_menu_cursor(&title.cursor, 3);
    // A new SE volume is applied to every sound slot from 0 to se_slot_count.
    if (title.cursor == 0 && adjust_volume(&se_volume)) apply_se_volume(0, se_slot_count, true);
    if (title.cursor == 1 && adjust_volume(&music_volume)) apply_music_volume();
    if (cancel_pressed()) {
        set_title_state(TITLE_CONFIG, 2);
        request_menu_sound(menu_sound_back);
        return;
    }
    if (ok_pressed() && title.cursor == 2) {
        set_title_state(TITLE_CONFIG, 2);
        request_menu_sound(menu_sound_confirm);
        return;
    }
    draw_menu_heading("SOUND");
    const char* labels[3] = {"SE VOLUME", "MUSIC VOLUME", "RETURN"};
    short volumes[2] = {se_volume, music_volume};
    for (int i = 0; i < 3; ++i) {
        int y = 96 + 12 * i;
        draw_menu_entry(y, labels[i], i == title.cursor);
        if (i == 2) continue;
        draw_bitmap_number(118, y, volumes[i], 10, i == title.cursor ? 1 : 0, 0);
        draw_arrows(y, 160, 200);
    }
}

void run_title_display()
{
    // A nonzero title_resume_cursor is the row kept across the restart below; row 0 is stored as
    // 0, which is the same as having no row kept.
    if (title_resume_cursor != 0) {
        title.cursor = title_resume_cursor;
        title_resume_cursor = 0;
    }
    move_menu_cursor(&title.cursor, 3);
    bool left = direction_held(BIND_LEFT) == 1, right = direction_held(BIND_RIGHT) == 1;
    // Either direction toggles window mode, and only on the first frame of a press.
    if (title.cursor == 0 && (left || right)) windowed = windowed != 0 ? 0 : 1;
    if (title.cursor == 1 && (left || right)) {
        int size = screen_size_index;
        // The size wraps in both directions: LEFT from 0 gives 3, RIGHT from 3 gives 0.
        if (left) size = size <= 0 ? screen_size_count - 1 : size - 1;
        if (right) size = size >= screen_size_count - 1 ? 0 : size + 1;
        screen_size_index = static_cast<short>(size);
        // Only size 0, dot-by-dot, turns smoothing off; every other size turns it on.
        smooth_scaling = screen_size_index != 0 ? 1 : 0;
    }
    // The menu is not drawn on the frame it is left.
    bool drawn = false;
    if (cancel_pressed()) {
        set_title_state(TITLE_CONFIG, 3);
        request_menu_sound(menu_sound_back);
    } else if (ok_pressed() && title.cursor == 2) {
        set_title_state(TITLE_CONFIG, 3);
        request_menu_sound(menu_sound_confirm);
    } else {
        drawn = true;
    }
    if (drawn) {
        draw_menu_heading("DISPLAY");
        draw_menu_entry(96, "WINDOW MODE", title.cursor == 0);
        draw_bitmap_text(176, 96, windowed != 0 ? "ON" : "OFF", title.cursor == 0 ? 1 : 0);
        draw_arrows(96, 150, 290);
        draw_menu_entry(108, "SCALING", title.cursor == 1);
        // an option file can hold any size; the game core shows 1280 x 720 for one out of range
        int label = screen_size_index >= 0 && screen_size_index < screen_size_count ? screen_size_index : 3;
        draw_bitmap_text(176, 108, scaling_labels[label], title.cursor == 1 ? 1 : 0);
        draw_arrows(108, 150, 290);
        draw_menu_entry(120, "RETURN", title.cursor == 2);
    }
    // a new window mode or size takes a program restart; DISPLAY reopens with its cursor
    if (windowed != title.saved_windowed || screen_size_index != title.saved_screen_size) {
        title_resume_cursor = title.cursor;
        restart_program = 1;
        gfx_set_sampling_mode(0);
    }
}
