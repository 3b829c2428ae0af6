/*
 * Builds a tile map in memory and serialises it: the constructor sizes one flat chip vector for
 * every layer, set and get index it by layer, then row, then column (set ignores and get returns
 * empty_chip for any cell outside the map), and encode writes a little-endian header followed by
 * the chips.
 */
#include "fmf_writer.h"

#include <cstddef>

FmfBuilder::FmfBuilder(int w, int h, int layer_count, int bits, uint16_t fill)
    : width(w), height(h), layers(layer_count), bits_per_chip(bits),
      chips(static_cast<std::size_t>(w) * h * layer_count, fill)
{
}

void FmfBuilder::set(int layer, int x, int y, uint16_t value)
{
    if (layer < 0 || layer >= layers || x < 0 || x >= width || y < 0 || y >= height)
        return;
    // Example: layer 1, x 3, y 2 on an 8 x 6 map gives (1 * 6 + 2) * 8 + 3 = 67.
    chips[(static_cast<std::size_t>(layer) * height + y) * width + x] = value;
}

uint16_t FmfBuilder::get(int layer, int x, int y) const
{
    if (layer < 0 || layer >= layers || x < 0 || x >= width || y < 0 || y >= height)
        return empty_chip;
    return chips[(static_cast<std::size_t>(layer) * height + y) * width + x];
}

std::vector<uint8_t> FmfBuilder::encode() const
{
    std::vector<uint8_t> out;
    auto put_u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Every bits value but 8 writes two bytes per chip; at 8 only each chip's low byte is written.
    int chip_bytes = bits_per_chip == 8 ? 1 : 2;
    out.reserve(20 + chips.size() * 2);
    for (char c : {'F', 'M', 'F', '_'})
        out.push_back(static_cast<uint8_t>(c));
    // The size field counts only the chip bytes, e.g. 24 x 10 x 3 chips at 8 bits gives 720.
    put_u32(static_cast<uint32_t>(chips.size() * chip_bytes));
    put_u32(static_cast<uint32_t>(width));
    put_u32(static_cast<uint32_t>(height));
    out.push_back(16);
    out.push_back(16);
    out.push_back(static_cast<uint8_t>(layers));
    out.push_back(static_cast<uint8_t>(bits_per_chip));
    for (uint16_t chip : chips) {
        // Low byte first, matching put_u32's byte order.
        out.push_back(static_cast<uint8_t>(chip));
        if (chip_bytes == 2)
            out.push_back(static_cast<uint8_t>(chip >> 8));
    }
    return out;
}
