// The graphics service on the software renderer, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/bmp_file.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

// Channels are held as int so they print as numbers and compare with EXPECT_NEAR.
struct Rgba {
    int r, g, b, a;
};

constexpr Rgba red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, blue = {0, 0, 255, 255},
               white = {255, 255, 255, 255}, black = {0, 0, 0, 255}, magenta = {255, 0, 255, 255};

// Lets failure messages print a colour as (r,g,b,a).
std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Packs each pixel as 0xAARRGGBB for write_bmp; red {255,0,0,255} becomes 0xFFFF0000.
std::vector<uint32_t> argb_of(const std::vector<Rgba>& pixels)
{
    std::vector<uint32_t> argb;
    argb.reserve(pixels.size());
    for (const Rgba& c : pixels)
        argb.push_back(static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
                       static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b));
    return argb;
}

class Graphics : public ::testing::Test {
protected:
    // The back buffer size, used by tests that probe its far corner or clip to its whole area.
    static constexpr int screen_w = 64, screen_h = 48;
    // Each test gets its own temporary folder; dir may use folder because members are built in
    // declaration order.
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::filesystem::path dir{folder.path()};

    void SetUp() override
    {
        use_headless_kit();
        test_use_raster(1);   // the kit's own drawing is under test
        // No colour key and nearest sampling before each test; the turned-picture test sets the
        // key with 255, 0, 255 and takes it away again with these -1 values.
        gfx_set_transparent_color(-1, -1, -1);
        gfx_set_sampling_mode(0);
        ASSERT_EQ(gfx_set_screen_mode(screen_w, screen_h, 32, 60), 0);
        ASSERT_EQ(sys_init(), 0);
    }

    void TearDown() override
    {
        sys_shutdown();
    }

    std::string path(const char* name) const { return (dir / name).string(); }

    // Writes the pixels as a BMP under dir and loads it, returning the handle, or -1 when the load
    // fails, as the invalid-handles test expects.
    int picture(const char* name, int width, int height, const std::vector<Rgba>& pixels)
    {
        write_bmp(path(name), width, height, argb_of(pixels));
        return gfx_load_image(path(name).c_str());
    }

    // next_name gives each solid picture a new file, so a load never reads a file written earlier
    // in the same test.
    int solid(const Rgba& c, int width = 4, int height = 4)
    {
        std::string name = "solid" + std::to_string(next_name++) + ".bmp";
        return picture(name.c_str(), width, height, std::vector<Rgba>(static_cast<size_t>(width) * height, c));
    }

    // The buffer is seeded with 1, 2, 3, 4, so a read that fails without writing shows as that
    // colour rather than as black.
    static Rgba pixel(int target, int x, int y)
    {
        unsigned char p[4] = {1, 2, 3, 4};
        EXPECT_EQ(test_read_pixels(target, x, y, 1, 1, p), 0) << x << "," << y;
        return {p[0], p[1], p[2], p[3]};
    }

    // A box to 4096, 4096 covers any target used here, but it draws through the current blend,
    // brightness and clip, so callers set opaque blending first.
    static void fill(const Rgba& c) { gfx_draw_box(0, 0, 4096, 4096, gfx_make_color(c.r, c.g, c.b), 1); }

    int next_name = 0;
};

// Compares r, g and b within the tolerance; alpha is not checked.
void expect_near(const Rgba& got, const Rgba& want, int tolerance, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " got " << got << " want " << want;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " got " << got << " want " << want;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " got " << got << " want " << want;
}

TEST_F(Graphics, BlendModesMixWithTheBackground)
{
    struct Case {
        int mode, param, source_alpha, transparent;
        Rgba want;
    } cases[] = {
        {GFX_BLEND_OPAQUE, 255, 255, 1, {200, 50, 0, 255}},
        {GFX_BLEND_OPAQUE, 255, 128, 1, {150, 75, 50, 255}},    // the picture's own alpha
        {GFX_BLEND_OPAQUE, 255, 128, 0, {200, 50, 0, 255}},     // transparency off ignores it
        {GFX_BLEND_ALPHA, 128, 255, 1, {150, 75, 50, 255}},
        {GFX_BLEND_ALPHA, 0, 255, 1, {100, 100, 100, 255}},
        {GFX_BLEND_ALPHA, 128, 128, 1, {125, 88, 75, 255}},     // both strengths multiply
        {GFX_BLEND_ADD, 128, 255, 1, {200, 125, 100, 255}},
        {GFX_BLEND_ADD, 255, 255, 1, {255, 150, 100, 255}},     // saturates
    };
    // Over grey 100 with source 200, 50, 0: alpha 128 gives 100 + (200 - 100) * 128 / 255, about
    // 150, 75, 50; add 128 gives 100 + 200 * 128 / 255, about 200, 125, 100; alpha 128 on a
    // picture of alpha 128 acts as about a quarter, giving 125, 88, 75.
    for (const Case& c : cases) {
        int h = solid({200, 50, 0, c.source_alpha});
        ASSERT_GT(h, 0);
        // The background is filled at opaque full strength, so it is exactly grey 100 whatever the
        // previous case left.
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        fill({100, 100, 100, 255});
        gfx_set_blend_mode(c.mode, c.param);
        gfx_draw_graphic(2, 2, h, c.transparent);
        // Blend is reset before the read-back and the delete, so the next case starts opaque.
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        expect_near(pixel(-2, 3, 3), c.want, 2,
                    "mode " + std::to_string(c.mode) + " param " + std::to_string(c.param) + " alpha " +
                        std::to_string(c.source_alpha) + " transparent " + std::to_string(c.transparent));
        gfx_delete_graphic(h);
    }
}

