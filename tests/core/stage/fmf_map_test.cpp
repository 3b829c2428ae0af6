// The FMF reader over small crafted files: good maps of both chip sizes read
// back chip for chip, damaged ones are refused without reading past them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/stage/fmf_map.h"
#include "support/temp_folder.h"

namespace {

// Builds a file image byte by byte. It writes four 32-bit fields, low byte first: the magic, the
// data size, the width and the height. Then come four single bytes: two fixed at 16, the layer
// count and the bits per chip. The data follows as given. The header is therefore 20 bytes, which
// is why the short-header case cuts it to 19. The size field is passed apart from the data so a
// case can make the two disagree.
std::string fmf_bytes(uint32_t data_size, uint32_t width, uint32_t height, uint8_t layers, uint8_t bits,
                      const std::vector<uint8_t>& data, uint32_t magic = fmf_magic)
{
    std::string bytes;
    // Writes the least significant byte first, so 0x0102 goes out as 02 01 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    put32(magic);
    put32(data_size);
    put32(width);
    put32(height);
    bytes.push_back(16);
    bytes.push_back(16);
    bytes.push_back(static_cast<char>(layers));
    bytes.push_back(static_cast<char>(bits));
    bytes.append(data.begin(), data.end());
    return bytes;
}

// Fills bytes 0, 1, ..., n - 1, so a chip read back shows where it lay. In a 16-bit map chip k is
// the pair 2k, 2k + 1 read low byte first, e.g. chip 5 is 0x0B0A.
std::vector<uint8_t> counting(int n)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return v;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    bool loads;
};

}  // namespace

TEST(FmfMap, ReadsGoodMapsAndRefusesDamagedOnes)
{
    TempWorkFolder folder;
    // A 3 x 2 map with 2 layers holds 12 chips: 12 bytes at 8 bits and 24 at 16. A larger size
    // still loads and a smaller one is refused. In the last case 0x10000 x 0x10000 chips wrap to 0
    // in 32 bits.
    const ReaderCase cases[] = {
        {"16-bit 3 x 2 x 2", fmf_bytes(24, 3, 2, 2, 16, counting(24)), true},
        {"8-bit 3 x 2 x 2", fmf_bytes(12, 3, 2, 2, 8, counting(12)), true},
        {"data beyond the layers", fmf_bytes(16, 3, 2, 2, 8, counting(16)), true},
        {"empty file", "", false},
        {"short header", fmf_bytes(0, 0, 0, 0, 8, {}).substr(0, 19), false},
        {"wrong magic", fmf_bytes(12, 3, 2, 2, 8, counting(12), 0x5F464D47), false},
        {"data shorter than its size", fmf_bytes(12, 3, 2, 2, 8, counting(11)), false},
        {"size smaller than the layers", fmf_bytes(11, 3, 2, 2, 8, counting(11)), false},
        {"16-bit size counted in chips", fmf_bytes(12, 3, 2, 2, 16, counting(12)), false},
        {"layers overflowing 32 bits", fmf_bytes(4, 0x10000, 0x10000, 1, 8, counting(4)), false},
    };
    for (const ReaderCase& c : cases) {
        // Every case rewrites the same name, so each load sees only its own bytes.
        folder.write("map.fmf", c.bytes);
        FmfMap map{};
        EXPECT_EQ(load_fmf_map(map, "map.fmf"), c.loads) << c.name;
        if (!c.loads) {
            // A refused load must leave no chip data in the record.
            EXPECT_TRUE(map.data.empty()) << c.name;
        }
        release_fmf_map(map);
    }
    FmfMap map{};
    EXPECT_FALSE(load_fmf_map(map, "missing.fmf"));
}

TEST(FmfMap, ChipsOfBothSizesAndTheBoundsOfTheMap)
{
    TempWorkFolder folder;
    folder.write("wide.fmf", fmf_bytes(24, 3, 2, 2, 16, counting(24)));
    folder.write("narrow.fmf", fmf_bytes(12, 3, 2, 2, 8, counting(12)));
    FmfMap wide{}, narrow{};
    ASSERT_TRUE(load_fmf_map(wide, "wide.fmf"));
    ASSERT_TRUE(load_fmf_map(narrow, "narrow.fmf"));
    struct Chip { int layer, x, y, wide, narrow; };
    // Layer 2 is out of range because each map has two layers. Any layer, column or row that is
    // negative or past the end reads -1 from both maps.
    const Chip chips[] = {
        {0, 0, 0, 0x0100, 0}, {0, 2, 1, 0x0B0A, 5}, {1, 1, 0, 0x0F0E, 7}, {1, 2, 1, 0x1716, 11},
        {2, 0, 0, -1, -1},    {-1, 0, 0, -1, -1},   {0, 3, 0, -1, -1},    {0, 0, 2, -1, -1},
        {0, -1, 0, -1, -1},   {0, 0, -1, -1, -1},   {256, 0, 0, -1, -1},
    };
    for (const Chip& c : chips) {
        EXPECT_EQ(get_fmf_chip(wide, c.layer, c.x, c.y), c.wide) << c.layer << " " << c.x << " " << c.y;
        EXPECT_EQ(get_fmf_chip(narrow, c.layer, c.x, c.y), c.narrow) << c.layer << " " << c.x << " " << c.y;
    }
    // a second load into the same record replaces the first
    ASSERT_TRUE(load_fmf_map(wide, "narrow.fmf"));
    EXPECT_EQ(get_fmf_chip(wide, 1, 2, 1), 11);
    release_fmf_map(wide);
    // After release the record holds no data, so every chip reads -1.
    EXPECT_EQ(get_fmf_chip(wide, 0, 0, 0), -1);
    release_fmf_map(wide);
}

TEST(FmfMap, ChipNumbersOfPicturePositions)
{
    // A 16-bit chip holds the sheet row in its high byte and the column in its low byte, on a
    // 16-column sheet. So 0x0102 is 1 x 16 + 2 = 18 and 0x080F is 8 x 16 + 15 = 143. A low byte of
    // 16 or more, as in 0x0010 and 0xFFFF, has no picture.
    EXPECT_EQ(fmf_chip_number(0x0000), 0);
    EXPECT_EQ(fmf_chip_number(0x0102), 18);
    EXPECT_EQ(fmf_chip_number(0x080F), 143);
    EXPECT_EQ(fmf_chip_number(0x0010), -1);
    EXPECT_EQ(fmf_chip_number(0xFFFF), -1);
    EXPECT_EQ(fmf_chip_number(-1), -1);
}
