/*
 * Turns a flyer's heading and flight speed into a velocity, and gives the speed a steered flyer
 * wants while its heading is still turning.
 */
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"

void set_flight_velocity(Enemy& e)
{
    int h = truncated_angle(e.heading);
    e.vx = e.work_d4 * cos_table[h];
    e.vy = e.work_d4 * sin_table[h];
}

double turn_falloff_speed(short aim, double heading, double cap)
{
    constexpr double falloff = 516;
    double d = aim - heading;
    while (d > 512) d -= 1024;
    while (d <= -512) d += 1024;
    return (falloff - std::fabs(d)) * cap / falloff;
}
