// The title's animation: the logo flash, the scrolling corridor drawn as
// quads, the streaking background and the six pairs of portraits that
// flash in one after another.
#include "frontend/title/title_scene.h"

#include "platform/kit_gfx.h"

namespace {

// title_sprite_finished tests for step_finished; the other values order a portrait's waiting and
// showing.
enum SpriteStep : short { step_waiting = -2, step_shown = -1, step_showing = 0, step_finished = 1 };
enum SpriteBlend : short { blend_opaque = 0, blend_additive = 1, blend_alpha = 2 };

struct TitleSprite {
    // A new sprite runs set_up on its first step and then becomes live.
    int state;        // 0 free, 1 new, 2 live
    int timer;
    int slot;
    short kind;       // 1-19, also its picture's index
    short step;
    // Quad geometry used only by kinds 3 and 4: the near edge spans x±16 and the far edge spans
    // far_x±far_half_width.
    double half_height;
    double far_x;
    double far_half_width;   // its sign says which edge is far
    short value;
    double x, y;
    short blend_mode;
    short blend_value;
    double scale;
    uint8_t quad;
};

// high_water is one past the highest slot in use, so the update loop scans only that far.
TitleSprite sprites[title_sprite_capacity];
short high_water;

// Falls to 0 without going below: 20 with step 16 gives 4, then 0.
short fall_by(short value, int step) { return static_cast<short>(value > step ? value - step : 0); }

void set_up(TitleSprite& s)
{
    switch (s.kind) {
    case 1:
        s.blend_mode = blend_additive;
        s.blend_value = 255;
        break;
    case 3:
    case 4:
        s.quad = 1;
        s.blend_mode = blend_additive;
        s.blend_value = 192;
        // Kind 3 (top row) gets its far edge on top and kind 4 (bottom row) gets it at the bottom,
        // so each widens toward the screen edge.
        s.half_height = s.kind == 3 ? 36 : 90;
        s.far_half_width = s.kind == 3 ? -64 : 64;
        break;
    case 5:
        s.blend_mode = blend_additive;
        s.blend_value = 192;
        break;
    default:
        // Other kinds below 8 keep the defaults set by spawn_title_sprite.
        if (s.kind < 8) break;
        s.step = step_waiting;
        s.timer = 0;
        s.blend_value = 0;
        // Flashes start invisible (blend 0) until their time comes.
        if (s.kind % 2 == 0) {
            s.blend_mode = blend_additive;
        } else if (s.value > 0) {
            // shown at once when the intro did not play
            s.blend_mode = blend_opaque;
            s.blend_value = 255;
            s.value = 0;
            s.step = step_showing;
        } else {
            s.blend_mode = blend_alpha;
        }
        break;
    }
}

// Portrait kinds 8-19 show at frame 4 kind - 28: the flashes (even kinds)
// 4 frames before their pictures (odd kinds), one pair every 8 frames.
void step_portrait(TitleSprite& s)
{
    // For example, pair 8/9 shows at frames 4 and 8, and pair 18/19 at 44 and 48.
    int show_at = 4 * s.kind - 28;
    if (s.kind % 2 == 1) {
        // Once shown, a picture stays as it is.
        if (s.step != step_waiting) return;
        if (++s.timer >= show_at) {
            s.blend_mode = blend_opaque;
            s.blend_value = 255;
            s.step = step_showing;
        }
        return;
    }
    // A flash holds full brightness for one frame, fades by 16 a frame (16 frames from 255),
    // reaches step_finished, and is freed on the following step.
    switch (s.step) {
    case step_waiting:
        if (++s.timer >= show_at) {
            s.blend_value = 255;
            s.step = step_shown;
        }
        break;
    case step_shown: s.step = step_showing; break;
    case step_showing:
        s.blend_value = fall_by(s.blend_value, 16);
        if (s.blend_value == 0) s.step = step_finished;
        break;
    default: s.state = 0; break;
    }
}

void step_sprite(TitleSprite& s)
{
    if (s.state == 1) {
        set_up(s);
        s.state = 2;
    }
    switch (s.kind) {
    case 1:
        // The logo flash fades by 8 a frame from 255 and frees its slot after 32 frames.
        s.blend_value = fall_by(s.blend_value, 8);
        if (s.blend_value == 0) s.state = 0;
        break;
    case 3:
    case 4:
        s.x -= 1;
        // The 480 wrap equals 15 pieces times 32 pixels, so the row stays seamless.
        if (s.x < -16) s.x += 480;
        // The far edge spreads four times as far from x 224 as the near edge: x 240 gives far_x
        // 288.
        s.far_x = (s.x - 224) * 4 + 224;
        break;
    case 5:
        s.x -= 16;
        // Streaks move 16 pixels a frame and jump 896 once past x -224.
        if (s.x < -224) s.x += 896;
        break;
    default:
        if (s.kind >= 8) step_portrait(s);
        break;
    }
}

void draw_sprite(const TitleSprite& s)
{
    if (s.blend_mode == blend_additive) gfx_set_blend_mode(GFX_BLEND_ADD, s.blend_value);
    if (s.blend_mode == blend_alpha) gfx_set_blend_mode(GFX_BLEND_ALPHA, s.blend_value);
    // The kind picks the picture; a kind outside the table gets -1.
    int picture = s.kind >= 0 && s.kind < title_picture_count ? title.pictures[s.kind] : -1;
    if (s.quad == 1) {
        double h = s.half_height, w = s.far_half_width, f = s.far_x;
        if (w > 0) {
            gfx_draw_graphic_quad(static_cast<int>(s.x - 16), static_cast<int>(s.y - h), static_cast<int>(s.x + 16),
                                  static_cast<int>(s.y - h), static_cast<int>(f + w), static_cast<int>(s.y + h),
                                  static_cast<int>(f - w), static_cast<int>(s.y + h), picture, 1);
        } else {
            gfx_draw_graphic_quad(static_cast<int>(f + w), static_cast<int>(s.y - h), static_cast<int>(f - w),
                                  static_cast<int>(s.y - h), static_cast<int>(s.x + 16), static_cast<int>(s.y + h),
                                  static_cast<int>(s.x - 16), static_cast<int>(s.y + h), picture, 1);
        }
    } else {
        gfx_draw_graphic_rotated(static_cast<int>(s.x), static_cast<int>(s.y), s.scale, 0.0, picture, 1, 0, 0);
    }
    // The blend is reset after each sprite so the next starts opaque.
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
}

}  // namespace

