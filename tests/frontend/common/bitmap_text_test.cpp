// The bitmap font's own placing, glyph by glyph: which glyph each character
// takes (lower case as upper case, 91-96 sharing glyph 91, none outside
// 17-96), the 8-pixel pitch from the first glyph's centre at (x + 4, y + 5),
// the two glyph sets, and numbers right-aligned on their units place.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

// Glyph c is cell c of its font picture, sixteen 10 x 10 cells to a row;
// font.png is the bright set, font2.png the plain one.
std::string glyph(int c, int centre_x, int centre_y, int selected)
{
    char line[160];
    std::snprintf(line, sizeof line, "turn data/%s.png[%d,%d,10,10] at %d,%d scale 1 angle 0 transparent 1 mirror 0,0",
                  selected == 1 ? "font" : "font2", c % 16 * 10, c / 16 * 10, centre_x, centre_y);
    return line;
}

struct TextCase {
    const char* name;
    int x, y;
    std::string text;
    int selected;
    std::vector<std::string> lines;
};

struct NumberCase {
    const char* name;
    int x, y, value, count, selected, zeros;
    std::vector<std::string> lines;
};

std::vector<std::string> digits(int units_x, int y, const char* from_units, int selected)
{
    std::vector<std::string> lines;
    for (int p = 0; from_units[p] != '\0'; ++p) lines.push_back(glyph(from_units[p], units_x - 8 * p, y + 5, selected));
    return lines;
}

}  // namespace

TEST_F(FrontEnd, BitmapTextPlacesEachCharactersGlyph)
{
    open_program();
    fast_forward_phase = 0;
    const TextCase cases[] = {
        {"upper and lower case", 10, 20, "Ab", 1, {glyph('A', 14, 25, 1), glyph('B', 22, 25, 1)}},
        {"plain set", 0, 0, "Z9", 0, {glyph('Z', 4, 5, 0), glyph('9', 12, 5, 0)}},
        // 16 and '{' have no glyph but keep their place; '[' '`' '_' share 91; 17 is the first glyph
        {"edges of the font", 0, 0, "\x11\x10[`{_", 1,
         {glyph(17, 4, 5, 1), glyph(91, 20, 5, 1), glyph(91, 28, 5, 1), glyph(91, 44, 5, 1)}},
        {"no glyph above 127", 100, 200, "\xC1" "A", 0, {glyph('A', 112, 205, 0)}},
        {"lower case edges", 0, 0, "az", 0, {glyph('A', 4, 5, 0), glyph('Z', 12, 5, 0)}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requests_of_call([&] { draw_bitmap_text(c.x, c.y, c.text.c_str(), static_cast<uint8_t>(c.selected)); }),
                  c.lines);
    }
    fast_forward_phase = 3;
    EXPECT_TRUE(requests_of_call([] { draw_bitmap_text(0, 0, "A", 1); }).empty());
    fast_forward_phase = 0;
}

TEST_F(FrontEnd, BitmapNumbersStandOnTheirUnitsPlace)
{
    open_program();
    fast_forward_phase = 0;
    std::string twenty_zeros(20, '0');
    const NumberCase cases[] = {
        // count 4: five places, units centred at 100 + 32 + 4
        {"own digits only", 100, 50, 305, 4, 1, 0, digits(136, 50, "503", 1)},
        {"leading zeros", 100, 50, 305, 4, 0, 1, digits(136, 50, "50300", 0)},
        {"zero shows one digit", 0, 0, 0, 2, 1, 0, digits(20, 0, "0", 1)},
        {"negative shows 0", 0, 0, -7, 1, 1, 0, digits(12, 0, "0", 1)},
        {"a number wider than its places is cut", 0, 0, 12345, 1, 1, 0, digits(12, 0, "54", 1)},
        // at most twenty places, however many are asked for
        {"places capped at twenty", 0, 0, 0, 25, 1, 1, digits(204, 0, twenty_zeros.c_str(), 1)},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requests_of_call([&] {
                      draw_bitmap_number(c.x, c.y, c.value, c.count, static_cast<uint8_t>(c.selected),
                                         static_cast<uint8_t>(c.zeros));
                  }),
                  c.lines);
    }
    fast_forward_phase = 1;
    EXPECT_TRUE(requests_of_call([] { draw_bitmap_number(0, 0, 5, 1, 1, 1); }).empty());
    fast_forward_phase = 0;
}
