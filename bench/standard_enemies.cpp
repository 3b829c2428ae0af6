// A busy stage frame of standard enemies on the generated data set, headless
// on the software renderer: 150 live standard enemies of every kind of the
// stage's sprite set with all the parts they make, 200 enemy bullets and 300
// particles, through the world step with its drawing and without. Each
// iteration starts from the same snapshot of the world, so every frame does
// the same work: the enemies walk, fly, fire and turn as in play.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "busy_world.h"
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
            step_bench_frame(false);
        }
    }
    // kinds 0-8 and 10-24 fly straight or turn; 9 is the beam a part holds
    BulletFill fill = {[](int i) { return i % 24 >= 9 ? i % 24 + 1 : i % 24; }, 1, 1.0, 64};
    counted = Counts{};
    counted.bullets = top_up_bullets(bullet_goal, left, top, 576, fill);
    counted.particles = top_up_particles(particle_goal, left, top, 576);
    for (const Enemy& e : enemy_table) counted.enemies += e.state != 0;
    counted.parts = live_part_count();
    take_world_snapshot();
    return true;
}

void run_busy_frame(benchmark::State& state, short stage, bool drawing)
{
    if (!build_world(stage)) {
        state.SkipWithError("no data set");
        return;
    }
    time_snapshot_frames(state, drawing, false, restore_world_snapshot);
    state.counters["enemies"] = counted.enemies;
    state.counters["parts"] = counted.parts;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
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
