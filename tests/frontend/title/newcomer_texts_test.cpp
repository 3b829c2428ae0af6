// The texts and pictures a newcomer meets first, on the generated data set
// as the game reads and draws them: every text fits where the screen puts
// it, the text colours stand out from the windows under them, and the menu
// pictures keep clear of the values and score line drawn beside them.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;
constexpr int language_count = 2;   // the generated set's English and Japanese
constexpr int glyph_cell = 10;      // the bitmap font's pieces are 10 x 10

// WCAG's relative luminance and contrast ratio of two sRGB colours.
double luminance(const Pixel& p)
{
    auto linear = [](int v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

double contrast_ratio(const Pixel& a, const Pixel& b)
{
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const Pixel white = {255, 255, 255, true};
const Pixel question_grey = {48, 48, 48, true};   // the tutorial question's entry off the cursor

int text_width(const char* text) { return font_get_text_width(text); }

// Lines of a text file as the kit's reader gives them.
std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    int file = file_open(path.c_str());
    if (file == 0) return lines;
    char line[1024];
    while (file_read_line(file, line, sizeof line) >= 0) lines.emplace_back(line);
    file_close(file);
    return lines;
}

// The message window picture's width, as the kit loaded it.
int message_window_width()
{
    int picture = gfx_load_image("data/demo/msgwnd.png");
    int width = 0, height = 0;
    if (picture >= 0) gfx_get_graphic_size(picture, &width, &height);
    if (picture >= 0) gfx_delete_graphic(picture);
    return width;
}

class NewcomerTexts : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // reads pictures and the screen back
    }
};

}  // namespace

// Where the texts go, in the base font (16) unless said: the tutorial
// question's line 0 from x 80, its two entries from x 112, the notices'
// three lines from x 80, all inside the notice window (x 64-384, its edge
// lines 4 wide), so a line may be 380 - 4 - x wide; the pause help's four
// rows from x 40, as wide as the screen less 40 on either side (368); the
// game-over hint's rows from x 60 in the message font (12), 14 apart from
// y 156, inside the message window drawn at (40, 136), 64 high: a row must
// end by y 200, so a hint has at most 3 rows ((200 - 12 - 156) / 14 + 1),
// and keeps 20 from the window's right edge as it keeps 20 from its left.
// No line may be empty where the screen shows one.
TEST_F(NewcomerTexts, EveryTextFitsWhereTheScreenPutsIt)
{
    constexpr int notice_right = 64 + 320 - 4 - 4;
    open_program();
    const int hint_right = 40 + message_window_width() - 20;
    ASSERT_LE(40 + message_window_width(), 448);
    for (int language = 0; language < language_count; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        language_index = static_cast<short>(language);
        load_language_font();
        load_title_logo_and_notices();
        load_pause_menu_texts();
        ASSERT_EQ(base_font_size, 16);
        ASSERT_EQ(message_font_size, 12);
        ASSERT_EQ(message_text_pitch, 14);

        font_set_size(base_font_size);
        const int notice_x[notice_line_count] = {80, 112, 112, 80, 80, 80, 80, 80, 80};
        for (int i = 0; i < notice_line_count; ++i) {
            const char* line = title.notice_lines[i];
            EXPECT_GT(std::strlen(line), 0u) << "notice line " << i;
            EXPECT_LE(text_width(line), notice_right - notice_x[i]) << line;
        }
        for (int entry = 0; entry < pause_help_entries; ++entry) {
            EXPECT_GT(std::strlen(pause_help_text[entry][0]), 0u) << "pause help " << entry;
            for (int row = 0; row < pause_help_lines; ++row)
                EXPECT_LE(text_width(pause_help_text[entry][row]), 448 - 2 * 40) << pause_help_text[entry][row];
        }

        font_set_size(message_font_size);
        std::vector<std::string> hints =
            read_lines(std::string("data/txt_") + current_language().folder_suffix + "/gameover.txt");
        constexpr int blocks = 6, shown_rows = 4, rows_in_window = 3;
        ASSERT_GE(hints.size(), static_cast<size_t>(4 + 7 * (blocks - 1) + shown_rows));
        for (int block = 0; block < blocks; ++block) {
            const int first = 4 + 7 * block;
            EXPECT_FALSE(hints[first].empty()) << "hint " << block;
            for (int row = 0; row < shown_rows; ++row) {
                const std::string& line = hints[static_cast<size_t>(first + row)];
                if (row >= rows_in_window) {
                    EXPECT_TRUE(line.empty()) << "hint " << block << " row " << row;
                }
                EXPECT_LE(static_cast<int>(line.size()), 127);
                EXPECT_LE(text_width(line.c_str()), hint_right - 60) << line;
            }
        }
        font_set_size(base_font_size);
    }
    language_index = 0;
    load_language_font();
}

