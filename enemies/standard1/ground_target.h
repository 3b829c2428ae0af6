#pragma once

#include <cmath>

#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"

// The ground walkers' target: a distance beyond the aim point on the side
// the walker is on, kept inside the view; small changes of it are ignored
// so that the walker does not hunt. Sets the walking direction.
inline void aim_at_ground_target(Enemy& e, double distance)
{
    constexpr double view_inset = 32;
    constexpr double view_width = 448;
    constexpr double target_keep = 32;
    constexpr double arrived = 4;
    double px = aim_point_x();
    double target = e.x > px ? px + distance : px - distance;
    double low = view_inset - scroll_x, high = view_width - scroll_x - view_inset;
    if (target < low) target = low;
    if (target > high) target = high;
    if (std::fabs(e.target_x - target) >= target_keep) e.target_x = target;
    if (std::fabs(e.x - e.target_x) <= arrived) e.direction = 0;
    else e.direction = e.x > e.target_x ? -1 : 1;
}

inline bool is_facing_settled(short facing) { return facing == 0 || facing == 255; }
