// The robot in play, items and carriers, particles and stage events.
#include "core/assets/asset_tables.h"
#include "core/world/aux_object.h"
#include "core/effects/effect.h"
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_event.h"
#include "core/geometry/view_test.h"
#include "core/drawing/world_drawing.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"

namespace {

constexpr int clear_draw_limit = 160;

// Every routine in this file draws nothing on fast-forward frames or once the clear timer passes
// 160.
bool skipped_frame() { return fast_forward_phase != 0 || clear_timer > clear_draw_limit; }

// The bounds come from the array type; any index out of range gives -1.
template <int Rows, int Columns>
int picture_of(const int (&table)[Rows][Columns], int row, int column)
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return -1;
    return table[row][column];
}

template <int Count>
int picture_of(const int (&table)[Count], int index)
{
    return index >= 0 && index < Count ? table[index] : -1;
}

// Draws a picture centred on a world point, with the angle in 0-1023 units.
void draw_at(double x, double y, double scale, short angle, int handle, int mirror)
{
    gfx_draw_graphic_rotated(world_screen_x(x), world_screen_y(y), scale, angle_to_radians(angle), handle, 1, mirror,
                             0);
}

}  // namespace

void draw_player_robot()
{
    const PlayerState& p = player;
    // Nothing is drawn while scripted input is 2 or body_facing is past 255.
    if (skipped_frame() || scripted_input == 2 || p.body_facing > 255) return;
    if (is_outside_view(p.player_x, p.player_y, p.draw_cull_size, 1.0)) return;
    int robot = run.current_robot;
    if (robot < 0 || robot >= robot_count) return;
    // Upright means settled on a side and not switching robots; the arm and wheels are drawn only
    // in that case.
    bool upright = p.switching == 0 && (p.body_facing == 0 || p.body_facing == 255);
    int mirror = p.body_facing == 255;
    if (upright) {
        // Facing 0 turns the arm by 512, which is half a turn.
        short angle = static_cast<short>(p.facing_angle + (p.body_facing == 0 ? 512 : 0));
        draw_at(p.arm_x, p.arm_y, 1.0, angle, robot_arm_pictures[robot], mirror);
    }
    if (p.destroyed_timer == 0 && p.flame_frame >= 0) {
        for (int i = -1; i <= 1; ++i) {
            // The middle wheel (i = 0) shows only when the spacing is more than 15.
            if (i == 0 && p.wheel_spacing <= 15) continue;
            double x = p.player_x + i * p.wheel_spacing, y = p.player_y + p.wheel_offset_y + p.flame_offset_y;
            // Flame pictures start at 6, or at 12 once the robot's energy is 0.
            int flame = (p.robot_energy[robot] == 0 ? 12 : 6) + p.flame_frame;
            draw_at(x, y, 1.0, 0, picture_of(jet_pictures, flame), 0);
            // With upgrade 1 and energy left, the base flame is laid over, faded by the HP share;
            // example: hp 50 of 200 gives alpha 63.
            if (run.upgrade_level[1] >= 1 && p.robot_energy[robot] > 0) {
                // a robot whose maximum is 0 would divide by zero; it shows no glow
                int alpha = robot_max_hp[robot] > 0 ? run.robot_hp[robot] * 255 / robot_max_hp[robot] : 0;
                gfx_set_blend_mode(GFX_BLEND_ALPHA, alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
                draw_at(x, y, 1.0, 0, picture_of(jet_pictures, p.flame_frame), 0);
                gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
            }
        }
    }
    // The landing bob counts in thirds; the body bounce is truncated and added.
    int bob = p.landing_bob / 3 + static_cast<int>(trunc_toward_zero(p.body_bounce));
    if (upright) {
        draw_at(p.player_x + p.shake_offset_x, p.player_y + p.shake_offset_y + bob, 1.0, 0,
                robot_body_pictures[robot][0], mirror);
    } else if (p.switching == 0) {
        // While turning, the flight pose picture cross-fades from plain to mirrored as body_facing
        // goes from 0 to 255.
        int handle = picture_of(robot_body_pictures, robot, 1 + p.flight_pose);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 255 - p.body_facing);
        draw_at(p.player_x, p.player_y + bob - 2, 1.0, 0, handle, 0);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, p.body_facing);
        draw_at(p.player_x, p.player_y + bob - 2, 1.0, 0, handle, 1);
    } else {
        // While robots switch, the fourth body picture fades out as switching rises.
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 255 - p.switching);
        draw_at(p.player_x, p.player_y + bob, 1.0, 0, robot_body_pictures[robot][3], mirror);
    }
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    if (upright) {
        // The wheel dangle grows with air time to 7 at 14 frames, then shrinks again; example: air
        // time 20 gives 4.
        double dangle = p.air_time > 14 ? (28 - p.air_time) * 0.5 : p.air_time / 2;
        for (int i = -1; i <= 1; ++i) {
            if (i == 0 && p.wheel_spacing <= 15) continue;
            draw_at(p.player_x + i * p.wheel_spacing, p.player_y + p.wheel_offset_y + dangle, 1.0, p.wheel_angle,
                    picture_of(robot_wheel_pictures, robot, p.flight_pose), mirror);
        }
    }
}

