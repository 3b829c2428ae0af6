#pragma once

struct EnemyPart;

// The pieces the two area-4 gunships share: the fixed hull piece (frame 12)
// and the three-segment leg (frames 8-10) that swings under the hull.

constexpr int gunship_fixed_frame = 12;
constexpr int gunship_first_leg_frame = 8, gunship_last_leg_frame = 11;

void update_gunship_fixed_piece(EnemyPart& part);
void update_gunship_leg(EnemyPart& part, double rough_radius);
