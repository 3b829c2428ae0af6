#pragma once

// The stage-level steps the main routine runs.
bool load_stage();                  // false when the stage cannot be read and the program must end
void start_stage_at_checkpoint();   // once after every load
void step_stage_frame();            // updates and draws the world on the play field
void update_stage_events();
void update_scroll_and_spawns();    // fade, camera, map spawns and respawns, music loop

// Spawns the enemy placed in a map cell when its trigger type matches.
void spawn_map_cell_enemy(int column, int row, int trigger);
// The per-area events of a stage's first frames.
void stage_start_events();
