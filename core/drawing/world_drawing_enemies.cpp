// Enemies with their parts, and the liquid surface of the master enemy.
#include "core/assets/asset_tables.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/drawing/frame.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/geometry/view_test.h"
#include "core/drawing/world_drawing.h"
#include "platform/kit_gfx.h"
#include "core/world/blend_codes.h"

namespace {

// Once the clear timer passes this count, enemies are no longer drawn.
constexpr int clear_draw_limit = 160;

// A picture handle from a sprite row, or -1 for a column outside it.
int sprite_of(const int (*table)[16], int rows, int row, int column)
{
    // The caller passes the row count; every row has 16 columns.
    if (row < 0 || row >= rows || column < 0 || column >= 16) return -1;
    return table[row][column];
}

// Divides a coordinate's distance from the centre by depth. Example: v 300, centre 200 and depth 2
// give 250. Depth 1 returns v unchanged.
double project(double v, double centre, double depth) { return depth == 1.0 ? v : (v - centre) / depth + centre; }

// The centre is half the play field less the scroll, so a deeper enemy is drawn closer to that
// point.
int projected_x(double x, double depth) { return world_screen_x(project(x, playfield_width / 2 - scroll_x, depth)); }
int projected_y(double y, double depth) { return world_screen_y(project(y, playfield_height / 2 - scroll_y, depth)); }

// A slot can be drawn with an enemy only if it is in range, the part is owned by that enemy and
// has a frame, and the part faces 0 or 255 or is flagged to draw while turning.
bool part_takes_part(const Enemy& e, short slot)
{
    if (slot < 0 || slot >= enemy_part_capacity) return false;
    const EnemyPart& p = enemy_part_table[slot];
    return p.owner_slot == e.slot && p.frame >= 0 && (p.facing == 0 || p.facing == 255 || p.draw_while_turning);
}

// Parts of one list that pass the filter, with the brightness of their side of the body.
template <typename Filter>
void draw_listed_parts(const Enemy& e, const short* list, int count, bool behind, Filter wanted)
{
    for (int i = 0; i < count; ++i) {
        if (!part_takes_part(e, list[i])) continue;
        EnemyPart& p = enemy_part_table[list[i]];
        if (!wanted(p)) continue;
        // A part's own back brightness wins when it is not negative; otherwise parts behind the
        // body are dimmed to 192 and parts in front get 255.
        p.brightness = p.back_brightness >= 0 ? p.back_brightness : (behind ? 192 : 255);
        draw_enemy_part(e, p);
    }
}

// Clamps a stored count to 0..capacity so the loops never read past a part list.
int list_count(short count, int capacity) { return count < 0 ? 0 : count > capacity ? capacity : count; }

void draw_glow(int x, int y, double scale, int alpha)
{
    if (alpha != 255) gfx_set_blend_mode(GFX_BLEND_ALPHA, alpha);
    // The glow cycles through eight pictures, one step every four frames.
    gfx_draw_graphic_rotated(x, y, scale, 0, glow_pictures[(frame_counter / 4) % 8], 1, 0, 0);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
}

void draw_body(const Enemy& e, double s)
{
    // Enemy sprites have 38 rows, indexed by kind, and columns indexed by frame; a pair out of
    // range gives -1.
    int handle = sprite_of(enemy_sprites, 38, e.kind, e.frame);
    gfx_set_blend_mode(kit_blend_of(e.blend_mode), e.blend_value);
    // A negative brightness switches to a per-channel tint taken from spawn_value, work_i0 and
    // work_i1.
    if (e.brightness >= 0) gfx_set_draw_brightness(e.brightness, e.brightness, e.brightness);
    else gfx_set_draw_brightness(e.spawn_value, e.work_i0, e.work_i1);
    // Solid blocks are drawn unrotated from the top-left corner of their box; other enemies are
    // drawn centred, projected by depth and rotated.
    if (e.solid == 1) {
        int left = world_screen_x(e.x - e.box_half_width), top = world_screen_y(e.y - e.box_top);
        gfx_draw_graphic(left, top, handle, 1);
        // a solid block flashes when hit like any other enemy
        if ((e.facing == 0 || e.facing == 255) && e.flash > 0) {
            gfx_set_blend_mode(GFX_BLEND_ADD, e.flash);
            gfx_draw_graphic(left, top, handle, 1);
        }
    } else {
        int x = projected_x(e.x, e.depth), y = projected_y(e.y + e.hit_y_offset, e.depth);
        double radians = angle_to_radians(e.angle);
        // Facing 0 and 255 are the two settled sides, and 255 is drawn mirrored; any value between
        // them is a turn in progress.
        if (e.facing == 0 || e.facing == 255) {
            gfx_draw_graphic_rotated(x, y, s, radians, handle, 1, e.facing == 255, 0);
        } else {
            // A variant 1 enemy keeps its mirrored picture in the next frame column.
            int mirrored = e.draw_variant == 1 ? sprite_of(enemy_sprites, 38, e.kind, e.frame + 1) : handle;
            // At facing 1 and facing 254 only one picture shows, plain or mirrored, faded by the
            // enemy's blend value.
            if (e.facing == 1) {
                gfx_set_blend_mode(GFX_BLEND_ALPHA, e.blend_value);
                gfx_draw_graphic_rotated(x, y, s, radians, handle, 1, 0, 0);
            } else if (e.facing == 254) {
                gfx_set_blend_mode(GFX_BLEND_ALPHA, e.blend_value);
                gfx_draw_graphic_rotated(x, y, s, radians, mirrored, 1, 1, 0);
            } else {
                // Mid-turn the two pictures cross-fade; example: facing 128 draws the plain
                // picture at alpha 127 and the mirrored one at 128.
                gfx_set_blend_mode(GFX_BLEND_ALPHA, 255 - e.facing);
                gfx_draw_graphic_rotated(x, y, s, radians, handle, 1, 0, 0);
                gfx_set_blend_mode(GFX_BLEND_ALPHA, e.facing);
                gfx_draw_graphic_rotated(x, y, s, radians, mirrored, 1, 1, 0);
            }
        }
        // The hit flash adds the same picture again, but only on a settled side.
        if ((e.facing == 0 || e.facing == 255) && e.flash > 0) {
            gfx_set_blend_mode(GFX_BLEND_ADD, e.flash);
            gfx_draw_graphic_rotated(x, y, s, radians, handle, 1, e.facing == 255, 0);
        }
    }
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    gfx_set_draw_brightness(255, 255, 255);
}

}  // namespace