TEST_F(Graphics, BrightnessTintsEveryKindOfDraw)
{
    int h = solid(white, 4, 4);
    ASSERT_GT(h, 0);
    struct Case {
        const char* name;
        void (*draw)(int handle);
    } cases[] = {
        {"plain", [](int handle) { gfx_draw_graphic(10, 10, handle, 1); }},
        {"rotated", [](int handle) { gfx_draw_graphic_rotated(12, 12, 1.0, 0.3, handle, 1, 0, 0); }},
        {"stretched", [](int handle) { gfx_draw_graphic_stretched(8, 8, 16, 16, handle, 1); }},
        {"quad", [](int handle) { gfx_draw_graphic_quad(8, 8, 16, 8, 16, 16, 8, 16, handle, 1); }},
        {"quad turned", [](int handle) { gfx_draw_graphic_quad(12, 6, 18, 12, 12, 18, 6, 12, handle, 1); }},
        {"box", [](int) { gfx_draw_box(10, 10, 14, 14, gfx_make_color(255, 255, 255), 1); }},
    };
    // Each kind of draw covers pixel 12, 12; brightness 128, 255, 0 turns white into 128, 255, 0,
    // and the box case shows the tint reaches boxes as well as pictures.
    for (const Case& c : cases) {
        gfx_set_draw_brightness(255, 255, 255);
        fill(black);
        gfx_set_draw_brightness(128, 255, 0);
        c.draw(h);
        gfx_set_draw_brightness(255, 255, 255);
        expect_near(pixel(-2, 12, 12), {128, 255, 0, 255}, 2, c.name);
    }
}

