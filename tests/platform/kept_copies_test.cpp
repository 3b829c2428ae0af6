// Turned and tinted copies kept between draws on the software renderer, and
// huge pictures: every pixel read back and compared with the same frame
// drawn afresh, or with values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/bmp_file.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

class KeptCopies : public ::testing::Test {
protected:
    static constexpr int screen_w = 160, screen_h = 120;
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::filesystem::path dir{folder.path()};

    void SetUp() override
    {
        use_headless_kit();
        test_use_raster(1);   // pixels are read back
        gfx_set_transparent_color(-1, -1, -1);
        gfx_set_sampling_mode(0);
        ASSERT_EQ(gfx_set_screen_mode(screen_w, screen_h, 32, 60), 0);
        ASSERT_EQ(sys_init(), 0);
    }

    void TearDown() override
    {
        test_use_kept_copies(1);
        test_use_kit_copies(1);
        sys_shutdown();
    }

    int picture(const char* name, int width, int height, const std::vector<uint32_t>& pixels)
    {
        std::string path = (dir / name).string();
        write_bmp(path, width, height, pixels);
        return gfx_load_image(path.c_str());
    }

    static std::vector<unsigned char> screen()
    {
        std::vector<unsigned char> shot(static_cast<size_t>(screen_w) * screen_h * 4);
        EXPECT_EQ(test_read_pixels(-2, 0, 0, screen_w, screen_h, shot.data()), 0);
        return shot;
    }
};

// Pictures wholly solid, or solid and clear (the only kinds the game's data
// holds), with colour in every channel.
std::vector<uint32_t> patterned(int width, int height, bool with_holes, int seed)
{
    std::vector<uint32_t> p(static_cast<size_t>(width) * height);
    uint32_t s = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (uint32_t& px : p) {
        s = s * 1103515245u + 12345u;
        bool clear = with_holes && (s >> 28) < 4;
        px = (clear ? 0u : 0xFF000000u) | ((s >> 8) & 0xFFFFFFu);
    }
    return p;
}

// The pictures of a busy frame: two tile sheets, one with holes, a sprite
// with holes, a solid one and a small flash.
class BusyFrame : public KeptCopies {
protected:
    int tiles[4] = {}, holed_tiles[4] = {};
    int sprite = -1, solid_sprite = -1, flash = -1;

    void SetUp() override
    {
        KeptCopies::SetUp();
        std::string sheet = (dir / "tiles.bmp").string();
        write_bmp(sheet, 32, 32, patterned(32, 32, false, 1));
        ASSERT_EQ(gfx_load_divided_image(sheet.c_str(), 4, 2, 2, 16, 16, tiles), 0);
        std::string holed_sheet = (dir / "holed_tiles.bmp").string();
        write_bmp(holed_sheet, 32, 32, patterned(32, 32, true, 2));
        ASSERT_EQ(gfx_load_divided_image(holed_sheet.c_str(), 4, 2, 2, 16, 16, holed_tiles), 0);
        sprite = picture("sprite.bmp", 24, 16, patterned(24, 16, true, 3));
        solid_sprite = picture("solid_sprite.bmp", 12, 20, patterned(12, 20, false, 4));
        flash = picture("flash.bmp", 8, 8, patterned(8, 8, false, 5));
        ASSERT_GT(sprite, 0);
        ASSERT_GT(solid_sprite, 0);
        ASSERT_GT(flash, 0);
    }

