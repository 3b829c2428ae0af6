#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "platform/kit_sys.h"
#include "platform/kit_time.h"
#include "platform/kit_gfx.h"
#include "platform/kit_file.h"

int screen_surface = -1;
int playfield_surface = -1;
int screenshot_surface = -1;
uint8_t frame_open;
uint8_t playfield_drawn;
int last_frame_time;

namespace {

struct WindowRect {
    int x1, y1, x2, y2;
};

// The 1024 x 768 and 1280 x 800 windows show the 16:9 screen between black bands.
WindowRect window_rect_of_size(int size_index)
{
    switch (size_index) {
    case 0: return {0, 0, 896, 504};
    case 1: return {0, 96, 1024, 672};
    case 2: return {0, 40, 1280, 760};
    default: return {0, 0, 1280, 720};
    }
}

bool screenshot_requested()
{
    int pad_index = pad_config[BIND_SCREEN_SHOT];
    if (pad_index < 0 || pad_index >= pad_input_count) return false;
    int key = key_config[BIND_SCREEN_SHOT];
    int key_count = key >= 0 && key < 256 ? key_held_frames[key] : 0;
    return std::max(pad_held_frames[pad_index], key_count) == 1 && next_screenshot_number >= 0;
}

void take_screenshot()
{
    char path[64];
    std::snprintf(path, sizeof path, "ScreenShots/SS%04d.bmp", next_screenshot_number);
    // at the largest number the next shot overwrites the last rather than turning negative, which would stop them
    if (next_screenshot_number < std::numeric_limits<int>::max()) ++next_screenshot_number;
    // a fresh install has no folder, and the shot would be lost without a word
    file_make_dir("ScreenShots");
    gfx_set_draw_target(screenshot_surface);
    gfx_draw_graphic(0, 0, screen_surface, 1);
    gfx_save_screen_image(0, 0, screen_width, screen_height, path);
}

// Holds the frame period. The wait sleeps in 1 ms steps while more than a
// couple of milliseconds remain, so the game does not burn a whole core,
// and reads the clock for the last stretch.
void wait_for_frame_period()
{
    for (;;) {
        int remaining = frame_period_ms - (time_get_milliseconds() - last_frame_time);
        if (remaining <= 0) break;
        if (remaining > 2) sys_sleep_ms(1);
    }
    last_frame_time = time_get_milliseconds();
}

}  // namespace

bool present_frame()
{
    if (fast_forward_phase != 0) return true;
    if (restart_program == 1) return false;

    if (frame_open == 1) {
        if (config_menu_open != 1) {
            if (screenshot_requested()) take_screenshot();
            skip_option_save = 0;
        }
        gfx_set_draw_target(-2);
        frame_open = 0;
        WindowRect r = window_rect_of_size(screen_size_index);
        if (smooth_scaling == 1) gfx_set_sampling_mode(1);
        gfx_draw_graphic_stretched(r.x1, r.y1, r.x2, r.y2, screen_surface, 1);
        if (smooth_scaling == 1) gfx_set_sampling_mode(0);
    }

    bool go_on = sys_process_messages() != -1;
    gfx_present();
    gfx_set_draw_target(-2);
    frame_open = 0;
    gfx_clear_screen();
    wait_for_frame_period();

    gfx_set_draw_target(screen_surface);
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    frame_open = 1;
    return go_on;
}

void draw_shake_borders()
{
    const uint32_t black = gfx_make_color(0, 0, 0);
    int ox = screen_shake.offset_x;
    int oy = screen_shake.offset_y;
    if (ox > 0) gfx_draw_box(0, 0, ox, playfield_height, black, 1);
    if (ox < 0) gfx_draw_box(playfield_width + ox, 0, playfield_width, playfield_height, black, 1);
    if (oy > 0) gfx_draw_box(0, 0, playfield_width, oy, black, 1);
    if (oy < 0) gfx_draw_box(0, playfield_height + oy, playfield_width, playfield_height, black, 1);
}
