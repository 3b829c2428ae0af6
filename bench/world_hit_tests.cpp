// A frame of player-shot hit tests with every pool full: every live shot
// against every live enemy (with the enemy driver's quick reject, then
// hit_test_enemy per shot circle, which also visits the enemy's parts) and
// against every part that takes its own hits (hit_test_enemy_part).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/world/world_reset.h"
#include "core/world/player_shots.h"

namespace {

// A fixed scatter of positions: a hash of the index mapped onto 0..size.
double spread(int i, int salt, double size)
{
    unsigned h = (static_cast<unsigned>(i) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    h ^= h >> 13;
    h *= 2246822519u;
    h ^= h >> 16;
    return (h % 100000) / 100000.0 * size;
}

void fill_pools(double area_width, double area_height)
{
    build_angle_tables();
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
    reset_stage_objects();
    map_width = 200;
    map_height = 40;
    scroll_x = 0;
    scroll_y = 0;

    const int band_ids[enemy_band_count] = {0, 1, 65, 129, 193};
    int part_slot = 0;
    for (int band = 0; band < enemy_band_count; ++band) {
        for (int s = enemy_band_start[band]; s < enemy_band_end[band]; ++s) {
            double x = spread(s, 1, area_width) - 100;
            double y = spread(s, 2, area_height) - 50;
            Enemy* e = spawn_enemy(band_ids[band], 0, x, y, -1, -1, 0, 0, 0, 0, band == 0);
            e->state = enemy_live;
            e->collision_class = 2;
            e->hp = 100;
            for (int c = 0; c < 4; ++c) {
                e->hit_radius[c] = static_cast<short>(6 + c);
                e->hit_x[c] = static_cast<short>(c * 6 - 9);
            }
            // parts until the part table is full: two behind, the rest in front
            int parts = s < enemy_part_capacity % enemy_capacity ? 5 : 4;
            for (int k = 0; k < parts && part_slot < enemy_part_capacity; ++k, ++part_slot) {
                int slot = spawn_enemy_part(static_cast<short>(k), 1, k * 8 - 12, 4, 0, e, nullptr, 0);
                EnemyPart& p = enemy_part_table[slot];
                p.state = 2;
                p.collidable = 1;
                p.x = x + k * 8 - 12;
                p.y = y + 4;
                p.collision_class = 2;
                p.damage_mode = k < 2 ? 1 : 0;  // two parts with their own hit points
                p.hp = 40;
                p.hit_radius[0] = 5;
                p.hit_radius[1] = 3;
                p.hit_x[1] = 4;
                if (k < 2) {
                    e->part_list_1[k] = static_cast<short>(slot);
                    e->part_count_1 = static_cast<short>(k + 1);
                } else {
                    e->part_list_2[k] = static_cast<short>(slot);
                    e->part_count_2 = static_cast<short>(k + 1);
                }
            }
        }
    }

    PlayerShotTable& shots = player_shots;
    for (short s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        clear_player_shot(s);
        shots.state[s] = 2;
        shots.x[s] = spread(s, 3, area_width) - 100;
        shots.y[s] = spread(s, 4, area_height) - 50;
        shots.angle[s] = static_cast<short>(s * 37 % 1024);
        shots.rough_radius[s] = 16;
        shots.circle_radius[s][0] = 4;
        shots.circle_radius[s][1] = 3;
        shots.circle_offset_x[s][1] = 8;
    }
    player_shot_high_water[0] = player_shot_band_1_start;
    player_shot_high_water[1] = PLAYER_SHOT_CAPACITY;
}

// One shot against one enemy the way the enemy driver runs it.
bool shot_hits_enemy(int s, const Enemy& e)
{
    const PlayerShotTable& shots = player_shots;
    double reach = trunc_toward_zero(shots.rough_radius[s] + e.rough_radius);
    // one branch for both axes: most pairs fail on one axis or the other at random
    if ((std::fabs(shots.x[s] - e.x) >= reach) | (std::fabs(shots.y[s] - e.y) >= reach))
        return false;
    for (int c = 0; c < player_shot_circles && shots.circle_radius[s][c] > 0; ++c) {
        double cx = rotated_offset_x(shots.x[s], shots.circle_offset_x[s][c], shots.circle_offset_y[s][c], shots.angle[s]);
        double cy = rotated_offset_y(shots.y[s], shots.circle_offset_x[s][c], shots.circle_offset_y[s][c], shots.angle[s]);
        double contact_x, contact_y;
        short part_slot, radius;
        if (hit_test_enemy(shots.circle_radius[s][c], e, &part_slot, 1, &contact_x, &contact_y, &radius, 0, 64, cx,
                           cy) >= -1)
            return true;
    }
    return false;
}

// One shot against one part that takes its own hits, as the part update runs it.
bool shot_hits_part(int s, const EnemyPart& p)
{
    const PlayerShotTable& shots = player_shots;
    double reach = trunc_toward_zero(shots.rough_radius[s] + p.rough_radius);
    if ((std::fabs(shots.x[s] - p.x) >= reach) | (std::fabs(shots.y[s] - p.y) >= reach))
        return false;
    for (int c = 0; c < player_shot_circles && shots.circle_radius[s][c] > 0; ++c) {
        double cx = rotated_offset_x(shots.x[s], shots.circle_offset_x[s][c], shots.circle_offset_y[s][c], shots.angle[s]);
        double cy = rotated_offset_y(shots.y[s], shots.circle_offset_x[s][c], shots.circle_offset_y[s][c], shots.angle[s]);
        if (hit_test_enemy_part(shots.circle_radius[s][c], p, nullptr, nullptr, nullptr, 0, 64, cx, cy) >= -1)
            return true;
    }
    return false;
}

int run_frame_of_tests()
{
    int hits = 0;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live)
            continue;
        for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s)
            hits += player_shots.state[s] == 2 && shot_hits_enemy(s, e);
    }
    for (const EnemyPart& p : enemy_part_table) {
        if (p.state != 2 || p.damage_mode != 1 || p.collision_class < 2 || !p.collidable)
            continue;
        for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s)
            hits += player_shots.state[s] == 2 && shot_hits_part(s, p);
    }
    return hits;
}

