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
#include "platform/testing/test_hooks.h"
#include "support/file_bytes.h"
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
    std::vector<uint8_t> bmp = read_file_byte_vector(fs::path(folder.path()) / "ScreenShots/SS0007.bmp");
    ASSERT_EQ(bmp.size(), 54u + 1344u * 252u);
    EXPECT_EQ(little_endian_32(bmp, 18), 448);
    EXPECT_EQ(little_endian_32(bmp, 22), 252);

    // a frame without the key takes no shot; the next press takes SS0008
    present_frame();
    press_screenshot_key();
    EXPECT_EQ(shots(), (std::set<std::string>{"SS0007.bmp", "SS0008.bmp"}));
    EXPECT_EQ(next_screenshot_number, 9);
}

namespace {

std::vector<std::string>& presented_lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void note_presented_line(const char* line) { presented_lines().push_back(line); }

}  // namespace

// The drawn screen goes to the window stretched over the rectangle of its
// size, with bilinear sampling only while smooth scaling is on; then a new
// frame opens on the screen surface cleared to black.
TEST_F(Screenshot, TheScreenIsStretchedOverItsWindowsRectangle)
{
    struct Case {
        short size;
        uint8_t smooth;
        const char* stretch;
    } cases[] = {
        {0, 0, "stretch (surface 448x252) to 0,0 896,504 transparent 1"},
        {1, 0, "stretch (surface 448x252) to 0,96 1024,672 transparent 1"},
        {2, 1, "stretch (surface 448x252) to 0,40 1280,760 transparent 1"},
        {3, 0, "stretch (surface 448x252) to 0,0 1280,720 transparent 1"},
    };
    const short saved_size = screen_size_index;
    const uint8_t saved_smooth = smooth_scaling;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        screen_size_index = c.size;
        smooth_scaling = c.smooth;
        frame_open = 1;
        presented_lines().clear();
        test_set_draw_recorder(note_presented_line);
        present_frame();
        test_set_draw_recorder(nullptr);
        std::vector<std::string> want;
        if (c.smooth) want.push_back("sampling 1");
        want.push_back(c.stretch);
        if (c.smooth) want.push_back("sampling 0");
        std::vector<std::string> got;
        for (const std::string& l : presented_lines())
            if (l.rfind("stretch ", 0) == 0 || l.rfind("sampling ", 0) == 0) got.push_back(l);
        EXPECT_EQ(got, want);
        // the next frame opens on the cleared screen surface
        ASSERT_GE(presented_lines().size(), 2u);
        EXPECT_EQ(presented_lines()[presented_lines().size() - 2], "target (surface 448x252)");
        EXPECT_EQ(presented_lines().back(), "box 0,0 448,252 colour 000000 filled 1");
        EXPECT_EQ(frame_open, 1);
        // with no frame drawn nothing is stretched
        frame_open = 0;
        presented_lines().clear();
        test_set_draw_recorder(note_presented_line);
        present_frame();
        test_set_draw_recorder(nullptr);
        for (const std::string& l : presented_lines()) EXPECT_NE(l.rfind("stretch ", 0), 0u) << l;
    }
    screen_size_index = saved_size;
    smooth_scaling = saved_smooth;
}

// The shot needs the binding's pad button index inside the pad's inputs
// (0-21): bound past them, or before them, the key takes no shot.
TEST_F(Screenshot, ABindingOutsideThePadsInputsTakesNoShot)
{
    const int saved = pad_config[BIND_SCREEN_SHOT];
    for (int index : {22, -1, 21}) {
        SCOPED_TRACE(index);
        pad_config[BIND_SCREEN_SHOT] = index;
        next_screenshot_number = 3;
        frame_open = 1;
        press_screenshot_key();
        EXPECT_EQ(next_screenshot_number, index == 21 ? 4 : 3);
    }
    pad_config[BIND_SCREEN_SHOT] = saved;
}
