// The CONFIG menu, and the reduced one shown before the tutorial.
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/title/title_scene.h"

namespace {

enum ConfigEntry { entry_key, entry_pad, entry_sound, entry_display, entry_language, entry_story, entry_data_reset,
                   entry_return };

const char* const labels[] = {"KEY CONFIG", "PAD CONFIG", "SOUND", "DISPLAY", "LANGUAGE", "STORY", "DATA RESET",
                              "RETURN"};
const ConfigEntry tutorial_entries[] = {entry_key, entry_pad, entry_return};
constexpr int main_config_row = 5;          // CONFIG in the full main menu
constexpr int first_menu_config_row = 1;    // CONFIG in the menu shown before the tutorial was played

// Back to the main menu on its CONFIG row. The row number is the full
// menu's; the three-entry menu before the tutorial has its CONFIG at row 1,
// and row 5 would lie past its end.
void return_to_main_menu()
{
    set_title_state(TITLE_MAIN, tutorial_done == 1 ? main_config_row : first_menu_config_row);
}

void open_sub_menu(short state)
{
    if (state == TITLE_DISPLAY) {
        title.saved_windowed = windowed;
        title.saved_screen_size = screen_size_index;
    }
    if (state == TITLE_LANGUAGE) title.saved_language = language_index;
    skip_option_save = 0;
    set_title_state(state, 0);
    request_menu_sound(menu_sound_confirm);
}

void choose(ConfigEntry entry)
{
    title.capturing = 0;
    switch (entry) {
    case entry_key: open_sub_menu(TITLE_KEY_CONFIG); break;
    case entry_pad: open_sub_menu(TITLE_PAD_CONFIG); break;
    case entry_sound: open_sub_menu(TITLE_SOUND); break;
    case entry_display: open_sub_menu(TITLE_DISPLAY); break;
    case entry_language: open_sub_menu(TITLE_LANGUAGE); break;
    case entry_story:
        story_enabled = story_enabled == 1 ? 0 : 1;
        skip_option_save = 0;
        break;
    case entry_data_reset:
        set_title_state(TITLE_DATA_RESET, 0);
        request_menu_sound(menu_sound_confirm);
        break;
    case entry_return: return_to_main_menu(); break;
    }
}

void draw_entries(bool reduced)
{
    draw_menu_heading("CONFIG");
    if (reduced) {
        for (int i = 0; i < 3; ++i) draw_menu_entry(96 + 12 * i, labels[tutorial_entries[i]], i == title.cursor);
        return;
    }
    for (int i = 0; i < 8; ++i) draw_menu_entry(96 + 12 * i, labels[i], i == title.cursor);
    draw_bitmap_text(128, 144, current_language().display_name, title.cursor == entry_language ? 1 : 0);
    draw_bitmap_text(48, 156, story_enabled == 1 ? "          ON" : "          OFF", title.cursor == entry_story ? 1 : 0);
}

}  // namespace

void run_title_config()
{
    bool reduced = title.tutorial_config == 1;
    move_menu_cursor(&title.cursor, reduced ? 3 : 8);
    if (cancel_pressed()) {
        return_to_main_menu();
        request_menu_sound(menu_sound_back);
    } else if (ok_pressed()) {
        choose(reduced ? tutorial_entries[title.cursor] : static_cast<ConfigEntry>(title.cursor));
    }
    if (title.state == TITLE_CONFIG) draw_entries(reduced);
    if (reduced && title.state == TITLE_MAIN) {
        stage_id = 201;
        replay_mode = 3;
        difficulty = 1;
        title.leave = 1;
    }
}
