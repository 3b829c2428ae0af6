#pragma once

// The stage-level steps the run loop takes; they reach every subsystem.
bool load_stage();                  // false when the stage cannot be read and the program must end
void start_stage_at_checkpoint();   // once after every load
// Both of the above, then the play field's per-entry state cleared: what the run
// loop does between the sortie and a stage's first frame. False as load_stage.
bool open_stage();
void step_stage_frame();            // updates and draws the world on the play field
