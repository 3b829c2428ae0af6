#pragma once

// Angles are 1024ths of a turn: 0 right, 256 down, 512 left, 768 up (y grows
// downward). Angle a points along (cos_table[a], sin_table[a]).
constexpr int angle_steps = 1024;
constexpr int angle_mask = angle_steps - 1;

extern double cos_table[angle_steps];
extern double sin_table[angle_steps];

// Fills both tables; the quarter turns are exact zeros. init_game calls it.
void build_angle_tables();

// An integer angle brought into 0-1023 (negative angles gain whole turns).
inline int reduce_angle(int a) { return a & angle_mask; }
// A double angle brought into [0, 1024) by whole turns; a value that is not
// finite becomes 0.
double reduce_angle_double(double a);
// trunc(a) reduced to 0-1023, 0 for a value that is not finite.
int truncated_angle_slow(double a);
inline int truncated_angle(double a)
{
    // the hit tests call this for every circle: skip fmod for ordinary angles
    if (a > -1e9 && a < 1e9)
        return reduce_angle(static_cast<int>(a));
    return truncated_angle_slow(a);
}

// Angle 0-1023 from (x0, y0) to (x1, y1).
short angle_to_point(double x0, double y0, double x1, double y1);
// Angle from (x, y) to the robot, leading it when it moves.
short aim_at_player(short speed_class, double x, double y, double bullet_speed);
// current turned the shorter way toward target by at most step, in [0, 1024).
double turn_toward_angle(double target, double current, double step);
// current turned toward target by at most 16.
short turn_toward_by_16(short target, short current);
// Shortest signed a - b, -512 to 512 (both ends possible).
short angle_difference(short a, short b);
// heading mirrored about the line through axis.
short reflect_angle(short heading, short axis);
// angle kept on the arc from base + start to base + end (upward through 1024).
double clamp_angle_to_arc(short start_offset, short end_offset, short base, double angle);
// Launch angle of a lobbed shot through the target under gravity g (toward +y)
// at speed v: steeper 1 takes the solution nearer straight up.
short lob_angle_to_point(double target_x, double target_y, double source_x, unsigned char steeper, double source_y,
                         double gravity, double speed);

// bx + ox cos a - oy sin a and by + ox sin a + oy cos a, each from its own
// table; the sums run in this order (replays depend on the roundings).
inline double rotated_offset_x(double base_x, double offset_x, double offset_y, double angle)
{
    int a = truncated_angle(angle);
    double along = offset_x != 0 ? offset_x * cos_table[a] : 0.0;
    double side = 0.0;
    if (offset_y > 0)
        side = offset_y * cos_table[reduce_angle(a + 256)];
    else if (offset_y < 0)
        side = (-offset_y) * cos_table[reduce_angle(a - 256)];
    return (along + base_x) + side;
}

inline double rotated_offset_y(double base_y, double offset_x, double offset_y, double angle)
{
    int a = truncated_angle(angle);
    double along = offset_x != 0 ? offset_x * sin_table[a] : 0.0;
    double side = 0.0;
    if (offset_y > 0)
        side = offset_y * sin_table[reduce_angle(a + 256)];
    else if (offset_y < 0)
        side = (-offset_y) * sin_table[reduce_angle(a - 256)];
    return (along + base_y) + side;
}

// Rolls a wheel of radius r by the distance moved.
void roll_wheel(short radius, short& wheel_angle, double distance);

// The point enemies aim at: the decoy while one is offered, else the robot's
// hit-circle centre.
double player_target_x();
double player_target_y();
