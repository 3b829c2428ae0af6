/*
 * Loads and frees the pictures shared by the load and save screens, and draws their arrows and
 * slot list. The list is a half-transparent black box with headings, then up to nine rows from
 * entry first at a 19-pixel pitch. The cursor's row gets a translucent highlight. In load mode
 * entry 0 is labelled AUTO SAVE; every other row shows its slot number.
 */
#include <initializer_list>

#include "core/assets/asset_tables.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/saves/slot_screens.h"
#include "platform/kit_gfx.h"

namespace {

// The list's texts are placed by the centre of their first glyph; the
// bitmap font's own origin is 4 left of and 5 above that centre.
void text_at(int centre_x, int centre_y, const char* text)
{
    // For example, text_at(52, 41, ...) draws from (48, 36).
    draw_bitmap_text(centre_x - 4, centre_y - 5, text, 1);
}

// Right-aligned, the units digit centred at units_x, places digits at most.
void number_at(int units_x, int centre_y, int value, int places)
{
    // For example, units_x 70 with 3 places starts at x = 70 - 4 - 16 = 50, one 8-pixel cell per
    // place.
    draw_bitmap_number(units_x - 4 - 8 * (places - 1), centre_y - 5, value, places - 1, 1, 0);
}

}  // namespace

void load_slot_screen_pictures(SlotScreenPictures* p, bool with_dialog)
{
    p->backdrop = gfx_load_image("data/demo/demoback1.bmp");
    gfx_load_divided_image("data/selectU.bmp", 2, 2, 1, 32, 32, p->up);
    gfx_load_divided_image("data/selectD.bmp", 2, 2, 1, 32, 32, p->down);
    // -1 marks no dialog, and freeing skips it.
    p->dialog = with_dialog ? gfx_load_image("data/dialog_sav2.png") : -1;
}

void free_slot_screen_pictures(SlotScreenPictures* p)
{
    // Handles of 0 or below are skipped, which covers the load screen's missing dialog.
    for (int h : {p->backdrop, p->up[0], p->up[1], p->down[0], p->down[1], p->dialog})
        if (h > 0) gfx_delete_graphic(h);
}

void draw_slot_screen_arrows(const SlotScreenPictures& p)
{
    gfx_draw_graphic(216, 10, p.up[0], 1);
    gfx_draw_graphic(216, 214, p.down[0], 1);
}

void draw_save_slot_list(short first, short cursor, uint8_t save_mode)
{
    gfx_set_blend_mode(GFX_BLEND_ALPHA, 128);
    gfx_draw_box(32, 0, 416, 252, gfx_make_color(0, 0, 0), 1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);

    text_at(212, 15, save_mode == 1 ? "SAVE" : "LOAD");
    text_at(284, 240, "CANCEL BUTTON:CANCEL");
    text_at(52, 41, "FILE");
    text_at(102, 41, "DATE");
    text_at(242, 41, "STAGE");
    text_at(342, 41, "SCORE");

    // Save mode lists 60 entries (slots 1-60), load mode 61 (slots 0-60).
    int entries = save_mode == 1 ? save_slot_count - 1 : save_slot_count;
    for (int r = 0; r < slot_list_rows; ++r) {
        int e = first + r;
        if (e < 0 || e >= entries) continue;   // the screens keep first within the list; a stray one draws nothing
        // Row 0 sits at y 61 and row 8 at y 213.
        int y = 61 + 19 * r;
        if (e == cursor) {
            gfx_set_blend_mode(GFX_BLEND_ALPHA, 192);
            gfx_draw_graphic(45, y - 11, save_select_picture, 1);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        }
        if (save_mode != 1 && e == 0) {
            text_at(52, y - 4, "AUTO");
            text_at(52, y + 4, "SAVE");
        } else {
            // In save mode entry e is slot e + 1, so entry 0 is shown as 1.
            number_at(70, y, save_mode == 1 ? e + 1 : e, 3);
        }
        const SaveSlotEntry& entry = save_slot_list[e];
        text_at(102, y, entry.date_text);
        text_at(242, y, entry.list_text);
        // Missing slots hold score -1 and show no number.
        if (entry.score >= 0) number_at(398, y, entry.score, 9);
    }
}
