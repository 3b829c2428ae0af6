/*
 * Loads the pause menu's help texts for the current language and draws the pause menu over the
 * stage. load_pause_menu_texts fills pause_help_text from the files PauseMenu1 to PauseMenu8.
 * draw_pause_menu then picks one of four row sets by stage_id. draw_rows lights the row at
 * pause_cursor and prints that row's help entry below the rows. Each row names its own help entry,
 * so one entry such as RESUME's serves every menu.
 */
#include <cstdio>

#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_state.h"
#include "frontend/common/menu.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_font.h"
#include "platform/kit_file.h"
#include "platform/kit_gfx.h"

char pause_help_text[pause_help_entries][pause_help_lines][pause_help_line_capacity];

namespace {

// The enumerators run from 0 to 7 in file order, so help_resume is the text of PauseMenu1.txt.
enum HelpText { help_resume, help_restart, help_area_restart, help_save, help_load, help_return_to_title,
                help_restart_tutorial, help_restart_extra };

struct PauseRow {
    const char* label;
    int y;
    int help;
};

const PauseRow full_menu[] = {
    {"RESUME", 64, help_resume}, {"RESTART", 78, help_restart}, {"AREA RESTART", 92, help_area_restart},
    {"SAVE", 106, help_save}, {"LOAD", 120, help_load}, {"RETURN TO TITLE", 134, help_return_to_title},
};
const PauseRow ending_menu[] = {{"RESUME", 64, help_resume}, {"RETURN TO TITLE", 78, help_return_to_title}};
const PauseRow tutorial_menu[] = {
    {"RESUME", 64, help_resume}, {"RESTART", 78, help_restart_tutorial}, {"RETURN TO TITLE", 92, help_return_to_title}};
const PauseRow extra_menu[] = {
    {"RESUME", 64, help_resume}, {"RESTART", 78, help_restart_extra}, {"RETURN TO TITLE", 92, help_return_to_title}};

// count must be the length of rows; the callers pass each array's own size.
void draw_rows(const PauseRow* rows, int count)
{
    for (int i = 0; i < count; ++i) draw_bitmap_text(40, rows[i].y, rows[i].label, pause_cursor == i ? 1 : 0);
    // the cursor comes from the frame loop, which wraps it to the same counts
    if (pause_cursor < 0 || pause_cursor >= count) return;
    const char(*help)[pause_help_line_capacity] = pause_help_text[rows[pause_cursor].help];
    for (int i = 0; i < pause_help_lines; ++i)
        font_draw_text(40, 160 + i * pause_text_pitch, help[i], gfx_make_color(255, 255, 255), 0);
}

}  // namespace

void load_pause_menu_texts()
{
    // Each entry is emptied first, so a missing or short file leaves blank lines instead of
    // earlier text.
    for (int n = 1; n <= pause_help_entries; ++n) {
        char(*lines)[pause_help_line_capacity] = pause_help_text[n - 1];
        for (int i = 0; i < pause_help_lines; ++i) lines[i][0] = '\0';
        char path[160];
        std::snprintf(path, sizeof path, "data/txt_%s/PauseMenu%d.txt", current_language().folder_suffix, n);
        int file = file_open(path);
        if (file == 0) continue;
        for (int i = 0; i < pause_help_lines; ++i) {
            // The first failed read ends the file, and its remaining lines stay empty.
            if (file_read_line(file, lines[i], pause_help_line_capacity) < 0) break;
        }
        file_close(file);
    }
}

void draw_pause_menu()
{
    if (paused != 1) return;
    draw_black_veil(128);
    draw_bitmap_text(40, 36, "PAUSE", 1);
    // The tests run in order: stages from 201 take the tutorial rows, 29 to 32 the extra rows, 0
    // and 25 the two-row menu, and all others the full menu.
    if (stage_id >= 201) {
        draw_rows(tutorial_menu, 3);
    } else if (stage_id >= 29 && stage_id <= 32) {
        draw_rows(extra_menu, 3);
    } else if (stage_id == 0 || stage_id == 25) {
        draw_rows(ending_menu, 2);
    } else {
        draw_rows(full_menu, 6);
        // Any difficulty outside 0 to 4 shows label 5.
        int label = difficulty >= 0 && difficulty <= 4 ? difficulty : 5;
        // The label moves down to y 18 while boss gauges are shown at the top right.
        draw_bitmap_text(395, boss_gauge_count > 0 ? 18 : 2, difficulty_labels[label], 1);
    }
}
