// Screenshots are written whole or not at all: under their own name with the
// picture's size, nothing left beside them, and a write that cannot finish
// reported as failed with the older picture at that name untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

uint32_t little_endian_32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

std::set<std::string> names_in(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class ScreenImageSave : public ::testing::Test {
protected:
    TempWorkFolder folder{TempWorkFolder::no_cd};
    fs::path dir{folder.path()};

    void SetUp() override
    {
        use_headless_kit();
        test_use_raster(1);   // the kit's own drawing is under test
        ASSERT_EQ(gfx_set_screen_mode(64, 48, 32, 60), 0);
        ASSERT_EQ(sys_init(), 0);
        gfx_set_draw_target(-2);
    }

    void TearDown() override
    {
        sys_shutdown();
    }

    static void paint(int r, int g, int b) { gfx_draw_box(0, 0, 64, 48, gfx_make_color(r, g, b), 1); }
};

// A 40 x 30 area at 24 bits: rows of 120 bytes (already a multiple of
// four), after the 14-byte file header and the 40-byte picture header.
constexpr int shot_width = 40, shot_height = 30;
constexpr size_t shot_file_size = 14 + 40 + 120 * 30;

}  // namespace

TEST_F(ScreenImageSave, LandsUnderItsNameWithThePicturesSizeAndNothingBeside)
{
    paint(20, 160, 90);
    fs::path file = dir / "SS0001.bmp";
    ASSERT_EQ(gfx_save_screen_image(2, 3, 2 + shot_width, 3 + shot_height, file.string().c_str()), 0);

    std::vector<uint8_t> bmp = read_file_byte_vector(file);
    ASSERT_EQ(bmp.size(), shot_file_size);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(little_endian_32(bmp, 2), shot_file_size) << "the size in the header is the file's";
    EXPECT_EQ(little_endian_32(bmp, 18), static_cast<uint32_t>(shot_width));
    EXPECT_EQ(static_cast<int32_t>(little_endian_32(bmp, 22)), shot_height);
    EXPECT_EQ(bmp[28], 24);
    // the first stored pixel, blue green red
    size_t pixels = little_endian_32(bmp, 10);
    EXPECT_EQ(bmp[pixels], 90);
    EXPECT_EQ(bmp[pixels + 1], 160);
    EXPECT_EQ(bmp[pixels + 2], 20);

    EXPECT_EQ(names_in(dir), std::set<std::string>{"SS0001.bmp"}) << "no temporary file is left";
}

TEST_F(ScreenImageSave, AFailedWriteIsReportedAndLeavesTheOldPictureWhole)
{
    paint(200, 10, 10);
    fs::path file = dir / "SS0002.bmp";
    ASSERT_EQ(gfx_save_screen_image(0, 0, shot_width, shot_height, file.string().c_str()), 0);
    const std::vector<uint8_t> old = read_file_byte_vector(file);
    ASSERT_EQ(old.size(), shot_file_size);

    // the disk fills up a third of the way through the new picture
    paint(10, 10, 200);
    {
        FileSizeLimit limit(shot_file_size / 3);
        EXPECT_EQ(gfx_save_screen_image(0, 0, shot_width, shot_height, file.string().c_str()), -1);
    }
    EXPECT_EQ(read_file_byte_vector(file), old);
    EXPECT_EQ(names_in(dir), std::set<std::string>{"SS0002.bmp"}) << "the half-written picture is removed";

    // a folder in the way of the name
    fs::path blocked = dir / "SS0003.bmp";
    fs::create_directories(blocked / "inside");
    EXPECT_EQ(gfx_save_screen_image(0, 0, shot_width, shot_height, blocked.string().c_str()), -1);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"SS0002.bmp", "SS0003.bmp"}));

    // once the way is clear the same shot is written
    fs::remove_all(blocked);
    EXPECT_EQ(gfx_save_screen_image(0, 0, shot_width, shot_height, blocked.string().c_str()), 0);
    EXPECT_EQ(read_file_byte_vector(blocked).size(), shot_file_size);
}
