/*
 * Runs the game-over and game-end screen. It keeps a new hi score, shows a hint read from the
 * language's gameover.txt, and offers a menu chosen by game end, extra area or normal run. The
 * counter n climbs to 16, holds still while the menu is live, then jumps to 1792 on a choice and
 * ends at 1800. OK on SAVE REPLAY writes the file once and moves the cursor on, while any other
 * entry goes through choose, which sets stage_id or stage_exit_reason. During replay playback the
 * screen only stops the music and returns to the title's stage.
 */
#include <cstdio>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/replays/replay_files.h"
#include "frontend/results/game_over.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int game_over_music_set = 12;
constexpr int menu_from = 16;
constexpr int menu_until = 1791;
constexpr int chosen_frame = 1792;
constexpr int end_frame = 1800;
constexpr int hint_rows = 4;
constexpr int hint_line_capacity = 128;

struct MenuLayout {
    int count;
    const char* texts[4];
    int ys[4];
};

// Each layout keeps its entries' texts and row positions; SAVE REPLAY is always entry 0.
const MenuLayout game_end_menu = {2, {"SAVE REPLAY", "EXIT"}, {93, 106}};
const MenuLayout extra_menu = {3, {"SAVE REPLAY", "RETRY", "QUIT"}, {80, 93, 106}};
const MenuLayout full_menu = {4, {"SAVE REPLAY", "RETRY", "AREA RESTART", "QUIT"}, {80, 93, 106, 119}};

void read_hint(int block)
{
    // The rows are cleared first, so a missing or short file leaves empty rows rather than older
    // text.
    for (int j = 0; j < hint_rows; ++j) message_lines[j][0] = '\0';
    char path[160];
    std::snprintf(path, sizeof path, "data/txt_%s/gameover.txt", current_language().folder_suffix);
    int file = file_open(path);
    if (file == 0) return;
    // lines longer than a row are cut, not carried into the next read
    char line[1024];
    int first = 4 + 7 * block;
    for (int i = 0; i < first + hint_rows; ++i) {
        if (file_read_line(file, line, sizeof line) < 0) break;
        if (i >= first) {
            // "%.127s" keeps at most 127 characters, which fits a row with its terminator.
            std::snprintf(message_lines[i - first], hint_line_capacity, "%.127s", line);
        }
    }
    file_close(file);
}

// What the chosen entry (not SAVE REPLAY) does to the run.
void choose(int entry, uint8_t game_end, uint8_t extra)
{
    // The game-end menu holds only EXIT, so any entry leaves for the title.
    if (game_end == 1) {
        stage_id = 0;   // EXIT
        return;
    }
    if (entry == 1) {   // RETRY
        if (extra == 1) {
            stage_exit_reason = 0;
            // In the extra area, RETRY sets stage 29 with exit reason 0; elsewhere it leaves the
            // stage alone and sets reason 4, and AREA RESTART sets reason 5.
            stage_id = 29;
        } else {
            stage_exit_reason = 4;
        }
    } else if (entry == 2 && extra == 1) {
        stage_id = 0;   // QUIT
    } else if (entry == 2) {
        stage_exit_reason = 5;   // AREA RESTART
    } else {
        stage_id = 0;   // QUIT
    }
}

}  // namespace

int game_over_hint_block(uint8_t game_end)
{
    // A game end shows block 4 when replay_mode is 3 and block 5 otherwise.
    if (game_end == 1) return replay_mode == 3 ? 4 : 5;
    // The first test that fails picks the block: 10 turns with 2 omega uses give block 1.
    if (run.turn_count < 9) return 0;
    if (run.omega_use_count < 6) return 1;
    if (run.switch_count < 3) return 2;
    return 3;
}

short step_game_over_cursor(short cursor, int step, int count, bool replay_offered, uint8_t game_end)
{
    short from = cursor;
    int c = cursor + step;
    // The cursor wraps at both ends: up from 0 gives count - 1, and down from the last entry gives
    // 0.
    if (c < 0) c = count - 1;
    if (c >= count) c = 0;
    // When there is no replay to save, entry 0 is passed over. In the game-end menu the cursor
    // always lands on 1. Elsewhere, UP from 1 goes to the last entry and DOWN from the last goes
    // to 1: in the full menu, 1 up gives 3 and 3 down gives 1.
    if (!replay_offered && c == 0) {
        if (game_end == 1) c = 1;
        else c = from == 1 ? count - 1 : 1;
    }
    return static_cast<short>(c);
}

