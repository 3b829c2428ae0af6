/*
 * Runs the sortie screen, where the player picks one robot from each of up to three pairs before a
 * stage. sortie_screen refills robots and filters stages first. The tutorial then gets a fixed
 * party, a replay applies repair at once and reads the picked cells from the stream, and otherwise
 * run_sortie shows the grid. In that loop the repair ticks up first, and input is taken only after
 * repair_left reaches 0. Each pick marks its cell with its order number and the partner cell with
 * mark_partner. The final pick of a live run records the cells, and the fade then ends the screen.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/geometry/angles.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/screens.h"
#include "frontend/sortie/screen_texts.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "player/robots.h"

namespace {

constexpr int selection_music_set = 2;
// In steps of 2 from frame 32 the 43 points take 22 steps, so input opens by frame 54 at the
// latest, or sooner if all living robots are full.
constexpr int first_pass_repair = 43;
constexpr int repair_step = 2;
constexpr int repair_from_frame = 32;
constexpr int fade_start = -32;
constexpr int fade_step = 8;
constexpr int frame_counter_wrap = 268435455;
// Sits above the pick numbers 1-3 and selects cursor[5] when drawn.
constexpr int mark_partner = 6;
constexpr int tutorial_stage = 201;

struct SortiePictures {
    int backdrop;
    int frame[2];
    // cursor[0]-[2] show pick order, cursor[4] a destroyed robot and cursor[5] a partner.
    int cursor[6];
    int pulse;
};

struct Sortie {
    int stage;
    int row, column;
    // Per cell: 0 for unmarked, 1-3 for pick order, or mark_partner.
    int mark[sortie_cells];
    int picks;
    int pick_cell[party_max_picks];
    int picks_needed;
    int repair_left;
    // The HP each robot will have once repair ends, fixed at the start and used as the flashing
    // target.
    int shown_hp[robot_count];
    int fade;
    bool done;
};

// A replay that runs out or holds a robot the party rules refuse leaves
// to the title instead of playing on with another party.
int end_playback()
{
    leave_stage = 1;
    stage_id = 0;
    return 1;
}

// The stream holds the picked cells, as the live screen records them.
int play_back_picks(int picks_needed)
{
    // Each pick is one stream entry in 0 to 11. An entry that is missing or refused ends playback
    // at the title.
    for (int pick = 1; pick <= picks_needed; ++pick) {
        int cell = 0;
        if (!read_replay_entry(0, sortie_cells - 1, &cell)) return end_playback();
        if (put_robot_in_team(pick, cell) != 1) return end_playback();
    }
    return 1;
}

// Replays of every build hold the grid cells picked, not robot ids: a
// stream recorded elsewhere must field the same party here.
void record_picks(const Sortie& s)
{
    // The upgrade levels are written only if any of them is above 0, and the picked cells follow
    // them.
    bool any_level = false;
    for (int level : run.upgrade_level)
        if (level > 0) any_level = true;
    if (any_level) {
        for (int level : run.upgrade_level) {
            replay_stream.push_back(static_cast<uint16_t>(level));
            ++replay_cursor;
        }
    }
    for (int i = 0; i < s.picks; ++i) {
        replay_stream.push_back(static_cast<uint16_t>(s.pick_cell[i]));
        ++replay_cursor;
    }
}

void load_pictures(SortiePictures* p)
{
    p->backdrop = gfx_load_image("data/jiki/intro/intro.bmp");
    gfx_load_divided_image("data/jiki/intro/waku.bmp", 2, 2, 1, 40, 40, p->frame);
    gfx_load_divided_image("data/jiki/intro/cursor.bmp", 6, 2, 3, 68, 60, p->cursor);
    p->pulse = gfx_load_image("data/jiki/intro/cursor_.bmp");
}

void free_pictures(const SortiePictures& p)
{
    for (int handle : {p.backdrop, p.frame[0], p.frame[1], p.pulse}) gfx_delete_graphic(handle);
    for (int handle : p.cursor) gfx_delete_graphic(handle);
}

void draw_sortie(const Sortie& s, const SortiePictures& p)
{
    gfx_draw_graphic(0, 0, p.backdrop, 0);
    gfx_draw_graphic(398, 190, p.frame[0], 1);
    // Shows the picks still to make.
    draw_bitmap_number(288, 15, s.picks_needed - s.picks, 1, 1, 0);
    int cell = s.column + sortie_columns * s.row;
    // cell / 2 is the pair, which selects the shared pilot's face.
    gfx_draw_graphic_rotated(418, 210, 1.0, 0.0, pilot_face_pictures[cell / 2][0], 1, 1, 0);
    gfx_draw_graphic(398, 190, p.frame[1], 1);
    // Each cell has its own text block, which is why run_sortie reads sortie_cells blocks.
    for (int i = 0; i < screen_text_rows(); ++i)
        font_draw_text(304, 48 + i * screen_texts.pitch, screen_texts.lines[cell][i], gfx_make_color(255, 255, 255), 0);
    for (int c = 0; c < sortie_cells; ++c) {
        int r = sortie_cell_robot[c];
        int x = sortie_column_x[c % sortie_columns];
        int y = 65 * (c / sortie_columns);
        draw_stat_bar(x + 3, y + 89, run.robot_hp[r], s.shown_hp[r], robot_max_hp[r]);
        gfx_draw_graphic_rotated(x + 32, y + 63, 1.0, 0.0, robot_body_pictures[r][0], 1, 1, 0);
        // A destroyed robot shows the destroyed mark whatever its pick mark is.
        if (run.robot_hp[r] == 0) gfx_draw_graphic(x - 2, y + 41, p.cursor[4], 1);
        else if (s.mark[c] > 0) gfx_draw_graphic(x - 2, y + 41, p.cursor[s.mark[c] == mark_partner ? 5 : s.mark[c] - 1], 1);
    }
    if (s.repair_left == 0 && s.picks < s.picks_needed) {
        // a 16-frame pulse; the cosine's lower half would pass the kit's alpha range
        int alpha = 255 - static_cast<int>(cos_table[reduce_angle(frame_counter * 64)] * 255);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, std::clamp(alpha, 0, 255));
        gfx_draw_graphic(sortie_column_x[s.column] - 2, 65 * s.row + 41, p.pulse, 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
    }
    if (s.fade > 0) draw_black_veil(s.fade);
}

void mark_pair(Sortie& s, int cell, int mark)
{
    // For example, cells 4 and 5 for either cell 4 or cell 5.
    s.mark[cell & ~1] = mark;
    s.mark[cell | 1] = mark;
}

void take_input(Sortie& s, uint8_t* back)
{
    // With all picks made, the fade rises 8 per frame and the screen ends at 255.
    if (s.picks >= s.picks_needed) {
        s.fade = std::min(255, s.fade + fade_step);
        if (s.fade >= 255) s.done = true;
        return;
    }
    int column = s.column, row = s.row;
    // The cursor wraps, so moving left from column 0 goes to column 3.
    if (menu_repeat(direction_held(BIND_LEFT))) column = (column + sortie_columns - 1) % sortie_columns;
    else if (menu_repeat(direction_held(BIND_RIGHT))) column = (column + 1) % sortie_columns;
    if (menu_repeat(direction_held(BIND_UP))) row = (row + sortie_rows - 1) % sortie_rows;
    else if (menu_repeat(direction_held(BIND_DOWN))) row = (row + 1) % sortie_rows;
    if (column != s.column || row != s.row) request_menu_sound(menu_sound_cursor);
    s.column = column;
    s.row = row;
    int cell = s.column + sortie_columns * s.row;
    if (ok_pressed()) {
        if (put_robot_in_team(s.picks + 1, cell) == 1) {
            request_menu_sound(menu_sound_confirm);
            s.pick_cell[s.picks] = cell;
            // The pair is marked as partner first, then the picked cell gets its order number on
            // top.
            mark_pair(s, cell, mark_partner);
            s.mark[cell] = ++s.picks;
            // Picks are recorded only in a live run and only once the party is complete.
            if (s.picks == s.picks_needed && replay_mode == 0) record_picks(s);
        }
    } else if (cancel_pressed()) {
        // Cancel clears the marks of the pair whose mark equals the latest pick number and steps
        // back one pick. With no picks it leaves the screen through back, except on stage 1.
        if (s.picks > 0) {
            request_menu_sound(menu_sound_back);
            for (int c = 0; c < sortie_cells; ++c)
                if (s.mark[c] == s.picks) mark_pair(s, c, 0);
            --s.picks;
        } else if (s.stage != 1) {
            *back = 1;
            s.done = true;
        }
    }
}

void step_repair(Sortie& s)
{
    // Repair waits until frame 32 and stops once nothing is left to give.
    if (s.repair_left <= 0 || frame_counter < repair_from_frame) return;
    int step = std::min(repair_step, s.repair_left);
    s.repair_left -= step;
    repair_living_robots(step);
    bool all_full = true;
    // Ends repair early once every living robot is at its maximum.
    for (int r = 0; r < robot_count; ++r)
        if (run.robot_hp[r] > 0 && run.robot_hp[r] < robot_max_hp[r]) all_full = false;
    if (all_full) s.repair_left = 0;
}

int run_sortie(Sortie& s, uint8_t* back)
{
    if (!present_frame()) return 0;
    SortiePictures pictures;
    load_pictures(&pictures);
    // Reads one text block per grid cell, with a spacer line after the header.
    read_screen_texts("introduction.txt", sortie_cells, true);
    frame_counter = 0;
    fade_alpha = 0;
    font_set_size(screen_texts.font_size);
    for (int r = 0; r < robot_count; ++r) {
        s.shown_hp[r] = run.robot_hp[r];
        // Destroyed robots keep their 0 target, since repair skips them.
        if (run.robot_hp[r] > 0) s.shown_hp[r] = std::min(run.robot_hp[r] + s.repair_left, robot_max_hp[r]);
    }
    load_music_set(selection_music_set);
    play_music_slot(0);

    bool shown = true;
    while (!s.done) {
        update_input(false, true);
        draw_sortie(s, pictures);
        shown = end_screen_frame();
        // Input is handled after the frame is drawn, so a move shows on the next frame.
        if (s.repair_left == 0) take_input(s, back);
        if (!shown) {
            s.done = true;
        } else if (reset_held()) {
            leave_stage = 1;
            stage_id = 0;
            s.done = true;
        }
        step_repair(s);
        frame_counter = (frame_counter + 1) % frame_counter_wrap;
    }
    free_pictures(pictures);
    fade_alpha = 0;
    font_set_size(base_font_size);
    frame_counter = 0;
    return shown ? 1 : 0;
}

}  // namespace

int sortie_screen(int stage, uint8_t first, uint8_t* back)
{
    *back = 0;
    refill_robots_for_sortie(stage);
    // Robots are refilled even on stages that show no sortie.
    if (!shows_sortie(stage)) return 1;
    bool below_maximum = false;
    for (int r = 0; r < robot_count; ++r)
        if (run.robot_hp[r] < robot_max_hp[r]) below_maximum = true;
    // Repair applies only on a first pass with some robot below its maximum. Otherwise it is 0 and
    // input opens at once.
    int repair = first == 1 && below_maximum ? first_pass_repair : 0;

    // The tutorial's party is set without any repair or recording.
    if (stage == tutorial_stage) {
        for (int position = 1; position <= tutorial_party_size; ++position)
            put_robot_in_team(position, tutorial_party_cells[position - 1]);
        return 1;
    }
    int picks_needed = sortie_picks_needed();
    if (is_replay_playing()) {
        // a destroyed robot stays destroyed, as the live screen's repair leaves it
        repair_living_robots(repair);
        return play_back_picks(picks_needed);
    }
    // Zeroing starts the cursor at cell 0 with no marks and no picks.
    Sortie s = {};
    s.stage = stage;
    s.picks_needed = picks_needed;
    s.repair_left = repair;
    s.fade = fade_start;
    selection_screen_open = selection_sortie;
    int result = run_sortie(s, back);
    selection_screen_open = 0;
    return result;
}
