#pragma once

#include <cstdint>

// Ready-made explosions: rings of decelerating explosion particles, sparks,
// a core, optionally fragments and debris bullets, and the death sound, all
// in one call. `layer` is the effect layer of the particles; the flags count
// only when they are 1. Their rand draws are part of every replay.

void explode_huge(short layer, double x, double y);
void explode_large(short layer, double x, double y);
void explode_big(short layer, double x, double y, uint8_t with_fragments, uint8_t with_debris);
void explode_medium(short layer, double x, double y, uint8_t with_fragments, uint8_t with_debris);
void explode_small(short layer, double x, double y);

// The second sprite set (areas 3 and 6, some bosses).
void explode_huge_std2(short layer, double x, double y, uint8_t with_debris);
void explode_large_std2(short layer, double x, double y);
void explode_big_std2(double x, double y, uint8_t with_debris);   // always layer 1
void explode_medium_std2(short layer, double x, double y, uint8_t with_debris);
void explode_small_std2(short layer, double x, double y);

// A destroyed player robot (layer 1); `final` 1 adds the robot's own
// explosion in layer 2 and its sound.
void explode_player_robot(uint8_t final, double x, double y);
