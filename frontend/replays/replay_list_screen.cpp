/*
 * Shows the replay files found on disk as a scrolling list and starts playback of the chosen one.
 * replay_list_screen lists the files, loads a backdrop and two arrow strips, and hands the count,
 * the page height and the draw and choose callbacks to run_list_screen. It deletes the pictures
 * once that returns. draw_replay_list draws one page of up to fifteen rows from replay_names and
 * replay_dates, and choose_replay loads the file under the cursor.
 */
#include <initializer_list>

#include <cstdio>

#include "core/drawing/frame.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/list_screen.h"
#include "frontend/common/menu.h"
#include "frontend/replays/replay_files.h"
#include "frontend/replays/replay_list.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"

namespace {

struct ReplayListPictures {
    int backdrop;
    int up[2];
    int down[2];
};

// The handles are valid only between their loading and deletion in replay_list_screen; draw_frame
// reads them meanwhile.
ReplayListPictures pictures;   // while the screen runs

// Texts are placed by the centre of their first glyph (the font's origin is 4 left, 5 up).
void text_at(int centre_x, int centre_y, const char* text)
{
    // Moves the point back by the font's origin so that the given point is the first glyph's
    // centre.
    draw_bitmap_text(centre_x - 4, centre_y - 5, text, 1);
}

}  // namespace

void draw_replay_list(short first, short cursor, int count)
{
    text_at(203, 21, "REPLAY");
    if (count <= 0) {
        text_at(78, 65, "NOTHING");
        return;
    }
    for (int r = 0; r < replay_list_rows; ++r)
        if (first + r == cursor) text_at(24, 49 + 12 * r, ">");
    for (int r = 0; r < replay_list_rows && first + r < count; ++r) {
        int e = first + r;
        // A negative first skips the rows before entry 0 while keeping their places on screen.
        if (e < 0) continue;
        int y = 49 + 12 * r;
        // five places: units digit centred at 63
        draw_bitmap_number(63 - 4 - 8 * 4, y - 5, e + 1, 4, 1, 0);
        // Room for a name and a date of up to 31 characters each, the space between them and the
        // terminator.
        char line[2 * replay_text_capacity + 2];
        std::snprintf(line, sizeof line, "%s %s", replay_names[e], replay_dates[e]);
        text_at(78, y, line);
    }
}

namespace {

void draw_frame(short first, short cursor, int count)
{
    gfx_draw_graphic(0, 0, pictures.backdrop, 0);
    draw_replay_list(first, cursor, count);
    gfx_draw_graphic(216, 18, pictures.up[1], 1);
    gfx_draw_graphic(216, 214, pictures.down[1], 1);
}

bool choose_replay(short cursor, int count, uint8_t* backed_out)
{
    // With no replays, OK leaves the screen as a back-out.
    if (count <= 0) {
        *backed_out = 1;
        request_menu_sound(menu_sound_back);
        return true;
    }
    // The cursor indexes the list directly, and the returned true ends the list screen.
    if (load_replay_file(replay_names[cursor])) {
        request_menu_sound(menu_sound_confirm);
        return true;
    }
    // a file too short for its difficulty and stage, or holding values no
    // run has, is refused and the list stays
    request_menu_sound(menu_sound_back);
    return false;
}

}  // namespace

int replay_list_screen(uint8_t* backed_out)
{
    if (!present_frame()) return 0;
    int count = list_replay_files();
    pictures.backdrop = gfx_load_image("data/demo/demoback1.bmp");
    gfx_load_divided_image("data/selectU.bmp", 2, 2, 1, 32, 32, pictures.up);
    gfx_load_divided_image("data/selectD.bmp", 2, 2, 1, 32, 32, pictures.down);
    bool shown = run_list_screen({count, replay_list_rows, draw_frame, choose_replay}, backed_out);
    // Only handles above 0 are deleted, so a picture that failed to load is skipped.
    for (int h : {pictures.backdrop, pictures.up[0], pictures.up[1], pictures.down[0], pictures.down[1]})
        if (h > 0) gfx_delete_graphic(h);
    return shown ? 1 : 0;
}
