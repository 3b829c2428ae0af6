// The kit's drawing: screen mode, surfaces, pictures, blending, brightness,
// sampling, clipping and presentation.
// Handles are ints. Pictures, surfaces and sounds share one numbering, so
// gfx_delete_graphic frees a sound too. 0 and -1 are never valid handles and
// every operation ignores them. A failed load returns -1; a failed
// file_open returns 0.
#pragma once

#include <cstddef>
#include <cstdint>

int gfx_set_screen_mode(int width, int height, int color_bits, int refresh_rate);   // 0 ok
int gfx_create_screen(int width, int height, int use_alpha);   // an off-screen surface
int gfx_set_draw_target(int handle);             // -2 = back buffer; resets the clip to the target
int gfx_clear_screen();                          // the whole target to black
int gfx_load_image(const char* path);
// n pieces of w x h, left to right, row by row; a failed load writes -1 into every piece.
int gfx_load_divided_image(const char* path, int count, int columns, int rows, int piece_width, int piece_height,
                           int* handles);
// A rectangle of a loaded picture as a picture of its own, sharing its
// pixels (it stays valid after the source is deleted); -1 when the source
// is no picture or the rectangle lies outside it.
int gfx_derive_graphic(int x, int y, int width, int height, int source);
int gfx_delete_graphic(int handle);
int gfx_get_graphic_size(int handle, int* width, int* height);
int gfx_set_transparent_color(int r, int g, int b);           // for pictures loaded later; out of 0-255 = none
int gfx_save_screen_image(int x1, int y1, int x2, int y2, const char* path);   // BMP

int gfx_draw_graphic(int x, int y, int handle, int transparent);
// scale 1.0 = natural size; angle in radians, clockwise on screen.
int gfx_draw_graphic_rotated(int center_x, int center_y, double scale, double angle, int handle, int transparent,
                             int mirror_x, int mirror_y);
int gfx_draw_graphic_stretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// corners top-left, top-right, bottom-right, bottom-left
int gfx_draw_graphic_quad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                          int transparent);
// right and bottom edges exclusive
int gfx_draw_box(int x1, int y1, int x2, int y2, uint32_t color, int filled);
uint32_t gfx_make_color(int r, int g, int b);    // 0x00RRGGBB

enum : int { GFX_BLEND_OPAQUE = 0, GFX_BLEND_ALPHA = 1, GFX_BLEND_ADD = 2 };
int gfx_set_blend_mode(int mode, int param);     // param 0-255
int gfx_set_draw_brightness(int r, int g, int b);
int gfx_set_sampling_mode(int mode);             // 0 nearest, 1 bilinear
int gfx_set_clip_rect(int x1, int y1, int x2, int y2);   // right and bottom exclusive
int gfx_present();                               // flip the back buffer to the window
