/*
 * Runs the drift-and-charge step cycle of an Enemy. step_drift_and_charge first spends any stun
 * frames at a fixed crawl speed; otherwise step returns the wanted speed and moves the step on. It
 * calls the caller's pick function once the speed has fallen to 0 while settling or aiming.
 * Charging and braking also set the acceleration, and stun_after_bounce slows the body and ends
 * its leg.
 */
#include "bosses/area03/midboss_and_boss_drift_and_charge.h"

#include <cmath>

#include "core/geometry/angles.h"

namespace {

constexpr double drift_speed = 2.4, charge_speed = 4.8;
constexpr double charge_acceleration = 4.8;
constexpr double stunned_speed = 0.6;
constexpr short stun_frames = 64;
constexpr int drift_legs = 3;
constexpr double near_robot = 96;
constexpr double bounced_share = 0.5, bounced_slowest = 0.8;

double step(Enemy& e, double* acceleration, DriftPick pick_drift, DriftPick pick_charge)
{
    switch (e.spawn_value) {
    case drift_settling:
        if (e.work_d4 == 0) pick_drift(e);
        return 0;
    case drift_drifting:
        e.work_d2 += e.work_d4;
        // A leg ends once the distance travelled reaches its length; the third finished leg leads
        // to aiming instead of settling.
        if (e.work_d2 >= e.work_d3) {
            ++e.work_i0;
            e.spawn_value = drift_settling;
            if (e.work_i0 >= drift_legs) {
                e.spawn_value = drift_aiming;
                e.work_i0 = 0;
            }
        }
        return drift_speed;
    case drift_aiming:
        if (e.work_d4 == 0) pick_charge(e);
        return 0;
    case drift_charging:
        *acceleration = charge_acceleration;
        e.work_d2 += e.work_d4;
        // The charge ends at its length or once within 96 px of the robot, whichever comes first.
        if (e.work_d2 >= e.work_d3 || distance_to_point(e, player_target_x(), player_target_y()) < near_robot)
            e.spawn_value = drift_braking;
        return charge_speed;
    case drift_braking:
        *acceleration = charge_acceleration;
        // Braking lasts until the speed has fallen to exactly 0.
        if (e.work_d4 == 0) e.spawn_value = drift_settling;
        return 0;
    default: return 0;
    }
}

}  // namespace

double distance_to_point(const Enemy& e, double x, double y)
{
    double dx = x - e.x, dy = y - e.y;
    return std::sqrt(dx * dx + dy * dy);
}

double step_drift_and_charge(Enemy& e, double* acceleration, DriftPick pick_drift, DriftPick pick_charge)
{
    if (e.phase > 0) {
        --e.phase;
        return stunned_speed;
    }
    return step(e, acceleration, pick_drift, pick_charge);
}

void stun_after_bounce(Enemy& e)
{
    // A speed of 4.8 becomes 2.4; a speed of 1.2 would become 0.6, so 0.8 is used.
    e.work_d4 = e.work_d4 * bounced_share < bounced_slowest ? bounced_slowest : e.work_d4 * bounced_share;
    e.phase = stun_frames;
    // The distance pushed past the length makes the next non-stunned step end the drift leg or the
    // charge.
    if (e.spawn_value == drift_drifting || e.spawn_value == drift_charging) e.work_d2 = e.work_d3 + 1;
}
