#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_effects.h"
#include "frontend/common/menu.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int frame_counter_wrap = 268435455;
constexpr int hold_end = 128;   // a skip jumps here, and the fade out starts after it

// Black cover over the logo: fading in over 32 frames, none while it
// holds, fading out from frame 129; once the fade-out reaches 255 the scene ends.
int cover_at(int t)
{
    if (t < 32) return std::min((32 - t) * 8, 255);
    if (t <= hold_end) return 0;
    return 8 * t - 1024;
}

}  // namespace

int logo_screen(int which)
{
    frame_counter = 0;
    fade_alpha = 0;
    int logo = gfx_load_image(which == 0 ? "data/demo/logo.bmp" : "data/demo/fernwickworks.bmp");
    int result = 1;
    for (;;) {
        int t = frame_counter;
        update_input(false, true);
        if (t < hold_end && (ok_pressed() || cancel_pressed())) t = hold_end;
        int cover = cover_at(t);
        if (t > hold_end && cover >= 255) break;
        gfx_draw_graphic_rotated(224, 126, 1.0, 0.0, logo, 1, 0, 0);
        draw_black_veil(cover);
        flush_sound_requests();
        if (!present_frame()) {
            result = 0;
            break;
        }
        frame_counter = (t + 1) % frame_counter_wrap;
    }
    gfx_delete_graphic(logo);
    fade_alpha = 255;
    return result;
}
