// The configuration menus stand their rows 9 (KEY CONFIG) or 12 pixels
// apart. Read back from the screen, every row's letters must keep to their
// own band with a blank line before the next row's, or the rows run into
// each other and cannot be read.
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;
constexpr int glyph_cell = 10;   // the bitmap font's pieces are 10 x 10
constexpr int gap_frames = 3;    // Hands' default gap after every press

// The colours of the two glyph sets' letters (selected and plain), taken
// from the font pictures themselves.
std::vector<Pixel> glyph_inks()
{
    std::vector<Pixel> inks;
    for (const int* set : {font_glyphs, font2_glyphs}) {
        for (const Pixel& p : read_picture_pixels(set[static_cast<int>('E')], glyph_cell, glyph_cell, screen_surface)) {
            if (p.opaque) {
                inks.push_back(p);
                break;
            }
        }
    }
    return inks;
}

// The lines of the screen (from top, height lines on) that hold any letter
// pixel right of the menus' left edge.
std::vector<bool> lines_with_ink(const std::vector<Pixel>& screen, const std::vector<Pixel>& inks, int top, int height)
{
    const int left = 48;
    std::vector<bool> inked(static_cast<size_t>(height), false);
    for (int y = 0; y < height; ++y)
        for (int x = left; x < screen_width; ++x)
            for (const Pixel& ink : inks)
                if (same_colour(screen[static_cast<size_t>(top + y) * screen_width + x], ink, 2)) inked[y] = true;
    return inked;
}

struct RowRun {
    int first, last;
};

std::vector<RowRun> runs_of(const std::vector<bool>& inked, int top)
{
    std::vector<RowRun> runs;
    for (int y = 0; y < static_cast<int>(inked.size()); ++y) {
        if (!inked[y]) continue;
        if (runs.empty() || runs.back().last != top + y - 1) runs.push_back({top + y, top + y});
        else runs.back().last = top + y;
    }
    return runs;
}

class MenuRows : public FrontEnd {};

}  // namespace

// The rows' tops, from the menus' layouts: CONFIG 8 rows from y 96 every 12;
// KEY CONFIG 16 rows every 9 (DEFAULT at 222, RETURN at 231); PAD CONFIG 11
// rows every 12 (DEFAULT at 204, RETURN at 216).
TEST_F(MenuRows, EveryRowKeepsToItsOwnBand)
{
    struct Case {
        const char* name;
        std::vector<Press> path;   // from the title's main menu
        std::vector<Press> out;    // back to the main menu and QUIT
        int state, first_row, pitch, rows;
    };
    const Case cases[] = {
        {"CONFIG", {{U}, {U}, {OK}}, {{ESC}, {D}, {OK}}, TITLE_CONFIG, 96, 12, 8},
        {"KEY CONFIG", {{U}, {U}, {OK}, {OK}}, {{ESC}, {ESC}, {D}, {OK}}, TITLE_KEY_CONFIG, 96, 9, 16},
        {"PAD CONFIG", {{U}, {U}, {OK}, {D}, {OK}}, {{ESC}, {ESC}, {D}, {OK}}, TITLE_PAD_CONFIG, 96, 12, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_open) open_program();
        tutorial_done = 1;
        fade_alpha = 0;
        const std::vector<Pixel> inks = glyph_inks();
        ASSERT_EQ(inks.size(), 2u);

        // the menu is open from the frame after the last press; look a
        // dozen frames later, with nothing held
        int look_at = gap_frames + 1;
        for (const Press& p : c.path) look_at += p.hold + gap_frames;
        look_at += 12;
        std::vector<Press> plan = c.path;
        plan.push_back({0, 24});   // nothing held while the screen is read
        plan.insert(plan.end(), c.out.begin(), c.out.end());
        std::vector<Pixel> screen;
        int state_seen = -1;
        use_hands(plan);
        hands().observe = [&](int f) {
            if (f != look_at) return;
            screen = read_surface_pixels(screen_surface, 0, 0, screen_width, screen_height);
            state_seen = title.state;
        };
        close_after(2000);
        EXPECT_EQ(title_screen(), 0);   // left by QUIT, not by the closed window
        ASSERT_EQ(state_seen, c.state);
        ASSERT_EQ(screen.size(), static_cast<size_t>(screen_width) * screen_height);

        const int top = c.first_row - 4;
        const int bottom = c.first_row + c.pitch * c.rows + 4;
        std::vector<RowRun> runs = runs_of(lines_with_ink(screen, inks, top, bottom - top), top);
        ASSERT_EQ(runs.size(), static_cast<size_t>(c.rows));
        for (int i = 0; i < c.rows; ++i) {
            int band_top = c.first_row + c.pitch * i;
            EXPECT_GE(runs[i].first, band_top) << "row " << i;
            EXPECT_LT(runs[i].last, band_top + c.pitch - 1) << "row " << i;   // a blank line before the next row
        }
    }
}
