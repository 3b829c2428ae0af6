#pragma once

// The explanation texts of the mode-select, upgrade and sortie screens: a
// header line with the font size, the lines per block and the line pitch,
// then blocks of a separator line and their text lines.

constexpr int screen_text_blocks = 12;
constexpr int screen_text_lines = 16;
constexpr int screen_text_chars = 129;

struct ScreenTexts {
    short font_size;
    short lines_per_block;   // as the file says; drawing stops at screen_text_lines
    short pitch;
    char lines[screen_text_blocks][screen_text_lines][screen_text_chars];
};

extern ScreenTexts screen_texts;

// Reads "data/txt_<language>/<name>" into screen_texts (cleared first).
// spacer_line 1: a line that is not used follows the header line.
void read_screen_texts(const char* name, int blocks, bool spacer_line);
// Lines of a block to draw: the file's count, kept inside the table.
int screen_text_rows();
