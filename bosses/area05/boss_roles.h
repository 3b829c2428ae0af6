#pragma once

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-5 boss and its parts find each other: the list entries of
// the roles that others read, and the part frames that select the roles.

constexpr int a5_cannon_index = 3;       // list 1
constexpr int a5_booster_index = 4;      // list 1
constexpr int a5_blade_index = 4;        // list 2
constexpr int a5_upper_pod_index = 5;    // list 2 (and its back copy in list 1)
constexpr int a5_middle_pod_index = 6;
constexpr int a5_lower_pod_index = 7;
constexpr int a5_mount_index = 8;

// Part kind 32 frames.
constexpr int a5_last_leg_frame = 2;
constexpr int a5_blade_folded = 4;
constexpr int a5_blade_open = 9;
constexpr int a5_booster_frame = 10;
// Part kind 33: the broken cannon's picture.
constexpr int a5_cannon_broken = 8;
// Part kind 35: the pods' first picture (the mount's is 0).
constexpr int a5_pod_first_frame = 8;

// The body's run, from the stop before it to the run back.
constexpr short a5_stop = 1;
constexpr short a5_run_out = 100;
constexpr short a5_run_start = 101;
constexpr short a5_run_back = 103;

inline EnemyPart* a5_cannon(const Enemy& boss) { return listed_part(boss, 0, a5_cannon_index); }
inline EnemyPart* a5_booster(const Enemy& boss) { return listed_part(boss, 0, a5_booster_index); }
inline EnemyPart* a5_blade(const Enemy& boss) { return listed_part(boss, 1, a5_blade_index); }

inline bool a5_is_busy(const EnemyPart* p) { return p && p->phase != 0; }

// The cannon, the booster, the lower pod and the mount (the mount's phase
// is never set): the busy parts besides the blade.
inline bool a5_attack_running(const Enemy& boss)
{
    return a5_is_busy(a5_cannon(boss)) || a5_is_busy(a5_booster(boss)) ||
           a5_is_busy(listed_part(boss, 1, a5_lower_pod_index)) || a5_is_busy(listed_part(boss, 1, a5_mount_index));
}

// Every busy part, the blade included.
inline bool a5_any_part_busy(const Enemy& boss) { return a5_attack_running(boss) || a5_is_busy(a5_blade(boss)); }

inline bool a5_cannon_broken_off(const Enemy& boss)
{
    const EnemyPart* c = a5_cannon(boss);
    return c && c->frame >= a5_cannon_broken;
}

// Whether the part is entered in the list drawn in front of the body (its
// back copy, at the same index in the other list, is not).
inline bool a5_in_front_list(const EnemyPart& p)
{
    return p.owner && listed_part(*p.owner, 1, p.list_index) == &p;
}

// The centre of hit circle c: x mirrored with the part's facing, turned
// with its drawn angle, as the shot tests place it.
inline void a5_circle_centre(const EnemyPart& p, int c, double* x, double* y)
{
    double ox = p.facing != 0 ? -p.hit_x[c] : p.hit_x[c];
    *x = rotated_offset_x(p.x, ox, p.hit_y[c], p.angle);
    *y = rotated_offset_y(p.y + p.hit_offset_y, ox, p.hit_y[c], p.angle);
}

// The roles of part kind 32 besides the blade.
void update_boss_leg_area5(EnemyPart& part);
void update_boss_booster_area5(EnemyPart& part);
void update_boss_blade_area5(EnemyPart& part);
