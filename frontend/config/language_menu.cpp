// LANGUAGE: the list of display languages; OK switches the texts, the font
// and the title logo at once, without a restart.
#include <cstddef>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "frontend/common/menu.h"
#include "frontend/strip/status_strip.h"
#include "frontend/title/title_scene.h"

void run_title_language()
{
    int count = static_cast<int>(language_list.size());
    // an index from the option file can lie beyond the list; an empty list has no row to move to
    if (count > 0) {
        if (language_index < 0 || language_index >= count) language_index = 0;
        move_menu_cursor(&language_index, count);
    }
    if (cancel_pressed()) {
        language_index = title.saved_language;
        set_title_state(TITLE_CONFIG, 4);
        request_menu_sound(menu_sound_back);
        return;
    }
    if (ok_pressed()) {
        set_title_state(TITLE_CONFIG, 4);
        request_menu_sound(menu_sound_confirm);
        unload_language_font();
        load_language_font();
        load_pause_menu_texts();
        load_title_logo_and_notices();
        return;
    }
    draw_menu_heading("LANGUAGE");
    for (int i = 0; i < count; ++i)
        draw_menu_entry(96 + 12 * i, language_list[static_cast<size_t>(i)].display_name, i == language_index);
}
