#pragma once

// The player's shots in flight: starting one in a slot, the per-frame walk
// of a band that runs every shot's kind, and the target points that enemies
// offer to the seeking kinds. The table itself is core/world/player_shots.h.

// Starts a shot in a slot the caller found free. A slot above 255 is ignored;
// the angle is wrapped into 0-1023.
void spawn_player_shot(short slot, int kind, short angle, short param_a, double param_b, double x, double y);

// (record_shot_hit_point, the target points offered to seeking shots, lives
// with the table in the world model.)

// One frame of band 0 (slots 0-99) or band 1 (100-255): each shot's kind,
// then what all shots share (off-view end, terrain, tile breaking, drawing,
// growth, ageing). A shot spawned above the one being run joins this walk.
void update_player_shots(short band);

// The lowest free slot of first..end-1, or -1.
short first_free_shot_slot(int first, int end);
// The first slot s of first, first + size, ... (s no higher than last_start)
// whose size slots s..s + size - 1 are all free, or -1.
short first_free_shot_group(int first, int last_start, int size);
