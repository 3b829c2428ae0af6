#pragma once

// The cursor of the long lists (save slots, replay files): unlike the short
// menus, a held direction moves it on its first frame and then on every frame
// after the 16th, so sixty slots or a thousand replays can be run through.

// True when a direction held for that many frames moves the list cursor.
bool list_repeat(int held_frames);
// UP, else DOWN, by that rule: moves *cursor over count entries, wrapping,
// with the cursor sound. An empty list keeps the cursor at 0.
void move_list_cursor(short* cursor, int count);
// Keeps the cursor inside the rows shown from *first.
void scroll_list_to_cursor(short cursor, short* first, int rows);
