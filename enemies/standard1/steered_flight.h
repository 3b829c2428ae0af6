#pragma once

#include <cmath>

#include "core/geometry/distance.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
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

// The body box moved along the heading; the result as move_circle gives it
// (1024 crushed, 0 or more the wall's angle, negative free). turned, when
// given, receives the heading mirrored off the wall met (the heading itself
// when the move was free or stuck).
inline int fly_body(Enemy& e, int contact_damage, short* turned = nullptr)
{
    constexpr double move_step = 17;
    short heading = static_cast<short>(truncated_angle(e.heading));
    int result = move_circle(&e.x, &e.y, e.box_half_width, e.box_top, e.box_bottom, &heading, 0, 1, contact_damage,
                             0, e.x + e.vx, e.y + e.vy, move_step);
    if (turned) *turned = heading;
    return result;
}

