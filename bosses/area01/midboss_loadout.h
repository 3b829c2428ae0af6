#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-1 mid-boss and its parts find each other. The loadout holder
// (list 1) keeps the two weapon types and the list-2 entries of the two
// weapons; the body reads the weapons' phases through it.

constexpr int midboss_back_foot_index = 1;   // list 1
constexpr int midboss_flame_index = 3;       // list 1
constexpr int midboss_holder_index = 4;      // list 1
constexpr int midboss_launcher_index = 3;    // list 2
constexpr int midboss_arm_index = 4;         // list 2
constexpr int midboss_extra_piece_index = 5; // list 2, launcher type 2 only

// Part frames that are roles.
constexpr int midboss_hip_frame = 0;
constexpr int midboss_foot_frame = 2;
constexpr int midboss_knee_frame = 3;
constexpr int midboss_holder_frame = 10;
constexpr int midboss_extra_piece_frame = 10;
// The arm gun's first frame for arm types 0, 1, 2.
constexpr int midboss_arm_frame[3] = {4, 5, 9};

inline EnemyPart* midboss_holder(const Enemy& boss) { return listed_part(boss, 0, midboss_holder_index); }

// The launcher (weapon 0) or the arm gun (weapon 1), or null where the part
// pool had no room for it.
inline EnemyPart* midboss_weapon(const Enemy& boss, int weapon)
{
    const EnemyPart* holder = midboss_holder(boss);
    if (!holder) return nullptr;
    return listed_part(boss, 1, holder->work_i[weapon]);
}
