// The front end's two per-frame costs on the generated data set, headless:
// a title frame at the busiest point of its animation (every corridor
// strip, both backgrounds, the six portraits and the logo flash, the
// overlay, the logo and both veils, then the frame presented), and the
// status strip of a stage frame with a full message window, boss gauges,
// the change indicator and the caution sign.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/drawing/frame.h"
#include "flow/main_routine.h"
#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/menu.h"
#include "frontend/strip/status_strip.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"

namespace {

bool prepare()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
    if (!enter_generated_data("bench-frontend-data")) return false;
    if (!start_program()) return false;
    open_window_pass(true);
    ready = 1;
    return true;
}

void load_title_pictures_for_bench()
{
    for (int& h : title.pictures) h = -1;
    title.pictures[2] = gfx_load_image("data/title_ani/bg01.bmp");
    title.pictures[3] = gfx_derive_graphic(0, 0, 32, 72, title.pictures[2]);
    title.pictures[4] = gfx_derive_graphic(0, 72, 32, 180, title.pictures[2]);
    title.pictures[5] = gfx_load_image("data/title_ani/bg02.bmp");
    gfx_load_divided_image("data/title_ani/chara.png", 12, 2, 6, 448, 256, &title.pictures[8]);
    title.overlay = gfx_load_image("data/ast.bmp");
    load_title_logo_and_notices();
}

void title_frame(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    load_title_pictures_for_bench();
    clear_title_sprites();
    // the frame after the intro: the logo flash, the corridor and the
    // backgrounds just spawned, the portraits standing
    spawn_title_sprite(1, 224, 40, 0, 0);
    for (int k = 0; k < 15; ++k) {
        spawn_title_sprite(3, 16 + 32 * k, 36, 0, 2 * k + 1);
        spawn_title_sprite(4, 16 + 32 * k, 162, 0, 2 * k + 2);
    }
    spawn_title_sprite(5, 224, 126, 0, 31);
    spawn_title_sprite(5, 672, 126, 0, 32);
    for (int i = 0; i < 6; ++i) spawn_title_sprite(2 * i + 9, 224, 126, 16, 33 + i);
    for (auto _ : state) {
        update_and_draw_title_sprites();
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 128);
        gfx_draw_graphic(0, 0, title.overlay, 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        gfx_draw_graphic_rotated(224, 40, 1.0, 0.0, title.pictures[0], 1, 0, 0);
        draw_black_veil(64);
        gfx_set_blend_mode(GFX_BLEND_ALPHA, 200);
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(255, 255, 255), 1);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        present_frame();
    }
}

void status_strip_frame(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    stage_id = 5;
    difficulty = 2;
    frame_counter = 100;
    clear_timer = 0;
    hud_hidden = 0;
    run = RunState{};
    run.party_size = 3;
    run.robots_remaining = 3;
    run.party[0] = 0;
    run.party[1] = 4;
    run.party[2] = 8;
    for (int r = 0; r < robot_count; ++r) {
        robot_max_hp[r] = 258;
        robot_max_energy[r] = 15000;
        run.robot_hp[r] = 200;
        run.omega_charges[r][0] = 3;
        run.omega_charges[r][1] = 5;
        player.robot_energy[r] = 9000;
    }
    player.change_hold_counter = 20;
    energy_alarm_level = 200;
    for (int i = 0; i < message_line_count; ++i)
        std::snprintf(message_lines[i], sizeof message_lines[i], "MESSAGE LINE %d OF THE WINDOW, TYPED OUT WHOLE", i);
    message_length = message_cursor = message_line_count * message_line_bytes;
    message_x = 16;
    message_y = 16;
    boss_gauge_count = 2;
    boss_gauge_max[0] = boss_gauge_max[1] = 1000;
    boss_gauge_value[0] = 600;
    boss_gauge_value[1] = 300;
    gfx_set_draw_target(screen_surface);
    for (auto _ : state) {
        ++frame_counter;
        draw_score(0);
        draw_status_bar();
        draw_message_and_gauges();
        draw_pause_menu();
        draw_area_banner();
    }
    gfx_present();
}

}  // namespace

BENCHMARK(title_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(status_strip_frame)->Unit(benchmark::kMillisecond);
