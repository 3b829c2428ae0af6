/*
 * Reads kit surfaces back as rows of Pixels. read_surface_pixels converts the test hook's RGBA
 * bytes. read_picture_pixels draws a picture twice on a scratch screen, over black and then over
 * white, and marks a pixel see-through where the two reads differ. load_picture_pixels wraps that
 * in loading and freeing an image file. Scratch drawing moves the kit's draw target, so the draw
 * target is set back to the given surface afterwards.
 */
#include "support/picture_pixels.h"

#include <cstdlib>

#include "core/drawing/frame.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"

std::vector<Pixel> read_surface_pixels(int surface, int x, int y, int width, int height)
{
    // Four bytes per pixel; the alpha byte at 4*i+3 is not used, so every surface pixel reads as
    // opaque.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    if (test_read_pixels(surface, x, y, width, height, rgba.data()) != 0) return {};
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], true};
    return pixels;
}

std::vector<Pixel> read_picture_pixels(int picture, int width, int height, int restore_target)
{
    int scratch = gfx_create_screen(width, height, 0);
    if (scratch < 0) return {};
    std::vector<Pixel> over[2];
    for (int pass = 0; pass < 2; ++pass) {
        gfx_set_draw_target(scratch);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        int v = pass == 0 ? 0 : 255;
        gfx_draw_box(0, 0, width, height, gfx_make_color(v, v, v), 1);
        gfx_draw_graphic(0, 0, picture, 1);
        over[pass] = read_surface_pixels(scratch, 0, 0, width, height);
    }
    gfx_delete_graphic(scratch);
    gfx_set_draw_target(restore_target);
    if (over[0].empty() || over[1].empty()) return {};
    // Exact match (tolerance 0): a pixel reading 40,40,40 over both backgrounds hides what lies
    // under it, while one reading 0,0,0 and 255,255,255 lets it through.
    for (size_t i = 0; i < over[0].size(); ++i) over[0][i].opaque = same_colour(over[0][i], over[1][i], 0);
    return over[0];
}

bool same_colour(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::vector<Pixel> load_picture_pixels(const char* path, int width, int height)
{
    int picture = gfx_load_image(path);
    if (picture < 0) return {};
    std::vector<Pixel> pixels = read_picture_pixels(picture, width, height, screen_surface);
    gfx_delete_graphic(picture);
    return pixels;
}
