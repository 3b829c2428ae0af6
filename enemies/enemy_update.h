#pragma once

struct Enemy;

// Walks one enemy band from its first slot up to its high-water value
// (re-read every step), updating and drawing each record, and lowers the
// value to one past the last slot in use.
void update_enemy_band(int band_start, short& high_water);
// One frame of one enemy: its kind member, its parts, its hit tests, its
// drawing. force 1 is the late pass of the solid enemies, which only moves them.
void update_enemy(Enemy& enemy, int force);
