/*
 * Loads one language's screen text file into the shared screen_texts table and reports how many
 * lines of a block can be drawn.
 */
#include "frontend/sortie/screen_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/settings/options.h"
#include "platform/kit_file.h"

ScreenTexts screen_texts;

void read_screen_texts(const char* name, int blocks, bool spacer_line)
{
    // Clearing first means a missing file or short block leaves empty strings and a zero font
    // size, line count and pitch.
    std::memset(&screen_texts, 0, sizeof screen_texts);
    char path[160];
    std::snprintf(path, sizeof path, "data/txt_%s/%s", current_language().folder_suffix, name);
    int file = file_open(path);
    if (file == 0) return;
    char line[screen_text_chars];
    // The first line is skipped, and the numbers come from the second. If fewer than three of them
    // parse, all three fields stay 0.
    if (file_read_line(file, line, sizeof line) >= 0 && file_read_line(file, line, sizeof line) >= 0) {
        short size = 0, count = 0, pitch = 0;
        if (std::sscanf(line, "%hd %hd %hd", &size, &count, &pitch) == 3) {
            screen_texts.font_size = size;
            screen_texts.lines_per_block = count;
            screen_texts.pitch = pitch;
        }
    }
    if (spacer_line) file_read_line(file, line, sizeof line);
    bool more = true;
    for (int b = 0; b < blocks && b < screen_text_blocks && more; ++b) {
        // Each block opens with a separator line that is read and dropped.
        more = file_read_line(file, line, sizeof line) >= 0;
        for (int i = 0; more && i < screen_texts.lines_per_block; ++i) {
            more = file_read_line(file, line, sizeof line) >= 0;
            // a block longer than the table is read past, not stored past its end
            if (more && i < screen_text_lines) std::snprintf(screen_texts.lines[b][i], screen_text_chars, "%s", line);
        }
    }
    file_close(file);
}

// For example, a file count of 20 gives 16 and a negative count gives 0.
int screen_text_rows() { return std::clamp<int>(screen_texts.lines_per_block, 0, screen_text_lines); }
