// Both projectile pools full on the generated data set, headless on the
// software renderer: 252 enemy bullets of every kind that flies in area 1's
// first stage and four beams bound to their parts, 64 heavy projectiles,
// 100 player shots and a drill to test against, four solid enemies; one
// frame of the four pool walks with every hit test and the drawing.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "world_snapshot.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bullets/projectile_updates.h"
#include "core/assets/assets.h"
#include "core/drawing/frame.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/balance.h"
#include "core/stage/camera.h"
#include "core/stage/stage_flow.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

namespace fs = std::filesystem;

uint32_t start_rand_state;

bool prepare()
{
    static int ready = -1;
    if (ready < 0) {
        ready = open_stage_kit() && start_bench_stage(1, 7) ? 1 : 0;
        start_rand_state = sys_get_rand_state();
    }
    // every round fills the pools with the same draws
    sys_set_rand_state(start_rand_state);
    return ready == 1;
}

// Kinds that fly in area 1's first stage (9, the beam, is added bound to parts).
constexpr int bullet_kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15,
                                17, 18, 19, 20, 21, 22, 23, 24};

struct Counts {
    int bullets, projectiles;
};
void fill_pools()
{
    // the benchmark runs this once per round
    reset_stage_objects();
    double left = -scroll_x;
    double top = -scroll_y;
    int n = 0;
    auto place_x = [&](int i) { return left + 16 + (i * 37 % 416); };
    auto place_y = [&](int i) { return top + 16 + (i * 53 % 192); };

    for (int p = 0; p < 4; ++p) {
        EnemyPart& gun = enemy_part_table[p];
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = left + 40;
        gun.y = top + 40 + 48 * p;
        gun.base_angle = p * 16;
        gun.phase = 200;
        if (EnemyBullet* beam = spawn_enemy_bullet(9, 1, 1, 0, 0, 0, 0, 15.0, 0, -1, 0)) {
            beam->source = &gun;
            beam->param = 28;
        }
    }
    for (int i = 0; n < enemy_bullet_capacity - 4; ++i, ++n) {
        int kind = bullet_kinds[i % (sizeof bullet_kinds / sizeof bullet_kinds[0])];
        spawn_enemy_bullet(kind, i % 2, 0, 0, 100 + i % 7, place_x(i), place_y(i), 1.5, i * 97 % 1024, 64, 0);
    }
    for (int i = 0; i < 64; ++i)
        spawn_heavy_projectile(i % 4, 40, place_x(i + 300), place_y(i + 300), i * 61 % 1024, 1.0);

    for (int i = 0; i < 100; ++i) {
        clear_player_shot(static_cast<short>(i));
        player_shots.state[i] = 2;
        player_shots.can_hit[i] = 1;
        player_shots.damage[i] = 1;
        player_shots.circle_radius[i][0] = 3;
        player_shots.rough_radius[i] = 8;
        player_shots.x[i] = place_x(i + 700);
        player_shots.y[i] = place_y(i + 700);
    }
    player_shots.kill_through[99] = 2;
    player_shots.block_radius[99] = 12;
    player_shots.block_hp[99] = 30000;
    player_shot_high_water[0] = 100;
    player.drill_active_last = 1;

    for (int j = 0; j < 4; ++j) {
        Enemy* e = spawn_enemy(65, 0, place_x(j + 900), place_y(j + 900), -1, -1, 0, 0, 0, 0, 0);
        if (!e)
            continue;
        e->state = 2;
        e->hp = 1000000;
        e->collision_class = 2;
        e->hit_radius[0] = 16;
        e->solid = 2;
        solid_enemy_list[j] = e->slot;
    }
    solid_enemy_count = 4;
}

void run_walks()
{
    update_heavy_projectiles(0, heavy_projectile_high_water[0]);
    update_enemy_bullets(0, enemy_bullet_high_water[0]);
    update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
    update_enemy_bullets(enemy_bullet_half, enemy_bullet_high_water[1]);
}

void run_full_pools(benchmark::State& state, bool drawing)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    fill_pools();
    // the first walk initialises every record; after eight more the muzzle
    // flashes are over and the frames measured are flights
    for (int i = 0; i < 9; ++i)
        run_walks();
    Counts live = {};
    for (const EnemyBullet& b : enemy_bullet_table) live.bullets += b.state != 0;
    for (const HeavyProjectile& h : heavy_projectile_table) live.projectiles += h.state != 0;
    // the whole world, not only the two pools: the shots and the drill wear
    // down, particles pile up and rand moves on from frame to frame
    take_world_snapshot();
    gfx_set_draw_target(playfield_surface);
    // the frames fast-forward skips draw nothing
    fast_forward_phase = drawing ? 0 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        restore_world_snapshot();
        state.ResumeTiming();
        run_walks();
        // the renderer batches draws: run them inside the timed frame
        test_finish_drawing();
    }
    state.counters["bullets"] = live.bullets;
    state.counters["projectiles"] = live.projectiles;
    fast_forward_phase = 0;
}

void BM_ProjectilePoolsFull(benchmark::State& state) { run_full_pools(state, true); }
BENCHMARK(BM_ProjectilePoolsFull)->Unit(benchmark::kMillisecond);

void BM_ProjectilePoolsFullUndrawn(benchmark::State& state) { run_full_pools(state, false); }
BENCHMARK(BM_ProjectilePoolsFullUndrawn)->Unit(benchmark::kMillisecond);

}  // namespace
