#pragma once

// trunc toward zero without a library call for every value a double holds
// exactly as an integer.
inline double trunc_toward_zero(double v)
{
    if (v > -9e15 && v < 9e15)
        return static_cast<double>(static_cast<long long>(v));
    return v - __builtin_fmod(v, 1.0);
}

// Screen position of a world coordinate on one axis: trunc(trunc(v) + scroll
// + shake), kept as a double so that no out-of-range value is ever converted.
inline double screen_coordinate(double world, double scroll, int shake_offset)
{
    return trunc_toward_zero(trunc_toward_zero(world) + scroll + shake_offset);
}

// 1 when the point lies outside the play field grown by the margin on every
// side; a negative margin is never outside. A zoom other than 1.0 first pulls
// the point toward the view centre by dividing its distance by the zoom.
int is_outside_view(double x, double y, double margin, double zoom);
