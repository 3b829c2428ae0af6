#pragma once

struct Enemy;

// What the first set's drones and the bomber share: the limit on map-placed
// ones alive at once, and the steered flight toward a point with recoil
// frames (the enemy's phase) after a wall contact.

// A map-placed enemy is not created while the previous frame already had
// limit of its kind alive.
bool is_over_placed_limit(const Enemy& e, int limit);
// A map-placed one leaves over the top once too many of its kind are about.
void apply_placed_leave_rule(Enemy& e, int limit);
// The most a drone's heading turns a frame toward its aim (steer_flight),
// with its cruise cap (work_d2).
constexpr double drone_turn_rate = 4.8;
// The speed wanted while recoil frames remain (one is used up).
double drone_recoil_speed(Enemy& e);
// The flight speed moved toward the wanted speed, then the move; a wall
// bounces it (64 recoil frames, half speed), a crush kills it. True on
// any contact.
bool move_steered_drone(Enemy& e, double wanted);
