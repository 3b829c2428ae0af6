#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"

// What the area-1 boss body and its parts read of each other: the list
// places of the two weapons, the phases of its two forms and the home x of
// its arena positions.

namespace boss1 {

constexpr int ultra = 4;

// list 1 (part_list_1 = list 0 for listed_part) and list 2 places
constexpr int sweep_gun_index = 4;         // list 1
constexpr int back_mount_index = 3;        // list 1
constexpr int swinging_flame_index = 3;    // list 2, the thruster on the front limb
constexpr int front_mount_index = 4;       // list 2
constexpr int cannon_index = 5;            // list 2

constexpr short unfolding = -1;
constexpr short fighting = 0;
constexpr short starting_travel = 1;
constexpr short turning_left = 2;
constexpr short turning_right = 3;
constexpr short travelling = 100;
constexpr short ramming = 101;
constexpr short arrived = 102;

constexpr short entry_countdown = 64;      // boss_leader_slot before the pods and the swing may start

// the arena positions: (position x 24 + 3) x 16, that is 48 or 432
inline double home_x(short position) { return (position * 24 + 3) * 16.0; }

inline bool in_travel_form(const Enemy& boss) { return boss.phase >= travelling; }
inline bool faces_left(short facing) { return facing <= 127; }

}  // namespace boss1
