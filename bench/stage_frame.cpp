// A stage on the generated data set, headless on the software renderer:
// the load of a stage, one world step with every pool filled to capacity on
// a scrolling stage (drawn, and with drawing off), in frames per second.
// Each iteration starts from the same snapshot of the world, so every frame
// does the same work; the drawn frame is measured twice, with the turned
// pictures kept from the iteration before (a frame whose angles repeat) and
// with every kept turn forgotten first (every angle new).
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "world_snapshot.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/assets/assets.h"
#include "core/world/aux_object.h"
#include "core/settings/balance.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/drawing/frame.h"
#include "core/world/heavy_projectile.h"
#include "flow/main_routine.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

namespace fs = std::filesystem;

constexpr short bench_stage = 21;   // area 6: every layer shown, pieces at two anchors

// Every pool full, spread over the stretch of the stage the view scrolls over.
void fill_pools()
{
    double left = player.player_x - 300, span = 1000;
    double top = player.player_y - 180;
    int n = 0;
    auto place = [&](double* x, double* y) {
        ++n;
        *x = left + (n * 37 % 1000) * span / 1000;
        *y = top + (n * 53 % 240);
    };
    for (int band = 1; band < enemy_band_count; ++band) {
        for (int s = enemy_band_start[band]; s < enemy_band_end[band]; ++s) {
            double x, y;
            place(&x, &y);
            spawn_enemy(s % 20 + 64 * (band - 1), 0, x, y, -1, -1, 0, 0, static_cast<short>(s - enemy_band_start[band]), 0, 0);
        }
    }
    for (EnemyBullet& b : enemy_bullet_table) {
        place(&b.x, &b.y);
        b.state = 2;
        b.kind = n % 17;
        b.anim_frame = 4;
        b.frame_counter = 5;
        b.scale = 100;
        b.blend_value = 255;
        b.cull_margin = 16;
        b.beam_picture = -1;
        b.age = 9;
    }
    enemy_bullet_high_water[0] = enemy_bullet_half;
    enemy_bullet_high_water[1] = enemy_bullet_capacity;
    for (int i = heavy_projectile_half; i < heavy_projectile_capacity; ++i) {
        HeavyProjectile& h = heavy_projectile_table[i];
        place(&h.x, &h.y);
        h.state = 2;
        h.kind = n % 4;
        h.anim_frame = 0;
        h.brightness = 85;
        h.cull_margin = 16;
    }
    heavy_projectile_high_water[1] = heavy_projectile_capacity;
    for (int i = 0; i < effect_capacity; ++i) {
        Effect& e = effect_table[i];
        place(&e.x, &e.y);
        e.state = 2;
        e.kind = n % 22;
        e.frame = 0;
        e.scale = 1.0;
        e.view_size = 16;
        e.blend_mode = 1;
        e.blend_value = 200;
    }
    for (int l = 0; l < effect_layer_count; ++l) effect_layer_high_water[l] = static_cast<short>(effect_layer_end[l]);
    for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i) {
        place(&player_shots.x[i], &player_shots.y[i]);
        player_shots.state[i] = 2;
        player_shots.kind[i] = n % 36;
        player_shots.frame[i] = 0;
        player_shots.scale[i] = 100;
        player_shots.rough_radius[i] = 16;
        player_shots.end_x[i][0] = -9999999;
        player_shots.age[i] = 9;
    }
    for (int i = 0; i < aux_object_capacity; ++i) {
        AuxObject& a = aux_objects[i];
        place(&a.x, &a.y);
        a.state = 2;
        a.kind = n % 7;
        a.overlay_mode = -1;
        a.margin_x = a.margin_y = 16;
    }
    aux_object_count = aux_object_capacity;
}

// One in-stage frame's world part: the step and the camera, the robot
// walking back and forth over 400 pixels so the view keeps scrolling.
void run_world_frame(double start_x)
{
    frame_counter = frame_counter + 1;
    player.player_x = start_x + (frame_counter % 200) * 2;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    step_screen_shake();
    step_stage_frame();
    update_scroll_and_spawns();
}

void BM_LoadStage(benchmark::State& state)
{
    if (!open_stage_kit() || !start_bench_stage(bench_stage, 7)) {
        state.SkipWithError("no data set");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(load_stage());
}
BENCHMARK(BM_LoadStage)->Unit(benchmark::kMillisecond);

// The same with the stage's asset scopes emptied first, as when a new area starts.
void BM_LoadStageWithItsAssets(benchmark::State& state)
{
    if (!open_stage_kit() || !start_bench_stage(bench_stage, 7)) {
        state.SkipWithError("no data set");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        free_boss_assets();
        free_area_assets();
        free_standard_enemy_assets();
        state.ResumeTiming();
        benchmark::DoNotOptimize(load_stage());
    }
}
BENCHMARK(BM_LoadStageWithItsAssets)->Unit(benchmark::kMillisecond);

enum class Turns { kept, new_each_frame };

void run_full_pools(benchmark::State& state, bool drawing, Turns turns)
{
    if (!open_stage_kit() || !start_bench_stage(bench_stage, 7)) {
        state.SkipWithError("no data set");
        return;
    }
    // away from the map's left edge, so the view scrolls all the way
    player.player_x = 700;
    fill_pools();
    double start_x = player.player_x;
    frame_counter = 40;
    fast_forward_phase = drawing ? 0 : 1;
    // one frame first, so the map's spawns and the view have settled
    run_world_frame(start_x);
    int start_frame = frame_counter;
    take_world_snapshot();
    for (auto _ : state) {
        state.PauseTiming();
        restore_world_snapshot();
        frame_counter = start_frame;
        if (turns == Turns::new_each_frame) test_forget_turned_copies();
        state.ResumeTiming();
        run_world_frame(start_x);
        // the renderer batches draws: run them inside the timed frame
        test_finish_drawing();
    }
    fast_forward_phase = 0;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullPoolFrameDrawn(benchmark::State& state) { run_full_pools(state, true, Turns::kept); }
BENCHMARK(BM_FullPoolFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_FullPoolFrameDrawnNewTurns(benchmark::State& state) { run_full_pools(state, true, Turns::new_each_frame); }
BENCHMARK(BM_FullPoolFrameDrawnNewTurns)->Unit(benchmark::kMillisecond);

void BM_FullPoolWorldUpdateOnly(benchmark::State& state) { run_full_pools(state, false, Turns::kept); }
BENCHMARK(BM_FullPoolWorldUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
