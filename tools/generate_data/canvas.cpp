/*
 * Draws onto an RGB canvas (filled and outlined rectangles, ellipses, numbers and 3 x 5 block
 * letters) and encodes it as PNG through libpng or as 24-bit BMP. Pixels are stored row-major,
 * three bytes each in r, g, b order. Every drawing method writes through set, which drops any
 * pixel outside the canvas, so a shape may lie partly off the edge. Text goes through shape_of,
 * which maps a character to five rows of bits, and draw_shape, which turns each set bit into a
 * filled rectangle. encode_picture picks the format from the path's extension.
 */
#include "canvas.h"

#include <cstring>
#include <png.h>

namespace {

// 3 x 5 digits, one row of three bits per entry, top row first.
const uint8_t digit_rows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// A character and its five rows, in the same layout as digit_rows; glyphs is searched linearly.
struct Glyph {
    char c;
    uint8_t rows[5];
};

const Glyph glyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}},
    {'-', {0, 0, 7, 0, 0}}, {'!', {2, 2, 2, 0, 2}}, {'?', {6, 1, 2, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {',', {0, 0, 0, 2, 4}}, {'%', {5, 1, 2, 4, 5}}, {'+', {0, 2, 7, 2, 0}}, {'(', {1, 2, 2, 2, 1}},
    {')', {4, 2, 2, 2, 4}}, {'=', {0, 7, 0, 7, 0}}, {'\'', {2, 2, 0, 0, 0}}, {'"', {5, 5, 0, 0, 0}},
    {'*', {5, 2, 7, 2, 5}}, {'#', {5, 7, 5, 7, 5}}, {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}},
    {'_', {0, 0, 0, 0, 7}}, {'[', {3, 2, 2, 2, 3}}, {']', {6, 2, 2, 2, 6}}, {' ', {0, 0, 0, 0, 0}},
};

// Digits come from digit_rows, and lower case is folded to upper so 'a' draws as 'A'; a character
// found in neither table gives nullptr, which the draw methods turn into false.
const uint8_t* shape_of(char c)
{
    if (c >= '0' && c <= '9')
        return digit_rows[c - '0'];
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& glyph : glyphs)
        if (glyph.c == c)
            return glyph.rows;
    return nullptr;
}

struct RowHeights {
    int rows[5];
};

RowHeights uniform_rows(int scale)
{
    return {{scale, scale, scale, scale, scale}};
}

// A 3 x 5 shape, one row of three bits per entry (bit 2 the left column),
// each column column_width pixels wide and each row as tall as given.
void draw_shape(Canvas* canvas, int x, int y, const uint8_t* rows, int column_width, const RowHeights& heights,
                Rgb colour)
{
    // top advances by each row's own height, so rows of different heights stack without gaps; 4 >>
    // col tests bit 2 for the left column, so a row of 5 fills columns 0 and 2.
    int top = y;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col)
            if (rows[row] & (4 >> col))
                canvas->fill_rect(x + col * column_width, top, column_width, heights.rows[row], colour);
        top += heights.rows[row];
    }
}

