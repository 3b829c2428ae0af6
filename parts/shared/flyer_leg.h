#pragma once

struct EnemyPart;

// The three-segment leg that swings under an area flyer (area 1's armed
// flyer, the escort flyer of areas 4 and 5): each segment (frames 0-2)
// follows the owner's swing through the shared cone aim; on its first frame
// it takes the kind's rough radius and its one hit circle, and stops shots
// for its owner.
struct FlyerLeg {
    double rough_radius;
    short hit_radius;
};

void swing_flyer_leg(EnemyPart& part, const FlyerLeg& leg);
