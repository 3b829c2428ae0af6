// The area-1 boss's fight on stage 4 at its busiest, headless on the
// software renderer: the boss with all nineteen parts in its fighting form
// with both guns firing, missiles in the air, topped up to 200 enemy
// bullets and 300 particles, through the world step with its drawing and
// without; and, to show what the fight adds, the same arena with nothing in
// play, and the boss with only what it fired itself; and the drawn fight with
// the raster off, as tests run it. Each iteration starts from the same
// snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include <cstring>

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "flow/stage_steps.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short boss_stage = 4;
constexpr int boss_spawn_id = 96;
constexpr int bullet_goal = 200;
constexpr int particle_goal = 300;
constexpr int missile_goal = 12;
constexpr int settle_limit = 3000;

double snapshot_boss_work;   // the boss's own word beside the shared snapshot
struct Counts {
    int parts, bullets, missiles, particles;
};
Counts counted;

void take_snapshot()
{
    take_world_snapshot();
    snapshot_boss_work = boss_k32_area1_work;
}

void restore_snapshot()
{
    restore_world_snapshot();
    boss_k32_area1_work = snapshot_boss_work;
}

Enemy* the_boss()
{
    for (Enemy& e : enemy_table)
        if (e.state == enemy_live && e.kind == 32) return &e;
    return nullptr;
}

bool guns_fire(const Enemy& boss)
{
    short sweep = boss.part_list_1[4], cannon = boss.part_list_2[5];
    return sweep >= 0 && cannon >= 0 && enemy_part_table[sweep].phase > 0 && enemy_part_table[cannon].phase > 0;
}

// The cannon starts the sweep gun and holds its own burst until the sweep
// rests, which it never does while the robot stays in front; so once the
// sweep fires in the fight the cannon's burst is started by hand.
void start_cannon_beside_sweep(const Enemy& boss)
{
    short sweep = boss.part_list_1[4], cannon = boss.part_list_2[5];
    if (sweep < 0 || cannon < 0 || boss.phase != 0) return;
    EnemyPart& c = enemy_part_table[cannon];
    if (enemy_part_table[sweep].phase > 0 && c.phase <= 0) {
        c.phase = 1;
        c.counter = 0;
    }
}

// The boss brought in and fought until both its guns fire at a robot that
// stands in front of it (a scripted robot that enemies cannot hurt), then
// missiles, bullets and particles are topped up.
enum Busy { empty_arena, boss_alone, busiest };

bool build_world(Busy busy)
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    if (busy == empty_arena) {
        clear_placed_enemies();
        counted = Counts{};
        take_snapshot();
        return true;
    }
    Enemy* boss = spawn_enemy(boss_spawn_id, 0, 30 * 16 + 8, 152, -1, -1, 0, 0, 0, 0, 0);
    if (!boss) return false;
    for (int f = 0; f < settle_limit && !guns_fire(*boss); ++f) {
        scripted_input = 1;
        for (short& a : scripted_actions) a = 0;
        run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
        step_fight_frame(false);
        start_cannon_beside_sweep(*boss);
    }
    if (!guns_fire(*boss) || the_boss() != boss) return false;
    double left = -scroll_x, top = -scroll_y + 16;
    int top_up = busy == busiest ? 1 : 0;
    int missiles = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) missiles += h.state != 0;
    for (int i = 0; missiles < missile_goal * top_up && i < 4 * missile_goal; ++i)
        if (spawn_heavy_projectile(0, i % 5, left + 200 + (i * 37 % 240), top + (i * 23 % 120), 768, 0)) ++missiles;
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < bullet_goal * top_up; ++i) {
        double x = left + (i * 41 % 448), y = top + (i * 29 % 176);
        int kind = i % 2 == 0 ? 0 : 11;   // the sweep gun's and the cannon's
        if (spawn_enemy_bullet(kind, static_cast<uint8_t>(i % 2), 0, 0, 0, x, y, 2.0, (i * 97) % 1024, 64, 0))
            ++bullets;
    }
    int particles = 0;
    for (const Effect& e : effect_table) particles += e.state != 0;
    for (int i = 0; i < 4 * effect_capacity && particles < particle_goal * top_up; ++i) {
        double x = left + (i * 43 % 448), y = top + (i * 31 % 176);
        if (spawn_effect(i % 22, 0, x, y, static_cast<short>(i * 61 % 1024), 1.0, static_cast<short>(i % 3), 1.0) >= 0)
            ++particles;
    }
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    counted.bullets = bullets;
    counted.missiles = missiles;
    counted.particles = particles;
    take_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, Busy busy, bool drawing)
{
    if (!build_world(busy)) {
        state.SkipWithError("no data set, or the boss never fired");
        return;
    }
    int start_frame = frame_counter;
    for (auto _ : state) {
        state.PauseTiming();
        restore_snapshot();
        frame_counter = start_frame;
        scripted_input = 1;
        state.ResumeTiming();
        step_fight_frame(drawing);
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

void BM_AreaOneBossFightDrawn(benchmark::State& state) { run_fight_frame(state, busiest, true); }
BENCHMARK(BM_AreaOneBossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaOneBossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, busiest, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaOneBossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaOneBossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, busiest, false); }
BENCHMARK(BM_AreaOneBossFightUpdateOnly)->Unit(benchmark::kMillisecond);
void BM_AreaOneBossAloneDrawn(benchmark::State& state) { run_fight_frame(state, boss_alone, true); }
BENCHMARK(BM_AreaOneBossAloneDrawn)->Unit(benchmark::kMillisecond);
void BM_AreaOneBossAloneUpdateOnly(benchmark::State& state) { run_fight_frame(state, boss_alone, false); }
BENCHMARK(BM_AreaOneBossAloneUpdateOnly)->Unit(benchmark::kMillisecond);
void BM_EmptyArenaDrawn(benchmark::State& state) { run_fight_frame(state, empty_arena, true); }
BENCHMARK(BM_EmptyArenaDrawn)->Unit(benchmark::kMillisecond);
void BM_EmptyArenaUpdateOnly(benchmark::State& state) { run_fight_frame(state, empty_arena, false); }
BENCHMARK(BM_EmptyArenaUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
