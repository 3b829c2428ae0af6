#pragma once

#include "enemies/shared/enemy_movement.h"

struct Enemy;

// The cruise of the second set's flyers (kinds 7 and 8): the heading turns
// toward a chase point near the robot and the wanted speed falls off with
// the turn still to make. Fields: heading, work_d4 flight speed, work_d0/1
// chase offsets, work_d2 cruise speed, phase slow-down frames, spawn_value
// hold frames.

// New random chase offsets (two rand draws, x first).
void draw_chase_offsets(Enemy& enemy);
// One frame of the cruise; returns the wanted speed. x_base and y_base are
// added to the chase offsets to make the chase distances.
double steer_flyer(Enemy& enemy, double x_base, double y_base);
