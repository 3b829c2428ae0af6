#pragma once

#include "core/geometry/body_movement.h"

struct Enemy;

// The move every steered flyer ends its frame with, and what a wall does to
// it. Fields: heading, heading_copy, phase slow frames after a wall,
// work_d4 flight speed.

// The body box (box_half_width, box_top, box_bottom) carried toward
// (x + vx, y + vy) in steps of 17 px along the heading taken as a whole
// angle. The result is move_circle's: negative free, 1024 crushed (stopped),
// else the angle of the wall met. turned, when given, gets the heading the
// move hands back, mirrored off that wall.
int fly_flyer(Enemy& enemy, int tile_damage, short* turned = nullptr, short mode = circle_mode_slide);
// The bounce most flyers make off a wall: heading and heading_copy take the
// mirrored heading, 64 slow frames, half the flight speed.
void bounce_off_wall(Enemy& enemy, short turned);
// The standard sets' flyers' move (sliding, no tile damage) and what follows
// it: crushed, the flyer dies and keeps its heading and speed; a wall
// bounces it. True on any contact.
bool fly_and_bounce(Enemy& enemy);
// The area flyers' rule: crushed, it dies; any contact, a crush included,
// bounces it. True on any contact.
bool bounce_flyer(Enemy& enemy, int move_result, short turned);
