// PNG through libpng's memory reader; a plain uncompressed 24-bit BMP read
// here directly, any other BMP through SDL's loader. Each is fed the whole
// file already in memory (it may come from the archive).
#include "platform/image_decode.h"

#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

bool is_png(const uint8_t* bytes, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

bool is_bmp(const uint8_t* bytes, size_t size) { return size >= 26 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool size_is_sane(long long width, long long height)
{
    return width > 0 && height > 0 && width <= max_image_side && height <= max_image_side;
}

// libpng reports errors by longjmp, so everything that must survive one
// lives here, outside the function that calls setjmp.
struct PngRead {
    const uint8_t* bytes;
    size_t size;
    size_t at;
    std::vector<png_bytep> rows;
};

void read_png_bytes(png_structp png, png_bytep out, size_t count)
{
    PngRead* source = static_cast<PngRead*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "truncated file");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

void ignore_png_warning(png_structp, png_const_charp) {}

// The pixels as stored, without gamma correction, as R G B A bytes.
bool read_png(png_structp png, png_infop info, PngRead* source, DecodedImage* out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, read_png_bytes);
    png_set_user_limits(png, max_image_side, max_image_side);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!size_is_sane(width, height)) return false;
    int color_type = png_get_color_type(png, info);
    png_set_expand(png);   // palette, low-bit grey and tRNS become 8-bit channels with alpha
    png_set_strip_16(png);
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(color_type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    source->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) source->rows[y] = &out->rgba[static_cast<size_t>(y) * width * 4];
    png_read_image(png, source->rows.data());
    return true;
}

bool decode_png(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignore_png_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngRead source = {bytes, size, 0, {}};
    bool ok = read_png(png, info, &source, out);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) out->rgba.clear();
    return ok;
}

uint32_t read_le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// SDL's loader would try to allocate whatever size a corrupt header claims,
// so the size is checked here first.
bool bmp_header_is_sane(const uint8_t* bytes, size_t size)
{
    uint32_t header_size = read_le32(bytes + 14);
    long long width, height;
    if (header_size == 12) {
        width = bytes[18] | bytes[19] << 8;
        height = bytes[20] | bytes[21] << 8;
    } else {
        if (size < 26) return false;
        width = static_cast<int32_t>(read_le32(bytes + 18));
        height = static_cast<int32_t>(read_le32(bytes + 22));
    }
    if (height < 0) height = -height;   // a top-down picture
    return size_is_sane(width, height);
}

// The common case, an uncompressed 24-bit picture with the plain 40-byte
// header and every row present, read straight into the result: through SDL
// it passed through two more whole copies, each cleared first, and the
// stage starts decode megabytes of these. Any other BMP takes SDL's path;
// both give the same pixels (rows bottom-up unless the height is negative,
// each padded to 4 bytes, B G R, opaque).
bool decode_plain_bmp24(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    if (size < 54 || read_le32(bytes + 14) != 40) return false;
    uint32_t pixels_at = read_le32(bytes + 10);
    int32_t width = static_cast<int32_t>(read_le32(bytes + 18));
    int32_t height = static_cast<int32_t>(read_le32(bytes + 22));
    int planes = bytes[26] | bytes[27] << 8, bits = bytes[28] | bytes[29] << 8;
    if (planes != 1 || bits != 24 || read_le32(bytes + 30) != 0 || pixels_at < 54) return false;
    bool top_down = height < 0;
    long long rows = top_down ? -static_cast<long long>(height) : height;
    if (!size_is_sane(width, rows)) return false;
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    if (pixels_at > size || (size - pixels_at) / stride < static_cast<size_t>(rows)) return false;
    out->width = width;
    out->height = static_cast<int>(rows);
    out->rgba.assign(static_cast<size_t>(width) * rows * 4, 0xFF);   // opaque
    uint8_t* to = out->rgba.data();
    for (long long y = 0; y < rows; ++y) {
        const uint8_t* p = bytes + pixels_at + stride * static_cast<size_t>(top_down ? y : rows - 1 - y);
        for (int32_t x = 0; x < width; ++x, p += 3, to += 4) {
            to[0] = p[2];
            to[1] = p[1];
            to[2] = p[0];
        }
    }
    return true;
}

bool decode_bmp(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    if (!bmp_header_is_sane(bytes, size)) return false;
    if (decode_plain_bmp24(bytes, size, out)) return true;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) return false;
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    bool ok = size_is_sane(rgba->w, rgba->h);
    if (ok) {
        out->width = rgba->w;
        out->height = rgba->h;
        out->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
            std::memcpy(&out->rgba[static_cast<size_t>(y) * rgba->w * 4], row, static_cast<size_t>(rgba->w) * 4);
        }
    }
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace

bool decode_image(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    if (!bytes || !out) return false;
    // SDL's memory reader takes an int size
    if (size > 0x7FFFFFFF) return false;
    if (is_png(bytes, size)) return decode_png(bytes, size, out);
    if (is_bmp(bytes, size)) return decode_bmp(bytes, size, out);
    return false;
}
