// A busy stage frame of standard enemies on the generated data set, headless
// on the software renderer: 150 live standard enemies of every kind of the
// stage's sprite set with all the parts they make, 200 enemy bullets and 300
// particles, through the world step with its drawing and without. Each
// iteration starts from the same snapshot of the world, so every frame does
// the same work: the enemies walk, fly, fire and turn as in play.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include <algorithm>
#include <cstring>

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "flow/stage_steps.h"
#include "core/stage/camera.h"
#include "core/stage/stage_flow.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "platform/kit_sys.h"
#include "player/robots.h"

namespace {

constexpr int enemy_goal = 150;
constexpr int bullet_goal = 200;
constexpr int particle_goal = 300;
// the standard kinds: 0-5 walkers, 6 the turret, 7-20 walkers, flyers,
// carriers and bombers; their spawn ids 0-63 land in band 1
constexpr int standard_kinds = 21;

struct Counts {
    int enemies, parts, bullets, particles;
};
Counts counted;

// The enemies over the view and a little beyond it on both sides, the robot
// mended so it stays in play; a few frames let every enemy make its parts
// and start firing, then the bullets and particles are topped up.
bool build_world(short stage)
{
    if (!open_stage_kit() || !start_bench_stage(stage, 7)) return false;
    double left = -scroll_x - 64, top = -scroll_y + 16;
    // some kinds leave or burst in their first frames (the signal objects,
    // a placement limit, a drone on a wall): top up for a few rounds
    int spawned = 0;
    for (int round = 0; round < 6; ++round) {
        int live = 0;
        for (const Enemy& e : enemy_table) live += e.state != 0;
        for (int i = live; i < enemy_goal; ++i, ++spawned) {
            double x = left + (spawned * 37 % 576), y = top + (spawned * 53 % 176);
            spawn_enemy(spawned % standard_kinds, 0, x, y, -1, -1, 0, 0, static_cast<short>(spawned % 150), 0, 0);
        }
        for (int f = 0; f < 30; ++f) {
            run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
            step_fight_frame(false);
        }
    }
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    // kinds 0-8 and 10-24 fly straight or turn; 9 is the beam a part holds
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < bullet_goal; ++i) {
        int kind = i % 24;
        if (kind >= 9) ++kind;
        double x = left + (i * 41 % 576), y = top + (i * 29 % 176);
        if (spawn_enemy_bullet(kind, static_cast<uint8_t>(i % 2), 0, 1, 0, x, y, 1.0, (i * 97) % 1024, 64, 0))
            ++bullets;
    }
    int particles = 0;
    for (const Effect& e : effect_table) particles += e.state != 0;
    for (int i = 0; i < 4 * effect_capacity && particles < particle_goal; ++i) {
        double x = left + (i * 43 % 576), y = top + (i * 31 % 176);
        if (spawn_effect(i % 22, 0, x, y, static_cast<short>(i * 61 % 1024), 1.0, static_cast<short>(i % 3), 1.0) >= 0)
            ++particles;
    }
    counted = Counts{};
    for (const Enemy& e : enemy_table) counted.enemies += e.state != 0;
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    counted.bullets = bullets;
    counted.particles = particles;
    take_world_snapshot();
    return true;
}

void run_busy_frame(benchmark::State& state, short stage, bool drawing)
{
    if (!build_world(stage)) {
        state.SkipWithError("no data set");
        return;
    }
    int start_frame = frame_counter;
    for (auto _ : state) {
        state.PauseTiming();
        restore_world_snapshot();
        frame_counter = start_frame;
        state.ResumeTiming();
        step_fight_frame(drawing);
    }
    fast_forward_phase = 0;
    state.counters["enemies"] = counted.enemies;
    state.counters["parts"] = counted.parts;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Stage 1 uses the first sprite set, stage 9 the second.
void BM_FirstSetBusyFrameDrawn(benchmark::State& state) { run_busy_frame(state, 1, true); }
BENCHMARK(BM_FirstSetBusyFrameDrawn)->Unit(benchmark::kMillisecond);
void BM_FirstSetBusyFrameUpdateOnly(benchmark::State& state) { run_busy_frame(state, 1, false); }
BENCHMARK(BM_FirstSetBusyFrameUpdateOnly)->Unit(benchmark::kMillisecond);
void BM_SecondSetBusyFrameDrawn(benchmark::State& state) { run_busy_frame(state, 9, true); }
BENCHMARK(BM_SecondSetBusyFrameDrawn)->Unit(benchmark::kMillisecond);
void BM_SecondSetBusyFrameUpdateOnly(benchmark::State& state) { run_busy_frame(state, 9, false); }
BENCHMARK(BM_SecondSetBusyFrameUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
