/*
 * Defines the staff-roll state, with no rolling enemy (-1) at start.
 */
#include "core/stage/staff_roll_state.h"

short staff_roll_enemy = -1;
char staff_roll_lines[staff_roll_line_capacity][64];
uint8_t staff_roll_skipped;
