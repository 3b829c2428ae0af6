#pragma once

#include <cstdint>

// What the ending's staff roll shows; the frame composition draws it.
constexpr int staff_roll_line_capacity = 128;
extern short staff_roll_enemy;   // slot of the rolling enemy, -1 none (also known as speaking_enemy_slot)
extern char staff_roll_lines[staff_roll_line_capacity][64];
extern uint8_t staff_roll_skipped;   // also known as staff_roll_skip