int game_over_screen(int kind, uint8_t extra)
{
    uint8_t game_end = kind == 1 ? 1 : 0;
    hud_hidden = 0;
    if (replay_mode == 1 || replay_mode == 2) {
        if (music_volume != 0 && music_slot >= 0) stop_music();
        stage_id = 0;
        return 1;
    }
    // A replay is offered only for a run that was not itself a replay and was played without
    // analog control.
    bool replay_offered = replay_mode == 0 && analog_control == 0;
    if (game_end == 0) {
        load_music_set(game_over_music_set);
        play_music_slot(0);
    }
    stop_all_sounds();
    if (replay_mode == 0) {
        // The extra area keeps its hi score in slot 5; other runs use their difficulty's slot.
        int slot = extra == 1 ? 5 : difficulty;
        // a difficulty outside the table has no hi-score entry to keep
        if (slot >= 0 && slot < hi_score_count && run.score > hi_scores[slot]) {
            hi_scores[slot] = run.score;
            save_hiscore(extra == 1);
        }
    }
    short cursor = replay_offered ? 0 : 1;
    read_hint(game_over_hint_block(game_end));
    const MenuLayout& menu = game_end == 1 ? game_end_menu : extra == 1 ? extra_menu : full_menu;

    int n = 0;
    bool shown = true;
    for (;;) {
        // The first frame skips input and the heading.
        if (n > 0) {
            update_input(false, true);
            int step = 0;
            if (menu_repeat(direction_held(BIND_UP))) step = -1;
            else if (menu_repeat(direction_held(BIND_DOWN))) step = 1;
            if (step != 0) {
                short moved = step_game_over_cursor(cursor, step, menu.count, replay_offered, game_end);
                if (moved != cursor) request_menu_sound(menu_sound_cursor);
                cursor = moved;
            }
            draw_bitmap_text(45, 48, game_end == 1 ? "GAME END" : "GAME OVER", 1);
        }
        // The menu is drawn only while it takes OK, from frame 16 through 1791.
        if (n >= menu_from && n <= menu_until) {
            for (int e = 0; e < menu.count; ++e)
                draw_bitmap_text(45, menu.ys[e], menu.texts[e], e == cursor ? 1 : 0);
        }
        gfx_draw_graphic(40, 136, event_pictures[4][0], 1);
        font_set_size(message_font_size);
        for (int j = 0; j < hint_rows; ++j)
            font_draw_text(60, 156 + j * message_text_pitch, message_lines[j], gfx_make_color(255, 255, 255), 0);
        font_set_size(base_font_size);
        draw_score(extra);
        // n stops at 16 and waits there until a choice jumps it to 1792, so the menu stays up
        // until OK is pressed on an entry other than SAVE REPLAY.
        if (n < menu_from || n >= chosen_frame) ++n;
        // not end_screen_frame: a window gone only sends the run to the
        // title's stage (stage_id 0, leave_stage as it was), as RESET does,
        // and only after this frame's OK has been acted on: a replay saved
        // or a choice made on that frame still stands
        flush_sound_requests();
        shown = present_frame();
        if (n >= menu_from && n <= menu_until && ok_pressed()) {
            if (cursor == 0) {
                if (replay_offered) {
                    save_replay_file(extra);
                    replay_offered = false;
                    // Once saved, entry 0 can no longer be reached, so the cursor moves to 1.
                    cursor = 1;
                }
            } else {
                // Jumping n to 1792 hides the menu and ends the screen 8 frames later.
                n = chosen_frame;
                choose(cursor, game_end, extra);
            }
        }
        if (reset_held() || !shown) {
            stage_id = 0;
            break;
        }
        if (n >= end_frame) break;
    }
    return shown ? 1 : 0;
}
