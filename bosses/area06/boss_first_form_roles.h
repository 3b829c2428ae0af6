#pragma once

// How the parts of the area-6 boss's first form find one another: the brain
// and the eye share their state through plain fields, and the turrets and
// leg tips read the pattern the brain runs.
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

// list-2 indexes
constexpr int a6_brain_index = 0;
constexpr int a6_eye_index = 1;
constexpr int a6_large_turret_index = 2;   // the turrets are the even indexes 2-18, each cover after it
constexpr int a6_last_turret_index = 18;
constexpr int a6_head_index = 20;

// The part frames at creation that give each kind-31 part its role.
constexpr int a6_eye_open_frame = 7;
constexpr int a6_brain_frame = 8;
constexpr int a6_first_link_frame = 9;
constexpr int a6_last_link_frame = 13;
constexpr int a6_head_frame = 15;
constexpr int a6_turret_frame = 8;

constexpr short a6_ultra = 4;

// The beams of the brain and the turrets: 33 frames of aim, the warning
// line at step 480 and the beam at 380. Each aims through a point 96 px
// behind itself on the line from the robot.
constexpr int a6_aim_frames = 32;
constexpr short a6_warning_step = 480, a6_beam_step = 380;
constexpr double a6_aim_reach = 96;

constexpr int a6_no_pattern = -1;
constexpr int a6_fixed_beam_pattern = 2;
constexpr int a6_sweep_pattern = 5;

// One frame of the brain (part kind 31, frame 8).
void update_a6_brain(EnemyPart& brain);

inline EnemyPart* a6_brain(const Enemy& body) { return listed_part(body, 2, a6_brain_index); }
inline EnemyPart* a6_eye(const Enemy& body) { return listed_part(body, 2, a6_eye_index); }
inline EnemyPart* a6_large_turret(const Enemy& body) { return listed_part(body, 2, a6_large_turret_index); }

// The eye keeps the pattern index in its interval.
inline int a6_pattern(const Enemy& body)
{
    const EnemyPart* eye = a6_eye(body);
    return eye ? eye->interval : a6_no_pattern;
}

// Whether the brain or any beam turret has begun an attack (step above 0).
inline bool a6_attack_under_way(const Enemy& body)
{
    const EnemyPart* brain = a6_brain(body);
    if (brain && brain->phase > 0) return true;
    for (int i = a6_large_turret_index; i <= a6_last_turret_index; i += 2) {
        const EnemyPart* t = listed_part(body, 2, i);
        if (t && t->phase > 0) return true;
    }
    return false;
}

// A beam's aim offset, -48 up to 48 in steps of 96 / 10000: the brain's and
// each turret's beam miss the robot by a little, each its own way.
inline double a6_draw_aim_offset()
{
    constexpr int draws = 10000, span = 96, half = 48;
    return (sys_rand() % draws) * span / static_cast<double>(draws) - half;
}
