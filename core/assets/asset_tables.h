#pragma once

#include <cstdint>

// Every picture the world draws, by scope. Each entry is a kit handle:
// 0 when nothing is loaded, -1 when the file was missing or unreadable.
// Both mean "none" to every user; drawing and deleting either is harmless.

// Common: loaded once per window creation.
extern int robot_body_pictures[12][4];
extern int robot_wheel_pictures[12][2];
extern int robot_arm_pictures[12];
extern int jet_pictures[18];
extern int pilot_face_pictures[6][16];
extern int save_select_picture;
extern int font_glyphs[96];
extern int font2_glyphs[96];
extern int mini_font_glyphs[96];
extern int shot_pictures[36][12];
extern int glow_pictures[8];
extern int shot_glow_pictures[8];
extern int item_pictures[9];
extern int carrier_overlay_pictures[4];
extern int change_indicator_pictures[14];
extern int status_frame_pictures[6];
extern int party_icon_pictures[12];
extern int caution_picture;
extern int boss_gauge_frame_pictures[3];

// Shared between scopes by row (common, standard set, area, boss).
extern int effect_sprites[42][12];     // 0-21 common, 22-36 area, 37-41 boss
extern int event_pictures[14][12];     // 0-10 common, 11 area, 12-13 boss
extern int enemy_sprites[38][16];      // 0-19 standard set, 20-30 area, 31-37 boss
extern int enemy_part_sprites[38][16];
extern int flyer_sprites[10][16];      // 0-3 standard set, 4-6 area, 7-9 boss
extern int bullet_sprites[26][12];     // 0-16 standard set, 17-21 area, 22-25 boss
extern int beam_pictures[10];

// Area: the map tiles.
extern int background_tile_sprites[3][256];
extern int chip_sprites[2][512];

// What each stage scope holds: -1 nothing.
extern short standard_set_loaded;      // 1 or 2
extern short area_assets_loaded;       // the area number
extern short boss_assets_loaded;       // the stage id it was loaded for (a negative argument resolved)

// Drawing settings of the loaded area's tiles.
extern short setpiece_layer;               // background layer after which the set-piece band is drawn
extern uint8_t background_layer_shown[3];
extern uint8_t chip_layer_shown[2];
extern double parallax_divisor[3];
// (debris_kinds, the rubble kind per chip group, lives with the terrain grids)

constexpr int asset_none = -1;

// One picture table seen as rows of handles, so lists can name their target.
struct PictureTableView {
    int* entries;
    int rows;
    int columns;
};

// The tables a file list can fill.
enum PictureTable : uint8_t {
    table_robot_body, table_robot_wheel, table_robot_arm, table_jet, table_pilot_face, table_save_select,
    table_font, table_font2, table_mini_font, table_shot, table_glow, table_shot_glow, table_effect,
    table_event, table_item, table_carrier_overlay, table_change_indicator, table_status_frame,
    table_party_icon, table_caution, table_boss_gauge_frame, table_enemy, table_enemy_part, table_flyer,
    table_bullet, table_beam, table_background_tile, table_chip,
    picture_table_count
};

PictureTableView picture_table_view(PictureTable table);

// 0 and -1 both count as "none"; anything else is a live handle.
inline bool is_loaded_handle(int handle)
{
    return handle != 0 && handle != asset_none;
}

// Deletes every entry of rows first..last (inclusive) and writes 0.
void clear_picture_rows(PictureTable table, int first_row, int last_row);
