/*
 * Builds a 32-bit bit-field BMP in memory, a 14-byte file header then a 108-byte version-4 info
 * header then the pixels, all little-endian, and writes it in one call.
 */
#include "support/bmp_file.h"

#include <fstream>

namespace {

constexpr uint32_t file_header = 14, info_header = 108;

}  // namespace

void write_bmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    size_t pixel_bytes = static_cast<size_t>(width) * height * 4;
    // The buffer starts zeroed, so header fields never set (resolution, palette counts) stay 0.
    std::vector<uint8_t> f(file_header + info_header + pixel_bytes, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, file_header + info_header);
    put32(14, info_header);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    f[26] = 1;
    f[28] = 32;
    put32(30, 3);   // bit fields
    put32(34, static_cast<uint32_t>(pixel_bytes));
    // Masks place red, green, blue and alpha within each 0xAARRGGBB word.
    put32(54, 0x00FF0000);
    put32(58, 0x0000FF00);
    put32(62, 0x000000FF);
    put32(66, 0xFF000000);
    put32(70, 0x73524742);   // sRGB
    size_t at = file_header + info_header;
    // A positive height means bottom-up rows, so the top row is written last.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x, at += 4) put32(at, pixels[static_cast<size_t>(y) * width + x]);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}
