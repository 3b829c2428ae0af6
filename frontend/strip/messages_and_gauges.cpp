/*
 * Draws the stage message as it is typed out and the boss gauges at the top of the screen.
 * draw_message_and_gauges draws nothing once clear_timer passes 160 frames, draws the message only
 * when some of it has been typed, and draws the gauges only outside fast forward with the HUD
 * showing. The message shows each whole line up to the cursor and cuts the line being typed at the
 * cursor's column.
 */
#include <algorithm>
#include <cstring>

#include "core/assets/asset_tables.h"
#include "core/stage/message_window.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_state.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int clear_freeze_frames = 160;
constexpr int bitmap_font_row = 128;   // a message_y of 128 selects the bitmap font

void draw_message_text()
{
    int typed_lines = message_cursor / message_line_bytes;
    int total_lines = message_length / message_line_bytes;
    int full_lines = std::min(typed_lines, total_lines);
    font_set_size(message_font_size);
    // The loop stops after the line being typed, at the message's last whole line or at the
    // table's size, whichever comes first.
    for (int i = 0; i <= full_lines && i < total_lines && i < message_line_count; ++i) {
        // Only the low 16 bits of message_y, read as signed, give the first row.
        int y = i * message_text_pitch + static_cast<short>(message_y & 0xFFFF);
        char line[message_line_bytes + 1];
        std::memcpy(line, message_lines[i], sizeof line);
        line[message_line_bytes] = '\0';
        // The line under the cursor ends at the cursor's column, so its text appears one byte at a
        // time.
        if (i == typed_lines) line[message_cursor % message_line_bytes] = '\0';
        if (message_y == bitmap_font_row)
            draw_bitmap_text(message_x, y, line, 1);
        else
            font_draw_text(message_x, y, line, gfx_make_color(255, 255, 255), 0);
    }
    font_set_size(base_font_size);
}

void draw_boss_gauges()
{
    int n = boss_gauge_count;
    if (n <= 0) return;
    // Four or more bosses share frame picture 0; one to three use picture count minus one.
    gfx_draw_graphic(323, 0, boss_gauge_frame_pictures[n >= 4 ? 0 : n - 1], 1);
    int length = n == 1 ? 80 : n == 2 ? 38 : 24;
    int pitch = n == 2 ? 42 : 28;
    for (int i = 0; i < n && i < boss_gauge_slots; ++i) {
        if (boss_gauge_max[i] <= 0 || boss_gauge_value[i] <= 0) continue;
        // summed hit points of several bosses times the length can pass the int range
        long long scaled = static_cast<long long>(length) * boss_gauge_value[i] / boss_gauge_max[i];
        // The width stays between 1 and the gauge length: length 24, value 5 and maximum 300 give
        // 120 / 300 = 0, drawn as 1.
        int width = static_cast<int>(std::max(1LL, std::min<long long>(length, scaled)));
        int x = 363 + pitch * i;
        gfx_draw_box(x, 5, x + width, 8, gfx_make_color(255, 0, 0), 1);
    }
}

}  // namespace

void draw_message_and_gauges()
{
    if (clear_timer > clear_freeze_frames) return;
    if (message_cursor > 0 && message_length > 0) draw_message_text();
    if (fast_forward_phase == 0 && hud_hidden != 1) draw_boss_gauges();
}