    // Tinted tiles drawn far more often than a tinted copy needs, sprites
    // turned by many angles, scales and mirrors in every blend, some
    // reaching past the clip, and a huge flash.
    void draw_frame()
    {
        struct Tint {
            int r, g, b;
        };
        const Tint tints[] = {{255, 192, 224}, {192, 224, 255}, {255, 255, 255}};
        struct Blend {
            int mode, strength;
        };
        const Blend blends[] = {{GFX_BLEND_OPAQUE, 255}, {GFX_BLEND_ALPHA, 255}, {GFX_BLEND_ALPHA, 140},
                                {GFX_BLEND_ADD, 255},    {GFX_BLEND_ADD, 90}};
        gfx_set_draw_brightness(255, 255, 255);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        gfx_set_clip_rect(0, 0, screen_w, screen_h);
        gfx_draw_box(0, 0, screen_w, screen_h, gfx_make_color(40, 60, 80), 1);
        // two tinted layers, the second with holes and drawn with transparency
        int n = 0;
        for (int layer = 0; layer < 2; ++layer) {
            const Tint& t = tints[layer];
            gfx_set_draw_brightness(t.r, t.g, t.b);
            for (int y = -8; y < screen_h; y += 16)
                for (int x = -8 + layer * 5; x < screen_w; x += 16, ++n)
                    gfx_draw_graphic(x, y, layer == 0 ? tiles[n % 4] : holed_tiles[n % 4], layer);
        }
        // the sprites, clipped to a field smaller than the screen
        gfx_set_clip_rect(4, 6, screen_w - 10, screen_h - 3);
        int k = 0;
        for (const Blend& b : blends) {
            for (const Tint& t : tints) {
                for (int mirror = 0; mirror < 2; ++mirror, ++k) {
                    gfx_set_blend_mode(b.mode, b.strength);
                    gfx_set_draw_brightness(t.r, t.g, t.b);
                    int x = (k * 37) % (screen_w + 20) - 10, y = (k * 53) % (screen_h + 20) - 10;
                    double angle = 0.1 + k * 0.77, scale = 0.75 + (k % 5) * 0.4;
                    gfx_draw_graphic_rotated(x, y, scale, angle, k % 3 == 2 ? solid_sprite : sprite, k % 4 != 3,
                                             mirror, k % 7 == 0);
                    gfx_draw_graphic(x + 9, y - 4, sprite, 1);
                }
            }
        }
        // a flash many times the screen, turned a quarter, additive
        gfx_set_draw_brightness(255, 255, 255);
        gfx_set_blend_mode(GFX_BLEND_ADD, 60);
        gfx_draw_graphic_rotated(80, 60, 10000.0, M_PI / 2, flash, 1, 0, 0);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        gfx_set_draw_brightness(255, 255, 255);
        gfx_set_clip_rect(0, 0, screen_w, screen_h);
    }

    static int differing_bytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        return differing;
    }

    // The frame is busy: far from the plain background anywhere.
    static void expect_busy(const std::vector<unsigned char>& shot)
    {
        int background = 0;
        for (size_t i = 0; i + 3 < shot.size(); i += 4)
            background += shot[i] == 40 && shot[i + 1] == 60 && shot[i + 2] == 80;
        EXPECT_LT(background, screen_w * screen_h / 20);
    }
};

// The busy frame drawn three times over, so the kept copies are made and
// then used, against the same frames drawn afresh.
TEST_F(BusyFrame, LandsTheSameWithKeptCopiesAsDrawnAfresh)
{
    auto third_frame = [&](int kept) {
        test_use_kept_copies(kept);
        for (int i = 0; i < 3; ++i) draw_frame();
        return screen();
    };
    std::vector<unsigned char> afresh = third_frame(0), kept = third_frame(1);
    EXPECT_EQ(differing_bytes(afresh, kept), 0);
    expect_busy(kept);
}

