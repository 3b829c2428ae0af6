// Text on the headless kit: private fonts, face choice, measuring and drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/font_faces.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/kit_font.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

// Installed font files used by several tests; the tests that need IPA Gothic skip when it cannot
// be read, while the DejaVu tests assert its registration or opening.
const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const ipa_gothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Back buffer size; screen() returns screen_w * screen_h pixels, and each scan indexes them as y *
// screen_w + x.
constexpr int screen_w = 160, screen_h = 48;

// One read-back pixel, its channels copied from the RGBA bytes of test_read_pixels.
struct Pixel {
    int r, g, b, a;
};

class Fonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        use_headless_kit();
        test_use_raster(1);   // the kit's own drawing is under test
        // The mode is asserted before sys_init starts the kit, so a failure ends the test before
        // any font call runs.
        ASSERT_EQ(gfx_set_screen_mode(screen_w, screen_h, 32, 60), 0);
        ASSERT_EQ(sys_init(), 0);
        // -2 is the target that screen() reads back, which the draw record calls the back buffer;
        // clearing it makes every pixel black, which the scans treat as unlit.
        gfx_set_draw_target(-2);
        gfx_clear_screen();
        // Size, thickness, render type and face go back to the same starting values for each test,
        // because the tests below change them; the one-bit test relies on render type 0 from here.
        font_set_size(-1);
        font_set_thickness(-1);
        font_set_render_type(0);
        font_set_face("");
    }

    // Undoes the sys_init of SetUp after each test.
    void TearDown() override { sys_shutdown(); }

    // Reads the whole back buffer as four bytes per pixel and unpacks it in row order; the byte
    // buffer starts zero-filled, so a failed read is reported and still yields a black screen.
    static std::vector<Pixel> screen()
    {
        std::vector<unsigned char> rgba(screen_w * screen_h * 4);
        EXPECT_EQ(test_read_pixels(-2, 0, 0, screen_w, screen_h, rgba.data()), 0);
        std::vector<Pixel> out(screen_w * screen_h);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]};
        }
        return out;
    }
};

// Only colour decides, so a pixel with zero colour counts as unlit whatever its alpha.
bool is_black(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

}  // namespace

TEST_F(Fonts, RegisteredFileIsChosenByFaceNameOrPathUntilRemoved)
{
    // After registration the same file can be chosen by its family name, in any case, and by its
    // path.
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    EXPECT_EQ(font_set_face("DejaVu Sans"), 0);
    EXPECT_EQ(font_set_face("dejavu sans"), 0);   // face names ignore case, as on Windows
    EXPECT_EQ(font_set_face(dejavu), 0);
    // An unknown face returns -1 but leaves text measurable, as the next line checks.
    EXPECT_EQ(font_set_face("No Such Face"), -1);
    EXPECT_GT(font_get_text_width("A"), 0);       // an unknown face still measures with a fallback

    // Each add needs its own remove: after two adds the face survives the first remove, goes with
    // the second, and a third remove finds nothing and returns 0.
    EXPECT_EQ(sys_add_font_resource(dejavu), 1);  // a second registration counts up
    EXPECT_EQ(sys_remove_font_resource(dejavu), 1);
    EXPECT_EQ(font_set_face("DejaVu Sans"), 0);
    EXPECT_EQ(sys_remove_font_resource(dejavu), 1);
    EXPECT_EQ(font_set_face("DejaVu Sans"), -1);
    EXPECT_EQ(sys_remove_font_resource(dejavu), 0);
}

TEST_F(Fonts, FilesThatAreNoFontAddNothing)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::string text_file = folder.write("not_a_font", "not a font\n");
    const char* cases[] = {"/nonexistent/font.ttf", text_file.c_str(), "", nullptr};
    // A missing file, a text file, an empty path and null each return 0; removing a path that was
    // never added also returns 0.
    for (const char* path : cases) EXPECT_EQ(sys_add_font_resource(path), 0) << (path ? path : "(null)");
    EXPECT_EQ(sys_remove_font_resource("/nonexistent/font.ttf"), 0);
}

TEST_F(Fonts, LocalisedFamilyNameChoosesTheFace)
{
    // Skips rather than fails, so the test runs only where that font file exists.
    if (access(ipa_gothic, R_OK) != 0) GTEST_SKIP() << "no IPA Gothic font installed";
    ASSERT_EQ(sys_add_font_resource(ipa_gothic), 1);
    EXPECT_EQ(font_set_face("IPAGothic"), 0);
    // The face also answers to its Japanese family name, one of the names the FontNames test
    // expects to read from the file.
    EXPECT_EQ(font_set_face("IPAゴシック"), 0);
    EXPECT_GT(font_get_text_width("フォント"), 0);
    EXPECT_EQ(sys_remove_font_resource(ipa_gothic), 1);
}

