#pragma once

#include "core/world/enemy_bullet.h"

// What every bullet runs after its kind's member: the frame counter, the
// drawing, the hit tests against the robot, drills, fields and solid
// enemies, the terrain, the removal and the age. (old_x, old_y) is where
// the bullet was before its member ran.
void run_bullet_tail(EnemyBullet& b, double old_x, double old_y);

// The robot may be hit by bullets and beams now (alive, in control, not
// arriving, no energy field out).
bool robot_open_to_bullets();

// Shared by the tail and the beam: the drill shots that block bullets, by
// slot, in walk order; returns how many.
int find_blocking_drills(short* slots);
