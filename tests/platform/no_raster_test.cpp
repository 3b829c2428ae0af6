// The kit without its raster: every draw answers what it answers with the
// raster, frames still count and run the input script, pictures still load,
// read-back fails, a screenshot is black and of its size, and pictures and
// surfaces made meanwhile draw as usual once the raster is back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/file_bytes.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int screen_w = 64, screen_h = 48;

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A 24-bit BMP of one colour (r, g, b), rows padded to 4 bytes.
void write_solid_bmp(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> f(54 + row * height, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &f[54 + y * row + x * 3];
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

class NoRaster : public ::testing::Test {
protected:
    TempWorkFolder folder{TempWorkFolder::no_cd};
    fs::path dir{folder.path()};
    int picture = -1;   // 4 x 4, red
    int surface = -1;   // 8 x 8

    void SetUp() override
    {
        use_headless_kit();
        gfx_set_transparent_color(-1, -1, -1);
        ASSERT_EQ(gfx_set_screen_mode(screen_w, screen_h, 32, 60), 0);
        ASSERT_EQ(sys_init(), 0);
        write_solid_bmp(path("red.bmp"), 4, 4, 255, 0, 0);
    }

    void TearDown() override
    {
        test_set_input_script(nullptr);
        sys_shutdown();
    }

    std::string path(const char* name) const { return (dir / name).string(); }

    void make_picture_and_surface()
    {
        picture = gfx_load_image(path("red.bmp").c_str());
        surface = gfx_create_screen(8, 8, 0);
        ASSERT_GT(picture, 0);
        ASSERT_GT(surface, 0);
    }
};

// Each draw from the same state, with its answer worked out from the kit's
// rules: a good picture on a target with room draws (0); a bad handle, an
// empty clip, a surface drawn onto itself, a scale of zero or not a number
// and a stretch of no width fail (-1); an empty box or an empty line of text
// draws nothing and succeeds (0).
struct DrawCase {
    const char* name;
    int (*draw)(int picture, int surface);
    int answer;
};

const DrawCase draw_cases[] = {
    {"picture", [](int p, int) { return gfx_draw_graphic(1, 1, p, 1); }, 0},
    {"picture opaque", [](int p, int) { return gfx_draw_graphic(1, 1, p, 0); }, 0},
    {"handle 0", [](int, int) { return gfx_draw_graphic(1, 1, 0, 1); }, -1},
    {"handle -1", [](int, int) { return gfx_draw_graphic(1, 1, -1, 1); }, -1},
    {"unknown handle", [](int, int) { return gfx_draw_graphic(1, 1, 54321, 1); }, -1},
    {"surface", [](int, int s) { return gfx_draw_graphic(1, 1, s, 0); }, 0},
    {"surface onto itself",
     [](int, int s) {
         gfx_set_draw_target(s);
         return gfx_draw_graphic(1, 1, s, 0);
     },
     -1},
    {"picture onto a surface",
     [](int p, int s) {
         gfx_set_draw_target(s);
         return gfx_draw_graphic(1, 1, p, 1);
     },
     0},
    {"empty clip",
     [](int p, int) {
         gfx_set_clip_rect(5, 5, 5, 20);
         return gfx_draw_graphic(1, 1, p, 1);
     },
     -1},
    {"turned", [](int p, int) { return gfx_draw_graphic_rotated(20, 20, 2.0, 0.5, p, 1, 0, 0); }, 0},
    {"mirrored", [](int p, int) { return gfx_draw_graphic_rotated(20, 20, 1.0, 0.0, p, 1, 1, 0); }, 0},
    {"scale 0", [](int p, int) { return gfx_draw_graphic_rotated(20, 20, 0.0, 0.0, p, 1, 0, 0); }, -1},
    {"scale NaN", [](int p, int) { return gfx_draw_graphic_rotated(20, 20, std::nan(""), 0.0, p, 1, 0, 0); }, -1},
    {"turned bad handle", [](int, int) { return gfx_draw_graphic_rotated(20, 20, 1.0, 0.5, 0, 1, 0, 0); }, -1},
    {"stretched", [](int p, int) { return gfx_draw_graphic_stretched(0, 0, 9, 7, p, 1); }, 0},
    {"stretched backwards", [](int p, int) { return gfx_draw_graphic_stretched(9, 7, 0, 0, p, 1); }, 0},
    {"stretched no width", [](int p, int) { return gfx_draw_graphic_stretched(3, 0, 3, 7, p, 1); }, -1},
    {"quad", [](int p, int) { return gfx_draw_graphic_quad(0, 0, 9, 1, 8, 9, 1, 8, p, 1); }, 0},
    {"quad bad handle", [](int, int) { return gfx_draw_graphic_quad(0, 0, 9, 1, 8, 9, 1, 8, -1, 1); }, -1},
    {"box", [](int, int) { return gfx_draw_box(0, 0, 4, 4, 0xFF0000, 1); }, 0},
    {"box outline", [](int, int) { return gfx_draw_box(4, 4, 0, 0, 0xFF0000, 0); }, 0},
    {"empty box", [](int, int) { return gfx_draw_box(2, 2, 2, 9, 0xFF0000, 1); }, 0},
    {"box in an empty clip",
     [](int, int) {
         gfx_set_clip_rect(5, 5, 20, 5);
         return gfx_draw_box(0, 0, 4, 4, 0xFF0000, 1);
     },
     -1},
    {"clear", [](int, int) { return gfx_clear_screen(); }, 0},
    {"text", [](int, int) { return font_draw_text(0, 0, "MARLINGROVE", 0xFFFFFF, 0); }, 0},
    {"text with an edge", [](int, int) { return font_draw_text(0, 0, "ok", 0xFFFFFF, 0x000001); }, 0},
    {"empty text", [](int, int) { return font_draw_text(0, 0, "", 0xFFFFFF, 0); }, 0},
    {"text in an empty clip",
     [](int, int) {
         gfx_set_clip_rect(5, 5, 5, 20);
         return font_draw_text(0, 0, "ok", 0xFFFFFF, 0);
     },
     -1},
    {"present", [](int, int) { return gfx_present(); }, 0},
};

}  // namespace

TEST_F(NoRaster, EveryDrawAnswersAsItDoesWithTheRaster)
{
    make_picture_and_surface();
    for (int raster : {1, 0}) {
        test_use_raster(raster);
        for (const DrawCase& c : draw_cases) {
            gfx_set_draw_target(-2);
            gfx_set_blend_mode(GFX_BLEND_ALPHA, 128);
            EXPECT_EQ(c.draw(picture, surface), c.answer) << c.name << " with raster " << raster;
        }
    }
}

TEST_F(NoRaster, FramesCountAndRunTheInputScript)
{
    test_use_raster(0);
    static std::vector<int> script_frames;
    test_set_input_script([](int frame, unsigned char*, int*) { script_frames.push_back(frame); });
    // setting it ran it for the frame under way; from here on once per present
    script_frames.clear();
    int first = test_get_frame_count();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gfx_present(), 0);
    EXPECT_EQ(test_get_frame_count(), first + 3);
    EXPECT_EQ(script_frames, (std::vector<int>{first + 1, first + 2, first + 3}));
}

