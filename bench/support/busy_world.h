#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// What the busy-frame benchmarks share: the world step they time, the
// robot kept standing and whole while a fight settles, the pools topped up
// over the view, and the timed loop over a world snapshot.

// One in-stage frame's world step onto the play field; `drawing` false runs
// it as fast-forward, with no drawing.
void step_bench_frame(bool drawing);

// A frame without drawing with the scripted robot standing still (enemies
// cannot hurt it) and mended to full.
void step_quiet_bench_frame();

// How the enemy bullets that top up a busy frame are made: the kind of the
// i-th, its speed class, speed and the margin off view it may start in.
struct BulletFill {
    int (*kind_of)(int i);
    short speed_class;
    double speed, margin;
};

// Pool top-ups spread over a `width` px wide strip of the view from (left,
// top), 176 px high; each stops at its goal or after four times the pool's
// size in tries, and answers how many are live.
int top_up_bullets(int goal, double left, double top, int width, const BulletFill& fill);
int top_up_particles(int goal, double left, double top, int width);
// Heavy projectiles of one kind, falling straight down, their params
// cycling through five from first_param, over 240 x 120 px from (left + 200, top).
int top_up_missiles(int goal, double left, double top, int kind, int first_param, double gravity);

int live_part_count();

// The timed loop: each iteration puts the world back (restore) with the
// frame counter as the snapshot left it, and times one step; the scripted
// robot keeps still when `scripted`. Adds the frames-per-second counter.
void time_snapshot_frames(benchmark::State& state, bool drawing, bool scripted, void (*restore)());
