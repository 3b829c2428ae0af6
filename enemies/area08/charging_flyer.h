#pragma once

struct Enemy;

// What the extra area's spinner and chargers share: they hover until a gun
// of theirs starts the saw, then ram the robot, cutting through tiles.

// The distance from the body to the player's aim point.
double distance_to_aim_point(const Enemy& enemy);
// The body box moved along the velocity, cutting tiles while ramming; a
// crush kills it, a wall contact turns the heading off the wall and halves
// the speed (but leaves it at least 0.8). False when the frame must end.
bool move_charging_flyer(Enemy& enemy, bool ramming);
// The contact damage: class 4 while ramming and not just bounced off the
// robot, else class 0.
void set_ramming_contact_damage(Enemy& enemy, bool ramming);
