/*
 * Defines the staff roll's globals. The enemy index starts at -1.
 */
#include "frontend/staff_roll.h"

short staff_roll_enemy = -1;
char staff_roll_lines[staff_roll_line_capacity][64];
uint8_t staff_roll_skipped;
