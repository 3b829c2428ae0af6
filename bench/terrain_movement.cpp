/*
 * Benchmarks terrain collision for many moving bodies and circles on a large generated stage.
 * build_filled_stage fills the whole tile grid with ground, platforms and walls, then places solid
 * enemies in a row. Each benchmark then advances a fixed population every iteration. Bodies fall
 * under gravity and are moved with move_body. Circles slide along headings with move_circle.
 * Results are reported as time per call. Each runs with no solid enemies and with the full
 * solid-enemy list.
 */
#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/geometry/terrain.h"

namespace {

constexpr int body_count = 512;
constexpr int circle_count = 1024;

// airborne and ridden are passed to move_body by pointer and updated by it between iterations.
struct Body {
    double x, y, vx, vy;
    uint8_t airborne;
    short ridden;
};

// The largest map: hilly ground, floating platforms and walls every few
// screens, and up to the 64 solid enemies a stage can hold.
void build_filled_stage(int solid_enemies) {
    build_angle_tables();
    map_width = map_grid_columns;
    map_height = map_grid_rows;
    for (int r = 0; r < map_grid_rows; r++) {
        for (int c = 0; c < map_grid_columns; c++) {
            // The ground surface steps every 7 columns within rows 250..258, e.g. column 20 gives
            // 250 + 2 = 252.
            int ground_row = 250 + (c / 7) % 9;
            // Platforms are one row thick, every 24 rows starting at row 12, in 8-tile runs every
            // 20 columns.
            bool platform = r % 24 == 12 && c % 20 < 8;
            // Walls stand in columns 30, 90, 150 and so on, with a 5-row gap (rows 0..4 of each
            // 24-row band).
            bool wall = c % 60 == 30 && r % 24 > 4;
            bool solid = r >= ground_row || platform || wall;
            tile_collision[r][c] = solid ? edge_bits_all : 0;
            // Every third solid column is breakable, and its hit points start at that durability.
            tile_durability[r][c] = solid ? (c % 3 == 0 ? durability_breakable : 0) : 0;
            tile_hp[r][c] = tile_durability[r][c];
            chip_map[1][r][c] = -1;
        }
    }
    for (Effect& p : effect_table)
        p = Effect{};
    for (Enemy& e : enemy_table) {
        reset_enemy(e, true);
    }
    solid_enemy_count = 0;
    // The list is cleared to -1 before the first solid_enemies entries are filled in.
    for (short& entry : solid_enemy_list) {
        entry = -1;
    }
    for (int j = 0; j < solid_enemies; j++) {
        // Solid enemies occupy slots 100 onward, 150 px apart along y 3900, e.g. j = 2 sits at x
        // 500.
        Enemy& e = enemy_table[100 + j];
        e.slot = static_cast<short>(100 + j);
        e.solid = 2;
        e.state = enemy_live;
        e.awake = 1;
        e.x = e.target_x = 200.0 + 150.0 * j;
        e.y = e.target_y = 3900.0;
        e.box_half_width = 24;
        e.box_top = 16;
        e.box_bottom = 16;
        e.rough_radius = 32;
        // An hp of -1 is kept for these fixed obstacles.
        e.hp = -1;
        solid_enemy_list[j] = e.slot;
        solid_enemy_count = static_cast<short>(j + 1);
    }
    scroll_x = 0;
    scroll_y = 0;
}

void BM_move_body(benchmark::State& state) {
    build_filled_stage(static_cast<int>(state.range(0)));
    Body bodies[body_count];
    for (int i = 0; i < body_count; i++) {
        // Bodies start 19.5 px apart in a band above the ground, alternating left and right at 1.5
        // px per step.
        bodies[i] = {64.0 + 19.5 * i, 3700.0 + (i % 13) * 7, (i % 2) ? 1.5 : -1.5, 0, 1, -1};
    }
    int64_t calls = 0;
    for (auto _ : state) {
        for (Body& b : bodies) {
            // Gravity adds about 0.18 per step, with fall speed capped at 6.
            b.vy = std::min(b.vy + 0.18000000715255737, 6.0);
            if (b.vx == 0) {
                // A body whose horizontal speed is zero restarts leftward past x 5000 and
                // rightward otherwise.
                b.vx = b.x > 5000 ? -1.5 : 1.5;   // turn back at walls
            }
            double nx = b.x + b.vx;
            double ny = b.y + b.vy;
            benchmark::DoNotOptimize(move_body(&b.x, &b.y, &b.airborne, 8, 16, 16, &b.ridden, &b.vx, &b.vy, nx, ny));
        }
        calls += body_count;
    }
    // kIsRate with kInvert turns the call count into time per call.
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_move_body)->Arg(0)->Arg(solid_enemy_capacity);

void BM_move_circle(benchmark::State& state) {
    build_filled_stage(static_cast<int>(state.range(0)));
    double xs[circle_count], ys[circle_count];
    short headings[circle_count];
    for (int i = 0; i < circle_count; i++) {
        xs[i] = 32.0 + 9.7 * i;
        ys[i] = 3600.0 + (i % 31) * 9;
        // Headings use 1024 steps per turn, spread by 37 steps per circle.
        headings[i] = static_cast<short>((i * 37) & 1023);
    }
    const double speed = 6.0;
    int64_t calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < circle_count; i++) {
            int h = reduce_angle(headings[i]);
            double tx = xs[i] + cos_table[h] * speed;
            double ty = ys[i] + sin_table[h] * speed;
            int result = move_circle(&xs[i], &ys[i], 2, 2, 2, &headings[i], 0, circle_mode_slide, 0, 0, tx, ty, 4);
            if (result == wall_stopped) {
                // Half a turn, masked into 0..1023, e.g. heading 700 becomes 1212 & 1023 = 188.
                headings[i] = static_cast<short>((headings[i] + 512) & 1023);
            }
            benchmark::DoNotOptimize(result);
        }
        calls += circle_count;
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_move_circle)->Arg(0)->Arg(solid_enemy_capacity);

}  // namespace
