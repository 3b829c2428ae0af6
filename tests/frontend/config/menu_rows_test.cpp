// The configuration menus read back from the screen. They stand their rows
// 9 (KEY CONFIG) or 12 pixels apart: every row's letters must keep to their
// own band with a blank line before the next row's, or the rows run into
// each other and cannot be read. LANGUAGE must show every language by name,
// and a switch must show on the screen and outlive the program.
#include <cstring>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "frontend/title/title_scene.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;
constexpr int glyph_cell = 10;   // the bitmap font's pieces are 10 x 10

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

// The right-most column left of x_end that holds a letter pixel in the row
// drawn at y; -1 for none. A bitmap text at x puts character i's letters
// between x + 8 i and x + 8 i + 7.
int last_ink_column(const std::vector<Pixel>& screen, const std::vector<Pixel>& inks, int y, int x_end)
{
    int last = -1;
    for (int line = y; line < y + glyph_cell; ++line)
        for (int x = 0; x < x_end; ++x)
            for (const Pixel& ink : inks)
                if (same_colour(screen[static_cast<size_t>(line) * screen_width + x], ink, 2) && x > last) last = x;
    return last;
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

class MenuRows : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
    }
};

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
        std::vector<TitleLook> looks = {{frame_after(c.path) + 12}};
        std::vector<Press> plan = c.path;
        plan.push_back({0, 24});   // nothing held while the screen is read
        plan.insert(plan.end(), c.out.begin(), c.out.end());
        EXPECT_EQ(run_title_looking(plan, looks), 0);   // left by QUIT, not by the closed window
        ASSERT_EQ(looks[0].state, c.state);
        const std::vector<Pixel>& screen = looks[0].screen;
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

// The generated list: English ("en") first, Japanese ("jp") second. In
// LANGUAGE both names show whole on their rows (y 96 and 108 from x 48); OK
// on the second one puts its name on CONFIG's LANGUAGE row (y 144 from x
// 128) and its texts in the tables; the option file keeps it, so the next
// start comes up in it.
TEST_F(MenuRows, TheLanguageSwitchShowsAndIsKept)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    ASSERT_EQ(language_list.size(), 2u);
    const char* names[2] = {language_list[0].display_name, language_list[1].display_name};
    const int lengths[2] = {static_cast<int>(std::strlen(names[0])), static_cast<int>(std::strlen(names[1]))};
    const std::vector<Pixel> inks = glyph_inks();
    ASSERT_EQ(inks.size(), 2u);

    const Press wait = {0, 20};
    std::vector<Press> plan = {{U}, {U}, {OK}};   // CONFIG
    const int look_config_before = frame_after(plan) + 10;
    plan.insert(plan.end(), {wait, {D}, {D}, {D}, {D}, {OK}});   // LANGUAGE
    const int look_language = frame_after(plan) + 10;
    plan.insert(plan.end(), {wait, {D}, {OK}});   // the second language, back in CONFIG
    const int look_config_after = frame_after(plan) + 10;
    plan.insert(plan.end(), {wait, {ESC}, {D}, {OK}});   // out and QUIT

    std::vector<TitleLook> looks = {{look_config_before}, {look_language}, {look_config_after}};
    const int states[3] = {TITLE_CONFIG, TITLE_LANGUAGE, TITLE_CONFIG};
    ASSERT_EQ(run_title_looking(plan, looks), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(looks[i].state, states[i]) << looks[i].frame;
        ASSERT_EQ(looks[i].screen.size(), static_cast<size_t>(screen_width) * screen_height);
    }

    // every language's name whole on its row, the last letter in its cell
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_GT(lengths[i], 0);
        int last = last_ink_column(looks[1].screen, inks, 96 + 12 * i, screen_width);
        EXPECT_GE(last, 48 + 8 * (lengths[i] - 1));
        EXPECT_LT(last, 48 + 8 * lengths[i]);
    }
    // CONFIG's LANGUAGE row: the first name before, the second after
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        int last = last_ink_column(looks[i == 0 ? 0 : 2].screen, inks, 144, screen_width);
        EXPECT_GE(last, 128 + 8 * (lengths[i] - 1));
        EXPECT_LT(last, 128 + 8 * lengths[i]);
    }
    EXPECT_EQ(language_index, 1);
    EXPECT_STREQ(pause_help_text[0][0], "ステージに戻ります。");

    // the program ends, writing its options, and starts again
    close_window_pass();
    end_program();
    window_open = false;
    EXPECT_EQ(folder.read("Option/lang.dat").substr(0, 1), "1");
    language_index = 0;
    open_program();
    EXPECT_EQ(language_index, 1);
    EXPECT_STREQ(pause_help_text[0][0], "ステージに戻ります。");
}
