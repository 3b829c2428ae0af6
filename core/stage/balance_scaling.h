#pragma once

// Stage numbering and the balance scaling that enemy code applies to its
// speeds and delays. A negative stage id means the current stage_id.

// (id - 1) / 4 + 1 below 201 (the extra area is 8), 201 for the tutorial.
short area_of_stage(short id);
// 1-4 below 201; id % 10 (10 for 0) for the tutorial.
short stage_in_area(short id);

// Tutorial stage ids run from 201; the first and the last stage of an area
// are id % 4 == 1 and id % 4 == 0 below that, id % 10 == 1 and 4 in the tutorial.
inline bool is_tutorial_stage(int id) { return id >= 201; }
inline bool is_area_first_stage(int id) { return is_tutorial_stage(id) ? id % 10 == 1 : id % 4 == 1; }
inline bool is_area_last_stage(int id) { return is_tutorial_stage(id) ? id % 10 == 4 : id % 4 == 0; }

// The balance_table row in use: difficulty, or 4 while scripted_input runs.
int balance_level();

// A speed scaled by the speed factor of its class (above 2 reads class 2), at most 16.
double scaled_speed(short speed_class, double speed);

// Frames before a dying map-placed enemy's cell may spawn again.
short default_respawn_delay();

struct Enemy;

// An interval (frames) scaled by interval factor k[index] and by area,
// robots left and INSANE; at least 4, and 0 for a base of 0.
int scaled_interval(int base, short index);
// value x 1000 / k2: undoes the third interval factor.
double unscale_by_balance(double value);
// A first delay shortened by delay reduction k[6 + index]; enemies of
// flagged cells, or every n-th slot, take half the reduction.
int scaled_first_delay(const Enemy& enemy, int delay, short index, short n);
