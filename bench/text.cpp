// Text as the message window draws it: one line of mixed Latin and Japanese
// with and without an edge, one-bit and anti-aliased, headless; the same
// line again (as every frame redraws it) and a line that changes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/kit_font.h"

namespace {

const char* const line = "RESUME THE STAGE FROM THE LAST CHECKPOINT フォント";

void start_kit()
{
    static bool started = false;
    if (started) return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gfx_set_screen_mode(448, 252, 32, 60);
    sys_init();
    sys_add_font_resource("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
    font_set_face("IPAGothic");
    font_set_size(12);
    started = true;
}

void draw_line(benchmark::State& state)
{
    start_kit();
    font_set_render_type(static_cast<int>(state.range(0)));
    uint32_t edge = state.range(1) ? gfx_make_color(1, 1, 1) : 0;
    for (auto _ : state) {
        font_draw_text(8, 8, line, gfx_make_color(255, 255, 255), edge);
    }
    gfx_present();
}

// A line being typed out changes every frame, so it is rendered every time.
void draw_changing_line(benchmark::State& state)
{
    start_kit();
    font_set_render_type(0);
    char text[96];
    int n = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%s %d", line, n++);
        font_draw_text(8, 8, text, gfx_make_color(255, 255, 255), 0);
    }
    gfx_present();
}

}  // namespace

BENCHMARK(draw_changing_line);
BENCHMARK(draw_line)->ArgNames({"render_type", "edge"})->Args({0, 0})->Args({0, 1})->Args({2, 0})->Args({2, 1});
