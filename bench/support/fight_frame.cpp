/*
 * Times and prepares boss-fight frames for benchmarks. step_fight_frame runs one world step.
 * time_fight_frames calls it once per iteration after putting the world back from the snapshot, so
 * every timed frame starts from the same state. Before the snapshot is taken, idle_robot,
 * clear_placed_enemies and top_up_particles set the scene up. frame_counter, fast_forward_phase
 * and scripted_input are globals shared with the stage code.
 */
#include "fight_frame.h"

#include "world_snapshot.h"

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"

void step_fight_frame(bool drawing)
{
    // The counter is advanced before the step, as a real frame would, so frame-dependent stage
    // logic sees a new frame each call.
    frame_counter = frame_counter + 1;
    // Phase 1 is fast-forward with no drawing; phase 0 draws.
    fast_forward_phase = drawing ? 0 : 1;
    // Draws go to the whole play field, and the clip is reset in case earlier code narrowed it.
    gfx_set_draw_target(playfield_surface);
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    step_stage_frame();
    // the renderer batches draws: run them inside the timed frame
    if (drawing) test_finish_drawing();
}

int top_up_particles(double left, double top, int goal)
{
    int particles = 0;
    // Starts from the particles already live, counted as effects with a nonzero state.
    for (const Effect& e : effect_table) particles += e.state != 0;
    // Gives up after four times the table size in tries, so a full table cannot loop forever.
    for (int i = 0; i < 4 * effect_capacity && particles < goal; ++i) {
        // Spreads tries over a 448 x 176 area, e.g. i = 11 gives offsets (473 % 448, 341 % 176) =
        // (25, 165).
        double x = left + (i * 43 % 448), y = top + (i * 31 % 176);
        // Only a non-negative answer from spawn_effect counts as a new live particle.
        if (spawn_effect(i % 22, 0, x, y, static_cast<short>(i * 61 % 1024), 1.0, static_cast<short>(i % 3), 1.0) >= 0)
            ++particles;
    }
    return particles;
}

void time_fight_frames(benchmark::State& state, bool drawing)
{
    // Read once, before any iteration, so each restore puts back the counter value the snapshot
    // was taken at.
    int start_frame = frame_counter;
    for (auto _ : state) {
        // Restoring and re-scripting happen outside the timed part, so only step_fight_frame is
        // measured.
        state.PauseTiming();
        restore_world_snapshot();
        frame_counter = start_frame;
        scripted_input = 1;
        state.ResumeTiming();
        step_fight_frame(drawing);
    }
    // Leaves the globals as a normal run expects them after timing.
    fast_forward_phase = 0;
    scripted_input = 0;
    // With kIsRate, iterations divided by the timed seconds gives frames per second.
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

void idle_robot()
{
    scripted_input = 1;
    // With every scripted action zero, the robot neither moves nor fires.
    for (short& a : scripted_actions) a = 0;
    run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
}

void clear_placed_enemies()
{
    // Only live slots (state nonzero) are reset.
    for (Enemy& e : enemy_table)
        if (e.state != 0) reset_enemy(e, true);
}
