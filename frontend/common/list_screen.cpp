/*
 * Runs a list screen's frame loop through the ListScreen callbacks. Each pass reads input and
 * moves the cursor. After a two-frame gate it scrolls, draws and acts on OK or CANCEL. Then it
 * ends the frame. cursor and first are locals, so every run starts on entry 0 at the top of the
 * list.
 */
#include "frontend/common/list_screen.h"

#include <algorithm>

#include "core/settings/input.h"
#include "frontend/common/list_cursor.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"

namespace {

constexpr int input_gate_frames = 2;   // a screen takes input from its third frame
constexpr int frame_count_cap = 8;

}  // namespace

bool run_list_screen(const ListScreen& s, uint8_t* backed_out)
{
    *backed_out = 0;
    short cursor = 0;
    short first = 0;
    int frames = 0;
    for (;;) {
        update_input(false, true);
        bool done = false;
        // The cursor already moves during the two gated frames, although nothing is drawn yet.
        move_list_cursor(&cursor, s.count);
        if (frames >= input_gate_frames) {
            scroll_list_to_cursor(cursor, &first, s.rows);
            s.draw(first, cursor, s.count);
            if (ok_pressed()) {
                done = s.choose(cursor, s.count, backed_out);
            } else if (cancel_pressed()) {
                *backed_out = 1;
                request_menu_sound(menu_sound_back);
                done = true;
            }
        }
        // The frame is ended even on the deciding frame, so its sound plays. A lost window returns
        // false even when the screen had just finished.
        if (!end_screen_frame()) return false;
        // Capped at 8 so a long stay cannot overflow the counter; it is only ever compared with
        // the gate.
        frames = std::min(frames + 1, frame_count_cap);
        if (done) return true;
    }
}
