/*
 * Defines every picture-handle table and the scope flags, and shows each table as a flat
 * rows-by-columns view. Load lists and clear_picture_rows reach any table through its enum that
 * way. picture_table_view maps the enum to a view; clear_picture_rows deletes handles through that
 * view and writes 0 back, so the tables end up in their empty state.
 */
#include "core/assets/asset_tables.h"

#include "platform/kit_gfx.h"

int robot_body_pictures[12][4];
int robot_wheel_pictures[12][2];
int robot_arm_pictures[12];
int jet_pictures[18];
int pilot_face_pictures[6][16];
int save_select_picture;
int font_glyphs[96];
int font2_glyphs[96];
int mini_font_glyphs[96];
int shot_pictures[36][12];
int glow_pictures[8];
int shot_glow_pictures[8];
int item_pictures[9];
int carrier_overlay_pictures[4];
int change_indicator_pictures[14];
int status_frame_pictures[6];
int party_icon_pictures[12];
int caution_picture;
int boss_gauge_frame_pictures[3];

int effect_sprites[42][12];
int event_pictures[14][12];
int enemy_sprites[38][16];
int enemy_part_sprites[38][16];
int flyer_sprites[10][16];
int bullet_sprites[26][12];
int beam_pictures[10];

int background_tile_sprites[3][256];
int chip_sprites[2][512];

// -1 means the scope holds nothing, so a first load never matches a cached id and always loads.
short standard_set_loaded = -1;
short area_assets_loaded = -1;
short boss_assets_loaded = -1;

short setpiece_layer;
// These start-up values equal the defaults load_area_tiles restores before each area applies its
// own changes.
uint8_t background_layer_shown[3] = {1, 1, 1};
uint8_t chip_layer_shown[2] = {1, 1};
double parallax_divisor[3] = {16.0, 6.0, 3.0};

namespace {

// Row r starts at entry r * C. For example, enemy_sprites row 20 starts at entry 20 * 16 = 320 of
// the flat view.
template <int R, int C>
PictureTableView view_of(int (&table)[R][C])
{
    return {&table[0][0], R, C};
}

// A one-dimensional table is a single row, so lists address its entries as row 0 with the column
// as index.
template <int N>
PictureTableView view_of(int (&table)[N])
{
    return {table, 1, N};
}

// A lone handle is a 1 x 1 table: row 0, column 0.
PictureTableView view_of(int& single)
{
    return {&single, 1, 1};
}

}   // namespace

PictureTableView picture_table_view(PictureTable table)
{
    switch (table) {
    case table_robot_body: return view_of(robot_body_pictures);
    case table_robot_wheel: return view_of(robot_wheel_pictures);
    case table_robot_arm: return view_of(robot_arm_pictures);
    case table_jet: return view_of(jet_pictures);
    case table_pilot_face: return view_of(pilot_face_pictures);
    case table_save_select: return view_of(save_select_picture);
    case table_font: return view_of(font_glyphs);
    case table_font2: return view_of(font2_glyphs);
    case table_mini_font: return view_of(mini_font_glyphs);
    case table_shot: return view_of(shot_pictures);
    case table_glow: return view_of(glow_pictures);
    case table_shot_glow: return view_of(shot_glow_pictures);
    case table_effect: return view_of(effect_sprites);
    case table_event: return view_of(event_pictures);
    case table_item: return view_of(item_pictures);
    case table_carrier_overlay: return view_of(carrier_overlay_pictures);
    case table_change_indicator: return view_of(change_indicator_pictures);
    case table_status_frame: return view_of(status_frame_pictures);
    case table_party_icon: return view_of(party_icon_pictures);
    case table_caution: return view_of(caution_picture);
    case table_boss_gauge_frame: return view_of(boss_gauge_frame_pictures);
    case table_enemy: return view_of(enemy_sprites);
    case table_enemy_part: return view_of(enemy_part_sprites);
    case table_flyer: return view_of(flyer_sprites);
    case table_bullet: return view_of(bullet_sprites);
    case table_beam: return view_of(beam_pictures);
    case table_background_tile: return view_of(background_tile_sprites);
    case table_chip: return view_of(chip_sprites);
    // An unknown enum gives null entries with 0 rows and columns; load_picture_list skips such a
    // view.
    default: return {nullptr, 0, 0};
    }
}

void clear_picture_rows(PictureTable table, int first_row, int last_row)
{
    PictureTableView view = picture_table_view(table);
    // Out-of-range bounds are clamped. For example, clearing table_chip rows 0 to 5 clears only
    // rows 0 and 1.
    if (first_row < 0)
        first_row = 0;
    // With a null view rows is 0, so last_row becomes -1 and the loop never runs.
    if (last_row >= view.rows)
        last_row = view.rows - 1;
    for (int row = first_row; row <= last_row; ++row) {
        int* entries = view.entries + row * view.columns;
        for (int column = 0; column < view.columns; ++column) {
            gfx_delete_graphic(entries[column]);
            // Writing 0 marks the entry empty, so a later put_picture deletes "none" instead of a
            // stale handle.
            entries[column] = 0;
        }
    }
}
