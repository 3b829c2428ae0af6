#pragma once

#include "core/world/enemy.h"

// The heavy two-legged walkers' jump: the walker mid-boss of areas 1, 2 and
// 5 and the twins of area 2 and the extra area rise, leap toward a landing
// column, brake and land alike; only the numbers below and what they do on
// the ground differ.

// Enemy::phase. On the ground the walker walks or stands as its kind says.
enum WalkerPhase : short {
    walker_on_ground,
    walker_rising,
    walker_at_top,
    walker_leaping,
    walker_braking,
    walker_landing,
};

struct WalkerGait {
    short box_half_width, box_top, box_bottom;
    double rise_speed, leap_speed;
    short standing_tiles;     // ground probed under the feet on landing
    int tread_damage;
    bool touch_ends_move;     // touching a solid enemy ends the rise or the leap
    // a wall met in the leap tilts the body to its angle too, as one in the
    // rise always does; the other walkers only take it as their heading
    bool leap_wall_tilts_body = false;
};

constexpr int walker_turn_dust_effect = 17;

inline bool is_walker_settled(short facing) { return facing == 0 || facing == 255; }

// Sets the body's gauge, hit circles (radius, x, y) and box, stands its feet
// just below where it was placed and turns it toward the robot.
void shape_walker_body(Enemy& e, int hp, const signed char (&circles)[3][3], const WalkerGait& g);

// Leaves the ground straight up, to land by the column found `offset` from
// the robot on `side` (0: the walker's own side).
void start_walker_jump(Enemy& e, short side, double offset);

// One frame of the phases after walker_on_ground; true when the walker fell
// below the map while landing (its kind decides what follows).
bool step_walker_jump(Enemy& e, const WalkerGait& g);

// The dust of a turn begun on the ground.
void raise_walker_turn_dust(const Enemy& e, bool was_settled);
