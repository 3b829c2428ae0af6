// Pictures from the bytes of a PNG or BMP file, recognised by content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedImage {
    int width;
    int height;
    std::vector<uint8_t> rgba;   // rows of width * 4 bytes, R G B A
};

// Larger pictures are refused so a corrupt header cannot ask for gigabytes.
constexpr int max_image_side = 8192;

// false for an unknown format and for a truncated or corrupt file; never
// crashes on any input.
bool decode_image(const uint8_t* bytes, size_t size, DecodedImage* out);
