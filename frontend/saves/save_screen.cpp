/*
 * Runs the save screen as a three-state loop: the slot list, an overwrite question and a result.
 * Each frame reads input, runs the current state's handler (which draws and reacts), then presents
 * the frame. A closed window returns 0. Otherwise the loop ends once end_counter reaches
 * end_frames. Entry e of the list is written to slot e + 1, so slot 0 is never offered.
 */
#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/list_cursor.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/saves/slot_screens.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"

namespace {

// OK and CANCEL are ignored for the first two frames of each state, because enter resets frames.
constexpr int input_gate_frames = 2;
// frames only needs to reach input_gate_frames, so it stops at 8 instead of growing.
constexpr int frame_count_cap = 8;
// CANCEL sets end_counter straight to this value, while the result state counts up to it from 0,
// so a result stays up for 64 frames.
constexpr int end_frames = 64;
constexpr int save_entries = save_slot_count - 1;   // slots 1-60; the AUTO slot is the game's

enum SaveScreenState { save_list = 0, save_overwrite = 1, save_done = 2 };

// cursor and chosen are list entries 0-59. answer is 0 for YES and 1 for NO. chosen keeps the
// entry while the overwrite question is open.
struct SaveScreen {
    SaveScreenState state;
    short cursor, first, answer, chosen;
    int frames, end_counter;
    bool failed;   // the last write did not reach the disk
    SlotScreenPictures pictures;
};

void enter(SaveScreen* s, SaveScreenState state)
{
    s->state = state;
    s->frames = 0;
}

void write_entry(SaveScreen* s, short entry)
{
    // a write that fails keeps the old file; the screen says so rather than
    // showing the slot as saved
    s->failed = !write_save_slot(static_cast<short>(entry + 1));
    // The list is re-read in save mode so the written slot shows its new date, stage and score.
    read_save_slot_list(1);
    enter(s, save_done);
    request_menu_sound(menu_sound_confirm);
}

void draw_background(const SaveScreen& s, short cursor)
{
    gfx_draw_graphic(0, 0, s.pictures.backdrop, 0);
    draw_save_slot_list(s.first, cursor, 1);
}

void run_list(SaveScreen* s)
{
    move_list_cursor(&s->cursor, save_entries);
    // first is moved so the cursor stays inside the nine visible rows.
    scroll_list_to_cursor(s->cursor, &s->first, slot_list_rows);
    draw_background(*s, s->cursor);
    draw_slot_screen_arrows(s->pictures);
    if (s->frames < input_gate_frames) return;
    if (ok_pressed()) {
        if (save_slot_list[s->cursor].exists) {
            s->chosen = s->cursor;
            s->answer = 0;
            enter(s, save_overwrite);
            request_menu_sound(menu_sound_confirm);
        } else {
            write_entry(s, s->cursor);
        }
    } else if (cancel_pressed()) {
        s->end_counter = end_frames;
        request_menu_sound(menu_sound_back);
    }
}

void run_overwrite(SaveScreen* s)
{
    // There are only two answers, so up and down both toggle between them.
    if (menu_repeat(direction_held(BIND_UP)) || menu_repeat(direction_held(BIND_DOWN))) {
        s->answer = static_cast<short>(1 - s->answer);
        request_menu_sound(menu_sound_cursor);
    }
    draw_background(*s, no_list_cursor);
    gfx_draw_graphic(140, 64, s->pictures.dialog, 1);
    draw_bitmap_text(188, 88, "Overwrite", 1);
    draw_bitmap_text(188, 120, "YES", s->answer == 0 ? 1 : 0);
    draw_bitmap_text(188, 136, "NO", s->answer == 1 ? 1 : 0);
    draw_slot_screen_arrows(s->pictures);
    if (s->frames < input_gate_frames) return;
    if (ok_pressed() && s->answer == 0) {
        write_entry(s, s->chosen);
    } else if (ok_pressed() || cancel_pressed()) {
        enter(s, save_list);
        request_menu_sound(menu_sound_back);
    }
}

void run_done(SaveScreen* s)
{
    draw_background(*s, no_list_cursor);
    if (s->failed) {
        gfx_draw_graphic(140, 64, s->pictures.dialog, 1);
        draw_bitmap_text(180, 104, "SAVE FAILED", 1);
    }
    // The result state counts toward end_frames.
    ++s->end_counter;
}

}  // namespace

int save_screen()
{
    if (!present_frame()) return 0;
    read_save_slot_list(1);
    // Zero-filling gives cursor 0, failed false and end_counter 0.
    SaveScreen s = {};
    load_slot_screen_pictures(&s.pictures, true);
    enter(&s, save_list);
    bool shown = true;
    for (;;) {
        update_input(false, true);
        switch (s.state) {
        case save_list: run_list(&s); break;
        case save_overwrite: run_overwrite(&s); break;
        case save_done: run_done(&s); break;
        }
        shown = end_screen_frame();
        if (!shown) break;
        s.frames = std::min(s.frames + 1, frame_count_cap);
        if (s.end_counter >= end_frames) break;
    }
    free_slot_screen_pictures(&s.pictures);
    return shown ? 1 : 0;
}