// The busy frame and more besides (an off-screen surface drawn into and
// then stretched onto the screen, a surface with alpha laid over it,
// pictures scaled past the screen's edge, boxes, a quad, straight RGBA text
// pixels, mirrored copies), drawn by the kit's own copies and then by SDL's software
// renderer alone: identical pixels.
TEST_F(BusyFrame, LandsTheSameWithTheKitsOwnCopiesAsWithSdls)
{
    int field = gfx_create_screen(120, 80, 0);
    int layer = gfx_create_screen(64, 48, 1);
    ASSERT_GT(field, 0);
    ASSERT_GT(layer, 0);
    auto draw_everything = [&] {
        gfx_set_draw_target(field);
        gfx_clear_screen();
        draw_frame();
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 200);
        gfx_draw_graphic_quad(10, 10, 50, 14, 46, 40, 8, 36, sprite, 1);
        gfx_set_draw_target(layer);
        gfx_clear_screen();
        gfx_set_blend_mode(GFX_BLEND_ADD, 255);
        gfx_draw_graphic_rotated(32, 24, 2.5, 0.0, solid_sprite, 1, 0, 0);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 255);
        gfx_draw_graphic(5, 3, sprite, 1);
        gfx_set_draw_target(-2);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        draw_frame();
        gfx_draw_graphic_stretched(7, 5, 7 + 150, 5 + 100, field, 1);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 170);
        gfx_draw_graphic_stretched(100, 90, 100 + 96, 90 + 60, layer, 1);
        gfx_draw_graphic_rotated(3, 110, 3.0, 0.0, sprite, 1, 0, 0);
        gfx_set_draw_brightness(90, 200, 255);
        gfx_draw_graphic_rotated(150, 4, 1.7, 0.0, holed_tiles[1], 0, 0, 0);
        gfx_draw_graphic_stretched(60, 40, 20, 10, sprite, 1);
        gfx_draw_graphic_rotated(30, 100, 1.5, 0.0, sprite, 1, 1, 0);
        gfx_draw_graphic_rotated(-4, 50, 1.0, 0.0, solid_sprite, 1, 0, 1);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 120);
        gfx_draw_box(20, 30, 90, 70, gfx_make_color(250, 20, 90), 1);
        gfx_set_blend_mode(GFX_BLEND_ADD, 255);
        gfx_draw_box(60, 50, 140, 100, gfx_make_color(30, 20, 90), 0);
        const unsigned char text[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 40};
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 255);
        gfx_draw_rgba_pixels(text, 2, 2, 44, 77);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        gfx_set_draw_brightness(255, 255, 255);
    };
    auto third_frame = [&](int own) {
        test_use_kit_copies(own);
        for (int i = 0; i < 3; ++i) draw_everything();
        return screen();
    };
    std::vector<unsigned char> by_sdl = third_frame(0), by_kit = third_frame(1);
    EXPECT_EQ(differing_bytes(by_sdl, by_kit), 0);
    expect_busy(by_kit);
}

