#pragma once

#include "core/world/enemy.h"

// How the area-3 mid-boss carrier and the boss's core move: three drift
// legs to goals each picks its own way, then a charge at the robot that
// stops short of it or on reaching it, a brake, and again; a bounce off a
// wall stuns the body for a while.
// Fields: spawn_value the step, work_i0 the drift legs done, work_d0/1 the
// goal, work_d2 the distance travelled on the leg, work_d3 its length,
// work_d4 the speed, phase the stun.

enum DriftStep : int { drift_settling, drift_drifting, drift_aiming, drift_charging, drift_braking };

// Picks the next goal (and its heading and leg length) once the body has
// stopped, and moves on to drift_drifting or drift_charging.
using DriftPick = void (*)(Enemy&);

double distance_to_point(const Enemy& e, double x, double y);

// One frame of the steps: the speed the body wants, and its acceleration
// into *acceleration (left as it was while drifting or settling).
double step_drift_and_charge(Enemy& e, double* acceleration, DriftPick pick_drift, DriftPick pick_charge);

// After a wall turned the heading: half the speed (at least 0.8), the stun,
// and an end to the leg under way.
void stun_after_bounce(Enemy& e);
