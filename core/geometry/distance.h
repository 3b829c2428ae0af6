#pragma once

#include <cmath>

// Straight-line distance the way the game has always taken it: the square
// root of the summed squares. std::hypot may round the last bit differently,
// and a charge length or orbit radius that differs by one bit can move a
// recorded run.
inline double distance_between(double x0, double y0, double x1, double y1)
{
    double dx = x1 - x0, dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}
