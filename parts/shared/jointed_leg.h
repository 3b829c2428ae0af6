#pragma once

struct EnemyPart;

// The jointed legs (hip, upper piece, foot) of the standard two-legged
// walkers of both sets, and what their body guns and arms share.

struct JointedLeg {
    double rough_radius;
    int upper_length, lower_length;   // L1, L2
    short radius, stride, lift_step;  // the leg routine's wheel radius, stride and lift step
    unsigned char bend;
    short landing_recovery;           // K: the dip on landing
    double bob;                       // A: the body's rise and fall with the step
};

// One frame of a leg piece (first frame 0 hip, 1 or 3 upper piece, 2 foot).
// The back leg (drawn behind the body) also makes the body dip as it lands,
// bob with its foot's step and tilt with it.
void update_jointed_leg_piece(EnemyPart& piece, const JointedLeg& leg);

// The point at (along, side) of a part, turned by its base angle.
void part_point(const EnemyPart& part, double along, double side, double* x, double* y);
// The body gun's target: the aim clamped into the forward half-circle, or,
// with the player behind the part, straight ahead or diagonally down.
double body_gun_target(const EnemyPart& part, double aim);
