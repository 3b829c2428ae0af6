#pragma once

// The stage-level steps the run loop takes; they reach every subsystem.
bool load_stage();                  // false when the stage cannot be read and the program must end
void start_stage_at_checkpoint();   // once after every load
void step_stage_frame();            // updates and draws the world on the play field
