/*
 * Runs the area-clear results screen as a loop of up to 1800 frames. It resolves the cleared
 * stage, switches to the clear music, works out the bonus once and formats every text before the
 * loop starts. Each frame draws the score, the party rows, the bonus lines and any fade cover,
 * then presents the frame. The counter n drives skipping, the single score addition at frame 384,
 * the fade from 1736 and the end at 1800. RESET or a failed present sends stage_id to 0 and ends
 * the loop early; the result is 1 unless the last present failed.
 */
#include <algorithm>
#include <cstdio>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/screen_frame.h"
#include "frontend/results/area_clear.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "player/robots.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int text_capacity = 64;
constexpr int clear_music_set = 11;

struct ClearTexts {
    char title[text_capacity];
    char robot[party_max_picks][text_capacity];
    char total[text_capacity];
    char level[text_capacity];
    char bonus[text_capacity];
};

void format_texts(short stage, const AreaClearBonus& b, ClearTexts* t)
{
    if (stage == area_clear_extra_stage) {
        std::snprintf(t->title, text_capacity, "           EXTRA STAGE CLEARED");
    } else {
        // Four stages make an area, so stages 1-4 show AREA1 and stage 5 shows AREA2; any stage
        // from 201 up shows 201.
        int area = stage < 201 ? (stage - 1) / 4 + 1 : 201;
        std::snprintf(t->title, text_capacity, "               AREA%d CLEARED", area);
    }
    for (int i = 0; i < party_max_picks; ++i)
        std::snprintf(t->robot[i], text_capacity, "              HP BONUS : %d PTS", b.robot_bonus[i]);
    std::snprintf(t->total, text_capacity, "        HP TOTAL BONUS : %d PTS", b.total);
    if (stage == area_clear_extra_stage) {
        std::snprintf(t->level, text_capacity, "                 EXTRA : (BONUS * %d)", b.multiplier);
    } else {
        // a difficulty outside the table names nothing rather than reading past it
        const char* name = difficulty >= 0 && difficulty < 6 ? difficulty_names[difficulty] : "";
        std::snprintf(t->level, text_capacity, "                 LEVEL : %s (BONUS * %d)", name, b.multiplier);
    }
    std::snprintf(t->bonus, text_capacity, "                 BONUS : %d PTS", b.bonus);
}

void draw_robot_row(int i, const ClearTexts& t, int cross)
{
    int robot = run.party[i];
    // A party entry naming no robot leaves its row blank.
    if (robot < 0 || robot >= robot_count) return;
    int y = 62 + 40 * i;
    int h = run.robot_hp[robot];
    int m = robot_max_hp[robot];
    gfx_draw_graphic_rotated(28, y, 1.0, 0.0, robot_body_pictures[robot][3], 1, 1, 0);
    // The frame's width scales with the maximum HP, so 258 HP gives 86 pixels. The fill is h * 84
    // / 258, capped at two pixels inside the frame and at least 1 pixel for a living robot: 129 HP
    // fills 42 pixels.
    int w = m * 86 / 258;
    gfx_draw_box(58, y - 4, 58 + w, y + 12, gfx_make_color(255, 255, 255), 0);
    int f = std::min(h * 84 / 258, w - 2);
    if (h > 0 && f < 1) f = 1;
    if (f > 0) gfx_draw_box(59, y - 3, 59 + f, y + 11, gfx_make_color(0, 255, 255), 1);
    draw_bitmap_text(36, y, t.robot[i], 1);
    // A destroyed robot gets the cross over its picture.
    if (h <= 0) gfx_draw_graphic_rotated(28, y, 1.0, 0.0, cross, 1, 1, 0);
}

}  // namespace

int area_clear_screen(int start_stage)
{
    short stage = area_clear_stage(static_cast<short>(start_stage));
    if (music_volume != 0 && music_slot >= 0) stop_music();
    load_music_set(clear_music_set);
    play_music_slot(0);
    stop_all_sounds();
    int cross = gfx_load_image("data/jiki/x.bmp");

    AreaClearBonus b = area_clear_bonus(stage);
    ClearTexts t;
    format_texts(stage, b, &t);
    // Clamped the same way area_clear_bonus clamps it, so each drawn row has a bonus text.
    int places = std::clamp<int>(run.party_size, 0, party_max_picks);

    int n = 0;
    int cover = 0;
    bool bonus_added = false;
    bool shown = true;
    for (;;) {
        update_input(false, true);
        draw_score(0);
        draw_bitmap_text(36, 40, t.title, 1);
        for (int i = 0; i < places; ++i) draw_robot_row(i, t, cross);
        draw_bitmap_text(36, 184, t.total, 1);
        draw_bitmap_text(36, 196, t.level, 1);
        draw_bitmap_text(36, 208, t.bonus, 1);
        if (cover > 0) {
            gfx_set_blend_mode(GFX_BLEND_ALPHA, cover);
            gfx_draw_box(0, 0, 448, 252, gfx_make_color(0, 0, 0), 1);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        }
        ++n;
        // not end_screen_frame: a window gone only sends the run to the
        // title's stage (stage_id 0, leave_stage as it was), as RESET does,
        // and only after this frame's skip and bonus steps have run
        flush_sound_requests();
        shown = present_frame();
        // The cover rises by 4 a frame, from 0 at frame 1736 to 252 at 1799, and reaches the 255
        // cap at frame 1800.
        if (n >= area_clear_fade_frame) cover = std::min(255, (n - area_clear_fade_frame) * 4);
        if (replay_mode == 1 || replay_mode == 2) {
            // During replay playback the screen jumps from frame 16 to 1416. That lies past the
            // bonus frame, so the bonus is still added on the same frame.
            if (n >= area_clear_skip_from && n < area_clear_playback_jump) n = area_clear_playback_jump;
        } else if (n >= area_clear_skip_from && n < area_clear_fade_frame) {
            // drawn after the frame was shown, so it reaches the next frame's picture
            draw_bitmap_text(218, 240, "            OK BUTTON : SKIP", 1);
            // OK jumps straight to the fade, and the bonus step below still adds the bonus on that
            // frame.
            if (ok_pressed()) n = area_clear_fade_frame;
        }
        if (!bonus_added && n >= area_clear_bonus_frame) {
            bonus_added = true;
            // A negative bonus is never added, and the score is capped at SCORE_MAX.
            if (b.bonus >= 0) run.score = std::min(run.score + b.bonus, SCORE_MAX);
        }
        if (reset_held() || !shown) {
            stage_id = 0;
            break;
        }
        if (n >= area_clear_end_frame) break;
    }
    if (cross > 0) gfx_delete_graphic(cross);
    return shown ? 1 : 0;
}
