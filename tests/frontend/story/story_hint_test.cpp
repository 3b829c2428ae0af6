// The story scene writes its key hint "OK:NEXT CANCEL:SKIP" in the bitmap
// font from (280, 242), near the screen's foot. Read back from the screen,
// every pixel of its letters must show, inside the text frame's box and in
// a colour that stands out from the box beneath it.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int glyph_cell = 10;
constexpr int cancel_key = KEY_NUMPAD2;   // the default CANCEL binding
const std::string hint = "OK:NEXT CANCEL:SKIP";
// character i of the hint is a 10 x 10 glyph centred on (284 + 8 i, 247)
constexpr int hint_left = 279, hint_top = 242;
constexpr int hint_width = 8 * 18 + glyph_cell;

int contrast(const Pixel& a, const Pixel& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

TEST_F(FrontEnd, TheStoryKeyHintShowsWholeInsideItsBox)
{
    test_use_raster(1);   // reads the drawn pixels back
    open_program();
    story_enabled = 1;

    // the letter pixels the hint should bring, from the selected glyph set
    int letter_pixels = 0;
    Pixel ink;
    for (char c : hint) {
        for (const Pixel& p : read_picture_pixels(font_glyphs[static_cast<int>(c)], glyph_cell, glyph_cell,
                                                  screen_surface)) {
            if (!p.opaque) continue;
            ++letter_pixels;
            ink = p;
        }
    }
    ASSERT_GT(letter_pixels, 0);

    // a look at frame 60, with the page shown and the fade long over
    std::vector<Pixel> screen;
    use_hands({{0, 60}, {cancel_key}});
    hands().observe = [&](int f) {
        if (f == 60) screen = read_surface_pixels(screen_surface, 0, 0, screen_width, screen_height);
    };
    EXPECT_EQ(story_scene(1), 1);
    ASSERT_EQ(screen.size(), static_cast<size_t>(screen_width) * screen_height);

    int frame_picture = gfx_load_image("data/story/waku.bmp");
    ASSERT_GE(frame_picture, 0);
    std::vector<Pixel> frame = read_picture_pixels(frame_picture, screen_width, screen_height, screen_surface);
    gfx_delete_graphic(frame_picture);
    ASSERT_EQ(frame.size(), screen.size());

    auto at = [](const std::vector<Pixel>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y) * screen_width + x];
    };
    int shown = 0;
    for (int y = hint_top; y < screen_height; ++y) {
        for (int x = hint_left; x < hint_left + hint_width; ++x) {
            if (!same_colour(at(screen, x, y), ink, 2)) continue;
            ++shown;
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // inside the box: the frame covers the pixel and its neighbours
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    ASSERT_TRUE(y + dy < screen_height && at(frame, x + dx, y + dy).opaque);
            EXPECT_GE(contrast(ink, at(frame, x, y)), 150);
        }
    }
    // fewer: letters cut off at the foot; more: the box has the letters' colour
    EXPECT_EQ(shown, letter_pixels);
}