TEST_F(Graphics, QuadBlendsThroughItsVertexAlpha)
{
    int h = solid({200, 50, 0, 255});
    fill({100, 100, 100, 255});
    gfx_set_blend_mode(GFX_BLEND_ALPHA, 128);
    // A diamond around 12, 12 at alpha 128: its centre expects the same 150, 75, 50 as the alpha
    // case above, while 5, 5 lies outside the diamond and must stay exactly grey.
    gfx_draw_graphic_quad(12, 4, 20, 12, 12, 20, 4, 12, h, 1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    expect_near(pixel(-2, 12, 12), {150, 75, 50, 255}, 3, "alpha quad");
    expect_near(pixel(-2, 5, 5), {100, 100, 100, 255}, 0, "outside the quad");
}

// Left half red, right half blue, 4 x 2.
std::vector<Rgba> halves() { return {red, red, blue, blue, red, red, blue, blue}; }

TEST_F(Graphics, QuarterTurnClockwiseMovesTheLeftSideUp)
{
    int h = picture("halves.bmp", 4, 2, halves());
    ASSERT_GT(h, 0);
    fill(black);
    gfx_draw_graphic_rotated(10, 10, 1.0, M_PI / 2, h, 1, 0, 0);
    // now 2 wide and 4 tall around (10, 10): rows 8-9 red, rows 10-11 blue
    struct Case {
        int x, y;
        Rgba want;
    } cases[] = {
        {9, 8, red}, {10, 9, red}, {9, 10, blue}, {10, 11, blue}, {8, 9, black}, {11, 9, black}, {9, 12, black},
        {9, 7, black},
    };
    // Each black probe sits one cell beyond the 2 x 4 area, so the turned picture may not spill by
    // even one pixel.
    for (const Case& c : cases) {
        expect_near(pixel(-2, c.x, c.y), c.want, 0, std::to_string(c.x) + "," + std::to_string(c.y));
    }
}

TEST_F(Graphics, MirroringSwapsSidesAndRows)
{
    int h = picture("corners.bmp", 2, 2, {red, green, blue, white});
    ASSERT_GT(h, 0);
    struct Case {
        int mirror_x, mirror_y;
        Rgba top_left, bottom_right;
    } cases[] = {{0, 0, red, white}, {1, 0, green, blue}, {0, 1, blue, green}, {1, 1, white, red}};
    // mirror_x swaps columns and mirror_y swaps rows; with red, green above blue, white, mirroring
    // both ways puts white at the top left and red at the bottom right.
    for (const Case& c : cases) {
        fill(black);
        gfx_draw_graphic_rotated(10, 10, 1.0, 0.0, h, 1, c.mirror_x, c.mirror_y);
        std::string what = "mirror " + std::to_string(c.mirror_x) + std::to_string(c.mirror_y);
        expect_near(pixel(-2, 9, 9), c.top_left, 0, what);
        expect_near(pixel(-2, 10, 10), c.bottom_right, 0, what);
    }
    // reversed corners of a stretched draw mirror too
    fill(black);
    // Left edge 14 and right edge 10 are given in reverse, so the 2 x 2 picture fills x 10 to 13
    // and y 4 to 7 flipped sideways: green at the top left, blue at the bottom right.
    gfx_draw_graphic_stretched(14, 4, 10, 8, h, 1);
    expect_near(pixel(-2, 10, 4), green, 0, "stretched reversed");
    expect_near(pixel(-2, 13, 7), blue, 0, "stretched reversed");
}

TEST_F(Graphics, EvenSizedPicturesLandExactlyAroundTheirCentre)
{
    // A larger screen, so the 448 x 224 surface of the first case fits.
    ASSERT_EQ(gfx_set_screen_mode(448, 252, 32, 60), 0);
    struct Area {
        int w, h, cx, cy;
        double scale, angle;
        int x1, y1, x2, y2;   // the expected covered area, right and bottom exclusive
    } cases[] = {
        {448, 224, 224, 112, 1.0, 0.0, 0, 0, 448, 224},
        {32, 32, 100, 100, 1.0, 0.0, 84, 84, 116, 116},
        {32, 16, 100, 100, 1.0, M_PI / 2, 92, 84, 108, 116},
        {32, 16, 100, 100, 1.0, M_PI, 84, 92, 116, 108},
        {16, 8, 100, 100, 2.0, 0.0, 84, 92, 116, 108},
        {16, 8, 100, 100, 2.0, -M_PI / 2, 92, 84, 108, 116},
    };
    // 32 x 32 centred at 100, 100 covers 84 to 116; 32 x 16 turned a quarter is 16 across and 32
    // down, covering x 92 to 108 and y 84 to 116; 16 x 8 at scale 2 covers the same area as 32 x
    // 16.
    for (const Area& c : cases) {
        int surface = gfx_create_screen(c.w, c.h, 0);
        ASSERT_GT(surface, 0);
        gfx_set_draw_target(surface);
        fill(white);
        gfx_set_draw_target(-2);
        fill(black);
        gfx_draw_graphic_rotated(c.cx, c.cy, c.scale, c.angle, surface, 1, 0, 0);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " scale " + std::to_string(c.scale) +
                           " at " + std::to_string(c.angle);
        expect_near(pixel(-2, c.x1, c.y1), white, 0, what + " first corner");
        expect_near(pixel(-2, c.x2 - 1, c.y2 - 1), white, 0, what + " last corner");
        // Neighbours outside the area are checked only when they lie on the 448 x 252 screen.
        if (c.x2 < 448) expect_near(pixel(-2, c.x2, c.y2 - 1), black, 0, what + " right of it");
        if (c.y2 < 252) expect_near(pixel(-2, c.x2 - 1, c.y2), black, 0, what + " below it");
        if (c.x1 > 0) expect_near(pixel(-2, c.x1 - 1, c.y1), black, 0, what + " left of it");
        if (c.y1 > 0) expect_near(pixel(-2, c.x1, c.y1 - 1), black, 0, what + " above it");
        gfx_delete_graphic(surface);
    }
}

TEST_F(Graphics, ClipResetsOnTargetChangeAndExcludesItsFarEdges)
{
    // Clip 2, 3 to 6, 7 lets the fill reach x 2 to 5 and y 3 to 6; x 6 and y 7 stay black.
    gfx_set_clip_rect(2, 3, 6, 7);
    fill(white);
    struct Case {
        int x, y;
        Rgba want;
    } cases[] = {{2, 3, white}, {5, 6, white}, {6, 6, black}, {5, 7, black}, {1, 3, black}, {2, 2, black}};
    for (const Case& c : cases) {
        expect_near(pixel(-2, c.x, c.y), c.want, 0, "clip " + std::to_string(c.x) + "," + std::to_string(c.y));
    }

    int surface = gfx_create_screen(16, 16, 0);
    ASSERT_GT(surface, 0);
    // Changing the target drops the clip, so the fill reaches both corners of the 16 x 16 surface.
    ASSERT_EQ(gfx_set_draw_target(surface), 0);
    fill(green);
    expect_near(pixel(surface, 0, 0), green, 0, "surface corner after the target changed");
    expect_near(pixel(surface, 15, 15), green, 0, "surface far corner");

    // A clip set on the surface must not carry back to the back buffer either.
    gfx_set_clip_rect(0, 0, 4, 4);
    ASSERT_EQ(gfx_set_draw_target(-2), 0);
    fill(blue);
    expect_near(pixel(-2, 0, 0), blue, 0, "back buffer corner after returning");
    expect_near(pixel(-2, screen_w - 1, screen_h - 1), blue, 0, "back buffer far corner");
}

TEST_F(Graphics, BoxCornersExcludeTheRightAndBottomEdges)
{
    struct Case {
        int filled, x, y;
        Rgba want;
    } cases[] = {
        {1, 1, 1, white}, {1, 3, 4, white}, {1, 4, 1, black}, {1, 1, 5, black}, {1, 0, 1, black},
        {0, 1, 1, white}, {0, 3, 1, white}, {0, 1, 4, white}, {0, 3, 4, white}, {0, 2, 2, black},
        {0, 4, 2, black}, {0, 2, 5, black},
    };
    // Box 1, 1 to 4, 5 covers x 1 to 3 and y 1 to 4; filled lights all of it, outline only its
    // border, which leaves 2, 2 black.
    for (const Case& c : cases) {
        fill(black);
        gfx_draw_box(1, 1, 4, 5, gfx_make_color(255, 255, 255), c.filled);
        expect_near(pixel(-2, c.x, c.y), c.want, 0,
                    std::string(c.filled ? "filled " : "outline ") + std::to_string(c.x) + "," + std::to_string(c.y));
    }
}

TEST_F(Graphics, BilinearBlendsNeighboursWhereNearestKeepsThemApart)
{
    int h = picture("checker.bmp", 2, 2, {black, white, white, black});
    ASSERT_GT(h, 0);
    fill(black);
    // the nearest draw is still queued when the mode changes and must keep its mode
    gfx_set_sampling_mode(0);
    // The 2 x 2 checker stretched to 16 x 16 makes 8-pixel texels, with the seam between x 7 and x
    // 8.
    gfx_draw_graphic_stretched(0, 0, 16, 16, h, 0);
    gfx_set_sampling_mode(1);
    gfx_draw_graphic_stretched(20, 0, 36, 16, h, 0);
    gfx_set_sampling_mode(0);

    Rgba sharp = pixel(-2, 7, 7), sharp_edge = pixel(-2, 8, 7);
    Rgba smooth = pixel(-2, 20 + 7, 7), smooth_edge = pixel(-2, 20 + 8, 7);
    expect_near(sharp, black, 0, "nearest left of the seam");
    expect_near(sharp_edge, white, 0, "nearest right of the seam");
    // With bilinear sampling the pixels on either side of the seam mix black and white, so their
    // red must lie strictly between 20 and 235.
    EXPECT_GT(smooth.r, 20) << smooth;
    EXPECT_LT(smooth.r, 235) << smooth;
    EXPECT_GT(smooth_edge.r, 20) << smooth_edge;
    EXPECT_LT(smooth_edge.r, 235) << smooth_edge;
}

TEST_F(Graphics, InvalidHandlesAreIgnoredAndFailedLoadsGiveMinusOne)
{
    fill(black);
    // 0, -1 and a number never handed out each return -1 from the draw, delete and target calls.
    for (int bad : {0, -1, 12345}) {
        EXPECT_EQ(gfx_draw_graphic(0, 0, bad, 1), -1) << bad;
        EXPECT_EQ(gfx_draw_graphic_rotated(8, 8, 1.0, 0.5, bad, 1, 0, 0), -1) << bad;
        EXPECT_EQ(gfx_draw_graphic_quad(0, 0, 8, 0, 8, 8, 0, 8, bad, 1), -1) << bad;
        EXPECT_EQ(gfx_delete_graphic(bad), -1) << bad;
        EXPECT_EQ(gfx_set_draw_target(bad), -1) << bad;
    }
    expect_near(pixel(-2, 1, 1), black, 0, "nothing drawn");

    // garbage.bmp starts with "BM" followed only by text, and empty.png has no bytes at all.
    std::ofstream(path("garbage.bmp"), std::ios::binary) << "BM this is not a picture at all......";
    std::ofstream(path("empty.png"), std::ios::binary);
    write_bmp(path("whole.bmp"), 4, 4, argb_of(std::vector<Rgba>(16, red)));
    // The BMP is cut to a length short of what write_bmp wrote, and the load must fail.
    std::filesystem::resize_file(path("whole.bmp"), 14 + 108 + 10);
    const std::string bad_files[] = {path("missing.bmp"), path("garbage.bmp"), path("empty.png"), path("whole.bmp")};
    for (const std::string& file : bad_files) EXPECT_EQ(gfx_load_image(file.c_str()), -1) << file;

    // The slots are seeded with 7, so the check below shows that a failed divided load writes -1
    // into every slot.
    int pieces[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(gfx_load_divided_image(path("missing.bmp").c_str(), 6, 3, 2, 2, 2, pieces), -1);
    for (int p : pieces) EXPECT_EQ(p, -1);

    int h = solid(red);
    ASSERT_GT(h, 0);
    // After the delete the handle is stale: drawing and size queries fail, and nothing lands on
    // screen.
    EXPECT_EQ(gfx_delete_graphic(h), 0);
    EXPECT_EQ(gfx_draw_graphic(0, 0, h, 1), -1);
    int w = 0, ht = 0;
    EXPECT_EQ(gfx_get_graphic_size(h, &w, &ht), -1);
    expect_near(pixel(-2, 1, 1), black, 0, "deleted picture draws nothing");
}

TEST_F(Graphics, AStaleHandleNeverNamesThePictureLoadedAfterIt)
{
    fill(black);
    int old = solid(red);
    ASSERT_GT(old, 0);
    ASSERT_EQ(gfx_delete_graphic(old), 0);
    // the freed slot is taken again by the next load, under a new number
    int fresh = solid(green, 6, 2);
    ASSERT_GT(fresh, 0);
    // Handle numbers are not reused: the new load gets a different number, and every call through
    // the old one fails without touching the new picture.
    EXPECT_NE(fresh, old);
    int w = 0, h = 0;
    EXPECT_EQ(gfx_get_graphic_size(old, &w, &h), -1);
    EXPECT_EQ(gfx_draw_graphic(0, 0, old, 1), -1);
    expect_near(pixel(-2, 1, 1), black, 0, "the stale handle drew nothing");
    EXPECT_EQ(gfx_delete_graphic(old), -1);
    ASSERT_EQ(gfx_get_graphic_size(fresh, &w, &h), 0) << "deleting through the stale handle left the new picture";
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 2);

    // a free-then-reload cycle many times over never repeats a number
    std::vector<int> seen{old, fresh};
    gfx_delete_graphic(fresh);
    // Fifty rounds of load and delete, each new number checked against every one seen before.
    for (int i = 0; i < 50; ++i) {
        int again = solid(blue);
        ASSERT_GT(again, 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), again), 0) << again;
        seen.push_back(again);
        gfx_delete_graphic(again);
    }
}

