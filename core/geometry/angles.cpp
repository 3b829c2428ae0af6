/*
 * Fills the shared cosine and sine tables and converts between coordinates and angles in 1024ths
 * of a turn. angle_to_point and lob_angle_to_point both turn a slope into an angle through
 * slope_to_angle, and aim_at_player builds a lead on the robot from the global player record
 * before calling angle_to_point. The other helpers turn, mirror, clamp and compare angles and roll
 * a wheel.
 */
#include "core/geometry/angles.h"

#include <cmath>

#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"

// Zero until build_angle_tables runs, as they have static storage.
double cos_table[angle_steps];
double sin_table[angle_steps];

namespace {

// A hair below 512 / pi: exact diagonals come out one step short (127, not 128).
constexpr double atan_to_angle = 162.97466172610046;

// trunc(atan(slope) x atan_to_angle) placed in the quadrant of (dx, dy).
short slope_to_angle(double slope, double dx, double dy)
{
    double a = std::trunc(std::atan(slope) * atan_to_angle);
    // atan of NaN stays NaN; never convert it
    int angle = std::isfinite(a) ? static_cast<short>(a) : 0;
    // Quadrant fix: (-1, -1) gives slope 1, 127, then 639; (1, -1) gives -127, then 897; (-1, 1)
    // gives -127, then 385.
    if (dx < 0)
        angle += 512;
    else if (dx > 0 && dy < 0)
        angle += 1024;
    return static_cast<short>(reduce_angle(angle));
}

}  // namespace

void build_angle_tables()
{
    // an accumulated sum with this step, not a x 2 pi / 1024: the two differ in
    // the last bits of most entries, which a long run's truncations can show
    constexpr double step = 0.0061359231515425786;
    double r = 0.0;
    for (int a = 0; a < angle_steps; ++a) {
        cos_table[a] = std::cos(r);
        sin_table[a] = std::sin(r);
        r += step;
    }
    // The summed angle leaves tiny non-zero values at the quarter turns; these four are set
    // exactly.
    cos_table[256] = 0.0;
    cos_table[768] = 0.0;
    sin_table[0] = 0.0;
    sin_table[512] = 0.0;
}

double reduce_angle_double(double a)
{
    if (!std::isfinite(a))
        return 0.0;
    // whole turns are exact in double; fmod only spares the loops a huge value
    if (std::fabs(a) > 1e9)
        a = std::fmod(a, angle_steps);
    // The order matters: -1e-20 plus 1024 rounds to 1024, which the second loop then takes to 0;
    // -10 gives 1014.
    while (a < 0)
        a += angle_steps;
    while (a >= angle_steps)
        a -= angle_steps;
    return a;
}

int truncated_angle_slow(double a)
{
    if (!std::isfinite(a))
        return 0;
    // fmod keeps the value in int range before the cast; a negative result keeps its sign and the
    // mask wraps it, so -1.5 gives 1023.
    double t = std::trunc(std::fmod(a, 65536.0));
    return reduce_angle(static_cast<int>(t));
}

short angle_to_point(double x0, double y0, double x1, double y1)
{
    double dx = x1 - x0;
    // A vertical line gets a tiny dx instead of a division by zero: straight down gives 255,
    // straight up 769, and the same point 0.
    if (dx == 0)
        dx = 0.0001;
    double dy = y1 - y0;
    return slope_to_angle(dy / dx, dx, dy);
}

double player_target_x()
{
    // A decoy wins; otherwise facing 0 adds the hit offset, 255 subtracts it and any other facing
    // uses the bare x.
    if (player.decoy_active == 1)
        return player.decoy_x;
    if (player.body_facing == 0)
        return player.player_x + player.hit_offset_x;
    if (player.body_facing == 255)
        return player.player_x - player.hit_offset_x;
    return player.player_x;
}

double player_target_y()
{
    if (player.decoy_active == 1)
        return player.decoy_y;
    return player.player_y + player.hit_offset_y;
}

short aim_at_player(short speed_class, double x, double y, double bullet_speed)
{
    short straight = angle_to_point(x, y, player_target_x(), player_target_y());
    // No lead while any decoy value is set, while energy_empty_frames is below 256, or when the
    // robot moved 0.1 or less sideways since the last frame.
    if (player.decoy_active > 0 || player.energy_empty_frames < 256 ||
        std::fabs(player.player_x - player.last_player_x) <= 0.1)
        return straight;

    double mx = player.player_x - player.last_player_x;
    double my = player.player_y - player.last_player_y;
    double dx = player.player_x - x;
    double dy = player.player_y - y;
    double s = scaled_speed(speed_class, bullet_speed);
    // With m the robot's move per frame and d the gap, the meeting time t solves |d + t m| = s t,
    // that is (m·m - s²) t² + 2 (m·d) t + d·d = 0; a zero or negative discriminant aims straight.
    double qa = mx * mx + my * my - s * s;
    double qb = 2 * mx * dx + 2 * my * dy;
    double qc = dx * dx + dy * dy;
    double d = qb * qb - 4 * qa * qc;
    // a robot as fast as the bullet leaves no quadratic to solve: aim straight
    if (!(d > 0) || qa == 0)
        return straight;
    double t = (std::sqrt(d) - qb) / (2 * qa);
    if (t < 0)
        t = (-qb - std::sqrt(d)) / (2 * qa);
    if (!(t >= 0) || !std::isfinite(t))
        return straight;

    double aim_x = player.player_x + t * mx;
    double aim_y = player.player_y + t * my;
    // The lead point's y is kept between player.body_top and map_height x 16 - player.body_bottom.
    double lowest = map_height * 16 - player.body_bottom;
    if (aim_y < player.body_top)
        aim_y = player.body_top;
    if (aim_y > lowest)
        aim_y = lowest;
    return angle_to_point(x, y, aim_x, aim_y);
}

