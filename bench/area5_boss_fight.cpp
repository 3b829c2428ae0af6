// The area-5 boss's fight on stage 20 at its busiest, headless on the
// software renderer: the boss with its legs, flame, blade, pods and mount,
// its cannon's beam on, the pods in their volleys and six funnel bits out
// hopping and firing, all brought on at once, through the world step with
// its drawing and without; and the drawn frame with the raster off, as
// tests run it. Each iteration starts from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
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

constexpr short boss_stage = 20;
constexpr int boss_spawn_id = 160;
constexpr int body_kind = 32, bit_kind = 33;
constexpr int cannon_index = 3, booster_index = 4;   // list 1
constexpr int lower_pod_index = 7;                   // list 2
constexpr short beam_on = 59;                        // the cannon's phase once its beam is out
constexpr int bit_goal = 6;
constexpr int settle_limit = 3000;
constexpr double robot_left_of_centre = 160;
constexpr int climb_frames = 64;

struct Counts {
    int parts, bits, bullets, particles;
};
Counts counted;

int live_bits()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == bit_kind;
    return n;
}

EnemyPart* listed(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

// The robot put 160 px left of the map's centre with the view over it and
// the boss brought in there;
// once it hovers, the cannon, the pods and the booster all start, and the
// fight runs until the beam is out with six bits flying.
bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    clear_placed_enemies();
    double centre = map_width * 16.0 * 0.5;
    player.player_x = centre - robot_left_of_centre;
    scroll_x = -(player.player_x - 224);
    Enemy* boss = spawn_enemy(boss_spawn_id, 0, centre, player.player_y + 128, -1, -1, 0, 0, 0, 0, 0);
    if (!boss) return false;
    // up from below the view to the robot's height before the attacks start
    for (int f = 0; f < settle_limit && !(boss->state == enemy_live && boss->phase == 0 && boss->counter >= climb_frames);
         ++f) {
        idle_robot();
        step_fight_frame(false);
    }
    EnemyPart* cannon = listed(*boss, 1, cannon_index);
    EnemyPart* booster = listed(*boss, 1, booster_index);
    EnemyPart* pod = listed(*boss, 2, lower_pod_index);
    if (boss->phase != 0 || !cannon || !booster || !pod) return false;
    cannon->phase = booster->phase = pod->phase = 1;
    for (int f = 0; f < settle_limit && !(cannon->phase <= beam_on && live_bits() >= bit_goal); ++f) {
        idle_robot();
        step_fight_frame(false);
    }
    if (boss->state != enemy_live || cannon->phase > beam_on || live_bits() < bit_goal) return false;
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    for (const EnemyBullet& b : enemy_bullet_table) counted.bullets += b.state != 0;
    for (const Effect& e : effect_table) counted.particles += e.state != 0;
    counted.bits = live_bits();
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the boss never fired its beam with its bits out");
        return;
    }
    int start_frame = frame_counter;
    for (auto _ : state) {
        state.PauseTiming();
        restore_world_snapshot();
        frame_counter = start_frame;
        scripted_input = 1;
        state.ResumeTiming();
        step_fight_frame(drawing);
    }
    fast_forward_phase = 0;
    scripted_input = 0;
    state.counters["parts"] = counted.parts;
    state.counters["bits"] = counted.bits;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

void BM_AreaFiveBossFightDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_AreaFiveBossFightDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaFiveBossFightWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaFiveBossFightWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaFiveBossFightUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_AreaFiveBossFightUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
