#pragma once

#include <cstdint>
#include <vector>

// An FMF tile map being built: layers of width x height chips.
struct FmfBuilder {
    int width;
    int height;
    int layers;
    int bits_per_chip;   // 8 or 16
    std::vector<uint16_t> chips;

    FmfBuilder(int w, int h, int layer_count, int bits, uint16_t fill);
    void set(int layer, int x, int y, uint16_t value);
    uint16_t get(int layer, int x, int y) const;
    std::vector<uint8_t> encode() const;
};

// A 16-bit chip naming picture number n of a 16-column sheet.
constexpr uint16_t chip_of(int n)
{
    return static_cast<uint16_t>(((n / 16) << 8) | (n % 16));
}
// Any low byte of 16 or more is an empty chip.
constexpr uint16_t empty_chip = 0xFFFF;