// The message window (368 x 64) carries white text in the stage (from its
// x 16, y 2) and on the game-over screen (from its x 20, y 20): inside its
// two edge lines every pixel is opaque and stands out from white by WCAG's
// contrast ratio of 7 or more. The notice window carries white text and,
// in the tutorial question, the entry off the cursor in grey (48, 48, 48):
// inside its four-pixel edge both must reach a ratio of 3.
TEST_F(NewcomerTexts, WindowsStandOutFromTheirTexts)
{
    open_program();
    const int mw = message_window_width(), mh = 64;
    ASSERT_GT(mw, 0);
    std::vector<Pixel> message = load_picture_pixels("data/demo/msgwnd.png", mw, mh);
    ASSERT_EQ(message.size(), static_cast<size_t>(mw * mh));
    int checked = 0;
    for (int y = 2; y < mh - 2; ++y) {
        for (int x = 2; x < mw - 2; ++x) {
            const Pixel& p = message[static_cast<size_t>(y * mw + x)];
            ASSERT_TRUE(p.opaque) << x << "," << y;
            ASSERT_GE(contrast_ratio(p, white), 7.0) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_EQ(checked, (mw - 4) * (mh - 4));

    const int nw = 320, nh = 112;
    std::vector<Pixel> notice = load_picture_pixels("data/dialog_sav.png", nw, nh);
    ASSERT_EQ(notice.size(), static_cast<size_t>(nw * nh));
    for (int y = 4; y < nh - 4; ++y) {
        for (int x = 4; x < nw - 4; ++x) {
            const Pixel& p = notice[static_cast<size_t>(y * nw + x)];
            ASSERT_TRUE(p.opaque) << x << "," << y;
            ASSERT_GE(contrast_ratio(p, white), 3.0) << x << "," << y;
            ASSERT_GE(contrast_ratio(p, question_grey), 3.0) << x << "," << y;
        }
    }
}

// The message window stands whole on the screen wherever it is drawn: the
// game-over screen puts its top-left corner at x 40 and the stage centres
// it on x 224 with its text from x 56. A 368-wide window spans x 40-408 on
// both, its text 16 inside it in the stage and 20 on the game-over screen.
TEST_F(NewcomerTexts, TheMessageWindowFitsTheScreenWhereItIsDrawn)
{
    open_program();
    const int width = message_window_width();
    ASSERT_GT(width, 0);
    EXPECT_LE(40 + width, screen_width) << "game-over screen";
    const int stage_left = 224 - width / 2;
    EXPECT_GE(stage_left, 0) << "stage";
    EXPECT_LE(stage_left + width, screen_width) << "stage";
    EXPECT_GE(56 - stage_left, 12) << "the stage's text keeps inside the window";
    EXPECT_EQ(width, 368);
}

// The backdrop behind the CONFIG menus and the notices is a ruled ground of
// two colours, the ground and its lines, with no label of its own among the
// menu's rows.
TEST_F(NewcomerTexts, TheMenuBackdropCarriesNoLabel)
{
    open_program();
    std::vector<Pixel> backdrop = load_picture_pixels("data/demo/demoback1.bmp", screen_width, screen_height);
    ASSERT_EQ(backdrop.size(), static_cast<size_t>(screen_width) * screen_height);
    std::vector<Pixel> colours;
    for (const Pixel& p : backdrop) {
        bool known = false;
        for (const Pixel& c : colours) known = known || same_colour(p, c, 0);
        if (!known) colours.push_back(p);
    }
    EXPECT_EQ(colours.size(), 2u);
    // the bottom-left corner, where a label would stand, is ground only
    const Pixel& ground = backdrop[static_cast<size_t>(250) * screen_width + 8];
    for (int y = 236; y < 252; ++y) {
        if (y % 24 == 0) continue;   // a ruled line
        for (int x = 0; x < 80; ++x)
            ASSERT_TRUE(same_colour(backdrop[static_cast<size_t>(y) * screen_width + x], ground, 0)) << x << "," << y;
    }
}

// The title logo of each language (two 448 x 96 pieces, the logo and its
// flash) is a band with the game's name and nothing under it: below the
// name's glyphs, which end 10 lines below the band's middle, the band holds
// its fill alone, and round the band the picture is see-through.
TEST_F(NewcomerTexts, TheTitleLogoCarriesOnlyTheName)
{
    open_program();
    constexpr int width = 448, height = 192, piece_height = 96;
    constexpr int band_left = 64, band_right = 383, band_top = 20, band_bottom = 75;
    constexpr int below_name = 54;   // the name's glyphs stand in rows 32-51
    for (const char* path : {"data/titlelogo_en.png", "data/titlelogo_jp.png"}) {
        SCOPED_TRACE(path);
        std::vector<Pixel> logo = load_picture_pixels(path, width, height);
        ASSERT_EQ(logo.size(), static_cast<size_t>(width) * height);
        auto at = [&](int x, int y) { return logo[static_cast<size_t>(y) * width + x]; };
        for (int piece = 0; piece < 2; ++piece) {
            const int top = piece * piece_height;
            const Pixel fill = at(band_left + 4, top + below_name);
            ASSERT_TRUE(fill.opaque);
            for (int y = top + below_name; y < top + band_bottom; ++y)
                for (int x = band_left + 1; x < band_right; ++x)
                    ASSERT_TRUE(at(x, y).opaque && same_colour(at(x, y), fill, 0)) << piece << ": " << x << "," << y;
            for (int y = top; y < top + piece_height; ++y)
                for (int x = 0; x < width; ++x) {
                    bool in_band = x >= band_left && x <= band_right && y >= top + band_top && y <= top + band_bottom;
                    if (!in_band) {
                        ASSERT_FALSE(at(x, y).opaque) << piece << ": " << x << "," << y;
                    }
                }
        }
    }
}

// DISPLAY, read back from the screen: the SCALING row (y 108) shows
// "16:9(DOT-BY-DOT)" (size index 0) from x 176, its glyphs in cells
// x 175-304 (character i's 10-pixel cell starts at 176 + 8 i - 1), between
// the arrows drawn from (150, 96) and (290, 96). Every arrow pixel on the
// row's lines must lie outside the value's cells, and the arrows of the two
// value rows (96 and 108) must keep to their own 12-line bands.
TEST_F(NewcomerTexts, DisplayArrowsKeepClearOfTheirValues)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    screen_size_index = 0;
    // the pieces side by side; the menus draw the first
    std::vector<Pixel> arrow = load_picture_pixels("data/selectR.png", 32, 32);
    Pixel arrow_ink;
    bool found = false;
    for (const Pixel& p : arrow)
        if (p.opaque && !found) {
            arrow_ink = p;
            found = true;
        }
    ASSERT_TRUE(found);

    // CONFIG is sixth on the main menu (two up from NEW GAME), DISPLAY fourth in CONFIG
    std::vector<Press> plan = {{U}, {U}, {OK}, {D}, {D}, {D}, {OK}};
    std::vector<TitleLook> looks = {{frame_after(plan) + 12}};
    plan.push_back({0, 24});
    plan.insert(plan.end(), {{ESC}, {ESC}, {D}, {OK}});   // back out and QUIT
    EXPECT_EQ(run_title_looking(plan, looks), 0);
    ASSERT_EQ(looks[0].state, TITLE_DISPLAY);
    const std::vector<Pixel>& screen = looks[0].screen;
    ASSERT_EQ(screen.size(), static_cast<size_t>(screen_width) * screen_height);

    constexpr int value_left = 175, value_right = 176 + 8 * 15 + 8;   // "16:9(DOT-BY-DOT)": 16 characters
    // the arrows' lines: from the first value row's top to a blank line
    // before each next row (rows 96 and 108, then RETURN at 120)
    int arrow_pixels = 0;
    for (int y = 84; y < 132; ++y) {
        for (int x = 140; x < 330; ++x) {
            if (!same_colour(screen[static_cast<size_t>(y) * screen_width + x], arrow_ink, 2)) continue;
            ++arrow_pixels;
            EXPECT_GE(y, 96) << x << "," << y;
            EXPECT_LT(y, 120) << x << "," << y;
            EXPECT_NE((y - 96) % 12, 11) << x << "," << y;
            EXPECT_TRUE(x < value_left || x > value_right) << x << "," << y;
        }
    }
    EXPECT_GT(arrow_pixels, 0);
}

// The difficulty list writes "  HIGH SCORE %8d" (21 characters) in the
// selected glyph set from x 208 on the cursor's row (140 + 12 x cursor) for
// a difficulty 0-4, over the title's portraits. The title overlay must be
// opaque under every such row's glyph cells (x 207-376, the row's 10
// lines), and on the screen, with NEW GAME's cursor on the chosen
// difficulty (2), every pixel there is a letter of the line or one dark
// colour that the letters stand out from.
TEST_F(NewcomerTexts, TheHighScoreLineLiesOnTheTitlesBand)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    constexpr int line_left = 207, line_right = 208 + 8 * 20 + 8;
    std::vector<Pixel> overlay = load_picture_pixels("data/ast.bmp", screen_width, screen_height);
    ASSERT_EQ(overlay.size(), static_cast<size_t>(screen_width) * screen_height);
    for (int cursor = 0; cursor < 5; ++cursor)
        for (int y = 140 + 12 * cursor; y < 140 + 12 * cursor + glyph_cell; ++y)
            for (int x = line_left; x <= line_right; ++x)
                ASSERT_TRUE(overlay[static_cast<size_t>(y) * screen_width + x].opaque) << x << "," << y;

    std::vector<Pixel> inks;
    for (const Pixel& p : read_picture_pixels(font_glyphs[static_cast<int>('H')], glyph_cell, glyph_cell,
                                              screen_surface))
        if (p.opaque) inks.push_back(p);
    ASSERT_FALSE(inks.empty());

    // the overlay fades in 4 a frame from 0 on a title entered without its intro
    std::vector<Press> plan = {{OK}};
    std::vector<TitleLook> looks = {{frame_after(plan) + 80}};
    plan.push_back({0, 90});
    plan.insert(plan.end(), {{ESC}, {U}, {OK}});   // back out and QUIT
    EXPECT_EQ(run_title_looking(plan, looks), 0);
    ASSERT_EQ(looks[0].state, TITLE_DIFFICULTY);
    ASSERT_EQ(looks[0].cursor, 2);
    const std::vector<Pixel>& screen = looks[0].screen;
    ASSERT_EQ(screen.size(), static_cast<size_t>(screen_width) * screen_height);
    // the list's black veil lies over the band, so the band shows darker
    // than the picture, but as one colour: no portrait shows through
    int letters = 0;
    bool have_band = false;
    Pixel band;
    for (int y = 164; y < 164 + glyph_cell; ++y) {
        for (int x = line_left; x <= line_right; ++x) {
            const Pixel& p = screen[static_cast<size_t>(y) * screen_width + x];
            bool letter = false;
            for (const Pixel& ink : inks) letter = letter || same_colour(p, ink, 2);
            letters += letter ? 1 : 0;
            if (letter) continue;
            if (!have_band) {
                band = p;
                have_band = true;
            }
            EXPECT_TRUE(same_colour(p, band, 2)) << x << "," << y;
        }
    }
    EXPECT_GT(letters, 0);
    ASSERT_TRUE(have_band);
    EXPECT_GE(contrast_ratio(band, inks.front()), 7.0);
}
