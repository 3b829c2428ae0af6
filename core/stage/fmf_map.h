#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// FMF tile maps: a 20-byte little-endian header, then the layers one after
// the other, each height rows of width chips of 8 or 16 bits.
constexpr uint32_t fmf_magic = 0x5F464D46;   // "FMF_"
constexpr int fmf_header_size = 20;

struct FmfMap {
    uint32_t magic;
    uint32_t data_size;
    uint32_t width;
    uint32_t height;
    uint8_t chip_width;
    uint8_t chip_height;
    uint8_t layer_count;
    uint8_t bits_per_chip;   // 8: one byte per chip; anything else: two
    std::vector<uint8_t> data;   // data_size bytes, empty when nothing is held
};

// Reads the loose file (never the archive). False, holding nothing, when the
// file cannot be read, is short, has another magic, or its data is smaller
// than its own header says the layers need.
bool load_fmf_map(FmfMap& map, const char* path);
// The same checks over bytes already in memory.
bool parse_fmf_map(FmfMap& map, const uint8_t* bytes, size_t size);
void release_fmf_map(FmfMap& map);

// The chip at (layer, x, y); -1 outside the layers or the map (negative
// coordinates included). 0-255 for 8-bit maps, 0-65535 otherwise.
int get_fmf_chip(const FmfMap& map, int layer, int x, int y);

// The chip number of a 16-bit picture position (row in the high byte,
// column in the low byte of a 16-column sheet), or -1 for an empty chip.
inline int fmf_chip_number(int chip)
{
    if (chip < 0) return -1;
    int column = chip & 0xFF;
    if (column >= 16) return -1;
    return (chip >> 8) * 16 + column;
}
