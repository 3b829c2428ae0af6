#pragma once

constexpr int SCORE_MAX = 99999999;

// Adds a destroyed record's score value to the run's score, never past SCORE_MAX.
void add_score(int value);

// Damage of a damage class: 11 x class + 1 for classes 0-10, else 0.
int damage_of_class(int damage_class);
