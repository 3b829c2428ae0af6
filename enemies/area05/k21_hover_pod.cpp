// Kind 21 of area 5: area 1's hover pod, larger, starting higher, with a
// turret under it; it comes back from the top of the view a while after its
// death.
#include <iterator>

#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/hover_pod.h"

namespace {

constexpr int own_kind = 21;
constexpr int successor_id = 149;      // kind 21 again, in the band of slots 480-799

// list, position, index, kind, offset, angle, no parent, parameter: the
// turret (parameter 1) behind the body, then the centre, left and right guns
const AreaPartSpec pod_parts[] = {
    {1, 0, 0, own_kind, 0, 32, 256, 0, 0, 1},
    {2, 0, 0, own_kind, 0, 24, 256, 0, 0, 0},
    {2, 1, 1, own_kind, -13, 24, 416, 0, 0, 0},
    {2, 2, 2, own_kind, 13, 24, 96, 0, 0, 0},
};
const HoverPodLook look = {-48, 48, 80, -16, 16, pod_parts, std::size(pod_parts)};

}  // namespace

void update_enemy_k21_area5(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_hover_pod(e, look); break;
    case enemy_live: run_hover_pod(e); break;
    case enemy_dying:
        explode_big(1, e.x, e.y, 1, 1);
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        wait_to_respawn_from_top(e, static_cast<short>(default_respawn_delay() * 2 / 3), successor_id, e.work_d2);
        break;
    default: break;
    }
}
