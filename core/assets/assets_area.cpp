// The area scope: map tiles with their drawing settings, and the area's own
// enemies, bullets, effects and sounds.
#include "core/assets/asset_loading.h"
#include "core/assets/asset_tables.h"
#include "core/assets/assets.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"

namespace {

// The area's sound slots, 65 to 67 inclusive; the boss scope uses the slots after them.
constexpr int first_area_slot = 65;
constexpr int last_area_slot = 67;
// The difficulty value that selects the area lists' ultra variant.
constexpr int ultra_difficulty = 4;

}   // namespace

// The folder comes from the area number: 400 and up gives 2, 201 to 399 gives 4, and anything else
// is the area itself. For example, area 250 uses folder 4.
void load_area_tiles(int area)
{
    // the tutorial borrows area 4's tiles
    int folder = area >= 400 ? 2 : area >= 201 ? 4 : area;
    // Every setting is restored to its default first, because each folder overrides only some of
    // them. Without this, the previous area's layers, divisors or debris would carry over.
    setpiece_layer = 0;
    for (uint8_t& shown : background_layer_shown)
        shown = 1;
    for (uint8_t& shown : chip_layer_shown)
        shown = 1;
    parallax_divisor[0] = 16.0;
    parallax_divisor[1] = 6.0;
    parallax_divisor[2] = 3.0;
    reset_debris_kinds();
    switch (folder) {
    case 2: setpiece_layer = 2; break;
    case 3:
    case 6:
        for (int i = 2; i <= 5; ++i)
            debris_kinds[i] = 22;
        setpiece_layer = folder == 3 ? 3 : 2;
        break;
    case 4:
    case 8: setpiece_layer = 1; break;
    case 5:
        debris_kinds[6] = 24;
        debris_kinds[7] = 24;
        setpiece_layer = 2;
        break;
    case 7:
        // area 7 draws no map
        for (uint8_t& shown : background_layer_shown)
            shown = 0;
        for (uint8_t& shown : chip_layer_shown)
            shown = 0;
        // Returns before the tile list is loaded, so folder 7 loads no tiles.
        return;
    default: break;
    }
    load_picture_list(area_tile_list(folder));
}

void load_area_assets(int stage)
{
    int area = area_of_stage(static_cast<short>(stage));
    // A stage in the area already held keeps its assets, so moving between stages of one area
    // reloads nothing.
    if (area == area_assets_loaded)
        return;
    free_area_assets();
    load_area_tiles(area);
    for (int slot = first_area_slot; slot <= last_area_slot; ++slot)
        se_slot_volume[slot] = 100;
    load_sound_list(area_sound_list(area));
    apply_se_volume(first_area_slot, last_area_slot + 1, false);
    PictureList parts[area_list_parts];
    area_picture_lists(area, difficulty == ultra_difficulty, parts);
    for (const PictureList& part : parts)
        load_picture_list(part);
    // The area is recorded only after everything is loaded.
    area_assets_loaded = static_cast<short>(area);
}

void free_area_assets()
{
    // Without a loaded area there is nothing to free, and repeated calls do nothing.
    if (area_assets_loaded == -1)
        return;
    clear_picture_rows(table_chip, 0, 1);
    clear_picture_rows(table_background_tile, 0, 2);
    free_se_slots(first_area_slot, last_area_slot);
    // These rows are the area's share of each table, matching the ranges in the table header.
    clear_picture_rows(table_enemy, 20, 30);
    clear_picture_rows(table_enemy_part, 20, 30);
    clear_picture_rows(table_flyer, 4, 6);
    clear_picture_rows(table_bullet, 17, 21);
    clear_picture_rows(table_effect, 22, 36);
    clear_picture_rows(table_event, 11, 11);
    area_assets_loaded = -1;
}