// A tinted copy drawn untinted must land on the bytes the renderer's own
// tinting gives, in every blend the game uses, over a background of random
// pixels: the picture is drawn often enough for its copy to be made, and
// the last draw compared byte for byte with the same draw made afresh.
TEST_F(KeptCopies, TintedCopiesLandOnTheRenderersOwnBytesInEveryBlend)
{
    int holed = picture("tint_holed.bmp", 40, 30, patterned(40, 30, true, 7));
    int solid = picture("tint_solid.bmp", 40, 30, patterned(40, 30, false, 8));
    ASSERT_GT(holed, 0);
    ASSERT_GT(solid, 0);
    std::vector<uint32_t> noise = patterned(screen_w, screen_h, false, 9);
    int background = picture("tint_noise.bmp", screen_w, screen_h, noise);
    ASSERT_GT(background, 0);
    struct Case {
        const char* what;
        int handle, transparent, mode, strength, r, g, b;
    } cases[] = {
        {"opaque, solid", solid, 1, GFX_BLEND_OPAQUE, 255, 255, 192, 224},
        {"opaque, holes kept", holed, 1, GFX_BLEND_OPAQUE, 255, 192, 224, 255},
        {"opaque, holes shown", holed, 0, GFX_BLEND_OPAQUE, 255, 77, 133, 250},
        {"alpha, full", holed, 1, GFX_BLEND_ALPHA, 255, 200, 90, 31},
        {"alpha, strength", holed, 1, GFX_BLEND_ALPHA, 140, 180, 60, 255},
        {"alpha, strength, solid", solid, 1, GFX_BLEND_ALPHA, 33, 10, 250, 128},
        {"additive, full", holed, 1, GFX_BLEND_ADD, 255, 150, 255, 90},
        {"additive, strength", holed, 1, GFX_BLEND_ADD, 90, 255, 40, 140},
    };
    constexpr int draws = 100;   // more than a tint is asked before its copy is made
    for (const Case& c : cases) {
        std::vector<unsigned char> shots[2];
        for (int kept = 0; kept < 2; ++kept) {
            test_use_kept_copies(kept);
            gfx_set_draw_brightness(255, 255, 255);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
            for (int i = 0; i < draws; ++i) {
                gfx_draw_graphic(0, 0, background, 0);
                gfx_set_blend_mode(c.mode, c.strength);
                gfx_set_draw_brightness(c.r, c.g, c.b);
                gfx_draw_graphic(7 + i % 3, 5, c.handle, c.transparent);
                gfx_draw_graphic(60, 50 + i % 2, c.handle, c.transparent);
                gfx_set_draw_brightness(255, 255, 255);
                gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
            }
            shots[kept] = screen();
        }
        int differing = 0;
        for (size_t i = 0; i < shots[0].size(); ++i) differing += shots[0][i] != shots[1][i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// A picture at a scale of ten thousand shows the texels around its centre
// across the whole screen, in the blend it was asked for. A 2 x 2 picture,
// top row A, bottom row B, turned a quarter clockwise about the screen's
// centre: its top row goes to the right, so the right half of the screen
// shows A and the left half B.
TEST_F(KeptCopies, AHugePictureAddsItsTexelsAtTheAskedStrength)
{
    const uint32_t a = 0xFF000000 | 32 << 16 | 100 << 8, b = 0xFF000000 | 200 << 8 | 40;
    int flash = picture("huge.bmp", 2, 2, {a, a, b, b});
    ASSERT_GT(flash, 0);
    struct Case {
        int mode, strength;
        int left[3], right[3];   // (r, g, b) read back over a background of (50, 60, 70)
    } cases[] = {
        // additive at full strength: background + texel, at most 255
        {GFX_BLEND_ADD, 255, {50, 255, 110}, {82, 160, 70}},
        // additive at strength 128: background + texel x 128 / 255, each truncated
        {GFX_BLEND_ADD, 128, {50, 160, 90}, {66, 110, 70}},
        // alpha at strength 128: texel x 128 / 255 + background x 127 / 255, each truncated
        {GFX_BLEND_ALPHA, 128, {24, 129, 54}, {40, 79, 34}},
    };
    for (const Case& c : cases) {
        for (int kept = 0; kept < 2; ++kept) {
            test_use_kept_copies(kept);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
            gfx_draw_box(0, 0, screen_w, screen_h, gfx_make_color(50, 60, 70), 1);
            gfx_set_blend_mode(c.mode, c.strength);
            ASSERT_EQ(gfx_draw_graphic_rotated(screen_w / 2, screen_h / 2, 10000.0, M_PI / 2, flash, 1, 0, 0), 0);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
            std::vector<unsigned char> shot = screen();
            struct Probe {
                int x, y;
                const int* want;
            } probes[] = {{3, 2, c.left}, {40, 117, c.left}, {150, 2, c.right}, {120, 100, c.right}};
            for (const Probe& p : probes) {
                const unsigned char* px = &shot[(static_cast<size_t>(p.y) * screen_w + p.x) * 4];
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(px[ch], p.want[ch], 1) << "mode " << c.mode << " strength " << c.strength << " at "
                                                       << p.x << "," << p.y << " channel " << ch << " kept " << kept;
            }
        }
    }
}

}  // namespace
