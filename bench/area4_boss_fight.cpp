// The area-4 boss's fight on stage 16 at its busiest, headless on the
// software renderer: the carrier with its core, cannon, emitters, guns,
// shell and turrets, the shell open over the core with the cannon's beam
// out and the turrets on their anchors, topped up to 200 enemy bullets and
// 300 particles, through the world step with its drawing and without; and
// the drawn fight with the raster off, as tests run it. Each iteration
// starts from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "bosses/area04/boss_roles.h"
#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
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

constexpr short boss_stage = 16;
constexpr int boss_spawn_id = 96;
constexpr int body_kind = 32;
constexpr int beam_kind = 9;
constexpr int first_turret = 5, last_turret = 10;   // list 2
constexpr int turret_goal = 6;
constexpr double robot_from_edge = 300;             // left of the carrier's home
constexpr int bullet_goal = 200;
constexpr int particle_goal = 300;
constexpr int settle_limit = 8000;

struct Counts {
    int parts, turrets, bullets, particles;
};
Counts counted;

Enemy* the_boss()
{
    for (Enemy& e : enemy_table)
        if (e.state == enemy_live && e.kind == body_kind) return &e;
    return nullptr;
}

int live_turrets(const Enemy& boss)
{
    int n = 0;
    for (int i = first_turret; i <= last_turret; ++i) {
        const EnemyPart* t = listed_part(boss, 1, i);
        n += t && t->state == 2;
    }
    return n;
}

// The cannon's beam itself (a positive width), not its warning line.
bool beam_out(const Enemy& boss)
{
    const EnemyPart* cannon = a4_cannon(boss);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == beam_kind && b.param > 0 && b.source == cannon) return true;
    return false;
}

bool busiest(const Enemy& boss)
{
    return a4_core_phase(boss) == a4_attack && beam_out(boss) && live_turrets(boss) >= turret_goal;
}

// The robot stood on the floor left of the carrier's home, with the view
// on the map's right end and nothing of the map spawning.
void stand_robot_at_the_end()
{
    for (auto& row : map_enemy_id)
        for (int& cell : row) cell = -1;
    clear_placed_enemies();
    player.player_x = map_width * 16.0 - robot_from_edge;
    player.player_y = find_ground_below(player.player_x, 0, nullptr, nullptr, nullptr, nullptr) - 1;
    player.player_vx = player.player_vy = 0;
}

// The boss brought in under a scripted robot that enemies cannot hurt and
// fought until the shell is open with the cannon's beam out and every
// turret on its anchor, then bullets and particles are topped up.
bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    stand_robot_at_the_end();
    Enemy* boss = spawn_enemy(boss_spawn_id, 0, player.player_x, player.player_y, -1, -1, 0, 0, 0, 0, 0);
    if (!boss) return false;
    for (int f = 0; f < settle_limit && !(boss->state == enemy_live && busiest(*boss)); ++f) {
        scripted_input = 1;
        for (short& a : scripted_actions) a = 0;
        run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
        step_fight_frame(false);
        update_scroll_and_spawns();
    }
    if (the_boss() != boss || !busiest(*boss)) return false;
    double left = -scroll_x, top = -scroll_y + 16;
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < bullet_goal; ++i) {
        double x = left + (i * 41 % 448), y = top + (i * 29 % 176);
        int kind = i % 3 == 0 ? 22 : (i % 3 == 1 ? 0 : 3);   // the emitters' and the turrets' shots
        if (spawn_enemy_bullet(kind, static_cast<uint8_t>(i % 2), 0, 0, 0, x, y, 2.0, (i * 97) % 1024, 256, 0))
            ++bullets;
    }
    int particles = top_up_particles(left, top, particle_goal);
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    counted.turrets = live_turrets(*boss);
    counted.bullets = bullets;
    counted.particles = particles;
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the shell never opened with the beam out");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["turrets"] = counted.turrets;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
}

void BM_AreaFourBossFightDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_AreaFourBossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaFourBossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaFourBossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaFourBossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_AreaFourBossFightUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
