// Heavy projectiles, enemy bullets (beams as textured quads) and player shots.
#include <algorithm>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/assets/asset_tables.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "core/geometry/view_test.h"
#include "core/drawing/world_drawing.h"
#include "platform/kit_gfx.h"
#include "core/world/player_shots.h"
#include "core/world/blend_codes.h"

namespace {

// Once clear_timer passes this value, none of the draw functions here draw anything.
constexpr int clear_draw_limit = 160;

// Each draw function here returns at once when this is true: while fast_forward_phase is non-zero,
// or once clear_timer exceeds 160.
bool skipped_frame() { return fast_forward_phase != 0 || clear_timer > clear_draw_limit; }

template <int Rows, int Columns>
int picture_of(const int (&table)[Rows][Columns], int row, int column)
{
    // An out-of-range row or column gives -1 instead of reading outside the table, and callers
    // pass that -1 on as the handle. For example, row 3 with column 20 in a table of 12 columns
    // gives -1.
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return -1;
    return table[row][column];
}

void draw_at(double x, double y, double scale, short angle, int handle, int mirror)
{
    // Converts the world position to screen coordinates and the angle units to radians before
    // handing both to the kit.
    gfx_draw_graphic_rotated(world_screen_x(x), world_screen_y(y), scale, angle_to_radians(angle), handle, 1, mirror,
                             0);
}

// A beam quad from the spawn point to the target, w wide on either side.
void draw_beam_quad(int handle, double from_x, double from_y, double to_x, double to_y, short a, double w)
{
    // The corners run target, spawn, spawn, target, alternating between the a+256 side and the
    // a-256 side. The four points then go round the quad instead of crossing it, each w from the
    // centre line.
    double corners[4][2] = {
        {rotated_offset_x(to_x, w, 0, a + 256), rotated_offset_y(to_y, w, 0, a + 256)},
        {rotated_offset_x(from_x, w, 0, a + 256), rotated_offset_y(from_y, w, 0, a + 256)},
        {rotated_offset_x(from_x, w, 0, a - 256), rotated_offset_y(from_y, w, 0, a - 256)},
        {rotated_offset_x(to_x, w, 0, a - 256), rotated_offset_y(to_y, w, 0, a - 256)},
    };
    draw_quad_in_view(handle, corners);
}

}  // namespace

// Only converts each corner from world to screen coordinates, keeping the order given.
void draw_quad_in_view(int handle, const double corners[4][2])
{
    gfx_draw_graphic_quad(world_screen_x(corners[0][0]), world_screen_y(corners[0][1]), world_screen_x(corners[1][0]),
                          world_screen_y(corners[1][1]), world_screen_x(corners[2][0]), world_screen_y(corners[2][1]),
                          world_screen_x(corners[3][0]), world_screen_y(corners[3][1]), handle, 1);
}

void draw_heavy_projectile(const HeavyProjectile& r)
{
    // Records in states 0 and 1 are not drawn.
    if (skipped_frame() || r.state < 2) return;
    // The blend is reset before the view test, so even a culled projectile leaves the mode opaque.
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    if (is_outside_view(r.x, r.y, r.cull_margin, 1.0) || r.anim_frame < 0) return;
    // Tripled and clamped: brightness 40 gives 120, 90 gives 270 and so 255, and a negative value
    // gives 0.
    int b = std::clamp(r.brightness * 3, 0, 255);
    gfx_set_draw_brightness(b, b, b);
    draw_at(r.x, r.y, 1.0, r.sprite_angle, picture_of(flyer_sprites, r.kind, r.anim_frame), 0);
    // Restores full brightness so later draws are not dimmed.
    gfx_set_draw_brightness(255, 255, 255);
    if (r.burn > 0) {
        // At 255 the glow keeps the opaque mode set above. Any other value draws it alpha-blended
        // at that strength.
        if (r.burn_glow != 255) gfx_set_blend_mode(GFX_BLEND_ALPHA, r.burn_glow);
        // Cycles through 8 glow pictures, one every 4 frames. frame_counter 0-3 shows picture 0,
        // 4-7 shows 1, and 32 wraps back to 0. A burn_scale of 150 draws at 1.5.
        draw_at(r.x, r.y, r.burn_scale / 100.0, 0, glow_pictures[(frame_counter / 4) % 8], 0);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }
}

