// The extra boss's fight on stage 30 at its busiest, headless on the
// software renderer: the boss with its six parts, the beam cannon's beam
// on, the mine launcher's mines in the air and a release of sixteen escorts
// spiralling out in their ring, all started at once, through the world step
// with its drawing and without; and the drawn frame with the raster off, as
// tests run it. Each iteration starts from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short boss_stage = 30;
constexpr int boss_spawn_id = 160;
constexpr short boss_band_offset = 33;
constexpr int escort_kind = 33;
constexpr int beam_index = 2, launcher_index = 1, releaser_index = 3;   // list 2
constexpr short beam_on = 140;   // the cannon's phase once its beam is out
constexpr int escort_goal = 16;
constexpr int settle_limit = 3000;
constexpr double robot_left_of_goal = 240;
constexpr double robot_drop_height = 96;
constexpr double boss_height = 200;

struct Counts {
    int parts, escorts, bullets, mines, particles;
};
Counts counted;

int live_escorts()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == escort_kind;
    return n;
}

EnemyPart* listed(const Enemy& boss, int index)
{
    short slot = boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

// The robot dropped 240 px left of the boss's entry goal with the view over
// it and the boss brought in at the goal; once it chases, the releaser, the
// launcher and the beam cannon all start, and the fight runs until the beam
// is out with the sixteen escorts in their ring.
bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    clear_placed_enemies();
    double goal = map_width * 12.0;
    player.player_x = goal - robot_left_of_goal;
    player.player_y = robot_drop_height;
    scroll_x = -(player.player_x - 224);
    Enemy* boss = spawn_enemy(boss_spawn_id, 0, goal - 192, boss_height, -1, -1, 0, 0, boss_band_offset, 0, 0);
    if (!boss) return false;
    for (int f = 0; f < settle_limit && !(boss->state == enemy_live && boss->phase == 0); ++f) {
        idle_robot();
        step_fight_frame(false);
    }
    EnemyPart* beam = listed(*boss, beam_index);
    EnemyPart* launcher = listed(*boss, launcher_index);
    EnemyPart* releaser = listed(*boss, releaser_index);
    if (boss->phase != 0 || !beam || !launcher || !releaser) return false;
    beam->phase = launcher->phase = releaser->phase = 1;
    for (int f = 0; f < settle_limit && !(beam->phase <= beam_on && beam->phase > 0 && live_escorts() >= escort_goal);
         ++f) {
        idle_robot();
        step_fight_frame(false);
    }
    if (boss->state != enemy_live || beam->phase > beam_on || live_escorts() < escort_goal) return false;
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    for (const EnemyBullet& b : enemy_bullet_table) counted.bullets += b.state != 0;
    for (const HeavyProjectile& h : heavy_projectile_table) counted.mines += h.state != 0;
    for (const Effect& e : effect_table) counted.particles += e.state != 0;
    counted.escorts = live_escorts();
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the boss never had its beam out with its escorts in their ring");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["escorts"] = counted.escorts;
    state.counters["bullets"] = counted.bullets;
    state.counters["mines"] = counted.mines;
    state.counters["particles"] = counted.particles;
}

void BM_ExtraBossFightDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_ExtraBossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_ExtraBossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_ExtraBossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_ExtraBossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_ExtraBossFightUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
