#pragma once

// How the extra boss and its parts find one another: the list entries and
// the part frames that give each part its role, and the busy words the body
// and the conductors read.
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// list 1 (behind the body)
constexpr int x8_core_index = 0;
constexpr int x8_drop_gun_index = 1;
// list 2 (in front)
constexpr int x8_spread_gun_index = 0;
constexpr int x8_mine_launcher_index = 1;
constexpr int x8_beam_cannon_index = 2;
constexpr int x8_releaser_index = 3;

// Part kind 31: the spread gun opens through frames 0-7, the launcher 8-15.
constexpr int x8_mine_launcher_frame = 8;
// Part kind 32: the core opens through frames 0-7; the others keep theirs.
constexpr int x8_beam_cannon_frame = 8;
constexpr int x8_drop_gun_frame = 9;
constexpr int x8_releaser_frame = 10;

// Both conductors hold their countdown back beyond this margin of the view.
constexpr double x8_conductor_view_margin = 256;

inline EnemyPart* x8_core(const Enemy& b) { return listed_part(b, 0, x8_core_index); }
inline EnemyPart* x8_drop_gun(const Enemy& b) { return listed_part(b, 0, x8_drop_gun_index); }
inline EnemyPart* x8_spread_gun(const Enemy& b) { return listed_part(b, 2, x8_spread_gun_index); }
inline EnemyPart* x8_mine_launcher(const Enemy& b) { return listed_part(b, 2, x8_mine_launcher_index); }
inline EnemyPart* x8_beam_cannon(const Enemy& b) { return listed_part(b, 2, x8_beam_cannon_index); }
inline EnemyPart* x8_releaser(const Enemy& b) { return listed_part(b, 2, x8_releaser_index); }

// A weapon is busy while its phase is above 0; a missing one never is.
inline bool x8_is_busy(const EnemyPart* p) { return p && p->phase > 0; }
// Exactly 0: the spread gun and the launcher start at -1, so the body does
// not turn before both have fired once.
inline bool x8_is_idle(const EnemyPart* p) { return !p || p->phase == 0; }

// Whether a conductor's countdown must not run this frame: the robot is
// down, the body is still entering or turning, or the conductor (tested at
// view_y) lies far outside the view.
bool x8_conductor_held(const EnemyPart& conductor, double view_y);

// The roles of part kind 32 besides the core.
void update_x8_drop_gun(EnemyPart& gun);
void update_x8_beam_cannon(EnemyPart& cannon);
void update_x8_releaser(EnemyPart& releaser);