void draw_enemy_bullet(const EnemyBullet& b)
{
    if (skipped_frame() || b.state < 2 || is_outside_view(b.x, b.y, b.cull_margin, 1.0)) return;
    // Uses the magnitude, so a negative blend_value still sets a positive strength. The sprite of
    // beam_mode 0 also needs blend_value above 0.
    int strength = std::min(std::abs(b.blend_value), 255);
    int blend = kit_blend_of(b.blend_mode);
    gfx_set_blend_mode(blend, strength);
    double s = b.scale / 100;
    if (b.beam_mode == 0) {
        // A plain bullet is shown only once its frame_counter is above 1 or its age is above 8.
        if (b.anim_frame >= 0 && b.blend_value > 0 && (b.frame_counter > 1 || b.age > 8))
            draw_at(b.x, b.y, s, b.picture_angle, picture_of(bullet_sprites, b.kind, b.anim_frame), 0);
    } else if (b.beam_mode == 1) {
        // Keeps the sign, so a negative blend_value hides the beam body while the head below is
        // still drawn.
        int beam_strength = std::min<int>(b.blend_value, 255);
        if (b.beam_picture >= 0 && b.beam_picture < 10 && beam_strength > 0) {
            // The beam body of an additive bullet is drawn alpha-blended, and the additive mode is
            // set again after it at the bullet's strength.
            if (b.blend_mode == blend_additive) gfx_set_blend_mode(GFX_BLEND_ALPHA, beam_strength);
            draw_beam_quad(beam_pictures[b.beam_picture], b.spawn_x, b.spawn_y, b.target_x, b.target_y,
                           b.picture_angle, b.beam_half_width);
            if (b.blend_mode == blend_additive) gfx_set_blend_mode(GFX_BLEND_ADD, strength);
        }
        // The head sprite sits on the target point, not on the bullet's own position.
        if (b.anim_frame >= 0)
            draw_at(b.target_x, b.target_y, s, b.picture_angle, picture_of(bullet_sprites, b.kind, b.anim_frame), 0);
    }
    // The spawn flash uses the age as its column: ages 0-3 when there is no beam picture, 0-7
    // otherwise.
    if (b.age < (b.beam_picture < 0 ? 4 : 8))
        draw_at(b.spawn_x, b.spawn_y, s, b.spawn_angle, picture_of(bullet_sprites, b.kind, b.age), 0);
    // Only these two modes are reset to opaque. Any other mode stays as set.
    if (b.blend_mode == blend_additive || b.blend_mode == blend_alpha) gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
}

void draw_player_shot(int i)
{
    if (skipped_frame() || i < 0 || i >= PLAYER_SHOT_CAPACITY) return;
    const PlayerShotTable& t = player_shots;
    // rough_radius serves as the cull margin.
    if (t.state[i] < 2 || is_outside_view(t.x[i], t.y[i], t.rough_radius[i], 1.0)) return;
    // a kind outside the picture rows (no weapon spawns one) has nothing to draw
    if (t.kind[i] < 0 || t.kind[i] >= shot_kind_count) return;
    int blend = kit_blend_of(t.blend_mode[i]);
    gfx_set_blend_mode(blend, t.blend_value[i]);
    double s = t.scale[i] / 100;
    int kind = t.kind[i];
    if (t.frame[i] >= 0) {
        draw_at(t.x[i], t.y[i], s, t.angle[i], picture_of(shot_pictures, kind, t.frame[i]), t.mirror[i]);
        if (t.glow[i] > 0) {
            gfx_set_blend_mode(GFX_BLEND_ADD, t.glow[i]);
            // Steps through glow pictures 0-3, one every 2 counts. Kind 22 uses 4-7 instead:
            // counter 7 gives 3, or 7 for kind 22.
            int glow = (t.counter[i] / 2) % 4 + (kind == 22 ? 4 : 0);
            draw_at(t.x[i], t.y[i], s, t.angle[i], shot_glow_pictures[glow], t.mirror[i]);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
        }
    }
    // An end x of -999999 or below means the shot has no beam end.
    if (t.end_x[i][0] > -999999) {
        // The beam fades twice as fast as the shot. blend_value 255 gives 256, capped at 255; 200
        // gives 146; 127 or less gives nothing.
        int strength = std::min(2 * std::abs(t.blend_value[i]) - 254, 255);
        if (strength > 0) {
            if (t.beam_width[i] >= 0) {
                gfx_set_blend_mode(GFX_BLEND_ALPHA, strength);
                // Column 7 of the kind's row is the beam body.
                draw_beam_quad(picture_of(shot_pictures, kind, 7), t.x[i], t.y[i], t.end_x[i][0], t.end_y[i][0],
                               t.angle[i], t.beam_width[i]);
            }
            if (t.frame[i] >= 0) {
                gfx_set_blend_mode(GFX_BLEND_ADD, strength);
                // The end glow is scaled by beam_width: width 12 draws at 0.5. It cycles columns
                // 8-11, one every 2 frames.
                draw_at(t.end_x[i][0], t.end_y[i][0], t.beam_width[i] / 24.0, t.angle[i],
                        picture_of(shot_pictures, kind, 8 + (frame_counter / 2) % 4), 0);
            }
            // Restores the shot's own blend for the muzzle flash that follows.
            gfx_set_blend_mode(blend, t.blend_value[i]);
        }
    }
    // The muzzle flash shows for ages 0-3, with the age as its column.
    if (t.muzzle_scale[i] / 100 > 0 && t.age[i] < 4)
        draw_at(t.spawn_x[i], t.spawn_y[i], t.muzzle_scale[i] / 100, t.spawn_angle[i],
                picture_of(shot_pictures, kind, t.age[i]), 0);
    if (t.blend_mode[i] == 1 || t.blend_mode[i] == 2) gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
}
