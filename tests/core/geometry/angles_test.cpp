#include <cmath>
#include <limits>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "support/world_fixture.h"

using AnglesTest = WorldTest;

TEST_F(AnglesTest, AngleToPointTruncatesDiagonalsOneStepShort)
{
    struct Case {
        double x, y;
        short angle;
    } cases[] = {{10, 0, 0}, {-10, 0, 512}, {0, 10, 255}, {0, -10, 769}, {10, 10, 127}, {-10, -10, 639}, {10, -10, 897}};
    for (const Case& c : cases)
        EXPECT_EQ(angle_to_point(0, 0, c.x, c.y), c.angle) << c.x << ", " << c.y;
}

TEST_F(AnglesTest, AngleDifferenceTurnAndReflect)
{
    EXPECT_EQ(angle_difference(0, 512), -512);
    EXPECT_EQ(angle_difference(512, 0), 512);
    EXPECT_EQ(angle_difference(1000, 10), -34);
    EXPECT_EQ(turn_toward_by_16(500, 0), 16);
    EXPECT_EQ(turn_toward_by_16(0, 1020), 0);
    EXPECT_EQ(turn_toward_by_16(-3, 5), 1021);
    EXPECT_EQ(reflect_angle(100, 0), 924);
    EXPECT_EQ(reflect_angle(256, 0), 768);
    EXPECT_DOUBLE_EQ(turn_toward_angle(10, 1000, 8), 1008);
    EXPECT_DOUBLE_EQ(turn_toward_angle(10, 1020, 50), 10);
}

TEST_F(AnglesTest, ClampAngleToArc)
{
    struct Case {
        short start, end, base;
        double angle, expected;
    } cases[] = {
        {-64, 64, 0, 1000, 1000},  // on the arc through 1024
        {-64, 64, 0, 300, 64},     // nearer the high end
        {-64, 64, 0, 700, 960},    // nearer the low end
        {0, 100, 0, 562, 100},     // equally near: the high end
        {0, 100, 0, 50.5, 50.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clamp_angle_to_arc(c.start, c.end, c.base, c.angle), c.expected) << c.angle;
}

TEST_F(AnglesTest, LobAngleTakesTheSteeperOrFlatterSolution)
{
    EXPECT_EQ(lob_angle_to_point(100, 0, 0, 1, 0, 0.1, 5.0), 802);
    EXPECT_EQ(lob_angle_to_point(100, 0, 0, 0, 0, 0.1, 5.0), 991);
    // out of reach: too far for the speed
    EXPECT_EQ(lob_angle_to_point(-1000, 0, 0, 1, 0, 0.1, 1.0), 640);
    EXPECT_EQ(lob_angle_to_point(1000, 0, 0, 1, 0, 0.1, 1.0), 896);
    // no horizontal distance or no gravity: out of reach instead of a division by zero
    EXPECT_EQ(lob_angle_to_point(0, -50, 0, 1, 0, 0.1, 5.0), 896);
    EXPECT_EQ(lob_angle_to_point(-100, 0, 0, 1, 0, 0.0, 5.0), 640);
}

TEST_F(AnglesTest, RotatedOffsetsAreExactAtQuarterTurns)
{
    EXPECT_EQ(rotated_offset_x(5, 10, 0, 256), 5);
    EXPECT_EQ(rotated_offset_y(7, 10, 0, 256), 17);
    EXPECT_EQ(rotated_offset_x(5, 10, 4, 0), 15);
    EXPECT_EQ(rotated_offset_y(7, 10, 4, 0), 11);
    EXPECT_EQ(rotated_offset_x(5, 0, -4, 256), 9);   // a negative side offset uses angle - 256
    EXPECT_EQ(rotated_offset_y(7, 10, 0, -768), 17); // angles reduce by whole turns
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(rotated_offset_x(5, 10, 0, nan), 15);  // a broken angle counts as 0
}

TEST_F(AnglesTest, RollWheel)
{
    struct Case {
        short radius;
        short start;
        double distance;
        short expected;
    } cases[] = {
        {3, 0, 1.0, 21},      // 1 - trunc(1 / 3 x 9 x -20 / 3) = 21
        {3, 0, -1.0, 1003},
        {6, 1020, 0.5, 2},
        {3, 40, 0.0, 40},     // no distance
        {0, 40, 1.0, 40},     // no radius: nothing (no division by zero)
        {-3, 40, 1.0, 40},
        {3, 40, std::numeric_limits<double>::infinity(), 40},
    };
    for (const Case& c : cases) {
        short angle = c.start;
        roll_wheel(c.radius, angle, c.distance);
        EXPECT_EQ(angle, c.expected) << c.radius << " " << c.distance;
    }
}

TEST_F(AnglesTest, BrokenNumbersNeverBecomeIntegers)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    short a = angle_to_point(0, 0, nan, 5);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 1024);
    EXPECT_EQ(truncated_angle(inf), 0);
    EXPECT_EQ(reduce_angle_double(-inf), 0.0);
    EXPECT_DOUBLE_EQ(reduce_angle_double(-1.5), 1022.5);
    EXPECT_DOUBLE_EQ(reduce_angle_double(1e12 + 3), std::fmod(1e12 + 3, 1024.0));
}

