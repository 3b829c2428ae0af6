#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-4 mid-boss and its parts find each other. The loadout holder
// (list 1) keeps the two choices and the list-2 entries of the arm weapon
// and of the gun; the body and the gun read the weapons' phases through it.

constexpr int a4_holder_index = 0;        // list 1
constexpr int a4_neck_index = 0;          // list 2
constexpr int a4_arm_base_index = 2;
constexpr int a4_arm_index = 3;
constexpr int a4_hatch_index = 4;         // the launcher's hatch, else a blank holder
constexpr int a4_cap_index = 5;           // the launcher's cap, else a blank holder
constexpr int a4_gun_index = 6;

// Part frames that are roles.
constexpr int a4_arm_base_frame = 0;
constexpr int a4_beam_arm_frame = 1;
constexpr int a4_stream_arm_frame = 2;
constexpr int a4_launcher_frame = 3;
constexpr int a4_cap_frame = 4;
constexpr int a4_ring_gun_frame = 8;      // kind 31 frames 8-15; 0-7 the fan gun
constexpr int a4_hatch_last_frame = 7;
constexpr int a4_holder_frame = 9;
constexpr int a4_blank_frame = 10;

constexpr int a4_launcher_choice = 2;
constexpr int a4_spread_gun_choice = 2;
constexpr int a4_drone_spawn_id = 224;    // kind 32 in slots 800-959
constexpr int a4_launch_done = 100;       // the launcher's phase once its drone is out

inline EnemyPart* a4_holder(const Enemy& boss) { return listed_part(boss, 0, a4_holder_index); }

// The arm weapon (weapon 0) or the gun (weapon 1), or null where the part
// pool had no room for it.
inline EnemyPart* a4_weapon(const Enemy& boss, int weapon)
{
    const EnemyPart* holder = a4_holder(boss);
    if (!holder) return nullptr;
    return listed_part(boss, 1, holder->work_i[weapon]);
}

inline bool a4_weapon_idle(const Enemy& boss, int weapon)
{
    const EnemyPart* w = a4_weapon(boss, weapon);
    return !w || w->phase <= 0;
}
