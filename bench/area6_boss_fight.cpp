// The area-6 boss's fight on stage 24 at its busiest, headless on the
// software renderer. First form: the body with its 50 parts, the brain's
// fixed beam out with every turret's beam, the escorts of an earlier
// pattern flying and firing, bullets and particles over the view. Last form
// (ULTRA): its four arms' beams turning.
// Each is timed through the world step with its drawing and without; each
// iteration starts from the same snapshot of the world.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "fight_frame.h"
#include "world_snapshot.h"

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96, last_form_id = 100;
constexpr int escort_kind = 33;
constexpr int brain_index = 0, eye_index = 1;     // list 2 of the first form
constexpr int first_turret = 2, last_turret = 18; // list 2, even indexes
constexpr int before_fixed_beam = 1;              // the eye's pattern index
constexpr short beam_out = 380;                   // a beam's step once it is out (down to 2)
constexpr short aiming = 1;
constexpr int bench_seed = 7;
constexpr int settle_limit = 4000;
constexpr int particle_goal = 600;
constexpr int last_form_beam_cycle = 4;
constexpr short last_form_active = 0;

struct Counts {
    int parts, escorts, bullets, particles;
};
Counts counted;

EnemyPart* listed(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

int live_escorts()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state == enemy_live && e.kind == escort_kind;
    return n;
}

template <typename Done>
bool run_until(Done done)
{
    for (int f = 0; f < settle_limit; ++f) {
        if (done()) return true;
        idle_robot();
        step_fight_frame(false);
    }
    return done();
}

void keep_view_on_robot()
{
    scroll_x = -(player.player_x - 224);
}

bool start_fight(short level, int spawn_id, double above_robot, Enemy** boss)
{
    if (!open_stage_kit() || !start_bench_stage(boss_stage, bench_seed)) return false;
    difficulty = level;
    clear_placed_enemies();
    player.player_x = map_width * 16.0 * 0.5;
    keep_view_on_robot();
    *boss = spawn_enemy(spawn_id, 0, player.player_x, player.player_y - above_robot, -1, -1, 0, 0, 0, 0, 0);
    return *boss != nullptr;
}

void count_and_snapshot()
{
    top_up_particles(-scroll_x, -scroll_y, particle_goal);
    counted = Counts{};
    for (const EnemyPart& p : enemy_part_table) counted.parts += p.state != 0;
    for (const EnemyBullet& b : enemy_bullet_table) counted.bullets += b.state != 0;
    for (const Effect& e : effect_table) counted.particles += e.state != 0;
    counted.escorts = live_escorts();
    take_world_snapshot();
}

bool any_turret_beam_out(const Enemy& boss)
{
    for (int i = first_turret; i <= last_turret; i += 2) {
        const EnemyPart* t = listed(boss, 2, i);
        if (t && t->phase > aiming && t->phase < beam_out) return true;
    }
    return false;
}

// The first form risen with its eye open; one shutter pattern to release
// escorts, then the fixed beam, until the brain's beam and a turret's are out.
bool build_first_form_world()
{
    Enemy* boss = nullptr;
    if (!start_fight(2, first_form_id, 0, &boss)) return false;
    step_fight_frame(false);   // the parts come with the first update
    EnemyPart* brain = listed(*boss, 2, brain_index);
    EnemyPart* eye = listed(*boss, 2, eye_index);
    if (!brain || !eye) return false;
    if (!run_until([&] { return boss->phase == 0 && eye->phase == 0; })) return false;
    brain->countdown = brain->interval;   // the first pattern shuts the eye and releases escorts
    if (!run_until([&] { return live_escorts() > 0; })) return false;
    eye->interval = before_fixed_beam;
    if (!run_until([&] { return brain->phase == 0; })) return false;
    brain->countdown = brain->interval;
    if (!run_until([&] { return brain->phase > aiming && brain->phase < beam_out && any_turret_beam_out(*boss); }))
        return false;
    count_and_snapshot();
    return boss->state == enemy_live;
}

// The last form at ULTRA in its fifth cycle, its arms' beams out.
bool build_last_form_world()
{
    Enemy* boss = nullptr;
    if (!start_fight(4, last_form_id, 64, &boss)) return false;
    if (!run_until([&] { return boss->work_i1 == last_form_beam_cycle && boss->walker_count == last_form_active; }))
        return false;
    EnemyPart* arm = listed(*boss, 1, 0);
    if (!arm || !run_until([&] { return arm->phase > aiming && arm->phase < beam_out; })) return false;
    count_and_snapshot();
    return boss->state == enemy_live;
}

void run_fight_frame(benchmark::State& state, bool (*build)(), bool drawing)
{
    if (!build()) {
        state.SkipWithError("no data set, or the fight never reached its busy frame");
        return;
    }
    time_fight_frames(state, drawing);
    state.counters["parts"] = counted.parts;
    state.counters["escorts"] = counted.escorts;
    state.counters["bullets"] = counted.bullets;
    state.counters["particles"] = counted.particles;
}

void BM_AreaSixFirstFormDrawn(benchmark::State& state) { run_fight_frame(state, build_first_form_world, true); }
BENCHMARK(BM_AreaSixFirstFormDrawn)->Unit(benchmark::kMillisecond);
void BM_AreaSixFirstFormUpdateOnly(benchmark::State& state) { run_fight_frame(state, build_first_form_world, false); }
BENCHMARK(BM_AreaSixFirstFormUpdateOnly)->Unit(benchmark::kMillisecond);
void BM_AreaSixLastFormDrawn(benchmark::State& state) { run_fight_frame(state, build_last_form_world, true); }
BENCHMARK(BM_AreaSixLastFormDrawn)->Unit(benchmark::kMillisecond);
void BM_AreaSixLastFormUpdateOnly(benchmark::State& state) { run_fight_frame(state, build_last_form_world, false); }
BENCHMARK(BM_AreaSixLastFormUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
