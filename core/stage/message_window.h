#pragma once

// The message window's text and its typewriter. The stage events fill it;
// the status strip draws the lines up to the cursor.

constexpr int message_line_count = 16;
constexpr int message_line_bytes = 128;          // the cursor's stride per line
constexpr int message_start_wait = -64;          // the cursor starts this far before line 0

extern char message_lines[message_line_count][message_line_bytes + 1];
extern int message_length;   // lines x 128; 0 = no message (also called message_line_counter)
extern int message_cursor;   // line x 128 + byte column (also called message_char_counter)
extern int message_wait;     // frames spent on the current character
extern int message_x;        // where the text starts
extern int message_y;        // 128 selects the bitmap font

// A negative number loads the area's boss text; other numbers name a
// tutorial text of the current language, and only in the tutorial stages.
void load_message_text(int number);
// No text and the typewriter back at its start, as every stage load leaves it.
void clear_message_window();
// One frame of the typewriter.
void advance_message_text();
// The typewriter has passed the last line and its closing wait.
bool message_typed_out();
// Bytes of line `line` the typewriter has uncovered.
int message_shown_bytes(int line);
