// The title's states that are not configuration menus: the main menu, the
// difficulty list and the notices that guard locked entries.
#include <cstdio>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"

namespace {

// Frames without cursor movement or an OK press before the demo replay starts; run_title_main
// counts them only on the full menu.
constexpr int attract_idle_frames = 2400;
constexpr int first_stage = 1;
constexpr int extra_first_stage = 29;
constexpr int tutorial_first_stage = 201;
// Size of the demo buffer; a larger size from file_read_whole is clamped to it so the copy loop
// never reads past the buffer.
constexpr int demo_file_capacity = 1 << 20;

// The order matches full_menu's rows, so run_title_main can cast the full menu's cursor straight
// to a MainEntry.
enum MainEntry { entry_new_game, entry_extra, entry_tutorial, entry_load, entry_replay, entry_config, entry_quit };

const char* const full_menu[] = {"NEW GAME", "EXTRA", "TUTORIAL", "LOAD", "REPLAY", "CONFIG", "QUIT"};
const char* const first_menu[] = {"TUTORIAL", "CONFIG", "QUIT"};
// the tutorial-first menu's rows in the full menu's numbering
const MainEntry first_menu_entry[] = {entry_tutorial, entry_config, entry_quit};

// Leaves title.result at the 1 that enter_title set, so title_screen returns 1 with this stage_id.
void leave_title(short stage)
{
    stage_id = stage;
    title.leave = 1;
}

// Stage 0 with result 0 makes title_screen return 0.
void quit_title()
{
    stage_id = 0;
    title.result = 0;
    title.leave = 1;
}

// The demo replay: one byte per entry, sign-extended. A file too short or
// out of range is refused by the replay starter and the menu stays.
bool start_attract_demo()
{
    // Static, so the 1 MiB buffer is allocated once and reused by later demo starts.
    static std::vector<unsigned char> bytes(demo_file_capacity);
    const char* path = "data_noenc/mihon.rpy";
    int64_t size = file_read_whole(path, bytes.data(), demo_file_capacity);
    if (size < 0) {
        report_load_failure("replay", path, "the file is missing");
        return false;
    }
    if (size > demo_file_capacity) size = demo_file_capacity;
    std::vector<uint16_t> entries;
    entries.reserve(static_cast<size_t>(size));
    // Each byte is sign-extended before widening: 0xFF becomes -1 and then 0xFFFF, while 0x05
    // stays 5.
    for (int64_t i = 0; i < size; ++i)
        entries.push_back(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(bytes[static_cast<size_t>(i)]))));
    // On any refusal the title stays, and run_title_main resets its idle counter.
    if (!start_replay_playback(entries, 2)) {
        report_load_failure("replay", path, "it is no replay that can be played");
        return false;
    }
    // The title is left only once playback has started.
    title.leave = 1;
    return true;
}

void choose_main_entry(MainEntry entry)
{
    // Set by the load and replay screens; zero means a save or replay was chosen rather than
    // backed out of.
    uint8_t backed_out = 0;
    switch (entry) {
    case entry_new_game:
        replay_mode = 0;
        set_title_state(TITLE_DIFFICULTY, difficulty);
        break;
    case entry_extra: set_title_state(TITLE_EXTRA_NOTICE, 0); break;
    case entry_tutorial: set_title_state(TITLE_TUTORIAL_NOTICE, 0); break;
    case entry_load:
        // A result of 0 from load_screen ends the program through quit_title; otherwise
        // resuming_run and leave are set only when a save was chosen.
        if (load_screen(&backed_out) == 0) {
            quit_title();
            return;
        }
        if (backed_out == 0) {
            resuming_run = 1;
            title.leave = 1;
        }
        break;
    case entry_replay:
        replay_mode = 1;
        // Same pattern as LOAD, except that leave_stage is also raised before quitting.
        if (replay_list_screen(&backed_out) == 0) {
            leave_stage = 1;
            quit_title();
            return;
        }
        if (backed_out == 0) title.leave = 1;
        break;
    case entry_config: set_title_state(TITLE_CONFIG, 0); break;
    case entry_quit: quit_title(); return;
    }
    // Played for every entry that falls out of the switch, including backing out of LOAD or
    // REPLAY; the quit paths return before it.
    request_menu_sound(menu_sound_confirm);
}

void draw_notice_window(int first_line)
{
    draw_black_veil(96);
    gfx_draw_graphic(64, 64, title.notice_window, 1);
    for (int i = 0; i < 3; ++i)
        font_draw_text(80, 88 + 24 * i, title.notice_lines[first_line + i], gfx_make_color(255, 255, 255), 0);
}

}  // namespace

