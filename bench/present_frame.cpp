// What ending a frame costs: compose the screen surface into the back
// buffer at each window size, pump the messages and flip, on the software
// renderer with the clock made virtual so the wait itself is free. Then the
// real frame period over 600 frames on the real clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"

namespace {

bool start_kit(int width, int height)
{
    static bool started = false;
    if (!started) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sys_set_window_mode(1);
        if (sys_init() != 0) return false;
        started = true;
    }
    gfx_set_screen_mode(width, height, 32, 60);
    gfx_delete_graphic(screen_surface);
    gfx_delete_graphic(screenshot_surface);
    screen_surface = gfx_create_screen(screen_width, screen_height, 0);
    screenshot_surface = gfx_create_screen(screen_width, screen_height, 0);
    frame_open = 1;
    fast_forward_phase = 0;
    restart_program = 0;
    return true;
}

void BM_PresentFrameWithoutTheWait(benchmark::State& state)
{
    const int sizes[][3] = {{0, 896, 504}, {3, 1280, 720}};
    const auto& size = sizes[state.range(0)];
    if (!start_kit(size[1], size[2])) {
        state.SkipWithError("the kit did not start");
        return;
    }
    screen_size_index = static_cast<short>(size[0]);
    smooth_scaling = static_cast<uint8_t>(state.range(1));
    test_use_virtual_clock(1);
    for (auto _ : state) {
        gfx_draw_box(10, 10, 300, 200, gfx_make_color(200, 50, 50), 1);
        present_frame();
    }
    test_use_virtual_clock(0);
    state.SetLabel(std::to_string(size[1]) + "x" + std::to_string(size[2]) + (smooth_scaling ? " bilinear" : " nearest"));
}
BENCHMARK(BM_PresentFrameWithoutTheWait)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The frame period on the real clock: mean and worst deviation from 17 ms,
// and the process's CPU time per frame (well under 17 ms means the wait sleeps).
void BM_FramePeriodJitter(benchmark::State& state)
{
    if (!start_kit(896, 504)) {
        state.SkipWithError("the kit did not start");
        return;
    }
    screen_size_index = 0;
    smooth_scaling = 0;
    frame_period_ms = 17;
    constexpr int frames = 600;
    for (auto _ : state) {
        using clock = std::chrono::steady_clock;
        present_frame();
        auto previous = clock::now();
        std::clock_t cpu_start = std::clock();
        double sum = 0, worst = 0;
        for (int i = 0; i < frames; ++i) {
            present_frame();
            auto now = clock::now();
            double ms = std::chrono::duration<double, std::milli>(now - previous).count();
            previous = now;
            sum += ms;
            worst = std::max(worst, std::abs(ms - 17.0));
        }
        double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC / frames;
        state.counters["mean_ms"] = sum / frames;
        state.counters["worst_dev_ms"] = worst;
        state.counters["cpu_ms_per_frame"] = cpu_ms;
    }
}
BENCHMARK(BM_FramePeriodJitter)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