double angle_to_radians(short angle) { return (angle & 1023) * 0.006135; }

namespace {

// Far-off or broken positions must not reach an int conversion; anything
// this far out is off the screen anyway.
int screen_int(double v)
{
    constexpr double far = 1000000.0;
    if (!(v > -far)) return -static_cast<int>(far);
    if (v > far) return static_cast<int>(far);
    return static_cast<int>(v);
}

}  // namespace

int world_screen_x(double x) { return screen_int(screen_coordinate(x, scroll_x, screen_shake.offset_x)); }

int world_screen_y(double y) { return screen_int(screen_coordinate(y, scroll_y, screen_shake.offset_y)); }

int kit_blend_of(short record_mode)
{
    if (record_mode == blend_additive) return GFX_BLEND_ADD;
    if (record_mode == blend_alpha) return GFX_BLEND_ALPHA;
    return GFX_BLEND_OPAQUE;
}

void draw_enemy(const Enemy& e)
{
    // Nothing is drawn on skipped fast-forward frames or once the clear timer passes the limit.
    if (fast_forward_phase != 0 || clear_timer > clear_draw_limit) return;
    // The master enemy is drawn by draw_liquid_surface instead. Enemies below state 2, not awake
    // or past appear phase 1 are skipped.
    if (e.slot == master_enemy_index || e.state < 2 || !e.awake || e.appear_phase > 1) return;
    // Scale is a percentage; 0 or less hides the body and all of its parts.
    double s = e.scale / 100;
    if (s <= 0) return;
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    int count_1 = list_count(e.part_count_1, enemy_part_list_1_size);
    int count_2 = list_count(e.part_count_2, enemy_part_list_2_size);
    // Draw order gives the depth: parts behind, then the body, then parts in front, then the burn
    // glows on top.
    bool left = e.facing == 0, right = e.facing == 255;
    // For a variant 1 enemy facing right, list 2's parts flagged behind-when-right go first,
    // behind everything else.
    if (e.draw_variant == 1 && right)
        draw_listed_parts(e, e.part_list_2.data(), count_2, true,
                          [](const EnemyPart& p) { return p.behind_when_right; });
    // List 1 gives the parts behind the body: parts with neither flag, plus parts flagged
    // behind-when-left while the enemy faces left.
    draw_listed_parts(e, e.part_list_1.data(), count_1, true, [left](const EnemyPart& p) {
        return (!p.behind_when_left && !p.behind_when_right) || (left && p.behind_when_left);
    });
    // Only the body is culled here; draw_enemy_part culls each part on its own.
    if (!is_outside_view(e.x, e.y + e.hit_y_offset, e.rough_radius, e.depth) && e.frame >= 0) draw_body(e, s);
    // List 2 gives the front parts. While facing left, a part flagged behind-when-right comes to
    // the front.
    draw_listed_parts(e, e.part_list_2.data(), count_2, false, [left](const EnemyPart& p) {
        return (!p.behind_when_left && !p.behind_when_right) || (left && p.behind_when_right);
    });
    // This mirrors the first step: a variant 1 enemy facing right draws list 1's behind-when-left
    // parts in front.
    if (e.draw_variant == 1 && right)
        draw_listed_parts(e, e.part_list_1.data(), count_1, false,
                          [](const EnemyPart& p) { return p.behind_when_left; });
    if (e.burn > 0)
        draw_glow(world_screen_x(e.x), world_screen_y(e.y + e.hit_y_offset), s, e.burn_glow);
    const short* lists[2] = {e.part_list_1.data(), e.part_list_2.data()};
    int counts[2] = {count_1, count_2};
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < counts[l]; ++i) {
            if (!part_takes_part(e, lists[l][i])) continue;
            const EnemyPart& p = enemy_part_table[lists[l][i]];
            if (p.burn <= 0) continue;
            draw_glow(projected_x(p.x, e.depth), projected_y(p.y + p.hit_offset_y, e.depth), p.burn_scale / 100.0,
                      p.burn_glow);
        }
    }
}

