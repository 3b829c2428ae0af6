// The robot in play on the generated stage 1, headless on the software
// renderer: one update_player frame of robot 0 flying right while it fires,
// drawing the robot (arm, jets, body, wheels), and a frame of all 64 item
// records falling and lying around it, updated and drawn. Each iteration
// starts from the same snapshot, so every frame does the same work.
#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <cstring>

#include "core/drawing/frame.h"
#include "core/drawing/world_drawing.h"
#include "core/settings/input.h"
#include "core/world/aux_object.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "player/items/aux_objects.h"
#include "player/player_update.h"
#include "player/robots.h"

namespace {

struct Snapshot {
    PlayerState player;
    RunState run;
    PlayerShotTable shots;
    AuxObject aux[aux_object_capacity];
    short aux_count;
};
Snapshot snapshot;

void take_snapshot()
{
    snapshot.player = player;
    snapshot.run = run;
    std::memcpy(&snapshot.shots, &player_shots, sizeof snapshot.shots);
    std::memcpy(snapshot.aux, aux_objects, sizeof snapshot.aux);
    snapshot.aux_count = aux_object_count;
}

void restore_snapshot()
{
    player = snapshot.player;
    run = snapshot.run;
    std::memcpy(&player_shots, &snapshot.shots, sizeof snapshot.shots);
    std::memcpy(aux_objects, snapshot.aux, sizeof snapshot.aux);
    aux_object_count = snapshot.aux_count;
}

// Robot 0 a few frames into a flight to the right with SHOT held, past the
// stage's start event.
bool start_flight()
{
    if (!open_stage_kit() || !start_bench_stage(1, 7)) return false;
    scripted_input = 1;
    for (short& a : scripted_actions) a = 0;
    fast_forward_phase = 1;
    for (int f = 1; f <= 40; ++f) {
        scripted_actions[ACTION_RIGHT] = static_cast<short>(f);
        scripted_actions[ACTION_UP] = static_cast<short>(f);
        scripted_actions[ACTION_SHOT] = static_cast<short>(f);
        frame_counter = frame_counter + 1;
        update_player();
    }
    fast_forward_phase = 0;
    return true;
}

void prepare_draw_target()
{
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
}

void BM_UpdatePlayerFlyingAndFiring(benchmark::State& state)
{
    if (!start_flight()) {
        state.SkipWithError("no data set");
        return;
    }
    take_snapshot();
    fast_forward_phase = 1;
    for (auto _ : state) {
        state.PauseTiming();
        restore_snapshot();
        state.ResumeTiming();
        update_player();
    }
    fast_forward_phase = 0;
    scripted_input = 0;
}
BENCHMARK(BM_UpdatePlayerFlyingAndFiring)->Unit(benchmark::kMicrosecond);

void BM_DrawPlayerRobot(benchmark::State& state)
{
    if (!start_flight()) {
        state.SkipWithError("no data set");
        return;
    }
    prepare_draw_target();
    for (auto _ : state) draw_player_robot();
    scripted_input = 0;
}
BENCHMARK(BM_DrawPlayerRobot)->Unit(benchmark::kMicrosecond);

// All 64 records: the four item kinds in turn, spread over the view away
// from the robot's pick-up reach, half of them falling.
void BM_SixtyFourItemsUpdatedAndDrawn(benchmark::State& state)
{
    if (!start_flight()) {
        state.SkipWithError("no data set");
        return;
    }
    const short kinds[] = {AUX_OMEGA_CHARGE, AUX_REPAIR, AUX_ENERGY, AUX_ENERGY_FIELD};
    int made = 0;
    for (int i = 0; i < aux_object_capacity; ++i) {
        double x = player.player_x + 60 + (i % 16) * 22;
        double y = player.player_y - 90 + (i / 16) * 30;
        if (spawn_aux_object(kinds[i % 4], static_cast<uint8_t>(i % 2), x, y) >= 0) ++made;
    }
    take_snapshot();
    prepare_draw_target();
    for (auto _ : state) {
        state.PauseTiming();
        restore_snapshot();
        state.ResumeTiming();
        for (int i = 0; i < aux_object_count; ++i) {
            if (aux_objects[i].state <= 0) continue;
            update_aux_object(static_cast<short>(i));
            draw_aux_object(i);
        }
    }
    state.counters["items"] = made;
    scripted_input = 0;
}
BENCHMARK(BM_SixtyFourItemsUpdatedAndDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
