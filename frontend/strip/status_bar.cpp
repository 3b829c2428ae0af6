// The strip at the bottom of the screen: the robot in play's bars and omega
// pips, the party's panels, the robot-change indicator, the pilot's face
// and the empty-energy caution.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/assets/asset_tables.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"
#include "player/robots.h"


namespace {

constexpr int clear_freeze_frames = 160;
constexpr int bar_scale_hp = 258;        // the largest robot_max_hp
constexpr int bar_scale_energy = 15000;  // the largest robot_max_energy
constexpr int bar_outline_length = 135;
constexpr int bar_fill_length = 133;
constexpr int panel_bar_length = 34;
constexpr int panel_pitch = 58;

// status_frame_pictures: the strip, the two omega pips, the three panel pieces
constexpr int picture_strip = 0;
constexpr int picture_pip_full = 1;
constexpr int picture_pip_empty = 2;
constexpr int picture_panel_living = 3;
constexpr int picture_panel_destroyed = 4;
constexpr int picture_panel_highlight = 5;
// change_indicator_pictures: 4 arrows, 4 cursors, 4 side cursors, the two frames
constexpr int picture_change_arrow = 0;
constexpr int picture_change_cursor = 4;
constexpr int picture_change_side = 8;
constexpr int picture_change_frame_three = 12;
constexpr int picture_change_frame_two = 13;
constexpr int destroyed_icon_offset = 6;

// The HUD icon of each robot: its pair's picture.
constexpr int robot_icon_of[robot_count] = {0, 4, 2, 5, 1, 2, 0, 5, 3, 3, 1, 4};

const uint32_t colour_outline = 0x3FAFA1;   // 63, 175, 161
const uint32_t colour_hp = 0x00FFFF;
const uint32_t colour_energy = 0x00FF00;
const uint32_t colour_omega = 0xFFD0A1;     // 255, 208, 161

bool is_robot(int r) { return r >= 0 && r < robot_count; }

// A bar's fill: the scaled value, never past the outline, and one pixel
// for any value above 0 so a last hit point still shows.
int fill_length(int value, int scale, int outline)
{
    // Values are scaled by the largest maximum rather than the robot's own, so bars of different
    // robots compare: 129 HP gives 129 * 133 / 258 = 66.
    int f = value * bar_fill_length / scale;
    // The fill stays two pixels short of the outline so it sits inside it.
    f = std::min(f, outline - 2);
    if (value > 0 && f <= 0) f = 1;
    return f;
}

void draw_main_bar(int y, int value, int maximum, int scale, uint32_t fill_colour)
{
    // The outline is scaled the same way: a maximum of 129 HP gives 129 * 135 / 258 = 67 pixels.
    int outline = maximum * bar_outline_length / scale;
    gfx_draw_box(106, y, 106 + outline, y + 5, colour_outline, 0);
    int f = fill_length(value, scale, outline);
    if (f > 0) gfx_draw_box(107, y + 1, 107 + f, y + 4, fill_colour, 1);
}

void draw_panel_bar(int x, int y1, int y2, int value, int maximum, uint32_t colour)
{
    if (value <= 0 || maximum <= 0) return;
    // The product is taken in long long so a large energy times 34 cannot overflow: 7500 of 15000
    // gives 17.
    int length = std::min(panel_bar_length, static_cast<int>(static_cast<long long>(value) * panel_bar_length / maximum));
    if (length < 1) length = 1;
    gfx_draw_box(x, y1, x + length, y2, colour, 1);
}

void draw_party_panels()
{
    // a party of two sits at positions 1 and 0, of three at 1, 2, 0
    static const int positions_of_three[3] = {1, 2, 0};
    static const int positions_of_two[2] = {1, 0};
    // The size is clamped so a damaged party_size cannot index past the party or the position
    // tables.
    int size = std::clamp(run.party_size, 0, party_max_picks);
    for (int n = 0; n < size; ++n) {
        // Counting from party_slot puts the robot in play first, so it lands at position 1 (x
        // 324), under the highlight and cursor drawn there.
        int slot = (run.party_slot + n) % size;
        int robot = run.party[slot];
        if (!is_robot(robot)) continue;
        int position = size == 2 ? positions_of_two[n] : positions_of_three[n];
        int x = panel_pitch * position;
        bool living = run.robot_hp[robot] > 0;
        gfx_draw_graphic(266 + x, 228, status_frame_pictures[living ? picture_panel_living : picture_panel_destroyed], 1);
        // A destroyed robot's icon sits 6 pictures after its living one.
        int icon = robot_icon_of[robot] + (living ? 0 : destroyed_icon_offset);
        gfx_draw_graphic(266 + x, 228, party_icon_pictures[icon], 1);
        if (!living) continue;
        draw_panel_bar(288 + x, 229, 237, run.robot_hp[robot], robot_max_hp[robot], colour_hp);
        draw_panel_bar(288 + x, 240, 242, player.robot_energy[robot], robot_max_energy[robot], colour_energy);
        draw_panel_bar(288 + x, 245, 247, run.omega_charges[robot][0], run.omega_charges[robot][1], colour_omega);
    }
}

// The next living party member after the one in play (before it for a
// negative direction), wrapping; the one in play when nobody else lives.
int change_target_slot(int direction)
{
    int size = run.party_size;
    for (int step = 1; step < size; ++step) {
        // The double modulo keeps the slot non-negative: slot 0, direction -1 and size 3 give (-1
        // % 3 + 3) % 3 = 2.
        int slot = ((run.party_slot + direction * step) % size + size) % size;
        int robot = run.party[slot];
        if (is_robot(robot) && run.robot_hp[robot] > 0) return slot;
    }
    // With a size of 0 or 1 the loop never runs, and the robot in play is kept.
    return run.party_slot;
}

void draw_change_indicator()
{
    int counter = player.change_hold_counter;
    // The strength grows by 6 per frame of holding, capped at 255 after 43 frames, and sets the
    // arrow's blend, scale and the cursors' alpha.
    int t = std::min(6 * std::abs(counter), 255);
    // The arrow, cursor and side pictures cycle through their four pieces, changing every 3
    // frames.
    int piece = (frame_counter / 3) % 4;
    gfx_set_blend_mode(GFX_BLEND_ALPHA, 192);
    int frame_picture = run.party_size < party_max_picks ? picture_change_frame_two : picture_change_frame_three;
    gfx_draw_graphic(266, 228, change_indicator_pictures[frame_picture], 1);

    gfx_set_blend_mode(GFX_BLEND_ADD, t);
    int rx = static_cast<int>(player.player_x + scroll_x + screen_shake.offset_x);
    int ry = static_cast<int>(player.player_y + scroll_y + screen_shake.offset_y);
    gfx_draw_graphic_rotated(rx, ry, t / 255.0, 0.0, change_indicator_pictures[picture_change_arrow + piece], 1,
                             counter < 0 ? 1 : 0, 0);

    gfx_set_blend_mode(GFX_BLEND_ALPHA, std::min(2 * t, 192));
    int target = change_target_slot(counter < 0 ? -1 : 1);
    // The right panel is the target only in a full party, when the target is the next slot or two
    // slots back after wrapping: slot 2 in play, target 0.
    bool right_panel = run.party_size == party_max_picks && (target == run.party_slot + 1 || target == run.party_slot - 2);
    int cursor = change_indicator_pictures[picture_change_cursor + piece];
    gfx_draw_graphic(324, 228, cursor, 1);
    if (right_panel) {
        gfx_draw_graphic_rotated(363, 238, 1.0, 0.0, change_indicator_pictures[picture_change_side + piece], 1, 0, 0);
        gfx_draw_graphic(382, 228, cursor, 1);
    } else {
        gfx_draw_graphic_rotated(305, 238, 1.0, 0.0, change_indicator_pictures[picture_change_side + piece], 1, 1, 0);
        gfx_draw_graphic(266, 228, cursor, 1);
    }
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
}

void draw_omega_pips(int r)
{
    int maximum = run.omega_charges[r][1];
    // Pip i is full while the charges reach i, and each pip sits 8 pixels right of the one before.
    for (int i = 1; i <= maximum; ++i) {
        int picture = run.omega_charges[r][0] >= i ? picture_pip_full : picture_pip_empty;
        gfx_draw_graphic(43 + 8 * i, 241, status_frame_pictures[picture], 1);
    }
}

}  // namespace

