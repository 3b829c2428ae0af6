#pragma once

struct Enemy;

using EnemyMember = void (*)(Enemy&);

// The member of the enemy's kind for the current stage (by kind, sprite set,
// area and stage within the area), or null where none runs.
EnemyMember enemy_member_of(int kind);
// Runs that member; a kind without one keeps its record as it is.
void run_enemy_kind(Enemy& enemy);

// The cases the dispatch handles itself.
void place_item_from_enemy(Enemy& enemy);          // kind 14
void run_tutorial_target_drone(Enemy& enemy);      // kind 22 in the tutorial
void run_liquid_line_with_spawns(Enemy& enemy);    // kind 24 in area 6
void run_generic_boss_director(Enemy& enemy);      // kind 31, fourth stage of areas 1, 3, 4, 6
void run_extra_boss_director(Enemy& enemy);        // kind 31, second extra stage
void run_extra_midboss_director(Enemy& enemy);     // kind 32, first extra stage
void free_spawned_enemy(Enemy& enemy);             // kind 32 in the ending stage

// Area index of a stage id below 201 ((id - 1) / 4: 0-5 areas 1-6, 6 the
// ending stage's area, 7 the extra area) and whether it uses the second
// standard sprite set (areas 3 and 6).
int area_index_of_stage(int id);
bool uses_second_sprite_set(int id);