TEST_F(NoRaster, ReadingBackFailsAndAScreenshotIsBlackOfTheAskedSize)
{
    test_use_raster(0);
    gfx_draw_box(0, 0, screen_w, screen_h, 0xFFFFFF, 1);
    unsigned char rgba[4];
    EXPECT_EQ(test_read_pixels(-2, 0, 0, 1, 1, rgba), -1);

    // 8 x 6 at 24 bits: rows of 24 bytes after 54 bytes of headers, every pixel black
    std::string shot = path("shot.bmp");
    ASSERT_EQ(gfx_save_screen_image(1, 1, 9, 7, shot.c_str()), 0);
    std::vector<uint8_t> bmp = read_file_byte_vector(shot);
    ASSERT_EQ(bmp.size(), 54u + 24u * 6u);
    EXPECT_EQ(le32(bmp, 18), 8u);
    EXPECT_EQ(le32(bmp, 22), 6u);
    for (size_t i = 54; i < bmp.size(); ++i) ASSERT_EQ(bmp[i], 0) << "byte " << i;
    // a place that cannot be written fails as it does with the raster
    EXPECT_EQ(gfx_save_screen_image(0, 0, 4, 4, path("no_such_folder/x.bmp").c_str()), -1);
    // so does a rectangle wholly off the screen
    EXPECT_EQ(gfx_save_screen_image(100, 100, 120, 120, shot.c_str()), -1);
}

TEST_F(NoRaster, PicturesLoadAsTheyDoWithTheRasterAndDrawOnceItIsBack)
{
    test_use_raster(0);
    write_solid_bmp(path("green.bmp"), 6, 4, 0, 255, 0);
    std::ofstream(path("junk.bmp")) << "no picture";
    int green = gfx_load_image(path("green.bmp").c_str());
    ASSERT_GT(green, 0);
    int w = 0, h = 0;
    ASSERT_EQ(gfx_get_graphic_size(green, &w, &h), 0);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(gfx_load_image(path("missing.bmp").c_str()), -1);
    EXPECT_EQ(gfx_load_image(path("junk.bmp").c_str()), -1);
    int pieces[3];
    ASSERT_EQ(gfx_load_divided_image(path("green.bmp").c_str(), 3, 3, 1, 2, 4, pieces), 0);
    for (int piece : pieces) EXPECT_GT(piece, 0);
    int surface = gfx_create_screen(8, 8, 0);
    ASSERT_GT(surface, 0);
    ASSERT_EQ(gfx_set_draw_target(surface), 0);

    // the raster back: the surface is black, and the pictures draw their pixels
    test_use_raster(1);
    unsigned char rgba[4] = {9, 9, 9, 9};
    ASSERT_EQ(test_read_pixels(surface, 3, 3, 1, 1, rgba), 0);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{0, 0, 0, 255}));
    ASSERT_EQ(gfx_draw_graphic(2, 2, pieces[1], 0), 0);
    ASSERT_EQ(test_read_pixels(surface, 3, 3, 1, 1, rgba), 0);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{0, 255, 0, 255}));
    gfx_set_draw_target(-2);
    ASSERT_EQ(gfx_draw_graphic(10, 10, green, 0), 0);
    ASSERT_EQ(test_read_pixels(-2, 15, 13, 1, 1, rgba), 0);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{0, 255, 0, 255}));
    ASSERT_EQ(test_read_pixels(-2, 16, 13, 1, 1, rgba), 0);
    EXPECT_EQ(std::vector<int>(rgba, rgba + 4), (std::vector<int>{0, 0, 0, 255}));
}
