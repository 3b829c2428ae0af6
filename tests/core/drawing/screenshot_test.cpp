// The screenshot key at the end of a frame: the shot goes into ScreenShots/
// (made on the first shot) under the next number, at the logical screen's
// size, with nothing else left in the folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "platform/kit_gfx.h"
#include "platform/kit_inp.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class Screenshot : public HeadlessKit {
protected:
    TempWorkFolder folder;

    void SetUp() override
    {
        HeadlessKit::SetUp();
        screen_surface = gfx_create_screen(screen_width, screen_height, 0);
        screenshot_surface = gfx_create_screen(screen_width, screen_height, 0);
        set_default_key_config();
        set_default_pad_config();
        frame_open = 1;
    }

    void TearDown() override
    {
        gfx_delete_graphic(screen_surface);
        gfx_delete_graphic(screenshot_surface);
        screen_surface = screenshot_surface = -1;
    }

    // The screenshot key goes down on this frame (held for one frame).
    static void press_screenshot_key()
    {
        key_held_frames[key_config[BIND_SCREEN_SHOT]] = 1;
        present_frame();
        key_held_frames[key_config[BIND_SCREEN_SHOT]] = 0;
    }

    std::set<std::string> shots() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / "ScreenShots"))
            names.insert(entry.path().filename().string());
        return names;
    }
};

std::vector<uint8_t> read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t little_endian_32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST_F(Screenshot, TheKeySavesTheScreenUnderTheNextNumberInAFolderMadeForIt)
{
    ASSERT_FALSE(fs::exists(fs::path(folder.path()) / "ScreenShots"));
    next_screenshot_number = 7;
    press_screenshot_key();
    EXPECT_EQ(next_screenshot_number, 8);
    ASSERT_EQ(shots(), std::set<std::string>{"SS0007.bmp"});

    // 448 x 252 at 24 bits: rows of 1,344 bytes after 54 bytes of headers
    std::vector<uint8_t> bmp = read_bytes(fs::path(folder.path()) / "ScreenShots/SS0007.bmp");
    ASSERT_EQ(bmp.size(), 54u + 1344u * 252u);
    EXPECT_EQ(little_endian_32(bmp, 18), 448);
    EXPECT_EQ(little_endian_32(bmp, 22), 252);

    // a frame without the key takes no shot; the next press takes SS0008
    present_frame();
    press_screenshot_key();
    EXPECT_EQ(shots(), (std::set<std::string>{"SS0007.bmp", "SS0008.bmp"}));
    EXPECT_EQ(next_screenshot_number, 9);
}