void draw_status_bar()
{
    // The strip waits until the third frame, and it hides after 160 frames of clear_timer or while
    // the HUD is hidden.
    if (clear_timer > clear_freeze_frames || frame_counter <= 2 || hud_hidden == 1) return;
    int r = run.current_robot;
    // a damaged save can name a robot outside the tables
    if (!is_robot(r)) return;
    gfx_draw_graphic(0, 224, status_frame_pictures[picture_strip], 1);
    draw_main_bar(229, run.robot_hp[r], robot_max_hp[r], bar_scale_hp, colour_hp);
    draw_main_bar(235, player.robot_energy[r], robot_max_energy[r], bar_scale_energy, colour_energy);

    if (player.destroyed_timer == 0) {
        draw_omega_pips(r);
        draw_party_panels();
        // Stepping 64 entries of the 1024-entry table each frame repeats every 16 frames; since
        // pulse runs from -255 to 255, the highlight's alpha swings between 0 and 170.
        int pulse = static_cast<int>(cos_table[(frame_counter * 64) & 1023] * 255);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, (255 - pulse) / 3);
        gfx_draw_graphic(324, 228, status_frame_pictures[picture_panel_highlight], 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        if (run.robots_remaining > 1 && player.change_hold_counter != 0) draw_change_indicator();
    }

    int pilot = player.pilot_index, face = pilot_expression;
    // The face is drawn only for pilots 0 to 5 and expressions 0 to 15, the bounds of
    // pilot_face_pictures.
    if (pilot >= 0 && pilot < 6 && face >= 0 && face < 16) gfx_draw_graphic(0, 212, pilot_face_pictures[pilot][face], 1);

    if (energy_alarm_level > 0) {
        // Indices 0 to 496 cover half the table, so the absolute sine makes one flash per 32
        // frames, its alpha scaled by energy_alarm_level.
        double s = std::fabs(sin_table[((frame_counter % 32) * 16) & 1023]);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, static_cast<int>(s * energy_alarm_level));
        gfx_draw_graphic(0, 0, caution_picture, 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
    }
}
