#pragma once

// A hit shape is a short list of circles in the owner's own frame. Records
// keep their circles as three parallel arrays of shorts (radii, x offsets,
// y offsets); the list ends at the first negative radius (the swept tests
// end it at a radius of 0 or below).
struct HitCircle {
    short radius;
    short x;
    short y;
};

// What the int-valued hit tests return when nothing was hit.
constexpr int no_hit = -99;

// Gives every circle of a record's shape its reset value: radius -1, offsets 0.
inline void clear_hit_circles(short* radius, short* x, short* y, int count)
{
    for (int i = 0; i < count; ++i) {
        radius[i] = -1;
        x[i] = 0;
        y[i] = 0;
    }
}