TEST_F(Fonts, TextWidthGrowsWithSizeAndLength)
{
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    font_set_face("DejaVu Sans");
    // previous starts at 0, so the first size only needs a positive width and each later size must
    // measure "RESUME" strictly wider than the one before.
    int previous = 0;
    for (int size : {8, 12, 16, 24, 32}) {
        ASSERT_EQ(font_set_size(size), 0);
        int width = font_get_text_width("RESUME");
        EXPECT_GT(width, previous) << "size " << size;
        previous = width;
    }
    font_set_size(16);
    EXPECT_GT(font_get_text_width("RETURN TO TITLE"), font_get_text_width("RETURN"));
    // Empty and null strings measure 0, and size 0 is refused with -1.
    EXPECT_EQ(font_get_text_width(""), 0);
    EXPECT_EQ(font_get_text_width(nullptr), 0);
    EXPECT_EQ(font_set_size(0), -1);
    sys_remove_font_resource(dejavu);
}

TEST_F(Fonts, BoldThicknessWidensText)
{
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    font_set_face("DejaVu Sans");
    // Thickness 1 and thickness 9 on the same string: the heavier weight must come out wider.
    font_set_thickness(1);
    int thin = font_get_text_width("AREA RESTART");
    font_set_thickness(9);
    EXPECT_GT(font_get_text_width("AREA RESTART"), thin);
    sys_remove_font_resource(dejavu);
}

TEST_F(Fonts, OneBitTextDrawsOnlyTheTextColourInsideItsBox)
{
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    font_set_face("DejaVu Sans");
    // Measured with the face and size that also draw, so the box check below uses this width as
    // the text's horizontal extent.
    int width = font_get_text_width("Hello");
    // Drawn with render type 0 from SetUp and 0 as the last argument, where the edge test passes
    // an edge colour; every lit pixel must then be pure green, with no blended shades.
    ASSERT_EQ(font_draw_text(10, 8, "Hello", gfx_make_color(0, 255, 0), 0), 0);
    int lit = 0;
    std::vector<Pixel> px = screen();
    for (int y = 0; y < screen_h; ++y) {
        for (int x = 0; x < screen_w; ++x) {
            const Pixel& p = px[y * screen_w + x];
            if (is_black(p)) continue;
            ++lit;
            EXPECT_TRUE(p.r == 0 && p.g == 255 && p.b == 0) << x << "," << y;
            // Lit pixels must lie between x 10 and 10 + width and within 16 rows down from y 8.
            EXPECT_TRUE(x >= 10 && x < 10 + width && y >= 8 && y < 8 + 16) << x << "," << y;
        }
    }
    // More than 20 lit pixels rules out a draw that put nothing on screen, which would pass both
    // loops with no checks made.
    EXPECT_GT(lit, 20);
    sys_remove_font_resource(dejavu);
}

