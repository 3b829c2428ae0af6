// Pictures decoded from the bytes of small PNG and BMP files.
#include <gtest/gtest.h>

#include <vector>

#include "platform/image_decode.h"

namespace {

// The pixels this file decodes to are listed in the "rgba png" case of ReadsPixelsAsStored. Its
// bytes are also the base for the truncated and bad-checksum cases in RefusesDamagedFiles.
const std::vector<uint8_t> rgba_2x2_png = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x14, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x18, 0xc0, 0x34, 0x10, 0x00, 0x00,
    0x3f, 0xd7, 0x08, 0x79, 0x8f, 0x13, 0x8a, 0x8a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60,
    0x82};

// three palette entries, the first see-through by its tRNS chunk
const std::vector<uint8_t> palette_3x1_png = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x2c, 0x3e, 0xe4, 0x86, 0x00, 0x00, 0x00,
    0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0xff, 0x00, 0x00, 0x00, 0x0a, 0x14, 0x1e, 0x81, 0x2c, 0xc0, 0x5b,
    0x00, 0x00, 0x00, 0x01, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x40, 0xe6, 0xd8, 0x66, 0x00, 0x00, 0x00, 0x0c, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x64, 0x02, 0x00, 0x00, 0x08, 0x00, 0x04, 0x36, 0xe0, 0xb0,
    0xa6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// 16-bit grey with alpha, no gAMA chunk: kept as stored, high bytes only
const std::vector<uint8_t> grey_alpha_16bit_1x2_png = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x10, 0x04, 0x00, 0x00, 0x00, 0x63, 0x18, 0xa2, 0xef, 0x00,
    0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x64, 0x62, 0x66, 0x61, 0xf8, 0xff,
    0x9f, 0x81, 0x01, 0x00, 0x07, 0x49, 0x02, 0x09, 0x24, 0x36, 0x4b, 0x54, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// rows stored top-down (negative height), two palette entries
const std::vector<uint8_t> pal8_top_down_2x2_bmp = {
    0x42, 0x4d, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3e, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
    0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

// One expected pixel. Its fields are compared against the decoder's output in the order r, g, b,
// a, four bytes per pixel.
struct Pixel {
    uint8_t r, g, b, a;
};

// Writes value lowest byte first, so 78 lands as 4E 00 00 00 at at..at+3. Indexing is unchecked,
// so the caller must already have sized out to cover all four bytes.
void put_le32(std::vector<uint8_t>* out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 24-bit uncompressed BMP: the rows as stored (B G R, each padded to 4
// bytes), `gap` bytes between the header and the pixels.
std::vector<uint8_t> bmp24(int width, int height_field, uint32_t header_size, uint32_t gap,
                           const std::vector<std::vector<uint8_t>>& stored_rows)
{
    // The 14-byte file header, then the info header, then the gap. With header 40 and gap 0 the
    // pixels start at 54; with gap 6 they start at 60.
    uint32_t pixels_at = 14 + header_size + gap;
    // Zero-filled, so every header field not written below, including the compression field at 30,
    // reads as 0.
    std::vector<uint8_t> out(pixels_at, 0);
    out[0] = 'B';
    out[1] = 'M';
    // The decoder must take the pixel start from this field at byte 10; the gap case only passes
    // if it does not assume 14 + header size.
    put_le32(&out, 10, pixels_at);
    put_le32(&out, 14, header_size);
    put_le32(&out, 18, static_cast<uint32_t>(width));
    // The cast keeps the two's-complement bits, so a height of -2 is stored as 0xFFFFFFFE, the
    // top-down form.
    put_le32(&out, 22, static_cast<uint32_t>(height_field));
    out[26] = 1;    // planes
    out[28] = 24;   // bits per pixel; compression (30) stays 0
    // Rows are appended exactly as given, so each caller must supply its own padding to a multiple
    // of 4 bytes.
    for (const std::vector<uint8_t>& row : stored_rows) out.insert(out.end(), row.begin(), row.end());
    // Written last so the file size counts the appended rows; the 3x2 file with a 40-byte header
    // comes to 54 + 2 * 12 = 78.
    put_le32(&out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

// 3 wide: 9 bytes of pixels and 3 of padding a row; the last row stored
// is the top one
const std::vector<uint8_t> bgr_bottom_up_3x2_bmp =
    bmp24(3, 2, 40, 0, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}});
// Negative height, so the first stored row is the top one. Its bytes 0,0,255 and 0,255,0 are B G
// R, giving red then green, plus 2 bytes of padding to reach 8.
const std::vector<uint8_t> bgr_top_down_2x2_bmp =
    bmp24(2, -2, 40, 0, {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 9, 8, 7, 0, 0}});
// A 1x1 image: 3 pixel bytes plus 1 of padding, placed at 60 instead of 54. The stored B G R
// 11,22,33 must come out as r=33, g=22, b=11.
const std::vector<uint8_t> bgr_after_a_gap_1x1_bmp = bmp24(1, 1, 40, 6, {{11, 22, 33, 0}});
// the larger header other writers use: the same pixels
const std::vector<uint8_t> bgr_v5_header_3x2_bmp =
    bmp24(3, 2, 124, 0, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}});

