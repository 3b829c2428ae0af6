#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"

// What the area-3 boss body, its parts, its gunners and its core read of
// each other: the list places of the parts, the head's modes and the
// attack patterns, the body's movement phases.

namespace boss3 {

constexpr int ultra = 4;

// list 1 places (listed_part list 0)
constexpr int hull_index = 0;
constexpr int first_neck_index = 1;
constexpr int neck_segments = 9;
constexpr int head_index = 10;
constexpr int face_index = 11;

// the body's phases
constexpr short rising = -1;
constexpr short attacking = 0;
constexpr short sinking = 1;
constexpr short sliding = 2;

// the head's modes
constexpr short head_resting = 0;
constexpr short head_extending = 1;
constexpr short head_opening = 2;
constexpr short head_firing = 3;
constexpr short head_withdrawing = 4;
constexpr short head_returning = 5;

constexpr int spray_pattern = 2;    // the hatch spray; patterns 0 and 1 are the aimed burst
constexpr short burst_over = 255;   // the head's shot counter once a burst has ended

constexpr double rest_reach = 96;   // the head's y offset with the neck drawn in
constexpr short face_closed = 2;
constexpr short face_open = 9;

constexpr int gunner_from_gun_id = 161;   // kind 33 in slots 480-799
constexpr int gunner_from_core_id = 97;   // kind 33 in slots 160-479
constexpr int core_id = 162;              // kind 34 in slots 480-799
constexpr int release_sound = 69;
constexpr double bullet_margin = 256;
constexpr double gun_shot_speed = 2.5;
constexpr double gun_muzzle = 26;
constexpr int aimed_bullet = 22;

// The sixth balance factor (of level 4 while the input is scripted) in
// speed units: factor x base x 0.0015, at most 16.
double balance_speed(double base);

// The release cycle of a gun or a releaser: step 1 starts it, step 18
// releases (the caller spawns), step 24 ends it. Returns 1 on the frame
// to release.
int step_release(EnemyPart& part);

}  // namespace boss3
