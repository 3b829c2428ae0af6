#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-6 mid-boss, its core, its ring of six and its centre weapon
// find each other. The core (list 1) keeps the two weapon choices, the ring
// angle and its spin; the body watches ring part 5 and the centre weapon.

constexpr short a6_core_index = 0;          // list 1
constexpr short a6_ring_parts = 6;          // list 2, indexes 0-5
constexpr short a6_watched_ring_index = 5;
constexpr short a6_centre_index = 6;
constexpr int a6_core_frame = 8;            // part kind 32, invisible

// Centre choices (A, the core's interval) and ring choices (B, its counter).
constexpr int a6_beam_choice = 0;
constexpr int a6_spread_choice = 1;
constexpr int a6_flyer_launcher_choice = 2;
constexpr int a6_random_gun_choice = 0;
constexpr int a6_triple_gun_choice = 1;
constexpr int a6_escort_launcher_choice = 2;

constexpr int a6_flyer_spawn_id = 224;      // enemy kind 32
constexpr int a6_orbiter_spawn_id = 225;    // enemy kind 33

inline EnemyPart* a6_core(const Enemy& boss) { return listed_part(boss, 0, a6_core_index); }

// The ring part the body watches (which = 1) or the centre weapon (which = 0),
// through the list indexes the core keeps.
inline EnemyPart* a6_watched_part(const Enemy& boss, int which)
{
    const EnemyPart* core = a6_core(boss);
    if (!core) return nullptr;
    return listed_part(boss, 1, core->work_i[which]);
}

inline bool a6_part_attacking(const Enemy& boss, int which)
{
    const EnemyPart* p = a6_watched_part(boss, which);
    return p && p->phase > 0;
}