// Each file must decode to its listed size and pixels, top row first, left to right, 4 bytes each.
// In the bottom-up case the first stored row (1..9) therefore shows up last, and the 0xEE padding
// never appears. 24-bit BMP pixels get alpha 255.
TEST(ImageDecode, ReadsPixelsAsStored)
{
    struct Case {
        const char* name;
        const std::vector<uint8_t>* file;
        int width, height;
        std::vector<Pixel> pixels;
    } cases[] = {
        {"rgba png", &rgba_2x2_png, 2, 2, {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {255, 255, 255, 255}}},
        {"palette png", &palette_3x1_png, 3, 1, {{255, 0, 255, 0}, {0, 0, 0, 255}, {10, 20, 30, 255}}},
        {"16-bit grey png", &grey_alpha_16bit_1x2_png, 1, 2, {{1, 1, 1, 3}, {255, 255, 255, 0}}},
        {"top-down bmp", &pal8_top_down_2x2_bmp, 2, 2,
         {{0, 0, 0, 255}, {255, 0, 255, 255}, {255, 0, 255, 255}, {0, 0, 0, 255}}},
        {"24-bit bmp, bottom-up, padded rows", &bgr_bottom_up_3x2_bmp, 3, 2,
         {{30, 20, 10, 255}, {60, 50, 40, 255}, {90, 80, 70, 255}, {3, 2, 1, 255}, {6, 5, 4, 255}, {9, 8, 7, 255}}},
        {"24-bit bmp, top-down", &bgr_top_down_2x2_bmp, 2, 2,
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {7, 8, 9, 255}}},
        {"24-bit bmp, pixels after a gap", &bgr_after_a_gap_1x1_bmp, 1, 1, {{33, 22, 11, 255}}},
        {"24-bit bmp, 124-byte header", &bgr_v5_header_3x2_bmp, 3, 2,
         {{30, 20, 10, 255}, {60, 50, 40, 255}, {90, 80, 70, 255}, {3, 2, 1, 255}, {6, 5, 4, 255}, {9, 8, 7, 255}}},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        // ASSERT returns from the whole test, so a file that fails to decode hides the results of
        // every case after it.
        ASSERT_TRUE(decode_image(c.file->data(), c.file->size(), &image)) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
        // Checked before the pixel loop, so p below never points past the end of image.rgba.
        ASSERT_EQ(image.rgba.size(), c.pixels.size() * 4) << c.name;
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            // Pixel i occupies bytes 4i to 4i+3 of the flat buffer.
            const uint8_t* p = &image.rgba[i * 4];
            EXPECT_EQ(p[0], c.pixels[i].r) << c.name << " pixel " << i;
            EXPECT_EQ(p[1], c.pixels[i].g) << c.name << " pixel " << i;
            EXPECT_EQ(p[2], c.pixels[i].b) << c.name << " pixel " << i;
            EXPECT_EQ(p[3], c.pixels[i].a) << c.name << " pixel " << i;
        }
    }
}

// Each file is built from a good one with a single defect, and decode_image must return false for
// it.
TEST(ImageDecode, RefusesDamagedFiles)
{
    // Keeps only the first 50 bytes of the PNG.
    std::vector<uint8_t> truncated_png(rgba_2x2_png.begin(), rgba_2x2_png.begin() + 50);
    std::vector<uint8_t> bad_crc_png = rgba_2x2_png;
    bad_crc_png[45] ^= 0x55;   // inside the image data chunk
    std::vector<uint8_t> huge_bmp = pal8_top_down_2x2_bmp;
    // Byte 20 is the third byte of the width field at 18, as bmp24 lays it out, so this adds
    // 65,536 to the width.
    huge_bmp[20] = 0x01;       // 65,538 pixels wide
    // Keeps only the first 40 bytes of the palette BMP.
    std::vector<uint8_t> truncated_bmp(pal8_top_down_2x2_bmp.begin(), pal8_top_down_2x2_bmp.begin() + 40);
    // Starts with a GIF signature, a format decode_image is expected to refuse.
    std::vector<uint8_t> unknown = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // the last row stored (the top one) lacks its padding, then one pixel more
    std::vector<uint8_t> short_rows_bmp(bgr_bottom_up_3x2_bmp.begin(), bgr_bottom_up_3x2_bmp.end() - 3);
    // Drops the padding and the last pixel's 3 bytes. As with short_rows_bmp, the size field at
    // byte 2 still says 78, so the decoder has to check the rows against the buffer's real length.
    std::vector<uint8_t> shorter_rows_bmp(bgr_bottom_up_3x2_bmp.begin(), bgr_bottom_up_3x2_bmp.end() - 6);
    std::vector<uint8_t> pixels_past_the_end_bmp = bgr_after_a_gap_1x1_bmp;
    // Moves the pixel start at byte 10 far beyond the 64 bytes this file holds.
    put_le32(&pixels_past_the_end_bmp, 10, 0xFFFFFFF0u);
    std::vector<uint8_t> zero_wide_bmp = bgr_top_down_2x2_bmp;
    // Zeroes only the width at 18; the height and the stored rows stay as they were.
    put_le32(&zero_wide_bmp, 18, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated png", truncated_png}, {"png with a bad checksum", bad_crc_png}, {"huge bmp", huge_bmp},
        {"truncated bmp", truncated_bmp}, {"unknown format", unknown},          {"empty", {}},
        {"24-bit bmp short of its last padding", short_rows_bmp},
        {"24-bit bmp short of a pixel", shorter_rows_bmp},
        {"24-bit bmp whose pixels start past its end", pixels_past_the_end_bmp},
        {"24-bit bmp 0 pixels wide", zero_wide_bmp},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        // EXPECT rather than ASSERT, so every case is checked even after one fails.
        EXPECT_FALSE(decode_image(c.bytes.data(), c.bytes.size(), &image)) << c.name;
    }
}

}  // namespace
