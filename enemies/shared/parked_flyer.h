#pragma once

struct AreaPartSpec;
struct Enemy;

// The flyers that may start parked on the ground (area 1's armed flyer, area
// 4's escort flyer, the extra area's gunship): one set-up and one take-off,
// told apart by their hit points, their parts, how each reads the ground
// below it and, for area 1's flyer, its own body and speeds.

enum class ParkedGround {
    not_empty,   // a tile_collision other than 0 parks it
    solid,       // only a tile_collision above 0 parks it
};

// what the take-off's speed loses a frame: the single-precision 0.09, widened
inline constexpr double take_off_braking = 0.09000000357627869;
// the heavy flyers' speed as they take off, and as they start
inline constexpr double heavy_take_off_speed = 2.4;

struct ParkedFlyer {
    int hp;
    const AreaPartSpec* parts;
    int part_count;
    ParkedGround ground;
    // the heavy flyers' values unless the kind says otherwise
    double appear_factor = 4.5;
    signed char circle[3] = {23, 8, -17};   // radius, x, y
    double take_off_speed = heavy_take_off_speed;
    double cruise_middle = 2.4;             // the cruise speed of slot 2 of 5
    double cruise_spread = 0.3;             // and its step from slot to slot
};

// State 1: the map count limit and the appearance check (either may end the
// record), hit points, score, body, parts, chase offsets (two rand draws, x
// first), the cruise speed by slot, and parked on the ground below its cell
// or flying. True once it has gone live.
bool start_parked_flyer(Enemy& enemy, const ParkedFlyer& kind);
// Parked (phase -2): true while it stays put (not leaving, unhurt and
// outside the view shrunk by 32 on every side); else it takes off straight up
// at the kind's take-off speed. Then, taking off (phase -1): the take-off
// body box, the speed braked by the single-precision 0.09 and, once it is
// exactly 0, the cruise (phase 0, state timer 0). `unhurt` is the member's
// own hit-point test.
bool hold_parked_or_take_off(Enemy& enemy, bool unhurt, double take_off_speed = heavy_take_off_speed);
// After the steering: the flight speed moves toward the wanted speed by a
// 32nd of the cruise speed (step_flight_speed on the member's record).
void move_flight_speed_toward(Enemy& enemy, double wanted);

// The take-off's speed after a frame's braking.
double brake_take_off_speed(double speed);
// The flight speed after the steering's step toward `wanted`, a 32nd of the
// cruise speed. At the cruise speed 3.0 that step (0.09375) outruns the
// take-off's braking (0.09): taken while taking off, the speed would settle
// on the wanted speed, never come down to 0, and the take-off (with the guns
// it holds) would last until a wall bounce; so while taking off a step larger
// than the braking is not taken and the speed is left to the braking.
double step_flight_speed(double speed, double wanted, double cruise, bool taking_off);
