// The standard enemy set: one of two sprite sets with its sounds.
#include "core/assets/asset_loading.h"
#include "core/assets/asset_tables.h"
#include "core/assets/assets.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_sys.h"

namespace {

constexpr int first_set_slot = 53;
constexpr int last_set_slot = 64;

}   // namespace

int standard_set_of_stage(int stage)
{
    if (stage < 201) {
        int area = (stage - 1) / 4 + 1;
        if (area == 3 || area == 6)
            return 2;
    }
    return 1;
}

void load_standard_enemy_sounds(int set)
{
    for (int slot = first_set_slot; slot <= last_set_slot; ++slot)
        se_slot_volume[slot] = 100;
    load_sound_list(standard_set_sound_list(set));
    apply_se_volume(first_set_slot, last_set_slot + 1, false);
}

void load_standard_enemy_assets(int stage)
{
    if (stage < 0)
        stage = stage_id;
    int set = standard_set_of_stage(stage);
    if (standard_set_loaded == set)
        return;
    free_standard_enemy_assets();
    load_standard_enemy_sounds(set);
    load_picture_list(standard_set_picture_list(set));
    standard_set_loaded = static_cast<short>(set);
}

void free_standard_enemy_assets()
{
    if (standard_set_loaded == -1)
        return;
    free_se_slots(first_set_slot, last_set_slot);
    // every row, the area and boss rows too: a set switch always comes with
    // an area and stage change, which reloads them
    clear_picture_rows(table_enemy, 0, 37);
    clear_picture_rows(table_flyer, 0, 9);
    clear_picture_rows(table_enemy_part, 0, 37);
    clear_picture_rows(table_bullet, 0, 25);
    clear_picture_rows(table_beam, 0, 0);
    standard_set_loaded = -1;
}