TEST_F(AnglesTest, TablesFollowAnAccumulatedSumOfTheStepBitForBit)
{
    // entry i takes the sine and cosine of x_i, where x starts at 0 and grows by
    // 0.0061359231515425786 after each entry; the quarter turns are exact zeros
    double x = 0.0;
    for (int i = 0; i < 1024; ++i) {
        double s = (i == 0 || i == 512) ? 0.0 : std::sin(x);
        double c = (i == 256 || i == 768) ? 0.0 : std::cos(x);
        ASSERT_EQ(sin_table[i], s) << i;
        ASSERT_EQ(cos_table[i], c) << i;
        x += 0.0061359231515425786;
    }
    // a few entries as exact binary values; each differs from the sine or
    // cosine of i x 2 pi / 1024 in its last bits
    const struct {
        int i;
        double sin, cos;
    } pinned[] = {
        {1, 0x1.921f0fe670081p-8, 0x1.fffd8858e8a92p-1},
        {100, 0x1.26d054cdd12e8p-1, 0x1.a29a7a046277bp-1},
        {300, 0x1.ed740e768496ap-1, -0x1.111d262b1f647p-2},
        {511, 0x1.921f0fe6667e7p-8, -0x1.fffd8858e8a94p-1},
        {640, -0x1.6a09e667f3d49p-1, -0x1.6a09e667f3a50p-1},
        {1000, -0x1.2c8106e8e6468p-3, 0x1.fa7557f08a4f8p-1},
    };
    for (const auto& p : pinned) {
        EXPECT_EQ(sin_table[p.i], p.sin) << p.i;
        EXPECT_EQ(cos_table[p.i], p.cos) << p.i;
    }
    EXPECT_NE(sin_table[1], std::sin(2 * 3.141592653589793 / 1024));
}

// The exact edges of the angle steps: a half turn either way is kept as it
// is, one more wraps; turns stop at their step.
TEST_F(AnglesTest, AngleStepsAtTheirEdges)
{
    struct Difference {
        short a, b, d;
    } differences[] = {{512, 0, 512}, {0, 512, -512}, {513, 0, -511}, {0, 513, 511}, {1023, 0, -1}, {0, 1023, 1},
                       {5, 5, 0}};
    for (const auto& c : differences) EXPECT_EQ(angle_difference(c.a, c.b), c.d) << c.a << " - " << c.b;

    struct By16 {
        short target, current, result;
    } by16[] = {{16, 0, 16}, {17, 0, 16}, {15, 0, 15}, {1008, 0, 1008}, {1007, 0, 1008}, {512, 0, 16},
                {0, 512, 496}, {100, 1020, 12}};
    for (const auto& c : by16) EXPECT_EQ(turn_toward_by_16(c.target, c.current), c.result) << c.target << " " << c.current;

    struct Toward {
        double target, current, step, result;
    } towards[] = {{512, 0, 10, 10},    {513, 0, 10, 1014}, {0, 512, 10, 502},  {0, 513, 10, 523},
                   {20, 0, 20, 20},     {21, 0, 20, 20},    {1004, 0, 20, 1004}, {1003, 0, 20, 1004},
                   {19.5, 0, 20, 19.5}, {-4, 4, 20, 1020},  {2044, 1030, 30, 1020}};
    for (const auto& c : towards)
        EXPECT_DOUBLE_EQ(turn_toward_angle(c.target, c.current, c.step), c.result) << c.target << " " << c.current;

    struct Reflect {
        short heading, axis, result;
    } reflects[] = {{100, 256, 412}, {0, 512, 0}, {300, 768, 212}, {700, 0, 324}};
    for (const auto& c : reflects) EXPECT_EQ(reflect_angle(c.heading, c.axis), c.result) << c.heading << " " << c.axis;
}

