#pragma once

// Loaders and freers of the picture tables and sound slots, by scope. No
// load result is tested: a missing or damaged file leaves -1 in its entries
// and the game goes on without that picture or sound.

// Program-wide: once per window creation, freed at shutdown or restart.
void load_common_graphics();
void free_common_graphics();
void load_common_sounds();

// The standard enemy set of a stage (negative: the current stage).
void load_standard_enemy_assets(int stage);
void free_standard_enemy_assets();
void load_standard_enemy_sounds(int set);
int standard_set_of_stage(int stage);

// The area scope: tiles, drawing settings, the area's rows and sounds.
void load_area_tiles(int area);
void load_area_assets(int stage);
void free_area_assets();

// The boss scope, keyed by the stage-id argument as given.
void load_boss_assets(int stage);
void free_boss_assets();
void load_boss_sounds(int stage);

// Puts every table and flag in its start-up state (all empty, flags -1).
void reset_asset_tables();
