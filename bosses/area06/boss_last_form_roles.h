#pragma once

// How the area-6 boss's last form and its part kind 36 share their state:
// the body keeps its opacity in blend_value and the arms' spin in work_d2;
// each arm keeps its beam step in phase. Part kind 36 serves three roles by
// its first frame: the escort flyer's glow (0-7), the centre glow (8-11)
// and the beam arms (12 and up).
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

constexpr int a6_last_arm_count = 4;          // list-1 indexes 0-3
constexpr int a6_centre_glow_frame = 8;       // list-2 index 0
constexpr int a6_last_centre_glow_frame = 11;
constexpr int a6_arm_frame = 12;
constexpr short a6_arm_beams_start = 1000;    // the body's order to fire

inline double& a6_arm_spin(Enemy& body) { return body.work_d2; }
inline double a6_arm_spin(const Enemy& body) { return body.work_d2; }

inline EnemyPart* a6_last_arm(const Enemy& body, int i) { return listed_part(body, 0, i); }
