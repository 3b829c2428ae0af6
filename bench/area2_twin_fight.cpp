// The area-2 twins' fight on stage 8 at its busiest, headless on the
// software renderer: both twins landed with every part, every weapon of
// both started at once (arm guns, launchers, missile boxes, shoulder guns),
// and the pools topped up to 200 enemy bullets, 12 missiles and 300
// particles, through the world step with its drawing and without; and the
// drawn fight with the raster off, as tests run it. Each iteration starts
// from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "world_snapshot.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short twin_stage = 8;
constexpr int director_id = 96;    // kind 32 in slots 160-479
constexpr int bullet_goal = 200;
constexpr int particle_goal = 300;
constexpr int missile_goal = 12;
constexpr int settle_limit = 3000;
constexpr int firing_frames = 60;      // the weapons' first shots are in the air

struct Counts {
    int parts, bullets, missiles, particles;
};
Counts counted;

void world_frame(bool drawing)
{
    frame_counter = frame_counter + 1;
    fast_forward_phase = drawing ? 0 : 1;
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    step_stage_frame();
}

// A frame with the robot standing still and kept whole.
void quiet_frame()
{
    scripted_input = 1;
    for (short& a : scripted_actions) a = 0;
    run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
    world_frame(false);
}

int standing_twins()
{
    int n = 0;
    for (const Enemy& e : enemy_table)
        n += e.state == enemy_live && e.kind == 31 && e.phase == 0 && !e.airborne;
    return n;
}

void start_every_weapon()
{
    for (Enemy& e : enemy_table) {
        if (e.state != enemy_live || e.kind != 31) continue;
        bool left = e.cell_row != 1;
        // shoulder gun and missile box (list 1); launcher and arm gun (list 2)
        short slots[4] = {e.part_list_1[0], e.part_list_1[5], e.part_list_2[left ? 3 : 6],
                          e.part_list_2[left ? 4 : 7]};
        for (short s : slots) {
            if (s < 0) continue;
            enemy_part_table[s].phase = 1;
            enemy_part_table[s].counter = 0;
        }
    }
}

bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(twin_stage, 7)) return false;
    // the world step alone spawns nothing from the map: the director is brought by hand
    if (!spawn_enemy(director_id, 0, 30 * 16 + 8, 152, -1, -1, 0, 0, 0, 0, 0)) return false;
    for (int f = 0; f < settle_limit && standing_twins() < 2; ++f) quiet_frame();
    if (standing_twins() < 2) return false;
    start_every_weapon();
    for (int f = 0; f < firing_frames; ++f) quiet_frame();
    double left = -scroll_x, top = -scroll_y + 16;
    int missiles = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) missiles += h.state != 0;
    for (int i = 0; missiles < missile_goal && i < 4 * missile_goal; ++i)
        if (spawn_heavy_projectile(7, i % 5 - 2, left + 200 + (i * 37 % 240), top + (i * 23 % 120), 768, 1.0))
            ++missiles;
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < bullet_goal; ++i) {
        double x = left + (i * 41 % 448), y = top + (i * 29 % 176);
        int kind = i % 2 == 0 ? 1 : 3;   // the mount's and the guns'
        if (spawn_enemy_bullet(kind, static_cast<uint8_t>(i % 2), 0, 0, 0, x, y, 2.0, (i * 97) % 1024, 64, 0))
            ++bullets;
    }
    int particles = 0;
    for (const Effect& e : effect_table) particles += e.state != 0;
    for (int i = 0; i < 4 * effect_capacity && particles < particle_goal; ++i) {
        double x = left + (i * 43 % 448), y = top + (i * 31 % 176);
        if (spawn_effect(i % 22, 0, x, y, static_cast<short>(i * 61 % 1024), 1.0, static_cast<short>(i % 3), 1.0) >= 0)
            ++particles;
    }
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    counted.bullets = bullets;
    counted.missiles = missiles;
    counted.particles = particles;
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the twins never landed");
        return;
    }
    int start_frame = frame_counter;
    for (auto _ : state) {
        state.PauseTiming();
        restore_world_snapshot();
        frame_counter = start_frame;
        scripted_input = 1;
        state.ResumeTiming();
        world_frame(drawing);
        // the renderer batches draws: run them inside the timed frame
        test_finish_drawing();
    }
    fast_forward_phase = 0;
    scripted_input = 0;
    state.counters["parts"] = counted.parts;
    state.counters["bullets"] = counted.bullets;
    state.counters["missiles"] = counted.missiles;
    state.counters["particles"] = counted.particles;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

void BM_AreaTwoTwinFightDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_AreaTwoTwinFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaTwoTwinFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaTwoTwinFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaTwoTwinFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_AreaTwoTwinFightUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
