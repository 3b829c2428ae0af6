// The steering the area flyers of areas 4 to 6 and of the extra area share
// with the extra boss's body.
#include "enemies/shared/flyer_steering.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"

namespace {

constexpr short x_margin = 32;
constexpr double near_distance = 32;
constexpr double near_speed = 0.8;
constexpr double hover_slowdown = 1.0 / 16;
constexpr int hover_every = 192;
constexpr int hover_frames = 48;

}  // namespace

double chase_step(Enemy& e, const ChaseStep& s)
{
    double px = e.x, py = e.y;
    clamp_chase_point(x_margin, e.box_top, e.box_bottom, &px, &py, s.x_distance, s.y_distance);
    if (s.slow_hover && e.spawn_value > 0) {
        px = e.x;
        --e.spawn_value;
    }
    // a leaving flyer heads up out of the view, yet still slows near its chase point
    double toward_y = e.leave_off_screen == 1 && s.climbs_to_leave ? s.leave_y : py;
    short a = angle_to_point(e.x, e.y, px, toward_y);
    double old_heading = e.heading;
    e.heading = turn_toward_angle(a, e.heading, s.turn_rate);
    double wanted = turn_falloff_speed(a, s.falloff_from_old_heading ? old_heading : std::trunc(e.heading), s.cap);
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(a, e.heading, s.edge_turn);
        wanted = 0;
    }
    if (s.slow_hover && e.spawn_value > 0) wanted *= hover_slowdown;
    double dx = px - e.x, dy = py - e.y;
    if (std::sqrt(dx * dx + dy * dy) < near_distance) wanted = near_speed;
    if (s.slow_hover && e.state_timer % hover_every == 0) e.spawn_value = hover_frames;
    return wanted;
}
