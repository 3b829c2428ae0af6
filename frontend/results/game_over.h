#pragma once

#include <cstdint>

// The hint block the game-over screen shows: 0-3 by how little the run
// turned, used the omega weapon or switched robots; 4 and 5 for the game end
// of a resumed and of an unbroken run.
int game_over_hint_block(uint8_t game_end);
// One UP (-1) or DOWN (+1) step of the game-over menu, wrapping; with no
// replay to save, entry 0 is passed over.
short step_game_over_cursor(short cursor, int step, int count, bool replay_offered, uint8_t game_end);
