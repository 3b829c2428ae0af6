// A full effect table: every slot of the three layers live with a mix of
// explosions, sparks, smoke, fragments and dust spread over the view, and
// one frame of the three layer walks, with and without drawing on the
// software renderer (headless), on the generated placeholder data set.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/geometry/angles.h"
#include "core/assets/assets.h"
#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/world/scene_state.h"
#include "core/geometry/terrain.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"

namespace {

int playfield = -1;

bool prepare()
{
    static bool ready = false;
    if (ready) return true;
    if (!enter_generated_data("bench-data")) return false;
    sys_set_window_mode(1);
    if (sys_init() != 0) return false;
    gfx_set_screen_mode(896, 504, 32, 60);
    gfx_set_transparent_color(255, 0, 255);
    reset_asset_tables();
    load_common_graphics();
    build_angle_tables();
    playfield = gfx_create_screen(448, 224, 0);
    ready = playfield > 0;
    return ready;
}

// The kinds a heavy fight leaves behind: explosions in both sets (some
// decelerating), sparks, smoke, hit flashes, fragments and tile dust.
const int mixed_kinds[] = {101, 102, 103, 3, 109, 8, 14, 105, 106, 107, 13, 16, 17, 111, 112, 115, 2, 1};

void fill_every_layer()
{
    reset_stage_objects();
    stage_id = 1;
    map_width = 200;
    map_height = 100;
    scroll_x = scroll_y = 0;
    sys_srand(3);
    int n = 0;
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int slot = effect_layer_start[layer]; slot < effect_layer_end[layer]; ++slot, ++n) {
            int kind = mixed_kinds[n % (sizeof mixed_kinds / sizeof mixed_kinds[0])];
            spawn_effect(kind, static_cast<short>(sys_rand() % 1024), 16 + sys_rand() % 416, 16 + sys_rand() % 192,
                         static_cast<short>(sys_rand() % 1024), 0.5, static_cast<short>(layer), 1.0);
        }
}

void walk_layers()
{
    for (int layer = 0; layer < effect_layer_count; ++layer) update_effect_layer(layer);
}

// turned false: every picture unturned, to tell the renderer's cost of
// turned pictures from the rest
void run(benchmark::State& state, bool draw, bool turned = true)
{
    if (!prepare()) {
        state.SkipWithError("no data set or no kit");
        return;
    }
    gfx_set_draw_target(playfield);
    unsigned char pixel[4];
    int live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_every_layer();
        fast_forward_phase = 1;   // the set-up update, untimed and undrawn
        walk_layers();
        if (!turned)
            for (Effect& e : effect_table) e.picture_angle = 0;
        fast_forward_phase = draw ? 0 : 1;
        gfx_clear_screen();
        test_read_pixels(playfield, 0, 0, 1, 1, pixel);
        state.ResumeTiming();
        walk_layers();
        // the renderer queues its draws: reading a pixel runs them
        if (draw) test_read_pixels(playfield, 0, 0, 1, 1, pixel);
        state.PauseTiming();
        live = 0;
        for (const Effect& e : effect_table) live += e.state == 2;
        state.ResumeTiming();
    }
    fast_forward_phase = 0;
    state.counters["live"] = live;
}

void BM_FullEffectTableUpdate(benchmark::State& state) { run(state, false); }
void BM_FullEffectTableUpdateAndDraw(benchmark::State& state) { run(state, true); }
void BM_FullEffectTableUnturnedDraw(benchmark::State& state) { run(state, true, false); }

BENCHMARK(BM_FullEffectTableUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullEffectTableUpdateAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullEffectTableUnturnedDraw)->Unit(benchmark::kMillisecond);

}  // namespace
