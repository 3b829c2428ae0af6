#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the three flying pieces that open the area-5 boss fight find their
// parts. Every part is in list 2; the weapon reads and advances the turn
// flag kept on its holder, and the holder follows the weapon's aim and
// phase through the copies the weapon leaves on it.

constexpr int piece_tail_top_index = 0;
constexpr int piece_tail_middle_index = 1;
constexpr int piece_tail_end_index = 2;      // hidden, hung on the lower segment
constexpr int piece_tail_lower_index = 3;
constexpr int piece_holder_index = 4;
constexpr int piece_weapon_index = 5;
constexpr int piece_glow_index = 6;

// Part frames that are roles: the first kind-34 piece and the kind-35 piece
// use 0-5, the second kind-34 piece the same roles 8 frames on.
constexpr int piece_second_frames = 8;
constexpr int piece_tail_last_frame = 3;
constexpr int piece_holder_frame = 4;
constexpr int piece_weapon_frame = 5;
constexpr int piece_hidden_frame = -10010;   // negative: never drawn

constexpr int piece_kind_first = 34;         // enemy kind of the beam and stream pieces
constexpr int piece_kind_split = 35;         // enemy kind of the splitting-shot piece
constexpr int piece_split_part_kind = 37;    // its parts' kind; the others' is 34

constexpr short piece_dash_phase = 100;      // set by the weapon; the piece brakes, dashes, brakes

inline EnemyPart* piece_holder(const Enemy& piece) { return listed_part(piece, 1, piece_holder_index); }
inline EnemyPart* piece_weapon(const Enemy& piece) { return listed_part(piece, 1, piece_weapon_index); }

// The frame of the role, the second kind-34 piece's frames taken 8 back.
inline int piece_role_frame(int frame) { return frame >= piece_second_frames ? frame - piece_second_frames : frame; }

// The part members of the pieces: kinds 34 and 37 by frame.
void update_piece_holder(EnemyPart& holder);
void update_piece_weapon(EnemyPart& weapon);
