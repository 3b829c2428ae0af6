/*
 * Moves and scrolls the cursor of the long lists. It reads the held-frame counts of UP and DOWN
 * through direction_held and plays the cursor sound on each move.
 */
#include "frontend/common/list_cursor.h"

#include "core/settings/input.h"
#include "frontend/common/menu.h"

namespace {

constexpr int list_repeat_delay = 16;

}  // namespace

bool list_repeat(int held_frames)
{
    // A move on frame 1, none on frames 2 to 16, then a move on every frame from 17 on.
    return held_frames == 1 || held_frames > list_repeat_delay;
}

void move_list_cursor(short* cursor, int count)
{
    int step = 0;
    if (list_repeat(direction_held(BIND_UP))) step = -1;
    else if (list_repeat(direction_held(BIND_DOWN))) step = 1;
    if (step == 0) return;
    request_menu_sound(menu_sound_cursor);
    // with no entries there is no last one to wrap to: the cursor stays on 0
    if (count <= 0) {
        *cursor = 0;
        return;
    }
    int c = *cursor + step;
    // Wraps both ways: up from the first entry goes to the last, down from the last goes to the
    // first.
    if (c < 0) c = count - 1;
    if (c >= count) c = 0;
    *cursor = static_cast<short>(c);
}

void scroll_list_to_cursor(short cursor, short* first, int rows)
{
    if (cursor < *first) *first = cursor;
    // Example: rows 8, first 0, cursor 10 gives first 3, which puts the cursor on the last row
    // shown.
    if (cursor - *first >= rows) *first = static_cast<short>(cursor - (rows - 1));
}