void clear_title_sprites()
{
    for (TitleSprite& s : sprites) s = TitleSprite{};
    high_water = 0;
}

// Takes the first free slot at or after first_slot (a negative value means 0) and returns -1 when
// none is free. Its state of 1 makes the first update run set_up.
short spawn_title_sprite(int kind, int x, int y, int value, int first_slot)
{
    for (int i = first_slot < 0 ? 0 : first_slot; i < title_sprite_capacity; ++i) {
        TitleSprite& s = sprites[i];
        if (s.state != 0) continue;
        s = TitleSprite{};
        s.state = 1;
        s.slot = i;
        s.kind = static_cast<short>(kind);
        s.x = x;
        s.y = y;
        s.value = static_cast<short>(value);
        s.blend_value = 255;
        s.scale = 1.0;
        if (i + 1 > high_water) high_water = static_cast<short>(i + 1);
        return static_cast<short>(i);
    }
    return -1;
}

void update_title_sprite(short slot)
{
    if (slot < 0 || slot >= title_sprite_capacity || sprites[slot].state == 0) return;
    step_sprite(sprites[slot]);
}

// A new sprite is set up during its update and drawn in the same frame; a sprite freed by its
// update is not drawn. high_water then shrinks to the last live slot.
void update_and_draw_title_sprites()
{
    int last_used = 0;
    for (int i = 0; i < high_water; ++i) {
        TitleSprite& s = sprites[i];
        if (s.state == 0) continue;
        update_title_sprite(static_cast<short>(i));
        if (s.state == 2) draw_sprite(s);
        if (s.state > 0) last_used = i + 1;
    }
    high_water = static_cast<short>(last_used);
}

bool title_sprite_finished(short slot)
{
    // An out-of-range slot counts as finished, so an intro_sprite of -1 ends the intro phase at
    // once.
    if (slot < 0 || slot >= title_sprite_capacity) return true;
    return sprites[slot].step == step_finished;
}