TEST_F(AnglesTest, ClampAngleToArcAtItsEnds)
{
    struct Case {
        short start, end, base;
        double angle, expected;
    } cases[] = {
        {0, 100, 0, 0, 0},         {0, 100, 0, 100, 100},     {0, 100, 0, 100.5, 100},  {0, 100, 0, 1023.5, 0},
        {0, 100, 200, 200, 200},   {0, 100, 200, 300, 300},   {0, 100, 200, 199, 200},  {0, 100, 200, 301, 300},
        {-10, 10, 1020, 1010, 1010}, {-10, 10, 1020, 6, 6},   {-10, 10, 1020, 7, 6},    {-10, 10, 1020, 1009, 1010},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clamp_angle_to_arc(c.start, c.end, c.base, c.angle), c.expected)
            << c.start << ".." << c.end << " from " << c.base << ": " << c.angle;
}

// The lead of an aimed shot, with a bullet of speed 4.5 (speed class 0 at a
// factor of 1000, 3.0 x 1000 x 0.0015): against a robot stepping 2.7 px a
// frame from 180 px away straight below, the bullet meets it after 50 frames
// 135 px ahead (a 3-4-5 triangle). A robot leaving faster than the bullet or
// exactly as fast (no meeting point to solve for), decoying, out of energy
// for under 256 frames or moving 0.1 px or less draws a straight shot at its
// target point: 5 px ahead of and 4 px below its centre here, or the decoy
// at (100, 100) while it is out (mode 1). A lead point above the robot's
// reach or below the map's floor is held at body_top or map height x 16 -
// body_bottom.
TEST_F(AnglesTest, AimAtPlayerLeadsByTheMeetingPointOfRobotAndBullet)
{
    struct Case {
        const char* what;
        double player_x, player_y, last_x, last_y, x, y, speed;
        short body_top, body_bottom, decoy, empty_frames;
        short expected;
    } cases[] = {
        {"robot moving right", 200, 100, 197.3, 100, 200, 280, 3.0, 16, 16, 0, 256, 873},
        {"robot moving left", 200, 100, 202.7, 100, 200, 280, 3.0, 16, 16, 0, 256, 663},
        {"lead held at the robot's top reach", 200, 30, 198, 33, 100, 300, 3.0, 16, 16, 0, 256, 964},
        {"lead held at a lower top reach", 200, 30, 198, 33, 100, 300, 3.0, 40, 16, 0, 256, 969},
        {"lead held above the map's floor", 200, 770, 198, 767, 100, 500, 3.0, 16, 16, 0, 256, 60},
        {"lead held higher above the floor", 200, 770, 198, 767, 100, 500, 3.0, 16, 30, 0, 256, 57},
        {"decoying: straight at the decoy", 200, 100, 197.3, 100, 200, 280, 3.0, 16, 16, 1, 256, 685},
        {"a second decoy mode: straight at the robot", 200, 100, 197.3, 100, 200, 280, 3.0, 16, 16, 2, 256, 773},
        {"out of energy for 255 frames", 200, 100, 197.3, 100, 200, 280, 3.0, 16, 16, 0, 255, 773},
        {"robot outrunning the bullet", 200, 100, 197.3, 100, 100, 100, 1.0, 16, 16, 0, 256, 6},
        {"robot moving exactly 0.1 px", 0.1, 100, 0, 100, 0.1, 200, 0.1, 16, 16, 0, 256, 777},
        {"robot exactly as fast as the bullet", 0, 100, -4.5, 100, 300, 150, 3.0, 16, 16, 0, 256, 537},
    };
    balance_table[balance_level()][3] = 1000;
    player.body_facing = 0;
    player.hit_offset_x = 5;
    player.hit_offset_y = 4;
    player.decoy_x = 100;
    player.decoy_y = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.player_x = c.player_x;
        player.player_y = c.player_y;
        player.last_player_x = c.last_x;
        player.last_player_y = c.last_y;
        player.body_top = c.body_top;
        player.body_bottom = c.body_bottom;
        player.decoy_active = c.decoy;
        player.energy_empty_frames = c.empty_frames;
        EXPECT_EQ(aim_at_player(0, c.x, c.y, c.speed), c.expected);
    }
}
