#include "core/stage/message_window.h"

#include <cstdio>
#include <cstring>

#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "platform/kit_file.h"

char message_lines[message_line_count][message_line_bytes + 1];
int message_length;
int message_cursor;
int message_wait;
int message_x;
int message_y;

namespace {

constexpr int tutorial_first_stage = 201;
constexpr int frames_per_wide_character = 2;

}  // namespace

void clear_message_window()
{
    for (auto& line : message_lines) line[0] = '\0';
    message_length = 0;
    message_cursor = 0;
    message_wait = 0;
}

void load_message_text(int number)
{
    char path[160];
    if (number < 0) {
        // Tutorial stages all use area 201; other stages group by four, so stage 7 gives (7 - 1) /
        // 4 + 1 = 2 and reads area02/boss.txt.
        int area = stage_id >= tutorial_first_stage ? tutorial_first_stage : (stage_id - 1) / 4 + 1;
        std::snprintf(path, sizeof path, "data/txt/area%02d/boss.txt", area);
    } else if (stage_id >= tutorial_first_stage) {
        std::snprintf(path, sizeof path, "data/txt_%s/tutorial/jp%02d.txt", current_language().folder_suffix,
                      number);
    } else {
        // A non-negative number outside the tutorial stages leaves the earlier text and counters
        // as they were.
        return;
    }
    // The counters are reset before the file is opened, so a failed open leaves message_length at
    // 0, which means no message.
    message_length = 0;
    message_cursor = message_start_wait;
    message_wait = 0;
    int file = file_open(path);
    if (file == 0) return;
    int lines = 0;
    // Reading stops after 16 lines or at the first read that returns less than 1.
    while (lines < message_line_count &&
           file_read_line(file, message_lines[lines], message_line_bytes) >= 1)
        ++lines;
    file_close(file);
    // Length counts whole strides, so a short last line still adds 128: three lines give 384, and
    // typing ends at 448.
    message_length = lines * message_line_bytes;
}

void advance_message_text()
{
    // Once the closing wait is over, further calls change nothing.
    if (message_cursor >= message_length + 64) return;
    ++message_wait;
    int p = message_cursor < message_length ? message_cursor : message_length;
    // the opening wait and the closing wait after the last line read no text:
    // below 0 lies before the lines, and line message_length / 128 is past them
    if (p < 0 || p >= message_length) {
        ++message_cursor;
        message_wait = 0;
        return;
    }
    const unsigned char* line = reinterpret_cast<const unsigned char*>(message_lines[p / message_line_bytes]);
    int column = p % message_line_bytes;
    if (column > static_cast<int>(std::strlen(reinterpret_cast<const char*>(line)))) {
        int next = (p / message_line_bytes + 1) * message_line_bytes;
        // The jump is capped at message_length + 64.
        message_cursor = next < message_length + 64 ? next : message_length + 64;
        message_wait = 0;
        return;
    }
    // a character of several bytes shows every second frame; stepping by its
    // whole UTF-8 length keeps the cursor on character boundaries
    int length = sys_utf8_len(line + column);
    // Single-byte characters advance one byte every frame.
    if (length >= 2) {
        if (message_wait >= frames_per_wide_character) {
            message_cursor += length;
            message_wait = 0;
        }
        return;
    }
    ++message_cursor;
    message_wait = 0;
}

bool message_typed_out() { return message_cursor >= message_length + 64; }

int message_shown_bytes(int line)
{
    // Lines outside the array or beyond the loaded count show nothing.
    if (line < 0 || line >= message_line_count || line * message_line_bytes >= message_length) return 0;
    int text = static_cast<int>(std::strlen(message_lines[line]));
    int shown = message_cursor - line * message_line_bytes;
    if (shown <= 0) return 0;
    return shown < text ? shown : text;
}
