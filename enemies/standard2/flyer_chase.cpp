// The cruise shared by the second set's small and ramming flyers.
#include "enemies/standard2/flyer_chase.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/shared/enemy_movement.h"
#include "platform/kit_sys.h"

namespace {

constexpr double heading_step = 4.8;
constexpr double edge_turn_step = 32;
constexpr double slowed = 0.25;       // of the cruise speed after a wall contact
constexpr double x_margin = 32;
constexpr double near_point = 32;
constexpr double near_speed = 0.8;
constexpr double hold_slowdown = 16;
constexpr int hold_every = 192;
constexpr int hold_frames = 48;

}  // namespace

void draw_chase_offsets(Enemy& e)
{
    // order matters: replays draw x first
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
}

double steer_flyer(Enemy& e, double x_base, double y_base)
{
    double cruise = e.work_d2;
    double wanted;
    if (e.phase > 0) {
        --e.phase;
        wanted = cruise * slowed;
    } else {
        double cx = e.x, cy = e.y;
        clamp_chase_point(static_cast<short>(x_margin), e.box_top, e.box_bottom, &cx, &cy, e.work_d0 + x_base,
                          e.work_d1 + y_base);
        if (e.spawn_value > 0) {
            cx = e.x;
            --e.spawn_value;
        }
        if (e.leave_off_screen) cy = -e.margin_y - 16;
        short aim = angle_to_point(e.x, e.y, cx, cy);
        double old_heading = e.heading;
        if ((e.y <= 0 && e.vy < 0) || (e.y >= map_height * 16.0 && e.vy > 0)) {
            // at the top or bottom of the map it turns hard on the spot
            e.heading = turn_toward_angle(aim, old_heading, edge_turn_step);
            wanted = 0;
        } else {
            e.heading = turn_toward_angle(aim, old_heading, heading_step);
            wanted = turn_falloff_speed(aim, old_heading, cruise);
        }
        if (e.spawn_value > 0) wanted /= hold_slowdown;
        double dx = cx - e.x, dy = cy - e.y;
        if (std::sqrt(dx * dx + dy * dy) < near_point) wanted = near_speed;
        // only while steering: a flyer slowed after a wall skips the beat
        if (e.state_timer % hold_every == 0) e.spawn_value = hold_frames;
    }
    return wanted;
}
