#pragma once

// One frame of the robot in play: movement, weapons, firing.
void update_player();
// Runs shot band 0 (slots 0-99) or 1 (slots 100-255) for one frame, drawing each shot.
void update_player_shots(short band);
// The distance from the arm's pivot to the muzzle of a weapon 0-23.
short weapon_barrel_length(int weapon);
// One frame of one item or robot-change carrier.
void update_aux_object(short slot);
