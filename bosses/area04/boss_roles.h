#pragma once

#include "bosses/common/boss_conventions.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-4 boss and its parts find each other: the list entries of
// its roles and the part frames that select them.

constexpr int a4_core_index = 14;           // list 1
constexpr int a4_cannon_index = 15;         // list 1
constexpr int a4_upper_emitter_index = 12;  // list 1, free emitters
constexpr int a4_lower_emitter_index = 13;
constexpr int a4_upper_anchor_index = 0;    // list 2
constexpr int a4_lower_anchor_index = 1;

// Part kind 31 frames.
constexpr int a4_core_frame = 0;
constexpr int a4_cannon_frame = 1;
constexpr int a4_emitter_frame = 2;
constexpr int a4_anchor_frame = 3;
constexpr int a4_upper_plate_frame = 4;
constexpr int a4_lower_plate_frame = 6;
// Part kind 32 frames: 0-2 the turret types, 8-10 the guns.
constexpr int a4_turret_types = 3;
constexpr int a4_first_gun_frame = 8;

// The core's phases.
constexpr short a4_closed = 0;
constexpr short a4_opening = 1;
constexpr short a4_attack = 2;
constexpr short a4_closing = 3;
constexpr short a4_final = 100;
constexpr short a4_final_cannon = 101;

inline EnemyPart* a4_core(const Enemy& boss) { return listed_part(boss, 0, a4_core_index); }
inline EnemyPart* a4_cannon(const Enemy& boss) { return listed_part(boss, 0, a4_cannon_index); }

// The core's phase, 0 while the core is missing.
inline short a4_core_phase(const Enemy& boss)
{
    const EnemyPart* core = a4_core(boss);
    return core ? core->phase : 0;
}

// The roles of part kind 31 besides the core.
void update_boss_cannon_area4(EnemyPart& part);
void update_boss_emitter_area4(EnemyPart& part);
void update_boss_anchor_area4(EnemyPart& part);
void update_boss_plate_area4(EnemyPart& part);

struct PartCircle {
    short radius, x, y;
};

inline void set_part_circle(EnemyPart& p, int i, PartCircle c)
{
    p.hit_radius[static_cast<size_t>(i)] = c.radius;
    p.hit_x[i] = c.x;
    p.hit_y[i] = c.y;
}
