// PNG through libpng's memory reader, BMP through SDL's loader. Both are
// fed whole files already in memory (they may come from the archive).
#include "platform/image_decode.h"

#include <SDL.h>
#include <png.h>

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

bool decode_png(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return false;
    if (!size_is_sane(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        out->rgba.clear();
        return false;
    }
    return true;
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

bool decode_bmp(const uint8_t* bytes, size_t size, DecodedImage* out)
{
    if (!bmp_header_is_sane(bytes, size)) return false;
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
