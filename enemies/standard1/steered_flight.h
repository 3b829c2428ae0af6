#pragma once

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"

// The steered flight of the small flyers: the heading turns toward an aim
// angle by a turn rate, and the wanted speed falls off as the heading still
// has to turn; at the top or bottom of the map the flyer turns harder and
// wants to stop. work_d4 is the flight speed.

// Turns the heading toward (aim_x, aim_y) and gives the wanted speed.
inline double steer_flight(Enemy& e, double aim_x, double aim_y, double turn_rate, double cap)
{
    constexpr double edge_turn = 32;
    short aim = angle_to_point(e.x, e.y, aim_x, aim_y);
    e.heading = turn_toward_angle(aim, e.heading, turn_rate);
    double wanted = turn_falloff_speed(aim, e.heading, cap);
    if ((e.y <= 0 && e.vy < 0) || (e.y >= map_height * 16.0 && e.vy > 0)) {
        e.heading = turn_toward_angle(aim, e.heading, edge_turn);
        wanted = 0;
    }
    return wanted;
}
