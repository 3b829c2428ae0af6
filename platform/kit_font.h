// The kit's text drawing with the selected TrueType face.
#pragma once

#include <cstddef>
#include <cstdint>

int font_set_size(int size);                     // -1 = 16
int font_set_thickness(int thickness);           // -1 = 6
int font_set_face(const char* face_name);
int font_set_render_type(int type);              // 0 one-bit, 2 anti-aliased
// Text at its top-left corner on the current target; edge_color 0 = no edge.
int font_draw_text(int x, int y, const char* utf8_text, uint32_t color, uint32_t edge_color);
int font_get_text_width(const char* utf8_text);
