#pragma once

// The stage services the frame runs besides the world step.
void update_stage_events();
void update_scroll_and_spawns();    // fade, camera, map spawns and respawns, music loop

// Spawns the enemy placed in a map cell when its trigger type matches.
void spawn_map_cell_enemy(int column, int row, int trigger);
// The per-area events of a stage's first frames.
void stage_start_events();
