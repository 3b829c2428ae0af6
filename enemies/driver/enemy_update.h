#pragma once

struct Enemy;

// The enemy driver: every Enemy record is moved, tested and drawn here.

// Walks one band from its first slot while below its high-water value (read
// again before every slot, so that spawns during the walk are reached), runs
// update_enemy and the body contact with the robot for each slot, and lowers
// the value to one past the last slot found in use.
void update_enemy_band(int band_start, short& high_water);
// One frame of one enemy: its kind member, its parts, the live counts, the
// view, the shot tests, the liquid, the boss count and the drawing. force 1
// is the late pass of the solid enemies, which draws nothing.
void update_enemy(Enemy& enemy, int force);

// Frees an enemy and every listed part that is still its own.
void remove_enemy(Enemy& enemy);
// Enters a solid (rideable) enemy in solid_enemy_list; with the list full
// the enemy is refused and freed at its next update.
void register_solid_enemy(Enemy& enemy);
// Puts an enemy not placed by the map to sleep off screen (when it may
// leave) and wakes it inside the view.
void update_enemy_activation(Enemy& enemy);
// Only the first half: an awake enemy outside its margins goes to sleep.
void deactivate_enemy_off_screen(Enemy& enemy);
// 1 when the enemy and every visible part of it lie outside the view (the
// enemy is then set to state 0), else 0.
int remove_enemy_off_screen(Enemy& enemy);
// The margin view test of activation and removal: outside on an axis whose
// margin is 0 or more.
bool is_enemy_outside_margins(const Enemy& enemy);

// The player's aim point (the decoy while one is out) and the robot's body
// point (never the decoy), which the body contact uses.
double aim_point_x();
double aim_point_y();
double robot_body_x();
double robot_body_y();