// Compares the last four characters without regard to case, so "MAP.PNG" counts; a path shorter
// than four characters is never PNG.
bool ends_with_png(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

// Little-endian, low byte first, as the BMP header fields require.
void put_u16(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void put_u32(std::vector<uint8_t>* out, uint32_t v)
{
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

void encode_bmp(const Canvas& canvas, std::vector<uint8_t>* out)
{
    // Each BMP row is padded to a multiple of four bytes: width 5 gives 15 bytes, and (15 + 3) &
    // ~3 is 16.
    uint32_t stride = (static_cast<uint32_t>(canvas.width) * 3 + 3) & ~3u;
    uint32_t image_size = stride * static_cast<uint32_t>(canvas.height);
    out->clear();
    out->reserve(54 + image_size);
    // The header is 54 bytes, a 14-byte file header and a 40-byte info header, so the pixels start
    // at offset 54 and the file is 54 + image_size long.
    out->push_back('B');
    out->push_back('M');
    put_u32(out, 54 + image_size);
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);
    put_u32(out, static_cast<uint32_t>(canvas.width));
    // A positive height means rows are stored bottom-up, which is why the loop below writes canvas
    // row y to file row height - 1 - y.
    put_u32(out, static_cast<uint32_t>(canvas.height));
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, 0);
    put_u32(out, image_size);
    put_u32(out, 2835);
    put_u32(out, 2835);
    put_u32(out, 0);
    put_u32(out, 0);
    size_t start = out->size();
    out->resize(start + image_size, 0);
    for (int y = 0; y < canvas.height; ++y) {
        uint8_t* row = out->data() + start + static_cast<size_t>(canvas.height - 1 - y) * stride;
        const uint8_t* src = canvas.pixels.data() + static_cast<size_t>(y) * canvas.width * 3;
        for (int x = 0; x < canvas.width; ++x) {
            // BMP keeps each pixel as blue, green, red, so the first and third channels swap.
            row[x * 3 + 0] = src[x * 3 + 2];
            row[x * 3 + 1] = src[x * 3 + 1];
            row[x * 3 + 2] = src[x * 3 + 0];
        }
    }
}

// libpng's write callback: every chunk of output is appended to the vector given as the io
// pointer.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered on the way to the vector, so a flush has nothing to do.
void flush_png(png_structp) {}

bool encode_png(const Canvas& canvas, std::vector<uint8_t>* out)
{
    out->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error during writing; both structs are destroyed and false is
    // returned.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_png_bytes, flush_png);
    // fast settings: the set is regenerated for every test program
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width), static_cast<png_uint_32>(canvas.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height; ++y) {
        auto* row = const_cast<png_bytep>(canvas.pixels.data() + static_cast<size_t>(y) * canvas.width * 3);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}   // namespace

// The size is computed in size_t so that w * h * 3 is not multiplied as int.
Canvas::Canvas(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3)
{
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
    }
}

void Canvas::set(int x, int y, Rgb colour)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgb colour)
{
    // A width or height of zero or less draws nothing, and pixels off the canvas are dropped by
    // set.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, colour);
}

void Canvas::outline_rect(int x, int y, int w, int h, Rgb colour)
{
    // A height of 1 makes the top and bottom edges the same row; that row is simply written twice.
    for (int i = x; i < x + w; ++i) {
        set(i, y, colour);
        set(i, y + h - 1, colour);
    }
    for (int j = y; j < y + h; ++j) {
        set(x, j, colour);
        set(x + w - 1, j, colour);
    }
}

void Canvas::fill_ellipse(int x, int y, int w, int h, Rgb colour)
{
    if (w <= 0 || h <= 0)
        return;
    // Each pixel's centre is tested against the ellipse inscribed in the rectangle: with w = 4, cx
    // = x + 2 and rx = 2, so the first column has dx = (0.5 - 2) / 2 = -0.75.
    double cx = x + w / 2.0;
    double cy = y + h / 2.0;
    double rx = w / 2.0;
    double ry = h / 2.0;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            double dx = (i + 0.5 - cx) / rx;
            double dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                set(i, j, colour);
        }
    }
}

void Canvas::draw_number(int x, int y, int number, int scale, Rgb colour)
{
    char text[16];
    int length = 0;
    // The do-while writes "0" for zero; digits are gathered lowest first, so 205 becomes "502" and
    // is drawn back to front as 2, 0, 5.
    do {
        text[length++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0 && length < 15);
    for (int k = 0; k < length; ++k) {
        int digit = text[length - 1 - k] - '0';
        // Each digit steps 4 * scale pixels: three columns and one column of gap.
        draw_shape(this, x + k * 4 * scale, y, digit_rows[digit], scale, uniform_rows(scale), colour);
    }
}

bool Canvas::draw_character(int x, int y, char c, int scale, Rgb colour)
{
    const uint8_t* rows = shape_of(c);
    if (rows == nullptr)
        return false;
    draw_shape(this, x, y, rows, scale, uniform_rows(scale), colour);
    return true;
}

bool Canvas::draw_tall_character(int x, int y, char c, Rgb colour)
{
    const uint8_t* rows = shape_of(c);
    if (rows == nullptr)
        return false;
    // the upright strokes between the three bars take two pixels, so that
    // letters read at 7 pixels and still leave a gap in a 9-pixel row
    const RowHeights heights = {{1, 2, 1, 2, 1}};
    // The row heights total 7 pixels, and each column is a third of tall_glyph_width wide.
    draw_shape(this, x, y, rows, tall_glyph_width / 3, heights, colour);
    return true;
}

// Any path not ending in .png is written as BMP, which always returns true.
bool encode_picture(const Canvas& canvas, const std::string& path, std::vector<uint8_t>* out)
{
    if (ends_with_png(path))
        return encode_png(canvas, out);
    encode_bmp(canvas, out);
    return true;
}
