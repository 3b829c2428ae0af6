// A frame of the enemy driver with every band full: 960 enemies, 4,096
// parts and 256 flying shots, through update_enemy_band (members, parts,
// shot tests, body contact), first without drawing (a fast-forward frame
// skips it), then drawn on the software renderer with a 32 x 32 picture for
// every enemy and part. Each iteration starts from the same snapshot of the
// world: the members move their enemies and the shots that hit end, so
// without it every frame would test a different world.
#include <benchmark/benchmark.h>

#include "scratch_folder.h"
#include "world_snapshot.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/settings/balance.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"

namespace {

double spread(int i, int salt, double size)
{
    unsigned h = (static_cast<unsigned>(i) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    h ^= h >> 13;
    h *= 2246822519u;
    h ^= h >> 16;
    return (h % 100000) / 100000.0 * size;
}

// Enemies and shots over a stretch of map around the 448 x 224 view.
void fill_world(double width, double height)
{
    build_angle_tables();
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
    reset_stage_objects();
    stage_id = 1;
    map_width = 200;
    map_height = 40;
    scroll_x = 0;
    scroll_y = 0;
    player = PlayerState{};
    player.player_x = 224;
    player.player_y = 112;
    player.energy_field_slot = -1;
    player.arrival_field_slot = -1;
    player.destroyed_timer = 1;  // the robot is down: no body contact to knock it about

    const int band_ids[enemy_band_count] = {0, 1, 65, 129, 193};
    int part_slot = 0;
    for (int band = 0; band < enemy_band_count; ++band) {
        for (int s = enemy_band_start[band]; s < enemy_band_end[band]; ++s) {
            double x = spread(s, 1, width) - 100, y = spread(s, 2, height) - 50;
            Enemy* e = spawn_enemy(band_ids[band], 0, x, y, -1, -1, 0, 0, 0, 0, band == 0);
            e->state = enemy_live;
            e->frame = 0;
            e->collision_class = 2;
            e->hp = -1;
            for (int c = 0; c < 4; ++c) {
                e->hit_radius[c] = static_cast<short>(6 + c);
                e->hit_x[c] = static_cast<short>(c * 6 - 9);
            }
            int parts = s < enemy_part_capacity % enemy_capacity ? 5 : 4;
            for (int k = 0; k < parts && part_slot < enemy_part_capacity; ++k, ++part_slot) {
                int slot = spawn_enemy_part(static_cast<short>(k), 1, k * 8 - 12, 4, 0, e, nullptr, 0);
                EnemyPart& p = enemy_part_table[slot];
                p.state = 2;
                p.collidable = 1;
                p.x = x + k * 8 - 12;
                p.y = y + 4;
                p.collision_class = 2;
                p.damage_mode = k < 2 ? 1 : 0;
                p.hp = -2;  // lets shots pass: no flash effects pile up between frames
                p.hit_radius[0] = 5;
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
    for (short s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        clear_player_shot(s);
        player_shots.state[s] = 2;
        player_shots.x[s] = spread(s, 3, width) - 100;
        player_shots.y[s] = spread(s, 4, height) - 50;
        player_shots.angle[s] = static_cast<short>(s * 37 % 1024);
        player_shots.rough_radius[s] = 16;
        player_shots.circle_radius[s][0] = 4;
        player_shots.circle_radius[s][1] = 3;
        player_shots.circle_offset_x[s][1] = 8;
        player_shots.can_hit[s] = 1;
        player_shots.ends_on_hit[s] = 1;
        player_shots.damage[s] = 10;
    }
    player_shot_high_water[0] = player_shot_band_1_start;
    player_shot_high_water[1] = PLAYER_SHOT_CAPACITY;
}

void run_driver_frame(benchmark::State& state)
{
    state.PauseTiming();
    restore_world_snapshot();
    state.ResumeTiming();
    for (int band = 0; band < enemy_band_count; ++band)
        update_enemy_band(enemy_band_start[band], enemy_band_high_water[band]);
    // the renderer batches draws: run them inside the timed frame
    test_finish_drawing();
}

void BM_driver_frame_full_bands(benchmark::State& state)
{
    fill_world(2000, 600);
    take_world_snapshot();
    fast_forward_phase = 1;
    for (auto _ : state) run_driver_frame(state);
    fast_forward_phase = 0;
}
BENCHMARK(BM_driver_frame_full_bands)->Unit(benchmark::kMillisecond);

// A 32 x 32 opaque square picture for every enemy and part row.
bool start_kit_with_pictures()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gfx_set_screen_mode(896, 504, 32, 60);
    if (sys_init() != 0 || gfx_set_screen_mode(896, 504, 32, 60) != 0) return false;
    ScratchFolder scratch("opposition");
    if (!scratch.ok()) return false;
    std::filesystem::path file = scratch.path() / "square.bmp";
    const int size = 32;
    std::vector<unsigned char> f(54 + size * size * 3, 0);
    auto put32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<unsigned>(f.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, size);
    put32(22, size);
    f[26] = 1;
    f[28] = 24;
    for (size_t i = 54; i < f.size(); ++i) f[i] = static_cast<unsigned char>(i * 7);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
    int picture = gfx_load_image(file.string().c_str());
    if (picture < 0) return false;
    for (int k = 0; k < 38; ++k) {
        enemy_sprites[k][0] = picture;
        enemy_part_sprites[k][0] = picture;
    }
    int field = gfx_create_screen(448, 224, 0);
    return field >= 0 && gfx_set_draw_target(field) == 0;
}

void BM_driver_frame_full_bands_drawn(benchmark::State& state)
{
    if (!start_kit_with_pictures()) {
        state.SkipWithError("the kit did not start");
        return;
    }
    fill_world(2000, 600);
    take_world_snapshot();
    for (auto _ : state) run_driver_frame(state);
}
BENCHMARK(BM_driver_frame_full_bands_drawn)->Unit(benchmark::kMillisecond);

}  // namespace