TEST_F(Fonts, EdgeSurroundsTheTextInItsOwnColour)
{
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    font_set_face("DejaVu Sans");
    // White text with red passed as the fifth argument, the edge colour.
    ASSERT_EQ(font_draw_text(10, 8, "I", gfx_make_color(255, 255, 255), gfx_make_color(255, 0, 0)), 0);
    std::vector<Pixel> px = screen();
    int white = 0, red = 0;
    for (const Pixel& p : px) {
        white += p.r == 255 && p.g == 255 && p.b == 255;
        red += p.r == 255 && p.g == 0 && p.b == 0;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(red, 0);
    // the edge runs along both sides of the stem of the I: find a row with red, white, red
    bool framed = false;
    // Each row becomes a string of '.', 'W', 'R' or '?', with 'W' picked by green 255, which only
    // the white text has; a row holding both "RW" and "WR" has red on both sides of white.
    for (int y = 0; y < screen_h && !framed; ++y) {
        std::string row;
        for (int x = 0; x < screen_w; ++x) {
            const Pixel& p = px[y * screen_w + x];
            row += is_black(p) ? '.' : (p.g == 255 ? 'W' : (p.r == 255 ? 'R' : '?'));
        }
        framed = row.find("RW") != std::string::npos && row.find("WR") != std::string::npos;
    }
    EXPECT_TRUE(framed);
    sys_remove_font_resource(dejavu);
}

TEST_F(Fonts, AntiAliasedTextBlendsItsEdgesAndDefaultFontNeedsNoRegistration)
{
    // Render type 2 with no font registered: the empty face from SetUp must still measure and
    // draw.
    font_set_render_type(2);
    ASSERT_GT(font_get_text_width("Oo"), 0);   // the system font stands in
    ASSERT_EQ(font_draw_text(4, 4, "Oo", gfx_make_color(255, 255, 255), 0), 0);
    int partial = 0, full = 0;
    for (const Pixel& p : screen()) {
        // Red 255 counts as full coverage and red from 1 to 254 as a blended edge; white text on
        // black must give both.
        if (p.r == 255) ++full;
        else if (p.r > 0) ++partial;
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(partial, 0);
    // Empty and null text draw nothing and still return 0.
    EXPECT_EQ(font_draw_text(4, 4, "", 0xFFFFFF, 0), 0);
    EXPECT_EQ(font_draw_text(4, 4, nullptr, 0xFFFFFF, 0), 0);
}

TEST_F(Fonts, JapaneseTextWithoutARegisteredFontUsesASystemFontWithKana)
{
    if (access(ipa_gothic, R_OK) != 0) GTEST_SKIP() << "no IPA Gothic font installed";
    // the Latin system font has no kana and would draw the same empty box for each
    ASSERT_EQ(sys_add_font_resource(ipa_gothic), 1);
    font_set_face("IPAGothic");
    // The width with IPA Gothic chosen is the reference for the fallback check below.
    int with_kana = font_get_text_width("あいう");
    ASSERT_EQ(sys_remove_font_resource(ipa_gothic), 1);
    font_set_face("");
    // With the font removed and the empty face chosen, the same kana must measure exactly that
    // width again.
    EXPECT_EQ(font_get_text_width("あいう"), with_kana);
}

TEST_F(Fonts, RedrawingTheSameTextFollowsColourAndSizeChanges)
{
    ASSERT_EQ(sys_add_font_resource(dejavu), 1);
    font_set_face("DejaVu Sans");
    // Returns the rightmost and lowest lit pixel, and writes through color the colour of the last
    // lit pixel in scan order; -1, -1 means nothing was lit.
    auto lit_box = [](uint32_t* color) {
        int right = -1, bottom = -1;
        std::vector<Pixel> px = Fonts::screen();
        for (int y = 0; y < screen_h; ++y) {
            for (int x = 0; x < screen_w; ++x) {
                const Pixel& p = px[y * screen_w + x];
                if (is_black(p)) continue;
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                *color = static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return std::make_pair(right, bottom);
    };
    uint32_t color = 0;
    ASSERT_EQ(font_draw_text(2, 2, "MENU", gfx_make_color(0, 255, 0), 0), 0);
    auto small = lit_box(&color);
    EXPECT_EQ(color, 0x00FF00u);

    gfx_clear_screen();
    ASSERT_EQ(font_draw_text(2, 2, "MENU", gfx_make_color(255, 0, 0), 0), 0);
    // Only the colour changed, so the same text must light exactly the same box, now in red.
    EXPECT_EQ(lit_box(&color), small);
    EXPECT_EQ(color, 0xFF0000u);

    gfx_clear_screen();
    // Size 28 must push both the right and bottom edges past those of the draw at the starting
    // size.
    font_set_size(28);
    ASSERT_EQ(font_draw_text(2, 2, "MENU", gfx_make_color(255, 0, 0), 0), 0);
    auto large = lit_box(&color);
    EXPECT_GT(large.first, small.first);
    EXPECT_GT(large.second, small.second);
    sys_remove_font_resource(dejavu);
}

TEST(FontNames, EveryFamilyNameOfAFaceIsRead)
{
    // a folder of its own: another build's run may be reading or removing its own copy
    TempWorkFolder folder{TempWorkFolder::no_cd};
    // The first 300 bytes of DejaVu are copied here, giving the truncated case below a file that
    // ends inside the font.
    std::string truncated = folder.file("truncated");
    {
        FILE* in = std::fopen(dejavu, "rb");
        ASSERT_NE(in, nullptr);
        std::vector<char> head(300);
        // Asserting the full 300 bytes were read makes the copy exactly that long.
        ASSERT_EQ(std::fread(head.data(), 1, head.size(), in), head.size());
        std::fclose(in);
        FILE* out = std::fopen(truncated.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(head.data(), 1, head.size(), out);
        std::fclose(out);
    }
    struct Case {
        const char* path;
        int face;
        std::vector<std::string> expected;   // each must be among the names read; empty = none read
    } cases[] = {
        {dejavu, 0, {"DejaVu Sans"}},
        {ipa_gothic, 0, {"IPAGothic", "IPAゴシック"}},
        {dejavu, 1, {}},                 // not a collection: only face 0 exists
        {truncated.c_str(), 0, {}},      // the table directory points past the end
        {"/nonexistent/font.ttf", 0, {}},
    };
    for (const Case& c : cases) {
        // A missing font skips only cases that expect names; cases that expect none still run, so
        // the nonexistent path is checked for a count of 0.
        if (access(c.path, R_OK) != 0 && !c.expected.empty()) continue;
        // Room for up to 8 names of font_name_capacity characters each; the return value is how
        // many were filled.
        char names[8][font_name_capacity];
        int count = font_read_family_names(c.path, c.face, names, 8);
        if (c.expected.empty()) {
            EXPECT_EQ(count, 0) << c.path;
        }
        for (const std::string& want : c.expected) {
            bool found = false;
            // Each expected name must equal one of the first count entries; any further names read
            // are allowed.
            for (int i = 0; i < count; ++i) found = found || want == names[i];
            EXPECT_TRUE(found) << c.path << " lacks " << want;
        }
    }
}