void draw_aux_object(int slot)
{
    if (skipped_frame() || slot < 0 || slot >= aux_object_capacity) return;
    const AuxObject& a = aux_objects[slot];
    // a kind outside 0-6 from a map never goes live, so it shows nothing
    if (a.state != 2) return;
    int sx = world_screen_x(a.x), sy = world_screen_y(a.y);
    // A negative margin turns off culling on that axis; otherwise an object further than the
    // margin beyond the field is skipped.
    if (a.margin_x >= 0 && (sx < -a.margin_x || sx > playfield_width + a.margin_x)) return;
    if (a.margin_y >= 0 && (sy < -a.margin_y || sy > playfield_height + a.margin_y)) return;
    gfx_draw_graphic_rotated(sx, sy, 1.0, 0, picture_of(item_pictures, a.kind), 1, 0, 0);
    if (a.overlay_mode >= 0) {
        // Overlay mode 1 adds, modes above 1 alpha-blend, and mode 0 is opaque.
        gfx_set_blend_mode(a.overlay_mode == 1 ? GFX_BLEND_ADD : a.overlay_mode > 1 ? GFX_BLEND_ALPHA
                                                                                    : GFX_BLEND_OPAQUE,
                           a.overlay_strength);
        draw_at(a.x, a.y + a.overlay_offset_y, 1.0, 0, picture_of(carrier_overlay_pictures, a.overlay_frame), 0);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }
}

void draw_effect(int slot)
{
    if (skipped_frame() || slot < 0 || slot >= effect_capacity) return;
    const Effect& e = effect_table[slot];
    if (e.state != 2 || is_outside_view(e.x, e.y, e.view_size, 1.0)) return;
    int blend = kit_blend_of(e.blend_mode);
    // With an opaque effect the blend mode is neither set nor reset.
    if (blend != GFX_BLEND_OPAQUE) gfx_set_blend_mode(blend, e.blend_value);
    draw_at(e.x, e.y, e.scale, e.picture_angle, picture_of(effect_sprites, e.kind, e.frame), 0);
    if (blend != GFX_BLEND_OPAQUE) gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
}

void draw_stage_event(int slot)
{
    if (skipped_frame() || slot < 0 || slot >= stage_event_capacity) return;
    const StageEvent& v = stage_events[slot];
    if (v.state != 2 || v.frame < 0 || is_outside_view(v.x, v.y, v.cull_size, 1.0)) return;
    // A positive overlay alpha tints the whole screen with the event's colour before the event
    // picture is drawn.
    if (v.overlay_alpha > 0) {
        gfx_set_blend_mode(GFX_BLEND_ALPHA, v.overlay_alpha);
        gfx_draw_box(0, 0, screen_width, screen_height,
                     gfx_make_color(v.overlay_red, v.overlay_green, v.overlay_blue), 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }
    gfx_set_blend_mode(kit_blend_of(v.blend_mode), v.blend_value);
    // Event scale is a percentage.
    draw_at(v.x, v.y, v.scale / 100, v.angle, picture_of(event_pictures, v.kind, v.frame), 0);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
}
