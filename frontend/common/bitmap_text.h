#pragma once

#include <cstdint>

// The 8-pixel bitmap font every front-end screen writes menus, numbers and
// hints with. selected 1 takes the bright glyph set, 0 the plain one.
// Both draw nothing on a frame a replay's fast-forward skips.

// Character i centred on (x + 8 i + 4, y + 5); lower case shows upper case.
void draw_bitmap_text(int x, int y, const char* text, uint8_t selected);
// count + 1 digit places, right-aligned: the units digit centred on
// (x + 8 count + 4, y + 5). Places beyond the number's own digits show "0"
// only with leading_zeros 1.
void draw_bitmap_number(int x, int y, int value, int count, uint8_t selected, uint8_t leading_zeros);
