#pragma once

// The set-up the stage benchmarks share. Each answers false when it cannot
// be done, and the benchmark then skips with an error.

// The generated data set made fresh in the build folder's FOLDER and
// entered, with the kit headless (dummy video and sound) on the virtual
// clock, so frame pacing costs nothing.
bool enter_generated_data(const char* folder);

// enter_generated_data("bench-data") once, then the kit's window, the game's
// tables, the balance and the common pictures, as a stage needs them.
bool open_stage_kit();

// A stage of the data set opened as the run loop opens it (open_stage), live
// and unrecorded, on NORMAL with a fresh run.
bool start_bench_stage(short stage, int seed);
