#pragma once

// The whole program: start-up, the outer loop that (re)creates the window,
// the scene loop, shutdown. Returns -1 when the kit cannot start, else
// exit_status once the program has shut down.
int game_main();
// 0, or 1 once a stage map could not be read: the program then shuts down
// as usual but tells whoever started it that it failed.
extern int exit_status;
// The executable's entry: game_main with the archive layer in place.
int run_program();

// The pieces of game_main, in its order, for tools and tests that drive
// the scenes themselves: start-up (false when the kit cannot start), one
// outer pass's window and program-wide assets and their release, shutdown.
bool start_program();
void open_window_pass(bool first_pass);
void close_window_pass();
void end_program();

// Builds the program-wide tables and surfaces on every window creation.
void init_game();
// The frame counter, fades, fast-forward, pause and frame period as the
// scene loop sets them before every title.
void reset_scene_state();

// The run loop, the in-stage frame loop and what follows a stage.
void run_stages();
// Called, when set, as each stage's frame loop ends and before what follows
// the stage changes the world: tools read the world as the stage left it.
extern void (*stage_end_observer)(int start_stage);
void run_stage_frames();
// One pass of the in-stage frame loop; true when the loop ends.
bool run_stage_frame();
void handle_stage_exit(int start_stage, bool stage_finished, bool replay_ended);
