#pragma once

// One frame of the robot in play: movement, weapons, firing.
void update_player();
// The robot's firing for one frame; update_player calls it after the
// terrain move and before the body turn.
void fire_player_weapon();
// Starts a shot in a slot the caller found free.
void spawn_player_shot(short slot, int kind, short angle, short param_a, double param_b, double x, double y);
// Runs shot band 0 (slots 0-99) or 1 (slots 100-255) for one frame, drawing each shot.
void update_player_shots(short band);
// The distance from the arm's pivot to the muzzle of a weapon 0-23.
short weapon_barrel_length(int weapon);
// One frame of one item or robot-change carrier.
void update_aux_object(short slot);
