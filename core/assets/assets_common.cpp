// Program-wide pictures and sounds.
#include "core/assets/asset_loading.h"
#include "core/assets/asset_tables.h"
#include "core/assets/assets.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_sys.h"

namespace {

// Slots 0-52 are the common ones (47 and 48 are never loaded).
constexpr int common_volume_end = 53;

// Empties a picture table from row 0 through its last row, as reported by the table's view.
void clear_whole_table(PictureTable table)
{
    clear_picture_rows(table, 0, picture_table_view(table).rows - 1);
}

}   // namespace

void load_common_graphics()
{
    load_picture_list(common_picture_list);
}

void free_common_graphics()
{
    // Only the tables listed here are emptied; the enemy, flyer, part, bullet and beam tables are
    // emptied by free_standard_enemy_assets instead.
    const PictureTable common_tables[] = {
        table_robot_body, table_robot_wheel, table_robot_arm, table_jet, table_pilot_face, table_save_select,
        table_font, table_font2, table_mini_font, table_shot, table_glow, table_shot_glow, table_item,
        table_carrier_overlay, table_change_indicator, table_status_frame, table_party_icon, table_caution,
        table_boss_gauge_frame,
        // emptied whole, also the rows the stage scopes fill
        table_effect, table_event,
    };
    for (PictureTable table : common_tables)
        clear_whole_table(table);
}

void load_common_sounds()
{
    load_sound_list(common_sound_list);
    // Only slots 0-52 are set to full volume here; slots 53-64 get theirs from
    // load_standard_enemy_sounds.
    for (int slot = 0; slot < common_volume_end; ++slot)
        se_slot_volume[slot] = 100;
    // The volume is applied to every slot from 0 up to se_slot_count, not only to the common
    // range.
    apply_se_volume(0, se_slot_count, false);
}

// Zeroes every picture entry, sound handle and slot volume, then marks the standard, area and boss
// sets as not loaded.
void reset_asset_tables()
{
    for (int table = 0; table < picture_table_count; ++table) {
        PictureTableView view = picture_table_view(static_cast<PictureTable>(table));
        for (int i = 0; i < view.rows * view.columns; ++i)
            view.entries[i] = 0;
    }
    for (int slot = 0; slot < se_slot_count; ++slot) {
        se_handle[slot] = 0;
        se_slot_volume[slot] = 0;
    }
    // -1 never equals set 1 or 2, so the next load_standard_enemy_assets loads again instead of
    // returning early, and free_standard_enemy_assets returns at once.
    standard_set_loaded = -1;
    area_assets_loaded = -1;
    boss_assets_loaded = -1;
}
