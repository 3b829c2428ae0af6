#pragma once

#include <benchmark/benchmark.h>

// The pieces the boss-fight benchmarks share: one frame of the world step,
// particles topped up over the view, and the timed frames from a snapshot.

// One world step on the play field, drawn or (fast-forward) not.
void step_fight_frame(bool drawing);

// Particles spread over the view whose top left is (left, top), added until
// `goal` are live; answers how many are.
int top_up_particles(double left, double top, int goal);

// Times one frame per iteration, each from the snapshot taken at the busy
// frame, with the robot's input scripted; adds the frames-per-second counter.
void time_fight_frames(benchmark::State& state, bool drawing);

// The robot stands still with its hit points whole, its input scripted.
void idle_robot();

// Every enemy the stage placed taken off, so the fight alone fills the pools.
void clear_placed_enemies();
