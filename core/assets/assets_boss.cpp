// The boss scope: a stage's mid-boss or boss, the area banner of an area's
// first stage, the boss-stage sounds and area 7's story backgrounds.
#include <cstdlib>

#include "core/assets/asset_loading.h"
#include "core/assets/asset_tables.h"
#include "core/stage/balance_scaling.h"
#include "core/assets/assets.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_gfx.h"
#include "platform/kit_file.h"

namespace {

constexpr int first_boss_slot = 68;
constexpr int last_boss_slot = 70;
constexpr int story_area = 7;
constexpr int line_capacity = 480;

void load_story_backgrounds()
{
    put_picture(&enemy_sprites[31][0], gfx_load_image(placeholder_picture));
    int file = file_open(story_background_list_path);
    if (file == 0)
        return;
    char line[line_capacity];
    int line_number = 0;
    int loaded = 0;
    // stop at the end of the file and when the row is full, not only at the
    // closing 9999, or a list without it would never end
    while (loaded < story_background_limit && file_read_line(file, line, line_capacity) >= 0) {
        ++line_number;
        if (line_number < story_background_first_line)
            continue;
        int number = std::atoi(line);
        if (number == story_background_end)
            break;
        char path[64];
        story_background_path(number, path, sizeof path);
        put_picture(&enemy_sprites[32][loaded], gfx_load_image(path));
        ++loaded;
    }
    file_close(file);
}

}   // namespace

void load_boss_sounds(int stage)
{
    if (stage < 0)
        stage = stage_id;
    for (int slot = first_boss_slot; slot <= last_boss_slot; ++slot)
        se_slot_volume[slot] = 100;
    load_sound_list(boss_sound_list(stage));
    apply_se_volume(first_boss_slot, last_boss_slot + 1, false);
}

void load_boss_assets(int stage)
{
    // the scope is the stage it loads for: -1 and the same stage's id are one scope
    int resolved = stage < 0 ? stage_id : stage;
    if (resolved == boss_assets_loaded)
        return;
    free_boss_assets();
    load_boss_sounds(resolved);
    if (area_of_stage(static_cast<short>(resolved)) == story_area) {
        load_story_backgrounds();
    } else {
        PictureList parts[boss_list_parts];
        int count = boss_picture_lists(resolved, parts);
        for (int i = 0; i < count; ++i)
            load_picture_list(parts[i]);
    }
    boss_assets_loaded = static_cast<short>(resolved);
}

void free_boss_assets()
{
    if (boss_assets_loaded == -1)
        return;
    free_se_slots(first_boss_slot, last_boss_slot);
    clear_picture_rows(table_enemy, 31, 37);
    clear_picture_rows(table_enemy_part, 31, 37);
    clear_picture_rows(table_flyer, 7, 9);
    clear_picture_rows(table_bullet, 22, 25);
    clear_picture_rows(table_effect, 37, 41);
    clear_picture_rows(table_event, 12, 13);
    boss_assets_loaded = -1;
}
