// The area-6 boss's second form on stage 24 at its busiest, headless on the
// software renderer: the form with its tentacle thrown out after the robot,
// the bullets of its fan still in flight and all sixteen pieces orbiting,
// shooting and charging, through the world step with its drawing and
// without; and the drawn frame with the raster off, as tests run it. Each
// iteration starts from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short boss_stage = 24;
constexpr int form_id = 98, piece_id = 99;
constexpr int form_kind = 34, piece_kind = 35;
constexpr short pieces_at_start = 16;
constexpr double form_ahead = 200, form_above = 48;
constexpr int spread_frames = 64, fan_frames = 12;
constexpr int settle_limit = 600;
constexpr int tip_index = 28;      // list 1
constexpr short tip_flying = 2;    // the tip's step on its way out
constexpr int lunge_mode = 3;

struct Counts {
    int parts, pieces, bullets, particles;
};
Counts counted;

int live_pieces()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == piece_kind;
    return n;
}

void idle_frame()
{
    scripted_input = 1;
    for (short& a : scripted_actions) a = 0;
    run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
    step_fight_frame(false);
}

// The form and its pieces brought in ahead of the robot; once the pieces
// have spread, the form fires a fan and then lunges, and the world is
// taken while the tip flies out.
bool build_world()
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, 7)) return false;
    clear_placed_enemies();
    double x = player.player_x + form_ahead, y = player.player_y - form_above;
    Enemy* form = spawn_enemy(form_id, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
    if (!form) return false;
    for (short i = 0; i < pieces_at_start; ++i) spawn_enemy(piece_id, 0, x, y, -1, -1, i, 0, 0, 0, 0);
    boss_script_state = pieces_at_start;
    for (int f = 0; f < spread_frames; ++f) idle_frame();
    if (form->kind != form_kind || form->state != enemy_live) return false;
    // the clock run out: the first attack is the fan
    form->counter = form->work_i0;
    for (int f = 0; f < fan_frames; ++f) idle_frame();
    form->work_i1 = lunge_mode - 1;
    form->counter = form->work_i0;
    short slot = form->part_list_1[tip_index];
    if (slot < 0) return false;
    const EnemyPart& tip = enemy_part_table[slot];
    for (int f = 0; f < settle_limit && tip.phase != tip_flying; ++f) idle_frame();
    if (tip.phase != tip_flying || form->state != enemy_live) return false;
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    for (const EnemyBullet& b : enemy_bullet_table) counted.bullets += b.state != 0;
    for (const Effect& e : effect_table) counted.particles += e.state != 0;
    counted.pieces = live_pieces();
    take_world_snapshot();
    return true;
}

void run_fight_frame(benchmark::State& state, bool drawing)
{
    if (!build_world()) {
        state.SkipWithError("no data set, or the second form never threw its tentacle");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["pieces"] = counted.pieces;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
}

void BM_AreaSixSecondFormDrawn(benchmark::State& state) { run_fight_frame(state, true); }
BENCHMARK(BM_AreaSixSecondFormDrawn)->Unit(benchmark::kMillisecond);
// The drawn frame as the tests and tools run it: every draw is made and
// checked, but the raster is off and no pixel is touched.
void BM_AreaSixSecondFormWithoutRaster(benchmark::State& state)
{
    test_use_raster(0);
    run_fight_frame(state, true);
    test_use_raster(1);
}
BENCHMARK(BM_AreaSixSecondFormWithoutRaster)->Unit(benchmark::kMicrosecond);
void BM_AreaSixSecondFormUpdateOnly(benchmark::State& state) { run_fight_frame(state, false); }
BENCHMARK(BM_AreaSixSecondFormUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
