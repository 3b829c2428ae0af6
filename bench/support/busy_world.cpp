/*
 * Shared steps for the snapshot benchmarks. step_bench_frame advances one stage frame into the
 * playfield, with drawing turned on or off through fast_forward_phase, and step_quiet_bench_frame
 * runs that step undrawn with no actions and the robot at full hit points. Each top-up helper
 * counts the records already live, then spawns more until a goal is met or its attempt budget runs
 * out. It returns the count it reached. time_snapshot_frames restores the world before every timed
 * frame and reports frames per second.
 */
#include "busy_world.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "platform/kit_gfx.h"
#include "player/robots.h"

namespace {

// Height of the band the top-ups spread over: y offsets such as i * 29 % 176 stay in 0..175.
constexpr int strip_height = 176;

}  // namespace

void step_bench_frame(bool drawing)
{
    frame_counter = frame_counter + 1;
    // 1 makes the step skip drawing; 0 draws.
    fast_forward_phase = drawing ? 0 : 1;
    gfx_set_draw_target(playfield_surface);
    // Every frame starts with the whole playfield as the clip.
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    step_stage_frame();
}

void step_quiet_bench_frame()
{
    scripted_input = 1;
    for (short& a : scripted_actions) a = 0;
    // Mended before every quiet frame, so hits taken while the world settles do not take the robot
    // out of play.
    run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
    step_bench_frame(false);
}

int top_up_bullets(int goal, double left, double top, int width, const BulletFill& fill)
{
    int bullets = 0;
    for (const EnemyBullet& b : enemy_bullet_table) bullets += b.state != 0;
    // At most four tries per pool slot, so a full pool ends the loop; the result can stay below
    // the goal.
    for (int i = 0; i < 4 * enemy_bullet_capacity && bullets < goal; ++i) {
        // For example, i = 3 gives x = left + 123 % width and y = top + 87.
        double x = left + (i * 41 % width), y = top + (i * 29 % strip_height);
        if (spawn_enemy_bullet(fill.kind_of(i), static_cast<uint8_t>(i % 2), 0, fill.speed_class, 0, x, y, fill.speed,
                               (i * 97) % 1024, fill.margin, 0))
            ++bullets;
    }
    return bullets;
}

int top_up_particles(int goal, double left, double top, int width)
{
    int particles = 0;
    for (const Effect& e : effect_table) particles += e.state != 0;
    for (int i = 0; i < 4 * effect_capacity && particles < goal; ++i) {
        double x = left + (i * 43 % width), y = top + (i * 31 % strip_height);
        if (spawn_effect(i % 22, 0, x, y, static_cast<short>(i * 61 % 1024), 1.0, static_cast<short>(i % 3), 1.0) >= 0)
            ++particles;
    }
    return particles;
}

int top_up_missiles(int goal, double left, double top, int kind, int first_param, double gravity)
{
    int missiles = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) missiles += h.state != 0;
    // The try budget grows with the goal, and a goal of zero makes no attempt. Spawns cycle five
    // params from first_param, all at angle 768, with x in left + 200..439 and y in top + 0..119.
    for (int i = 0; missiles < goal && i < 4 * goal; ++i)
        if (spawn_heavy_projectile(kind, first_param + i % 5, left + 200 + (i * 37 % 240), top + (i * 23 % 120), 768,
                                   gravity))
            ++missiles;
    return missiles;
}

int live_part_count()
{
    int parts = 0;
    for (const EnemyPart& p : enemy_part_table) parts += p.state != 0;
    return parts;
}

void time_snapshot_frames(benchmark::State& state, bool drawing, bool scripted, void (*restore)())
{
    int start_frame = frame_counter;
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        // step_bench_frame increments the counter, so it is rewound to give every frame the same
        // number.
        frame_counter = start_frame;
        // Set again after each restore, outside the timing.
        if (scripted) scripted_input = 1;
        state.ResumeTiming();
        step_bench_frame(drawing);
    }
    // Reset so later benchmarks in the process draw and read real input.
    fast_forward_phase = 0;
    if (scripted) scripted_input = 0;
    // kIsRate divides the iterations by the timed seconds, which leave out the paused restores.
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
