// DATA RESET: every option back to its default, the unlocks and hi-scores
// cleared, the game's saves, replays and screenshots deleted, and the
// program restarted into CONFIG without writing the options again.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/config/game_files.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_file.h"

namespace {

void reset_settings()
{
    set_default_pad_config();
    set_default_key_config();
    screen_size_index = 0;
    windowed = 0;
    smooth_scaling = 0;
    se_volume = 50;
    music_volume = 50;
    language_index = 0;
    story_enabled = 1;
    extra_unlocked = 0;
    ultra_unlocked = 0;
    tutorial_done = 0;
    ending_seen = 0;
    next_screenshot_number = 1;
    // the score files are written with 0 and then deleted with the rest of Option
    for (short d = 0; d < 5; ++d) {
        hi_scores[d] = 0;
        difficulty = d;
        save_hiscore(false);
    }
    hi_scores[5] = 0;
    save_hiscore(true);
    difficulty = last_difficulty;
}

}  // namespace

void run_title_data_reset()
{
    move_menu_cursor(&title.cursor, 2);
    if (cancel_pressed()) {
        set_title_state(TITLE_CONFIG, 6);
        request_menu_sound(menu_sound_back);
        return;
    }
    if (ok_pressed()) {
        if (title.cursor == 0) {
            reset_settings();
            // files only: the folders stay, and so does anything the game did not write
            for (GameFolder folder : {folder_saves, folder_replays, folder_screenshots, folder_options})
                delete_files_in_folder(folder);
            restart_program = 1;
            data_reset_done = 1;
            skip_option_save = 1;
        }
        set_title_state(TITLE_CONFIG, 6);
        request_menu_sound(menu_sound_confirm);
        return;
    }
    draw_menu_heading("initialization");
    draw_bitmap_text(68, 96, "YES", 1);
    draw_bitmap_text(68, 108, "NO", 1);
    draw_bitmap_text(48, title.cursor == 0 ? 96 : 108, ">", 1);
}
