// The area-3 boss's fight on stage 12 at its busiest, headless on the
// software renderer: the boss with its body, nine-segment neck, head, face,
// hull, pods, covers and six guns, its head out of the hatch and firing its
// burst, gunners out of the pods, topped up to 200 enemy bullets and 300
// particles, through the world step with its drawing and without; and the
// boss with only what it made itself; and the drawn fight with the raster
// off, as tests run it. Each iteration starts from the same snapshot of the
// world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short boss_stage = 12;
constexpr int boss_spawn_id = 96;
constexpr int body_kind = 32, gunner_kind = 33;
constexpr int head_index = 10;
constexpr short head_firing = 3;
constexpr int gunner_goal = 4;
constexpr int bullet_goal = 200;
constexpr int particle_goal = 300;
constexpr int settle_limit = 6000;

struct Counts {
    int parts, gunners, bullets, particles;
};
Counts counted;

Enemy* the_boss()
{
    for (Enemy& e : enemy_table)
        if (e.state == enemy_live && e.kind == body_kind) return &e;
    return nullptr;
}

int live_gunners()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == gunner_kind;
    return n;
}

bool head_fires(const Enemy& boss)
{
    short head = boss.part_list_1[head_index];
    return head >= 0 && enemy_part_table[head].phase == head_firing;
}

enum Busy { boss_alone, busiest };

// The boss brought up under a scripted robot that enemies cannot hurt and
// fought until its head fires with gunners out, then bullets and particles
// are topped up.
bool build_world(Busy busy)
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    clear_placed_enemies();
    Enemy* boss = spawn_enemy(boss_spawn_id, 0, player_target_x(), player_target_y(), -1, -1, 0, 0, 0, 0, 0);
    if (!boss) return false;
    for (int f = 0; f < settle_limit && !(head_fires(*boss) && live_gunners() >= gunner_goal); ++f) {
        scripted_input = 1;
        for (short& a : scripted_actions) a = 0;
        run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
        step_fight_frame(false);
    }
    if (the_boss() != boss || !head_fires(*boss) || live_gunners() < gunner_goal) return false;
    double left = -scroll_x, top = -scroll_y + 16;
    int top_up = busy == busiest ? 1 : 0;
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < bullet_goal * top_up; ++i) {
        double x = left + (i * 41 % 448), y = top + (i * 29 % 176);
        int kind = i % 3 == 0 ? 22 : (i % 3 == 1 ? 4 : 5);   // the head's shots and the gunners' rings
        if (spawn_enemy_bullet(kind, static_cast<uint8_t>(i % 2), 0, 0, 0, x, y, 2.0, (i * 97) % 1024, 256, 0))
            ++bullets;
    }
    int particles = top_up_particles(left, top, particle_goal * top_up);
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    counted.gunners = live_gunners();
    counted.bullets = bullets;
    counted.particles = particles;
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, Busy busy, bool drawing)
{
    if (!build_world(busy)) {
        state.SkipWithError("no data set, or the boss never fired with gunners out");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["gunners"] = counted.gunners;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
}

void BM_AreaThreeBossFightDrawn(benchmark::State& state) { run_fight_frame(state, busiest, true); }
BENCHMARK(BM_AreaThreeBossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaThreeBossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, busiest, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaThreeBossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaThreeBossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, busiest, false); }
BENCHMARK(BM_AreaThreeBossFightUpdateOnly)->Unit(benchmark::kMillisecond);
void BM_AreaThreeBossAloneDrawn(benchmark::State& state) { run_fight_frame(state, boss_alone, true); }
BENCHMARK(BM_AreaThreeBossAloneDrawn)->Unit(benchmark::kMillisecond);
void BM_AreaThreeBossAloneUpdateOnly(benchmark::State& state) { run_fight_frame(state, boss_alone, false); }
BENCHMARK(BM_AreaThreeBossAloneUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
