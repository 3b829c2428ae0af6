/*
 * Helpers shared by the menus: the repeat rule for held directions, held-frame lookups that check
 * configured indices against their tables, a wrapping cursor for short menus, and a full-screen
 * black veil.
 */
#include "frontend/common/menu.h"

#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int repeat_delay = 16;
constexpr int repeat_period = 8;

}  // namespace

bool menu_repeat(int held_frames)
{
    // Fires on frames 1, 24, 32, 40 and so on; frames 2 to 23 never fire, since none of 17 to 23
    // is a multiple of 8.
    return held_frames == 1 || (held_frames > repeat_delay && held_frames % repeat_period == 0);
}

void request_menu_sound(int slot)
{
    request_sound(slot);
}

int direction_held(int binding)
{
    // a pad index from an edited option file could lie outside the table
    int index = pad_config[binding];
    return index >= 0 && index < pad_input_count ? pad_held_frames[index] : 0;
}

int menu_binding_held(int binding)
{
    int pad = direction_held(binding);
    int key = key_config[binding];
    // A key code outside 0 to 255 reads as not held.
    int key_count = key >= 0 && key < 256 ? key_held_frames[key] : 0;
    return std::max(pad, key_count);
}

bool move_menu_cursor(short* cursor, int count)
{
    bool up = menu_repeat(direction_held(BIND_UP));
    bool down = !up && menu_repeat(direction_held(BIND_DOWN));
    if (!up && !down) return false;
    // With no entries the direction still reports true, but the cursor stays where it is and no
    // sound plays.
    if (count <= 0) return true;
    int c = *cursor + (up ? -1 : 1);
    if (c < 0) c = count - 1;
    if (c >= count) c = 0;
    *cursor = static_cast<short>(c);
    request_menu_sound(menu_sound_cursor);
    return true;
}

void draw_black_veil(int alpha)
{
    gfx_set_blend_mode(GFX_BLEND_ALPHA, alpha);
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    // Blending goes back to opaque so that later draws are not faded.
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
}
