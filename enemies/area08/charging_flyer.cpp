// The movement the extra area's spinner and chargers share.
#include "enemies/area08/charging_flyer.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/world/enemy.h"
#include "core/world/score.h"
#include "enemies/shared/flyer_move.h"

namespace {

constexpr short hover_mode = 1, ramming_mode = 2;
constexpr int ramming_tile_damage = 10000;
constexpr int crushed = 1024;
constexpr double least_bounce_speed = 0.8;
constexpr int ramming_damage_class = 4, touch_damage_class = 0;

}  // namespace

double distance_to_aim_point(const Enemy& e)
{
    double dx = player_target_x() - e.x;
    double dy = player_target_y() - e.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool move_charging_flyer(Enemy& e, bool ramming)
{
    short turned = 0;
    // Tile damage of 10000 applies only while ramming; hovering passes 0, so the body does not cut
    // tiles.
    int result = fly_flyer(e, ramming ? ramming_tile_damage : 0, &turned, ramming ? ramming_mode : hover_mode);
    // A crush marks the body as dying but does not return here, so the bounce handling below still
    // runs.
    if (result == crushed) e.state = enemy_dying;
    // A negative result ends the frame with no bounce.
    if (result < 0) return false;
    e.heading = turned;
    e.heading_copy = turned;
    // This halves the speed with a floor: for example, 3.0 becomes 1.5, and 1.0 becomes 0.5 raised
    // to 0.8.
    e.work_d4 *= 0.5;
    if (e.work_d4 < least_bounce_speed) e.work_d4 = least_bounce_speed;
    return true;
}

void set_ramming_contact_damage(Enemy& e, bool ramming)
{
    // Class 4 applies only while ramming with no contact cooldown running.
    e.contact_damage = damage_of_class(ramming && e.contact_cooldown <= 0 ? ramming_damage_class : touch_damage_class);
}
