// Kind 21 of area 1: a hover pod with three gun pods under it; it comes back
// a while after its death when the robot is near its column.
#include <iterator>

#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/hover_pod.h"

namespace {

constexpr int gun_kind = 21;
constexpr short alert_parameter = 768;
constexpr int successor_id = 149;      // kind 21 again, in the band of slots 480-799

// list, position, index, kind, offset, angle, no parent, parameter: the
// centre, left and right guns
const AreaPartSpec pod_parts[] = {
    {2, 0, 0, gun_kind, 0, 32, 256, 0, 0, 0},
    {2, 1, 1, gun_kind, -13, 32, 416, 0, 0, 0},
    {2, 2, 2, gun_kind, 13, 32, 96, 0, 0, 0},
};
const HoverPodLook look = {-40, 40, 72, -8, 24, pod_parts, std::size(pod_parts)};

}  // namespace

void update_enemy_k21_area1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_hover_pod(e, look); break;
    case enemy_live: run_hover_pod(e); break;
    case enemy_dying:
        explode_big(1, e.x, e.y, 1, 1);
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        wait_to_respawn(e, default_respawn_delay(), alert_parameter, successor_id, e.work_d2);
        break;
    default: break;
    }
}