TEST_F(Graphics, DividedPicturesRunLeftToRightThenDown)
{
    // 6 x 4 picture cut into 2 x 2 pieces, 3 columns by 2 rows
    const Rgba colours[6] = {red, green, blue, white, magenta, {0, 255, 255, 255}};
    std::vector<Rgba> pixels(24);
    for (int y = 0; y < 4; ++y) {
        // Each pixel takes the colour of its 2 x 2 block, numbered left to right then down as (y /
        // 2) * 3 + x / 2.
        for (int x = 0; x < 6; ++x) pixels[static_cast<size_t>(y) * 6 + x] = colours[(y / 2) * 3 + x / 2];
    }
    write_bmp(path("sheet.bmp"), 6, 4, argb_of(pixels));
    int pieces[6];
    ASSERT_EQ(gfx_load_divided_image(path("sheet.bmp").c_str(), 6, 3, 2, 2, 2, pieces), 0);
    fill(black);
    for (int i = 0; i < 6; ++i) {
        ASSERT_GT(pieces[i], 0);
        // Each piece handle must differ from every one before it.
        for (int j = 0; j < i; ++j) EXPECT_NE(pieces[i], pieces[j]);
        int w = 0, h = 0;
        EXPECT_EQ(gfx_get_graphic_size(pieces[i], &w, &h), 0);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        // Pieces are drawn 4 pixels apart along the top row, so piece i is read at x i * 4.
        gfx_draw_graphic(i * 4, 0, pieces[i], 1);
    }
    for (int i = 0; i < 6; ++i) {
        expect_near(pixel(-2, i * 4, 0), colours[i], 0, "piece " + std::to_string(i));
        expect_near(pixel(-2, i * 4 + 1, 1), colours[i], 0, "piece " + std::to_string(i));
    }
    // as quads, stretched to 4 x 4, a piece shows none of its neighbours
    for (int i = 0; i < 6; ++i) {
        fill(black);
        // Each piece is stretched over a 4 x 4 quad; any colour taken from the neighbouring piece
        // of the sheet would fail a probe.
        gfx_draw_graphic_quad(10, 10, 14, 10, 14, 14, 10, 14, pieces[i], 1);
        for (int y = 10; y < 14; ++y) {
            for (int x = 10; x < 14; ++x) {
                expect_near(pixel(-2, x, y), colours[i], 0,
                            "quad piece " + std::to_string(i) + " at " + std::to_string(x) + "," + std::to_string(y));
            }
        }
        expect_near(pixel(-2, 14, 14), black, 0, "quad piece " + std::to_string(i) + " far corner");
    }
    // pieces share one texture: deleting one leaves the others drawable
    gfx_delete_graphic(pieces[0]);
    EXPECT_EQ(gfx_draw_graphic(40, 40, pieces[5], 1), 0);
    expect_near(pixel(-2, 40, 40), colours[5], 0, "a remaining piece");
}

