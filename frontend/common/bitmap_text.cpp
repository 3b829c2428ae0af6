/*
 * Draws text and decimal numbers in the 8-pixel font, one glyph per character at a fixed pitch,
 * through the kit's rotated-graphic call at scale 1 and angle 0. glyph_of turns a character into a
 * font index and draw_glyph picks the glyph set from selected. Both public calls return at once
 * while fast_forward_phase is nonzero.
 */
#include "frontend/common/bitmap_text.h"

#include "core/assets/asset_tables.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int glyph_pitch = 8;
constexpr int digit_places_max = 20;

// The glyph of a character code, -1 for none. The font holds codes 17-91;
// 91-96 all share glyph 91.
int glyph_of(unsigned char c)
{
    if (c & 0x80) return -1;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 91 && c <= 96) return 91;
    if (c < 17 || c > 96) return -1;
    return c;
}

void draw_glyph(int centre_x, int centre_y, int glyph, uint8_t selected)
{
    // Any selected value other than 1 takes font2_glyphs, not only 0.
    const int* set = selected == 1 ? font_glyphs : font2_glyphs;
    // The glyph number indexes the set directly by character code, so only entries 17 through 91
    // of either table are ever read.
    gfx_draw_graphic_rotated(centre_x, centre_y, 1.0, 0.0, set[glyph], 1, 0, 0);
}

}  // namespace

void draw_bitmap_text(int x, int y, const char* text, uint8_t selected)
{
    if (fast_forward_phase != 0 || text == nullptr) return;
    for (int i = 0; text[i] != '\0'; ++i) {
        int glyph = glyph_of(static_cast<unsigned char>(text[i]));
        // A character without a glyph still uses its cell: the pitch goes by the character index
        // i, so it leaves a gap rather than closing up the text.
        if (glyph >= 0) draw_glyph(x + 4 + glyph_pitch * i, y + 5, glyph, selected);
    }
}

void draw_bitmap_number(int x, int y, int value, int count, uint8_t selected, uint8_t leading_zeros)
{
    if (fast_forward_phase != 0) return;
    // a negative number (no screen passes one) shows as 0
    unsigned int rest = value < 0 ? 0u : static_cast<unsigned int>(value);
    // One place more than count, capped at 20 places.
    int places = count + 1;
    if (places > digit_places_max) places = digit_places_max;
    int units_x = x + glyph_pitch * count + 4;
    for (int p = 0; p < places; ++p) {
        // The units place always draws, so 0 shows as "0". Later places draw only while digits
        // remain, unless leading_zeros is 1: 42 with count 3 gives "42", or "0042" with leading
        // zeros.
        bool own_digit = p == 0 || rest > 0;
        if (!own_digit && leading_zeros != 1) break;
        draw_glyph(units_x - glyph_pitch * p, y + 5, '0' + static_cast<int>(rest % 10), selected);
        rest /= 10;
    }
}
