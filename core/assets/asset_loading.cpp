#include "core/assets/asset_loading.h"

#include "core/sound/sound_slots.h"
#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"

namespace {

// The largest cut any list makes (a 16 x 32 tile sheet).
constexpr int max_pieces = 512;

}   // namespace

void put_picture(int* entry, int handle)
{
    // a row rebuilt in place (a sheet whose middle columns another picture
    // replaces) must not leak the handles it drops
    gfx_delete_graphic(*entry);
    *entry = handle;
}

void load_picture_list(const PictureList& list)
{
    static int pieces[max_pieces];
    for (int i = 0; i < list.count; ++i) {
        const PictureLoad& load = list.entries[i];
        PictureTableView view = picture_table_view(load.table);
        if (view.entries == nullptr || load.row < 0 || load.row >= view.rows || load.column < 0)
            continue;
        int* row = view.entries + load.row * view.columns;
        if (load.count == 0) {
            if (load.column < view.columns)
                put_picture(&row[load.column], gfx_load_image(load.path));
            continue;
        }
        int count = load.count < max_pieces ? load.count : max_pieces;
        gfx_load_divided_image(load.path, count, load.columns, load.rows, load.width, load.height, pieces);
        for (int piece = 0; piece < count; ++piece) {
            int column = load.column + piece;
            // pieces past the row's end would land in the next row; drop them
            if (column < view.columns)
                put_picture(&row[column], pieces[piece]);
            else
                gfx_delete_graphic(pieces[piece]);
        }
    }
}

void load_sound_list(const SoundList& list)
{
    for (int i = 0; i < list.count; ++i) {
        const SoundLoad& load = list.entries[i];
        if (load.slot < 0 || load.slot >= se_slot_count)
            continue;
        gfx_delete_graphic(se_handle[load.slot]);
        se_handle[load.slot] = snd_load(load.path, 3);
    }
}
