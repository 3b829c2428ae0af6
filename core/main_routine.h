#pragma once

// The whole program: start-up, the scene loop, shutdown. Returns the exit status.
int run_program();

// The run loop, the in-stage frame loop and what follows a stage.
void run_stages();
void run_stage_frames();
void handle_stage_exit(int start_stage, bool stage_finished, bool replay_ended);
