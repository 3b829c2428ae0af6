/*
 * Composes each frame's screen. It clears the screen surface to black, copies the playfield
 * surface over it when playfield_drawn is set, and draws the staff roll. Then it either blacks
 * everything out once clear_timer passes 160, or layers the fade or flash veil, the red time-out
 * veil and the time-limit text. draw_stage_texts is the only entry, and it resets playfield_drawn
 * and can raise clear_timer.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/assets/asset_tables.h"
#include "core/world/enemy.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_state.h"
#include "core/stage/staff_roll_state.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_time.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"

namespace {

constexpr int clear_freeze_frames = 160;
constexpr int clear_hold_value = 9920;
constexpr int time_limit_shown_max = 3600;
const char skip_hint[] = "CANCEL BUTTON : SKIP";

// The bitmap font's glyph for a character, or -1 when it has none.
int glyph_index(unsigned char c)
{
    if (c >= 128) return -1;
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    // Lowercase is folded to capitals first; codes 91-96 all share glyph 91, and other codes below
    // 17 or above 96 have none.
    if (c >= 91 && c <= 96) return 91;
    if (c < 17 || c > 96) return -1;
    return c;
}

void draw_glyph_centred(unsigned char c, int x, int y)
{
    int g = glyph_index(c);
    if (g < 0) return;
    gfx_draw_graphic_rotated(x, y, 1.0, 0.0, font_glyphs[g], 1, 0, 0);
}

void draw_veil(int r, int g, int b, int alpha)
{
    gfx_set_blend_mode(GFX_BLEND_ALPHA, alpha);
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(r, g, b), 1);
    // Blending goes back to opaque so later draws are not veiled.
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
}

void draw_staff_roll()
{
    if (staff_roll_enemy < 0 || staff_roll_enemy >= enemy_capacity) return;
    const Enemy& e = enemy_table[staff_roll_enemy];
    if (boss_script_state >= 0 && boss_script_state < 16) {
        gfx_draw_graphic(0, 0, enemy_sprites[32][boss_script_state], 1);
        draw_veil(0, 0, 0, e.blend_value);
    }
    int lines = std::clamp(e.spawn_value, 0, staff_roll_line_capacity);
    for (int i = 0; i < lines; ++i) {
        // Lines sit 16 apart from the offset work_d0; only those with y from -32 to 284 are drawn.
        int y = static_cast<int>(i * 16.0 + e.work_d0);
        if (y >= -32 && y <= 284) draw_bitmap_text(32, y, staff_roll_lines[i], 1);
    }
    if (ending_seen == 1 && stage_clear_state == 0 && staff_roll_skipped == 0 && fast_forward_phase == 0) {
        for (int i = 0; skip_hint[i]; ++i) draw_glyph_centred(static_cast<unsigned char>(skip_hint[i]), 284 + 8 * i, 240);
    }
}

}  // namespace

void draw_stage_texts()
{
    gfx_set_draw_target(screen_surface);
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    frame_open = 1;

    if (playfield_drawn == 1) {
        playfield_drawn = 0;
        if (smooth_scaling == 1) gfx_set_sampling_mode(1);
        gfx_draw_graphic_rotated(playfield_width / 2, playfield_height / 2, 1.0, 0.0, playfield_surface, 1, 0, 0);
        if (smooth_scaling == 1) gfx_set_sampling_mode(0);
    }
    draw_staff_roll();

    if (clear_timer > clear_freeze_frames) {
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
        // Everything drawn above is covered, the veils and the time text are skipped, and
        // clear_timer is raised to at least 9920.
        clear_timer = std::max(clear_timer, clear_hold_value);
        return;
    }
    if (fast_forward_phase != 0) return;

    if (fade_alpha > 0) draw_veil(0, 0, 0, fade_alpha);
    else if (std::abs(screen_flash) > 0) draw_veil(255, 255, 255, std::min(std::abs(static_cast<int>(screen_flash)), 255));
    if (time_out_fade > 0) draw_veil(255, 0, 0, time_out_fade);

    int limit = player.time_limit;
    if (frame_counter > 1 && staff_roll_running == 0 && limit >= 0 && limit <= time_limit_shown_max) {
        char text[32];
        // Shown only for limits from 0 to 3600. For example, 3000 gives 3000/3600 = 0 and
        // (3000/60)%60 = 50, so 00:50, and 3600 gives 01:00.
        std::snprintf(text, sizeof text, "TIME LIMIT %02d:%02d", limit / 3600, (limit / 60) % 60);
        for (int i = 0; text[i]; ++i) draw_glyph_centred(static_cast<unsigned char>(text[i]), 8 + 8 * i, 21);
    }
}
