#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb transparent_magenta = {255, 0, 255};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // RGB, row by row from the top

    Canvas(int w, int h, Rgb fill);
    void set(int x, int y, Rgb colour);
    void fill_rect(int x, int y, int w, int h, Rgb colour);
    void outline_rect(int x, int y, int w, int h, Rgb colour);
    void fill_ellipse(int x, int y, int w, int h, Rgb colour);
    // Decimal number in a 3 x 5 digit font, each font pixel scale x scale.
    void draw_number(int x, int y, int number, int scale, Rgb colour);
    // One character of the same font (letters in upper case); false when
    // the font has no such character.
    bool draw_character(int x, int y, char c, int scale, Rgb colour);
    // The same character tall_glyph_width x tall_glyph_height: the menus'
    // bitmap font, whose rows may stand only 9 pixels apart.
    bool draw_tall_character(int x, int y, char c, Rgb colour);
};

constexpr int tall_glyph_width = 6;
constexpr int tall_glyph_height = 7;

// PNG (through libpng) or BMP (24-bit) chosen by the path's extension, any case.
bool encode_picture(const Canvas& canvas, const std::string& path, std::vector<uint8_t>* out);