double turn_toward_angle(double target, double current, double step)
{
    target = reduce_angle_double(target);
    current = reduce_angle_double(current);
    double d = target - current;
    // The short way round: target 10 and current 1000 give -990, then 34, capped to the step; a
    // gap of exactly 512 is left as it is.
    if (std::fabs(d) > 512) {
        if (d < 0)
            d += 1024;
        else
            d -= 1024;
    }
    if (d > step)
        d = step;
    if (d < -step)
        d = -step;
    return reduce_angle_double(current + d);
}

short angle_difference(short a, short b)
{
    int d = reduce_angle(a) - reduce_angle(b);
    // 0 minus 1000 gives -1000, then 24.
    if (d < -512)
        d += 1024;
    else if (d > 512)
        d -= 1024;
    return static_cast<short>(d);
}

short turn_toward_by_16(short target, short current)
{
    int d = angle_difference(target, current);
    if (d > 16)
        d = 16;
    if (d < -16)
        d = -16;
    return static_cast<short>(reduce_angle(reduce_angle(current) + d));
}

short reflect_angle(short heading, short axis)
{
    // Axis 768 turns heading 100 into 1436, then 412; axis 0 turns it into 924.
    return static_cast<short>(reduce_angle(2 * axis - heading));
}

double clamp_angle_to_arc(short start_offset, short end_offset, short base, double angle)
{
    int lo = reduce_angle(base + start_offset);
    int hi = reduce_angle(base + end_offset);
    // An arc that crosses 0 is unwrapped past 1024. Outside it the nearer end wins, ties to hi:
    // base 768 with -128 and 128 gives 640-896, and angle 100 lies 484 from 640 and 228 from 896,
    // so 896 comes back.
    if (hi < lo)
        hi += 1024;
    if ((lo <= angle && angle <= hi) || (lo <= angle + 1024 && angle + 1024 <= hi))
        return angle;
    hi = reduce_angle(hi);
    double to_lo = reduce_angle_double(std::fabs(angle - lo));
    double to_hi = reduce_angle_double(std::fabs(angle - hi));
    if (to_lo > 512)
        to_lo = 1024 - to_lo;
    if (to_hi > 512)
        to_hi = 1024 - to_hi;
    return reduce_angle_double(to_lo < to_hi ? lo : hi);
}

short lob_angle_to_point(double target_x, double target_y, double source_x, unsigned char steeper, double source_y,
                         double gravity, double speed)
{
    double dx = target_x - source_x;
    double dy = target_y - source_y;
    short out_of_reach = dx < 0 ? 640 : 896;
    // no horizontal distance or no gravity leaves no parabola to solve
    if (dx == 0 || gravity == 0)
        return out_of_reach;
    // With launch slope T the path meets (dx, dy) when k T² + dx T + k - dy = 0, k = g dx² / (2
    // v²); divided by k this gives p = dx / k. A speed of 0 makes k infinite and d equal to -4, so
    // the target is out of reach.
    double k = 0.5 * gravity * dx * dx / (speed * speed);
    double p = dx / k;
    double d = p * p - 4 * (1 - dy / k);
    if (!(d >= 0) || !std::isfinite(d))
        return out_of_reach;
    double t1 = (std::sqrt(d) - p) * 0.5;
    double t2 = (-std::sqrt(d) - p) * 0.5;
    short a1 = slope_to_angle(t1, dx, dy);
    short a2 = slope_to_angle(t2, dx, dy);
    int from_up_1 = std::abs(angle_difference(a1, 768));
    int from_up_2 = std::abs(angle_difference(a2, 768));
    // steeper 1 keeps the root nearer straight up, any other value the farther one; equal
    // distances give a2.
    if (steeper == 1)
        return from_up_1 < from_up_2 ? a1 : a2;
    return from_up_1 > from_up_2 ? a1 : a2;
}

void roll_wheel(short radius, short& wheel_angle, double distance)
{
    // a wheel without a radius has nothing to roll (and would divide by zero)
    if (distance == 0 || radius <= 0)
        return;
    // Radius 20 and distance 3 give 3 / 3 x 9 x -1 = -9, step 10 and angle +10 (-10 for a negative
    // distance). Distance 0.1 truncates to -0, so any move turns the wheel by at least 1.
    double turn = std::trunc(std::fabs(distance) / 3 * 9 * (-20.0 / radius));
    if (!std::isfinite(turn))
        return;
    // the step is a 16-bit value; only its low ten bits reach the angle
    long long step = 1 - static_cast<long long>(std::fmod(turn, 65536.0));
    long long angle = distance > 0 ? wheel_angle + step : wheel_angle - step;
    wheel_angle = static_cast<short>(angle & angle_mask);
}
