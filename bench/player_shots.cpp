// The player's shots on the generated data set, headless on the software
// renderer: a frame with all 256 shot slots live in a mix of kinds (lasers
// and the wide beam included) run through both bands with their drawing and
// without, and the driver's tests of those shots against 960 live enemies.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/assets/assets.h"
#include "core/drawing/frame.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/balance.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "player/shots/shots.h"

namespace {

namespace fs = std::filesystem;

constexpr short bench_stage = 1;

// Robot 5 in play (its laser and wide beam stay lit), the stage loaded.
bool start_stage()
{
    if (!start_bench_stage(bench_stage, 7)) return false;
    run.current_robot = 5;
    run.robot_hp[5] = 100;
    player.weapon_type[0] = 10;
    player.weapon_type[1] = 11;
    player.arm_pivot_x = player.player_x;
    player.arm_pivot_y = player.player_y;
    player.laser_timer = 60;
    return true;
}

// The kinds of each band, cycled over its slots; the beams' beads come from
// the beams themselves.
constexpr int main_kinds[] = {0, 4, 13, 7, 10, 8, 9, 17, 20, 22, 24, 31, 26, 16, 5};
constexpr int omega_kinds[] = {1, 3, 11, 14, 25, 27, 23, 28, 15, 2, 11, 14};

PlayerShotTable snapshot;
short snapshot_high_water[2];
int live_in_snapshot = 0;

void fill_shots()
{
    double left = player.player_x - 200, top = player.player_y - 100;
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        int n = s < player_shot_band_1_start ? s : s - player_shot_band_1_start;
        int kind = s < player_shot_band_1_start ? main_kinds[n % std::size(main_kinds)]
                                                : omega_kinds[n % std::size(omega_kinds)];
        if (s == player_shot_band_1_start) kind = shot_wide_beam;
        double x = left + (s * 37 % 450), y = top + (s * 53 % 160);
        short angle = static_cast<short>(s % 2 == 0 ? 0 : 512);
        spawn_player_shot(static_cast<short>(s), kind, angle, static_cast<short>(n % 16), 1.5, x, y);
    }
    // two frames: every shot starts, the beams light up and send beads
    fast_forward_phase = 1;
    for (int f = 0; f < 2; ++f) {
        update_player_shots(1);
        update_player_shots(0);
    }
    // fill what ended or burst again, so every slot is in use
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        if (player_shots.state[s] != 0) continue;
        spawn_player_shot(static_cast<short>(s), shot_main, 0, 0, 0, player.player_x + s % 200, player.player_y - 40);
    }
    update_player_shots(1);
    update_player_shots(0);
    fast_forward_phase = 0;
    std::memcpy(&snapshot, &player_shots, sizeof snapshot);
    std::memcpy(snapshot_high_water, player_shot_high_water, sizeof snapshot_high_water);
    live_in_snapshot = 0;
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) live_in_snapshot += player_shots.state[s] != 0;
}

void restore_shots()
{
    std::memcpy(&player_shots, &snapshot, sizeof snapshot);
    std::memcpy(player_shot_high_water, snapshot_high_water, sizeof snapshot_high_water);
    player.laser_timer = 60;
    player.omega_active = 1;
}

void run_shot_bands(benchmark::State& state, bool drawing)
{
    if (!open_stage_kit() || !start_stage()) {
        state.SkipWithError("no data set");
        return;
    }
    fill_shots();
    frame_counter = 40;
    for (auto _ : state) {
        state.PauseTiming();
        restore_shots();
        fast_forward_phase = drawing ? 0 : 1;
        gfx_set_draw_target(playfield_surface);
        gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
        state.ResumeTiming();
        update_player_shots(1);
        update_player_shots(0);
    }
    fast_forward_phase = 0;
    state.counters["live_shots"] = live_in_snapshot;
}

void BM_AllShotSlotsDrawn(benchmark::State& state) { run_shot_bands(state, true); }
BENCHMARK(BM_AllShotSlotsDrawn)->Unit(benchmark::kMicrosecond);

void BM_AllShotSlotsUpdateOnly(benchmark::State& state) { run_shot_bands(state, false); }
BENCHMARK(BM_AllShotSlotsUpdateOnly)->Unit(benchmark::kMicrosecond);

// 960 still enemies over the stretch the shots fly in, four circles each,
// not damageable (so the frame repeats the same way).
void fill_enemies()
{
    double left = player.player_x - 250, top = player.player_y - 120;
    const int band_ids[enemy_band_count] = {0, 1, 65, 129, 193};
    for (int band = 0; band < enemy_band_count; ++band) {
        for (int s = enemy_band_start[band]; s < enemy_band_end[band]; ++s) {
            Enemy* e = spawn_enemy(band_ids[band], 0, left + (s * 41 % 550), top + (s * 29 % 200), -1, -1, 0, 0, 0, 0,
                                   band == 0);
            if (e == nullptr) continue;
            e->state = enemy_live;
            e->collision_class = 2;
            e->hp = -1;
            e->scale = 100;
            e->depth = 1.0;
            e->awake = 1;
            e->rough_radius = 24;
            for (int c = 0; c < 4; ++c) {
                e->hit_radius[c] = static_cast<short>(6 + c);
                e->hit_x[c] = static_cast<short>(c * 6 - 9);
            }
            e->hit_radius[4] = -1;
        }
    }
}

void BM_ShotTestsAgainst960Enemies(benchmark::State& state)
{
    if (!open_stage_kit() || !start_stage()) {
        state.SkipWithError("no data set");
        return;
    }
    fill_shots();
    fill_enemies();
    int live = 0;
    for (const Enemy& e : enemy_table) live += e.state == enemy_live;
    for (auto _ : state) {
        state.PauseTiming();
        restore_shots();
        fast_forward_phase = 1;   // the enemies' own drawing is not what is measured
        state.ResumeTiming();
        for (Enemy& e : enemy_table)
            if (e.state == enemy_live) update_enemy(e, 0);
    }
    fast_forward_phase = 0;
    state.counters["enemies"] = live;
    state.counters["live_shots"] = live_in_snapshot;
}
BENCHMARK(BM_ShotTestsAgainst960Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
