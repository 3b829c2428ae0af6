// The area-6 mid-boss's fight on stage 22 at its busiest, headless on the
// software renderer: the body with its escort launcher ring and escort-flyer
// launcher, the ring's six launchers at the end of their attack with all 36
// orbiting escorts out and the four escort flyers of the centre's volley in
// the air, through the world step with its drawing and without; and the
// drawn frame with the raster off, as tests run it. Each iteration starts
// from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_map.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short midboss_stage = 22;
constexpr int midboss_spawn_id = 64 + 31;
constexpr int body_kind = 31, flyer_kind = 32, orbiter_kind = 33;
constexpr int ring_parts = 6, centre_index = 6;   // list 2
constexpr int orbiter_goal = 36;                   // six launches of each launcher
constexpr int flyer_goal = 4;
constexpr unsigned launcher_pair_seed = 1;         // its first two draws, % 3, are 2 and 2
constexpr double robot_from_end = 400, midboss_ahead = 200, midboss_above = 64;
constexpr int settle_limit = 600;

struct Counts {
    int parts, orbiters, flyers, bullets, particles;
};
Counts counted;

int live_of_kind(int kind)
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == kind;
    return n;
}

// The robot stood on the floor near the map's end with nothing of the map
// spawning; the mid-boss brought in ahead of it with both launchers, which
// are set off together and run until every escort is out.
bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(midboss_stage, 7)) return false;
    for (auto& row : map_enemy_id)
        for (int& cell : row) cell = -1;
    clear_placed_enemies();
    player.player_x = map_width * 16.0 - robot_from_end;
    player.player_y = find_ground_below(player.player_x, 0, nullptr, nullptr, nullptr, nullptr) - 1;
    player.player_vx = player.player_vy = 0;
    scroll_x = -(player.player_x - 224);
    sys_srand(launcher_pair_seed);
    Enemy* boss = spawn_enemy(midboss_spawn_id, 0, player.player_x + midboss_ahead, player.player_y - midboss_above,
                              -1, -1, 0, 0, 0, 0, 0);
    if (!boss) return false;
    idle_robot();
    step_fight_frame(false);
    if (boss->state != enemy_live) return false;
    for (int i = 0; i <= centre_index; ++i) {
        EnemyPart* p = listed_part(*boss, 1, i);
        if (!p) return false;
        p->phase = 1;
    }
    for (int f = 0; f < settle_limit && live_of_kind(orbiter_kind) < orbiter_goal; ++f) {
        idle_robot();
        step_fight_frame(false);
    }
    if (boss->state != enemy_live || live_of_kind(orbiter_kind) < orbiter_goal || live_of_kind(flyer_kind) < flyer_goal)
        return false;
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    for (const EnemyBullet& b : enemy_bullet_table) counted.bullets += b.state != 0;
    for (const Effect& e : effect_table) counted.particles += e.state != 0;
    counted.orbiters = live_of_kind(orbiter_kind);
    counted.flyers = live_of_kind(flyer_kind);
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the mid-boss never had every escort out");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["orbiters"] = counted.orbiters;
    state.counters["flyers"] = counted.flyers;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
}

void BM_AreaSixMidbossFightDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_AreaSixMidbossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaSixMidbossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaSixMidbossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaSixMidbossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_AreaSixMidbossFightUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