// Pictures turned by angles that are not quarter turns, drawn scaled up so
// that each texel covers many pixels: what lands inside the turned picture,
// what stays outside it, and that the draw state still applies.
TEST_F(Graphics, PicturesTurnedByAnyAngleKeepPieceBlendMirrorAndClip)
{
    const Rgba grey = {100, 100, 100, 255}, dark_green = {0, 100, 0, 255};
    const std::vector<Rgba> halves_pixels = halves();
    int halves_picture = picture("turn_halves.bmp", 4, 2, halves_pixels);
    int red_picture = solid(red, 2, 2);
    // a 6 x 2 sheet of three 2 x 2 pieces: red, green, blue
    std::vector<Rgba> sheet(12);
    // (i % 6) / 2 picks red, green or blue for each pair of columns in both rows.
    for (int i = 0; i < 12; ++i) sheet[static_cast<size_t>(i)] = (i % 6) / 2 == 0 ? red : (i % 6) / 2 == 1 ? green : blue;
    write_bmp(path("turn_sheet.bmp"), 6, 2, argb_of(sheet));
    int pieces[3];
    // Three pieces, three across and one down, each 2 x 2.
    ASSERT_EQ(gfx_load_divided_image(path("turn_sheet.bmp").c_str(), 3, 3, 1, 2, 2, pieces), 0);
    // The key is set only while the keyed picture loads, so the other pictures here carry no key.
    gfx_set_transparent_color(255, 0, 255);
    int keyed = picture("turn_keyed.bmp", 2, 1, {magenta, red});
    gfx_set_transparent_color(-1, -1, -1);
    ASSERT_GT(halves_picture, 0);
    ASSERT_GT(red_picture, 0);
    ASSERT_GT(keyed, 0);

    struct Probe {
        int x, y;
        Rgba want;
    };
    // Red 2 x 2 at scale 5 and alpha 128 over grey 100 gives about 178, 50, 50; additive red over
    // 0, 100, 0 gives 255, 100, 0; the keyed 2 x 1 at scale 8 spans about x 12 to 28, so x 14
    // falls on the magenta texel.
    struct Case {
        const char* what;
        int handle;
        double scale, angle;
        int mirror_x, transparent, blend, strength;
        bool clip_left_half;
        Rgba background;
        std::vector<Probe> probes;
    } cases[] = {
        // a 12 x 12 piece turned 30 degrees: its inscribed disc shows only the piece
        {"piece 0", pieces[0], 6.0, M_PI / 6, 0, 1, GFX_BLEND_OPAQUE, 255, false, black,
         {{20, 20, red}, {25, 20, red}, {20, 15, red}, {12, 12, black}, {28, 28, black}}},
        {"piece 1", pieces[1], 6.0, M_PI / 6, 0, 1, GFX_BLEND_OPAQUE, 255, false, black,
         {{20, 20, green}, {15, 20, green}, {20, 25, green}, {28, 12, black}}},
        {"piece 2", pieces[2], 6.0, -M_PI / 6, 0, 1, GFX_BLEND_OPAQUE, 255, false, black,
         {{20, 20, blue}, {16, 23, blue}, {12, 28, black}}},
        // a 16 x 8 picture, red on the left: turned a little, then mirrored
        {"halves", halves_picture, 4.0, 0.2, 0, 1, GFX_BLEND_OPAQUE, 255, false, black,
         {{15, 20, red}, {25, 20, blue}}},
        {"halves mirrored", halves_picture, 4.0, 0.2, 1, 1, GFX_BLEND_OPAQUE, 255, false, black,
         {{15, 20, blue}, {25, 20, red}}},
        {"alpha strength", red_picture, 5.0, 0.4, 0, 1, GFX_BLEND_ALPHA, 128, false, grey,
         {{20, 20, {178, 50, 50, 255}}, {5, 5, grey}}},
        {"additive", red_picture, 5.0, 0.4, 0, 1, GFX_BLEND_ADD, 255, false, dark_green,
         {{20, 20, {255, 100, 0, 255}}, {5, 5, dark_green}}},
        // the colour key: see-through when drawn with transparency, shown without
        {"keyed, transparent", keyed, 8.0, 0.1, 0, 1, GFX_BLEND_OPAQUE, 255, false, green,
         {{14, 20, green}, {26, 20, red}}},
        {"keyed, not transparent", keyed, 8.0, 0.1, 0, 0, GFX_BLEND_OPAQUE, 255, false, green,
         {{14, 20, magenta}, {26, 20, red}}},
        {"clipped at x 20", red_picture, 5.0, 0.3, 0, 1, GFX_BLEND_OPAQUE, 255, true, black,
         {{19, 20, red}, {20, 20, black}, {22, 18, black}}},
    };
    for (const Case& c : cases) {
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        fill(c.background);
        // The clip is set after the background fill and reset after the draw, so the fill and the
        // probes see the whole screen.
        if (c.clip_left_half) gfx_set_clip_rect(0, 0, 20, screen_h);
        gfx_set_blend_mode(c.blend, c.strength);
        EXPECT_EQ(gfx_draw_graphic_rotated(20, 20, c.scale, c.angle, c.handle, c.transparent, c.mirror_x, 0), 0)
            << c.what;
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        gfx_set_clip_rect(0, 0, screen_w, screen_h);
        for (const Probe& p : c.probes)
            expect_near(pixel(-2, p.x, p.y), p.want, 2,
                        std::string(c.what) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
}

TEST_F(Graphics, TransparentColourIsKeyedOutOfLaterPictures)
{
    const std::vector<Rgba> pixels = {magenta, red, red, magenta};
    int before = picture("before.bmp", 2, 2, pixels);
    gfx_set_transparent_color(255, 0, 255);
    int after = picture("after.bmp", 2, 2, pixels);
    ASSERT_GT(before, 0);
    ASSERT_GT(after, 0);
    struct Case {
        int handle, transparent;
        Rgba key_pixel;
    } cases[] = {{after, 1, green}, {after, 0, magenta}, {before, 1, magenta}};
    for (const Case& c : cases) {
        fill(green);
        gfx_draw_graphic(4, 4, c.handle, c.transparent);
        std::string what = std::string(c.handle == after ? "after" : "before") + " transparent " +
                           std::to_string(c.transparent);
        expect_near(pixel(-2, 4, 4), c.key_pixel, 0, what);
        expect_near(pixel(-2, 5, 4), red, 0, what);
    }
}

TEST_F(Graphics, SavedScreenImageLoadsBackTheSame)
{
    fill(black);
    gfx_draw_box(2, 2, 6, 4, gfx_make_color(10, 200, 30), 1);
    gfx_draw_box(6, 4, 9, 7, gfx_make_color(250, 5, 128), 1);
    std::string file = path("shot.bmp");
    // Saves 1, 1 to 9, 7 with the right and bottom excluded, so the file is 8 x 6.
    ASSERT_EQ(gfx_save_screen_image(1, 1, 9, 7, file.c_str()), 0);
    int h = gfx_load_image(file.c_str());
    ASSERT_GT(h, 0);
    int w = 0, ht = 0;
    gfx_get_graphic_size(h, &w, &ht);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(ht, 6);

    int surface = gfx_create_screen(8, 6, 0);
    gfx_set_draw_target(surface);
    // The loaded copy is drawn without transparency onto a surface of its own size, and each pixel
    // must equal the back buffer pixel one right and one down.
    gfx_draw_graphic(0, 0, h, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            expect_near(pixel(surface, x, y), pixel(-2, x + 1, y + 1), 0,
                        "at " + std::to_string(x) + "," + std::to_string(y));
        }
    }
    // Saving into a folder that does not exist returns -1.
    EXPECT_EQ(gfx_save_screen_image(0, 0, 4, 4, (dir / "no_such_folder" / "x.bmp").string().c_str()), -1);
}

TEST_F(Graphics, StraightRgbaImagesBlendInOrder)
{
    fill(black);
    // Four bytes per pixel, red, green, blue, alpha, not premultiplied; blue at alpha 128 over
    // black gives about 0, 0, 128.
    const unsigned char first[2 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
    const unsigned char second[2 * 4] = {0, 255, 0, 255, 0, 0, 0, 0};
    // both draws are queued before either is run; the second must not
    // overwrite the pixels of the first
    gfx_draw_rgba_pixels(first, 2, 1, 0, 0);
    gfx_draw_rgba_pixels(second, 2, 1, 0, 1);
    expect_near(pixel(-2, 0, 0), red, 0, "first image");
    expect_near(pixel(-2, 1, 0), {0, 0, 128, 255}, 2, "first image, half see-through");
    expect_near(pixel(-2, 0, 1), green, 0, "second image");
    expect_near(pixel(-2, 1, 1), black, 0, "second image, see-through");
}

TEST_F(Graphics, SurfacesDrawAsPicturesAndClearToBlack)
{
    int surface = gfx_create_screen(8, 8, 0);
    ASSERT_GT(surface, 0);
    gfx_set_draw_target(surface);
    fill(blue);
    gfx_draw_box(0, 0, 4, 8, gfx_make_color(255, 0, 0), 1);
    // The surface is the current target, so drawing it returns -1.
    EXPECT_EQ(gfx_draw_graphic(0, 0, surface, 1), -1) << "a surface cannot draw onto itself";
    gfx_set_draw_target(-2);
    fill(black);
    gfx_set_sampling_mode(1);
    // The 8 x 8 surface is stretched to 32 x 32 with bilinear sampling; the probes sit well inside
    // each half, where all neighbours share one colour.
    gfx_draw_graphic_stretched(0, 0, 32, 32, surface, 1);
    gfx_set_sampling_mode(0);
    expect_near(pixel(-2, 2, 2), red, 0, "left half");
    expect_near(pixel(-2, 30, 30), blue, 0, "right half");

    gfx_set_draw_target(surface);
    gfx_clear_screen();
    expect_near(pixel(surface, 0, 0), black, 0, "cleared");

    // a surface with alpha clears see-through and lays only what was drawn on it
    int layer = gfx_create_screen(8, 8, 1);
    ASSERT_GT(layer, 0);
    gfx_set_draw_target(layer);
    gfx_clear_screen();
    gfx_draw_box(0, 0, 2, 2, gfx_make_color(255, 255, 255), 1);
    gfx_set_draw_target(-2);
    fill(blue);
    gfx_draw_graphic(0, 0, layer, 1);
    expect_near(pixel(-2, 1, 1), white, 0, "drawn part of the layer");
    expect_near(pixel(-2, 5, 5), blue, 0, "see-through part of the layer");
    gfx_set_draw_target(surface);
    // deleting the current target falls back to the back buffer
    gfx_delete_graphic(surface);
    EXPECT_EQ(gfx_draw_box(0, 0, 2, 2, gfx_make_color(0, 255, 0), 1), 0);
    expect_near(pixel(-2, 0, 0), green, 0, "back buffer after deleting the target");
}

}  // namespace

// Turned pictures are copied trimmed to the rows and columns that hold
// picture, and a solid-or-clear picture drawn at full strength is tinted
// before the copy. Neither may move a pixel: every case is drawn over a
// patterned background both ways and the whole screen compared.
TEST_F(Graphics, TrimmedTurnedDrawsMatchTheWholeTurnedBoxPixelForPixel)
{
    // a 5 x 3 picture with a clear hole and colours in every channel
    std::vector<Rgba> solid_or_clear(15);
    // Pixel 7 is clear and the others vary in every channel with i, so a pixel that moved or was
    // tinted wrongly changes the comparison.
    for (int i = 0; i < 15; ++i)
        solid_or_clear[static_cast<size_t>(i)] = i == 7 ? Rgba{0, 0, 0, 0} : Rgba{40 + 13 * i, 200 - 9 * i, 17 * i, 255};
    int binary = picture("trim_binary.bmp", 5, 3, solid_or_clear);
    // the same with half-clear pixels, which the renderer must blend itself
    std::vector<Rgba> soft = solid_or_clear;
    // Alpha 128 and 60 make partly clear pixels, which must be blended rather than copied.
    soft[3].a = 128;
    soft[11].a = 60;
    int partial = picture("trim_partial.bmp", 5, 3, soft);
    ASSERT_GT(binary, 0);
    ASSERT_GT(partial, 0);

    struct Case {
        int handle;
        double scale, angle;
        int mirror_x, mirror_y, transparent, blend, strength, r, g, b;
    } cases[] = {
        {binary, 7.0, 0.5, 0, 0, 1, GFX_BLEND_OPAQUE, 255, 255, 255, 255},
        {binary, 6.3, 2.2, 1, 0, 1, GFX_BLEND_OPAQUE, 255, 200, 90, 31},
        {binary, 9.1, -0.8, 0, 1, 1, GFX_BLEND_ALPHA, 255, 120, 255, 7},
        {binary, 4.4, 1.1, 0, 0, 0, GFX_BLEND_OPAQUE, 255, 77, 133, 250},
        {binary, 8.0, 0.3, 1, 1, 1, GFX_BLEND_ALPHA, 140, 180, 60, 255},
        {binary, 5.5, 3.9, 0, 0, 1, GFX_BLEND_ADD, 200, 150, 255, 90},
        {partial, 7.7, 0.9, 0, 0, 1, GFX_BLEND_OPAQUE, 255, 210, 100, 45},
        {partial, 6.0, -2.6, 1, 0, 1, GFX_BLEND_ADD, 255, 255, 255, 255},
        {partial, 10.2, 0.05, 0, 0, 1, GFX_BLEND_ALPHA, 99, 255, 40, 140},
    };
    // Draws the patterned background and every case with plain turned draws on or off, returns the
    // screen bytes, and turns plain draws off again.
    auto draw_all = [&](int plain) {
        test_use_plain_turned_draws(plain);
        gfx_set_draw_brightness(255, 255, 255);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        // 4 x 4 cells coloured from their position, so a shifted or wrongly blended pixel differs
        // from the pixel under it.
        for (int y = 0; y < screen_h; y += 4)
            for (int x = 0; x < screen_w; x += 4)
                gfx_draw_box(x, y, x + 4, y + 4, gfx_make_color((x * 7) & 255, (y * 11) & 255, (x + y) * 3 & 255), 1);
        int n = 0;
        for (const Case& c : cases) {
            gfx_set_blend_mode(c.blend, c.strength);
            gfx_set_draw_brightness(c.r, c.g, c.b);
            // the last case reaches past the screen's edge, the rest spread over it
            int cx = n == 8 ? 2 : 10 + 13 * (n % 4), cy = n == 8 ? 44 : 10 + 14 * (n / 4);
            EXPECT_EQ(gfx_draw_graphic_rotated(cx, cy, c.scale, c.angle, c.handle, c.transparent, c.mirror_x,
                                               c.mirror_y),
                      0)
                << n;
            ++n;
        }
        gfx_set_draw_brightness(255, 255, 255);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        std::vector<unsigned char> shot(static_cast<size_t>(screen_w) * screen_h * 4);
        EXPECT_EQ(test_read_pixels(-2, 0, 0, screen_w, screen_h, shot.data()), 0);
        test_use_plain_turned_draws(0);
        return shot;
    };
    // The whole-box pass runs first and the trimmed pass second; every byte of the two screens
    // must match.
    std::vector<unsigned char> whole = draw_all(1), trimmed = draw_all(0);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != trimmed[i];
    EXPECT_EQ(differing, 0);
    // the pictures did land: the screen is not just the background
    std::vector<unsigned char> background = whole;
    int drawn = 0;
    // The background is redrawn alone and read into background, and more than 1000 bytes of the
    // full screen must differ from it.
    test_use_plain_turned_draws(1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    for (int y = 0; y < screen_h; y += 4)
        for (int x = 0; x < screen_w; x += 4)
            gfx_draw_box(x, y, x + 4, y + 4, gfx_make_color((x * 7) & 255, (y * 11) & 255, (x + y) * 3 & 255), 1);
    test_use_plain_turned_draws(0);
    ASSERT_EQ(test_read_pixels(-2, 0, 0, screen_w, screen_h, background.data()), 0);
    for (size_t i = 0; i < whole.size(); ++i) drawn += whole[i] != background[i];
    EXPECT_GT(drawn, 1000);
}

namespace {

// Collects the lines the recorder passes, in order; cleared at the start of each round.
std::vector<std::string> recorded_draws;
void record_one(const char* line) { recorded_draws.emplace_back(line); }

}  // namespace

TEST_F(Graphics, TheDrawRecordNamesEachRequestWithItsPictureFromTheDataFolderOn)
{
    std::filesystem::create_directories(dir / "data" / "pics");
    int sheet = picture("data/pics/sheet.bmp", 8, 4, std::vector<Rgba>(32, red));
    // A 4 x 4 piece taken from x 4 of the 8 x 4 sheet; the record names it by the sheet's file and
    // that rectangle.
    int piece = gfx_derive_graphic(4, 0, 4, 4, sheet);
    int surface = gfx_create_screen(16, 8, 0);
    ASSERT_GT(piece, 0);
    ASSERT_GT(surface, 0);
    // The same draws are recorded with the kit's raster on and then off, and both rounds must give
    // the same lines.
    for (int raster : {1, 0}) {
        test_use_raster(raster);
        recorded_draws.clear();
        test_set_draw_recorder(record_one);
        gfx_set_draw_target(surface);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 128);
        gfx_draw_graphic(3, -2, piece, 1);
        gfx_set_draw_target(-2);
        gfx_draw_graphic_rotated(10, 12, 2.0, 0.5, sheet, 0, 1, 0);
        gfx_draw_box(1, 2, 5, 6, gfx_make_color(0x12, 0x34, 0x56), 0);
        gfx_present();
        // Unhooking the recorder stops the record, so the box below adds no line.
        test_set_draw_recorder(nullptr);
        gfx_draw_box(0, 0, 1, 1, 0, 1);   // no longer recorded
        // Pictures are named by their path from the data folder on, and the box colour is written
        // as six hex digits.
        const std::vector<std::string> expected = {
            "target (surface 16x8)",
            "blend 1 128",
            "draw data/pics/sheet.bmp[4,0,4,4] at 3,-2 transparent 1",
            "target (back buffer)",
            "turn data/pics/sheet.bmp[0,0,8,4] at 10,12 scale 2 angle 0.5 transparent 0 mirror 1,0",
            "box 1,2 5,6 colour 123456 filled 0",
            "present",
        };
        EXPECT_EQ(recorded_draws, expected) << "raster " << raster;
    }
    // Raster goes back on, as SetUp set it.
    test_use_raster(1);
}