// Parts that are turning, below state 2, without an owner, not collidable or owned by another
// enemy are skipped.
void draw_enemy_part(const Enemy& e, EnemyPart& p)
{
    if (p.state < 2 || (p.facing != 0 && p.facing != 255) || p.owner == nullptr || !p.collidable) return;
    if (p.owner->slot != e.slot) return;
    // The part's percentage multiplies the enemy's; example: part 50 and enemy 200 give 1.0.
    double s = p.scale_percent / 100 * e.scale / 100;
    if (s <= 0 || (p.blend_value == 0 && p.blend_mode != 0) || p.frame < 0) return;
    if (is_outside_view(p.x, p.y + p.hit_offset_y, p.rough_radius, e.depth)) return;
    // While the enemy appears (phase 1), its blend value also fades the part; example: base 128
    // and part value 255 give 128.
    int base = e.appear_phase == 1 ? e.blend_value : 255;
    if (p.blend_mode == blend_additive) gfx_set_blend_mode(GFX_BLEND_ADD, base * p.blend_value / 255);
    else if (p.blend_mode == blend_alpha) gfx_set_blend_mode(GFX_BLEND_ALPHA, base * p.blend_value / 255);
    else if (base < 255) gfx_set_blend_mode(GFX_BLEND_ADD, base);
    else gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    // A negative enemy brightness tints the part with the enemy's channels and overrides the
    // brightness set by draw_listed_parts.
    if (e.brightness < 0) gfx_set_draw_brightness(e.spawn_value, e.work_i0, e.work_i1);
    else gfx_set_draw_brightness(p.brightness, p.brightness, p.brightness);
    int handle = sprite_of(enemy_part_sprites, 38, p.kind, p.frame);
    int x = projected_x(p.x, e.depth), y = projected_y(p.y + p.hit_offset_y, e.depth);
    // The part's angle is held as a double; it is truncated and masked into 0-1023.
    short angle = static_cast<short>(static_cast<int>(trunc_toward_zero(p.angle)) & 1023);
    gfx_draw_graphic_rotated(x, y, s, angle_to_radians(angle), handle, 1, p.facing == 255, 0);
    // Parts with blend mode 1 get no hit flash. The enemy's flash, when 1 or more, takes the place
    // of the part's own.
    if (p.blend_mode != 1) {
        int strength = e.flash >= 1 ? e.flash : p.hit_flash;
        if (strength >= 1) {
            gfx_set_blend_mode(GFX_BLEND_ADD, strength);
            gfx_draw_graphic_rotated(x, y, s, angle_to_radians(angle), handle, 1, p.facing == 255, 0);
        }
    }
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    gfx_set_draw_brightness(255, 255, 255);
}

void draw_liquid_surface()
{
    if (master_enemy_index < 0 || master_enemy_index >= enemy_capacity) return;
    const Enemy& m = enemy_table[master_enemy_index];
    int sy = world_screen_y(m.y);
    // The wave offset repeats every 32 pixels of horizontal scroll.
    int a = static_cast<int>(trunc_toward_zero(-scroll_x)) % 32;
    // Below the surface line the play field is filled with the liquid colour: red in area 2 below
    // stage 201, green everywhere else.
    if (sy < playfield_height) {
        bool lava = stage_id < 201 && area_of_stage(-1) == 2;
        uint32_t colour = lava ? gfx_make_color(165, 5, 0) : gfx_make_color(0, 92, 0);
        gfx_draw_box(0, sy, playfield_width, playfield_height, colour, 1);
    }
    // The animated strip is drawn only while its line lies between -31 and 255. Eight copies 64
    // pixels apart span 512 pixels, which is wider than the 448-pixel field.
    if (sy >= -31 && sy <= 255) {
        int handle = sprite_of(enemy_sprites, 38, m.kind, (frame_counter / 4) % 8);
        for (int i = 0; i < 8; ++i) gfx_draw_graphic_rotated(64 * i - a, sy, 1.0, 0, handle, 1, 0, 0);
    }
}