// The same frame with the far shots skipped first by find_shots_near.
int run_frame_of_tests_near()
{
    short near[PLAYER_SHOT_CAPACITY];
    int hits = 0;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live)
            continue;
        int n = find_shots_near(e.x, e.y, e.rough_radius, 0, PLAYER_SHOT_CAPACITY, near);
        for (int k = 0; k < n; ++k)
            hits += player_shots.state[near[k]] == 2 && shot_hits_enemy(near[k], e);
    }
    for (const EnemyPart& p : enemy_part_table) {
        if (p.state != 2 || p.damage_mode != 1 || p.collision_class < 2 || !p.collidable)
            continue;
        int n = find_shots_near(p.x, p.y, p.rough_radius, 0, PLAYER_SHOT_CAPACITY, near);
        for (int k = 0; k < n; ++k)
            hits += player_shots.state[near[k]] == 2 && shot_hits_part(near[k], p);
    }
    return hits;
}

int pairs_per_frame()
{
    int parts = 0;
    for (const EnemyPart& p : enemy_part_table)
        parts += p.state == 2 && p.damage_mode == 1;
    return (enemy_capacity + parts) * PLAYER_SHOT_CAPACITY;
}

// One frame of tests over pools filled across an area of the given size,
// with the ns per shot-target pair.
void run_full_pool_frame(benchmark::State& state, double area_width, double area_height, int (*frame)())
{
    fill_pools(area_width, area_height);
    for (auto _ : state)
        benchmark::DoNotOptimize(frame());
    state.counters["hits"] = frame();
    state.counters["ns_per_test"] =
        benchmark::Counter(static_cast<double>(pairs_per_frame()) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Enemies and shots spread over a stretch of map around the view.
void BM_full_pool_frame_spread(benchmark::State& state) { run_full_pool_frame(state, 2000, 600, run_frame_of_tests); }
BENCHMARK(BM_full_pool_frame_spread)->Unit(benchmark::kMicrosecond);

// The worst case: everything crowded into the view, so far more tests pass
// the quick reject and reach the circles.
void BM_full_pool_frame_crowded(benchmark::State& state) { run_full_pool_frame(state, 448, 224, run_frame_of_tests); }
BENCHMARK(BM_full_pool_frame_crowded)->Unit(benchmark::kMicrosecond);

void BM_full_pool_frame_spread_near_first(benchmark::State& state)
{
    run_full_pool_frame(state, 2000, 600, run_frame_of_tests_near);
}
BENCHMARK(BM_full_pool_frame_spread_near_first)->Unit(benchmark::kMicrosecond);

void BM_full_pool_frame_crowded_near_first(benchmark::State& state)
{
    run_full_pool_frame(state, 448, 224, run_frame_of_tests_near);
}
BENCHMARK(BM_full_pool_frame_crowded_near_first)->Unit(benchmark::kMicrosecond);

// hit_test_enemy alone for a circle that reaches every circle of an enemy with parts.
void BM_hit_test_enemy_close(benchmark::State& state)
{
    fill_pools(448, 224);
    const Enemy& e = enemy_table[200];
    double x = e.x + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit_test_enemy(4, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 64, x, e.y + 40));
}
BENCHMARK(BM_hit_test_enemy_close);

}  // namespace
