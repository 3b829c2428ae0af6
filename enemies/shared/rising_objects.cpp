// The rise and the bob of the objects that come up from below.
#include "enemies/shared/rising_objects.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "enemies/shared/area_rules.h"

namespace {

constexpr double rise_speed = 1.6;
constexpr double slow_down_distance = 32;
constexpr double least_rise_speed = 0.1;
constexpr double bob_step = 4;
constexpr double bob_height = 16;
constexpr double start_rise_speed = -1.6;
constexpr short alert_parameter = 256;
constexpr int successor_id = 149;

}  // namespace

// An out-of-range master_enemy_index returns false with *surface_y untouched; otherwise the
// surface is that record's y.
bool find_liquid_surface(double* surface_y)
{
    if (master_enemy_index < 0 || master_enemy_index >= enemy_capacity) return false;
    *surface_y = enemy_table[master_enemy_index].y;
    return true;
}

void rise_to_placed_height(Enemy& e)
{
    double d = std::abs(e.work_d2 - e.work_d0);
    // Only the last 32 px set vy; farther out vy is left as it was (-1.6 after sink_below_map). At
    // 16 px vy is -0.8; at 1 px the ramp gives 0.05, raised to the floor 0.1.
    if (d < slow_down_distance) {
        double v = d * rise_speed / slow_down_distance;
        e.vy = -(v > least_rise_speed ? v : least_rise_speed);
    }
    // Smaller y is higher, so the rise is done once the base is at or above the placed height.
    if (e.work_d0 <= e.work_d2) {
        e.work_d0 = e.work_d2;
        e.phase = 0;
        e.vy = 0;
    }
}

void sink_to_placed_height(Enemy& e, double speed)
{
    double d = std::abs(e.work_d2 - e.work_d0);
    if (d < slow_down_distance) {
        double v = d * speed / slow_down_distance;
        e.vy = v > least_rise_speed ? v : least_rise_speed;
    }
    if (e.work_d0 >= e.work_d2) {
        e.work_d0 = e.work_d2;
        e.phase = 0;
        e.vy = 0;
    }
}

void bob_about_base(Enemy& e)
{
    e.work_d0 += e.vy;
    // The bob phase advances 4 a frame and is kept in range by reduce_angle_double.
    e.work_d1 = reduce_angle_double(e.work_d1 + bob_step);
    e.y = rotated_offset_x(e.work_d0, bob_height, 0, e.work_d1);
}

void sink_below_map(Enemy& e, double below)
{
    e.work_d2 = e.y;
    e.y = map_height * 16.0 + below;
    e.work_d0 = e.y;
    e.work_d1 = 0;
    e.vy = start_rise_speed;
}

void wait_to_rise_again(Enemy& e)
{
    // Half of default_respawn_delay, so a delay of 240 gives 120, with work_d2, the placed height,
    // passed on.
    wait_to_respawn(e, static_cast<short>(default_respawn_delay() / 2), alert_parameter, successor_id, e.work_d2);
}
