#pragma once

#include <limits>

#include "core/geometry/body_movement.h"

struct Enemy;

// The move every steered flyer ends its frame with, and what a wall does to
// it. Fields: heading, heading_copy, phase slow frames after a wall,
// work_d4 flight speed.

// The step an enemy's body takes through the terrain on its way to where it
// moves this frame: above a tile (16 px), so move_circle takes every enemy
// move as one straight move to the point, whatever its length or heading.
constexpr double enemy_move_step = 17;
// No least speed after a bounce: the flight speed is simply halved.
constexpr double no_speed_floor = -std::numeric_limits<double>::infinity();

// The body box (box_half_width, box_top, box_bottom) carried straight to
// (x + vx, y + vy). The result is move_circle's: negative free, 1024 crushed
// (stopped), else the angle of the wall met. turned, when given, gets the
// heading taken as a whole angle, mirrored off that wall (unchanged when
// the move is free or crushed).
int fly_flyer(Enemy& enemy, int tile_damage, short* turned = nullptr, short mode = circle_mode_slide);
// The same move toward another point than one frame's velocity ahead.
int fly_flyer_to(Enemy& enemy, double target_x, double target_y, int tile_damage, short* turned = nullptr,
                 short mode = circle_mode_slide);
// The bounce most flyers make off a wall: heading and heading_copy take the
// mirrored heading, 64 slow frames, half the flight speed, and no less than
// least_speed where the member has a floor.
void bounce_off_wall(Enemy& enemy, short turned, double least_speed = no_speed_floor);
// The standard sets' flyers' move (sliding, no tile damage, unless the
// member says otherwise) and what follows it: crushed, the flyer dies and
// keeps its heading and speed; a wall bounces it. True on any contact.
bool fly_and_bounce(Enemy& enemy, int tile_damage = 0, short mode = circle_mode_slide,
                    double least_speed = no_speed_floor);
// The same, handing back the move's result (negative free, wall_stopped
// crushed, else the wall's angle) for a member that tells a crush from a wall.
int fly_and_bounce_off(Enemy& enemy, int tile_damage = 0, short mode = circle_mode_slide,
                       double least_speed = no_speed_floor);
// The area flyers' rule: crushed, it dies; any contact, a crush included,
// bounces it. True on any contact.
bool bounce_flyer(Enemy& enemy, int move_result, short turned, double least_speed = no_speed_floor);
// The move of a body that passes through the terrain: a probe of the body
// box moved straight from where the body is to (to_x, to_y) breaks the tiles
// it meets that yield to a damage of 10000; the body itself goes to the
// point, whatever the probe met.
void sweep_through_terrain(Enemy& enemy, double to_x, double to_y);
