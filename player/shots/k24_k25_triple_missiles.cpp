// Robot 10's weapons. The triple missiles stop, spread into a column and fly
// on forward; the hyper triple missiles rise or fall to their rows and then
// speed off forward.
#include <cmath>

#include "player/shots/shot_members.h"

namespace {

const ShotStart triple_start = {6.4, {{8, 0, 0}}, 69, 60, 64, 16, 1, 20};
constexpr double cruise_speed = 6.4;
constexpr double braking = 0.5;
constexpr double row_step = 3.2;          // spread speed per row
constexpr int spread_frames = 8;
constexpr double cruise_acceleration = 0.25;
// The phase is kept in param_c, and the four phases run in this order.
constexpr short phase_braking = 0;
constexpr short phase_spreading = 1;
constexpr short phase_settling = 2;
constexpr short phase_cruising = 3;

const ShotStart hyper_start = {0, {{11, 0, 0}}, 88, 100, 55, 16, 1, 35};
constexpr int hyper_rise_frames = 16;

}  // namespace

void update_shot_k24_triple_missile(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, triple_start);
        // param_b keeps the cruise speed to return to after the spread.
        s.param_b[slot] = cruise_speed;
        s.work_a[slot] = 0;
        s.work_b[slot] = 0;
        // The forward angle, 0 or 512, comes from the sign of the starting vx and is restored when
        // cruising begins.
        s.angle[slot] = s.vx[slot] > 0 ? 0 : 512;
        s.param_c[slot] = phase_braking;
        break;
    case 2:
        step_flight_frame(slot, 4, 8);
        switch (s.param_c[slot]) {
        case phase_braking:
            // At 0.5 per update, 6.4 reaches zero in thirteen updates.
            s.speed[slot] = step_toward(s.speed[slot], 0, braking);
            if (s.speed[slot] == 0) {
                s.param_c[slot] = phase_spreading;
                // The sign of param_a picks the sideways heading, and its size sets the spread
                // speed: param_a = -2 gives heading 256 and a peak of 6.4. A param_a of zero gives
                // a peak of 0, so that missile never moves sideways.
                s.heading[slot] = s.param_a[slot] < 0 ? 256 : 768;
                s.work_a[slot] = std::fabs(s.param_a[slot] * row_step);
                s.param_a[slot] = 0;   // from here it counts frames
            }
            break;
        case phase_spreading:
            // The speed rises by an eighth of the peak per update, so it reaches the peak on the
            // eighth step; the phase lasts nine updates.
            s.speed[slot] = step_toward(s.speed[slot], s.work_a[slot], s.work_a[slot] / 8);
            if (++s.param_a[slot] > spread_frames) {
                s.param_a[slot] = 0;
                s.param_c[slot] = phase_settling;
            }
            break;
        case phase_settling:
            // The speed falls at the same rate, so settling covers the same distance as spreading
            // and ends at rest.
            s.speed[slot] = step_toward(s.speed[slot], 0, s.work_a[slot] / 8);
            if (++s.param_a[slot] > spread_frames) {
                s.param_a[slot] = 0;
                s.param_c[slot] = phase_cruising;
                s.heading[slot] = s.angle[slot];
            }
            break;
        case phase_cruising:
            // From rest, the speed rises 0.25 per update and takes 26 updates to reach 6.4 again.
            s.speed[slot] = step_toward(s.speed[slot], s.param_b[slot], cruise_acceleration);
            // work_b adds up the distance flown while cruising.
            s.work_b[slot] += s.speed[slot];
            break;
        default: break;
        }
        // Velocity is rebuilt from the heading and speed on each update, so the phases only have
        // to change those two values.
        set_velocity_along(slot, s.heading[slot]);
        move_by_velocity(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}

void update_shot_k25_hyper_triple_missile(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, hyper_start);
        // Half of param_a becomes the starting vertical speed, and a sixth of that is the braking
        // step: param_a = 6 gives vy 3, which stops six steps after braking begins.
        s.work_b[slot] = s.param_a[slot] * 0.5;
        s.work_a[slot] = s.work_b[slot] / 6;
        s.param_a[slot] = 0;   // phase
        // The forward sign is read from the starting angle before the angle is reset to 0 or 512.
        s.param_c[slot] = cos_table[reduce_angle(s.angle[slot])] > 0 ? 1 : -1;
        s.vx[slot] = 0;
        s.vy[slot] = s.work_b[slot];
        s.angle[slot] = s.param_c[slot] > 0 ? 0 : 512;
        break;
    case 2:
        step_flight_frame(slot, 4, 8);
        if (s.param_a[slot] == 0) {
            // The vertical speed is held for the first sixteen counts; fabs keeps the step
            // positive when the speed is negative.
            if (s.counter[slot] > hyper_rise_frames) {
                s.vy[slot] = step_toward(s.vy[slot], 0, std::fabs(s.work_a[slot]));
                if (s.vy[slot] == 0) s.param_a[slot] = 1;
            }
        } else if (s.param_a[slot] == 1) {
            // vx moves toward param_c times param_b by a sixteenth of param_b per update, so it
            // reaches full forward speed in sixteen updates.
            s.vx[slot] = step_toward(s.vx[slot], s.param_c[slot] * s.param_b[slot], s.param_b[slot] / 16);
        }
        move_by_velocity(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
