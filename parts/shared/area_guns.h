#pragma once

struct EnemyPart;

// The gun helpers of the area parts (the area-1 kinds of areas 1, 2 and 5,
// the escort's beam gun, area 5's hover pod, the extra area's charger):
// muzzle points, the front-arc aim and the shot. Their mounts, which the
// standard guns and the bosses' weapons share, are in part_mounts.h.

// The point `along` the base angle and `side` across it (the side flips
// with the owner's facing), from the part's hit point.
double area_muzzle_x(const EnemyPart& gun, double along, double side);
double area_muzzle_y(const EnemyPart& gun, double along, double side);
// The aim from (x, y) at speed v, kept in the front arc of the owner's
// facing; a player behind gets the horizontal or the lower diagonal.
double front_arc_aim(const EnemyPart& gun, double x, double y, double speed);
// The angle for the owner's facing (left: facing 0, right: facing 255).
double rest_angle_of(const EnemyPart& gun, short left, short right);
// Whether the player's target point lies behind the side the owner faces.
bool is_target_behind(const EnemyPart& gun);
// Fires one bullet with the area guns' usual arguments.
void fire_area_bullet(int kind, double x, double y, double speed, double angle, double margin);
