#pragma once

#include <cstdint>

// A small hand-made stage for the terrain and movement tests: every cell of
// the whole grid empty, then the map size set.
void make_empty_map(short width, short height);
// A solid tile with all neighbour bits set and hit points equal to its durability.
void put_solid_tile(int column, int row, int durability);
// Fills the rectangle of tiles (inclusive) with solid tiles.
void fill_solid_tiles(int first_column, int first_row, int last_column, int last_row, int durability);
// The runtime rand state after n more draws from `state`.
uint32_t rand_state_after(uint32_t state, int draws);