void run_title_main()
{
    // Remembered so that nothing is drawn on a frame whose handler switched state.
    short state = title.state;
    bool full = tutorial_done == 1;
    int count = full ? 7 : 3;
    bool moved = move_menu_cursor(&title.cursor, count);
    if (full) {
        // Any cursor move restarts the idle count; 2400 fits easily in the short.
        title.idle_frames = moved ? 0 : static_cast<short>(title.idle_frames + 1);
        if (title.idle_frames >= attract_idle_frames) {
            // If the demo fails to start, the count restarts, so the next attempt comes another
            // 2400 frames later instead of every frame.
            if (start_attract_demo()) return;
            title.idle_frames = 0;
        }
    }
    if (ok_pressed()) {
        title.idle_frames = 0;
        choose_main_entry(full ? static_cast<MainEntry>(title.cursor) : first_menu_entry[title.cursor]);
    }
    // Drawing is skipped once the state changed or the title is leaving, so a stale menu is never
    // drawn.
    if (title.state != state || title.leave == 1) return;
    for (int i = 0; i < count; ++i)
        draw_menu_entry(140 + 12 * i, full ? full_menu[i] : first_menu[i], i == title.cursor);
}

void run_title_difficulty()
{
    // Six rows: the five difficulties, then RETURN at row 5.
    move_menu_cursor(&title.cursor, 6);
    if (ok_pressed()) {
        request_menu_sound(menu_sound_confirm);
        if (title.cursor == 5) {
            set_title_state(TITLE_MAIN, 0);
        } else if (title.cursor == 4 && ultra_unlocked == 0) {
            set_title_state(TITLE_ULTRA_NOTICE, 0);
        } else {
            // last_difficulty must be set too, because title_screen copies last_difficulty into
            // difficulty at the start of every frame.
            difficulty = last_difficulty = title.cursor;
            leave_title(first_stage);
        }
        return;
    }
    if (cancel_pressed()) {
        set_title_state(TITLE_MAIN, 0);
        request_menu_sound(menu_sound_back);
        return;
    }
    for (int i = 0; i < 6; ++i) draw_menu_entry(140 + 12 * i, i < 5 ? difficulty_names[i] : "RETURN", i == title.cursor);
    if (title.cursor >= 0 && title.cursor < 5) {
        char line[32];
        // The high score is drawn beside the selected difficulty row only, padded to eight
        // columns.
        std::snprintf(line, sizeof line, "  HIGH SCORE %8d", hi_scores[title.cursor]);
        draw_bitmap_text(208, 140 + 12 * title.cursor, line, 1);
    }
}

void run_title_extra_notice()
{
    // When extra is unlocked the notice is never drawn; the run starts at once at difficulty 3.
    if (extra_unlocked == 1) {
        replay_mode = 0;
        difficulty = 3;
        leave_title(extra_first_stage);
        return;
    }
    if (ok_pressed() || cancel_pressed()) {
        // Cursor 1 is EXTRA's row in the full menu, the only menu that offers EXTRA.
        set_title_state(TITLE_MAIN, 1);
        request_menu_sound(menu_sound_back);
        return;
    }
    draw_notice_window(3);
}

void run_title_ultra_notice()
{
    if (ok_pressed() || cancel_pressed()) {
        set_title_state(TITLE_DIFFICULTY, 4);
        request_menu_sound(menu_sound_back);
        return;
    }
    draw_notice_window(6);
}

void run_title_tutorial_notice()
{
    move_menu_cursor(&title.cursor, 2);
    if (cancel_pressed()) {
        // The cursor returns to TUTORIAL's row: row 2 on the full menu, row 0 on the reduced one.
        set_title_state(TITLE_MAIN, tutorial_done == 1 ? 2 : 0);
        request_menu_sound(menu_sound_back);
        return;
    }
    if (ok_pressed()) {
        if (title.cursor == 0) {
            // The tutorial run uses replay_mode 3 and difficulty 1 from stage 201.
            replay_mode = 3;
            difficulty = 1;
            leave_title(tutorial_first_stage);
        }
        // after the second entry the reduced CONFIG menu opens; leaving it starts the tutorial
        title.tutorial_config = 1;
        set_title_state(TITLE_CONFIG, 0);
        request_menu_sound(menu_sound_confirm);
        return;
    }
    draw_black_veil(96);
    gfx_draw_graphic(64, 64, title.notice_window, 1);
    uint32_t white = gfx_make_color(255, 255, 255), grey = gfx_make_color(48, 48, 48);
    font_draw_text(80, 88, title.notice_lines[0], white, 0);
    font_draw_text(112, 120, title.notice_lines[1], title.cursor == 0 ? white : grey, 0);
    font_draw_text(112, 136, title.notice_lines[2], title.cursor == 1 ? white : grey, 0);
}
