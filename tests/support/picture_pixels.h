#pragma once

// Pixels read back from the kit's surfaces, for tests that check what a
// player would see: where text lands, whether it shows against what lies
// under it. They need the raster on.

#include <vector>

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool opaque = true;   // false where a picture is see-through
};

// A rectangle of a surface (the screen surface, say), row by row; empty
// when the kit refuses the read.
std::vector<Pixel> read_surface_pixels(int surface, int x, int y, int width, int height);

// A picture's own pixels, row by row, drawn with its transparency over
// black and over white on a scratch surface: a pixel is see-through where
// the two differ. Leaves the draw target on restore_target.
std::vector<Pixel> read_picture_pixels(int picture, int width, int height, int restore_target);

// A picture file's own pixels, loaded and freed for the read (as above,
// leaving the draw target on the screen surface); empty when it cannot load.
std::vector<Pixel> load_picture_pixels(const char* path, int width, int height);

// Whether two colours agree within tolerance on every channel.
bool same_colour(const Pixel& a, const Pixel& b, int tolerance);
