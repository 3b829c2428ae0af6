// Loading times of the asset scopes on the generated placeholder data set:
// the common assets at start-up, and one stage's standard set, area and
// boss assets (the work between two stages of a new area).
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/assets/assets.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"

namespace {

// Generates the data set next to the build (the generator sits in
// <build>/tools/, this program in <build>/bench/) and starts the kit headless.
bool prepare()
{
    static bool ready = false;
    if (ready)
        return true;
    if (!enter_generated_data("bench-data"))
        return false;
    sys_set_window_mode(1);
    if (sys_init() != 0)
        return false;
    gfx_set_screen_mode(896, 504, 32, 60);
    gfx_set_transparent_color(255, 0, 255);
    reset_asset_tables();
    // one pass first: the kit's sound output and the allocator's first
    // growth would otherwise land on whichever benchmark runs first
    load_common_graphics();
    load_common_sounds();
    free_common_graphics();
    free_se_slots(0, se_slot_count - 1);
    for (int stage : {1, 9}) {
        stage_id = static_cast<short>(stage);
        load_standard_enemy_assets(stage);
        load_area_assets(stage);
        load_boss_assets(stage);
        free_boss_assets();
        free_area_assets();
        free_standard_enemy_assets();
    }
    ready = true;
    return true;
}

void BM_LoadCommonAssets(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    for (auto _ : state) {
        load_common_graphics();
        load_common_sounds();
        state.PauseTiming();
        free_common_graphics();
        free_se_slots(0, se_slot_count - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCommonAssets)->Unit(benchmark::kMillisecond);

// A stage of a new area: the standard set, the area and the boss scope.
void BM_LoadStageAssets(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        stage_id = static_cast<short>(stage);
        load_standard_enemy_assets(stage);
        load_area_assets(stage);
        load_boss_assets(stage);
        state.PauseTiming();
        free_boss_assets();
        free_area_assets();
        free_standard_enemy_assets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadStageAssets)->Arg(1)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond);

// Each scope on its own, to see which one costs what.
enum Scope { scope_standard_set, scope_area, scope_boss };

void BM_LoadScope(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no data set");
        return;
    }
    auto scope = static_cast<Scope>(state.range(0));
    int stage = static_cast<int>(state.range(1));
    stage_id = static_cast<short>(stage);
    for (auto _ : state) {
        switch (scope) {
        case scope_standard_set: load_standard_enemy_assets(stage); break;
        case scope_area: load_area_assets(stage); break;
        case scope_boss: load_boss_assets(stage); break;
        }
        state.PauseTiming();
        free_boss_assets();
        free_area_assets();
        free_standard_enemy_assets();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScope)
    ->ArgsProduct({{scope_standard_set}, {1, 9}})
    ->ArgsProduct({{scope_area}, {1, 9, 17}})
    ->ArgsProduct({{scope_boss}, {1, 12, 20}})
    ->Unit(benchmark::kMillisecond);

}   // namespace
