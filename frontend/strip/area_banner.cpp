#include "core/assets/asset_tables.h"
#include "core/stage/message_window.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_event.h"
#include "frontend/common/menu.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_gfx.h"

namespace {

// event_pictures row 12: the planets picture, then the four cursor pieces
constexpr int banner_row = 12;

}  // namespace

// The banner's event keeps the picture's alpha in overlay_alpha, its black
// veil in param1 and the planet cursor's position in param2 (x) and angle (y).
void draw_area_banner()
{
    if (banner_event < 0 || banner_event >= stage_event_capacity) return;
    const StageEvent& v = stage_events[banner_event];
    gfx_set_blend_mode(GFX_BLEND_ALPHA, v.overlay_alpha);
    gfx_draw_graphic(0, 0, event_pictures[banner_row][0], 1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
    gfx_draw_graphic(v.param2 - 16, v.angle - 16, event_pictures[banner_row][1 + (frame_counter / 6) % 4], 1);
    draw_bitmap_text(104, 31, message_lines[0], 1);
    draw_black_veil(v.param1);
}
