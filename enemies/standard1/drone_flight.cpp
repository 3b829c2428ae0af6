// The steered flight of the first set's drones and bomber.
#include "enemies/standard1/drone_flight.h"

#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr double recoil_factor = 0.25;
constexpr int leave_after = 512;

}  // namespace

bool is_over_placed_limit(const Enemy& e, int limit)
{
    // Only records with spawn_flag 1 are counted; others, and a kind with no count, are never over
    // the limit.
    const KindCount* count = e.spawn_flag == 1 ? kind_count_of(e.kind) : nullptr;
    return count && count->live_last >= limit;
}

void apply_placed_leave_rule(Enemy& e, int limit)
{
    if (e.spawn_flag != 1) return;
    const KindCount* count = kind_count_of(e.kind);
    int n = count ? count->live_left : 0;
    // With limit 4: 5 alive leaves, 4 alive leaves once state_timer reaches 512, 3 stays and
    // clears the flag.
    e.leave_off_screen = n > limit || (n == limit && e.state_timer >= leave_after) ? 1 : 0;
}

double drone_recoil_speed(Enemy& e)
{
    --e.phase;
    // A cruise cap of 2.4 gives 0.6.
    return e.work_d2 * recoil_factor;
}

bool move_steered_drone(Enemy& e, double wanted)
{
    // A step of a 32nd of the cruise cap: 0.075 at 2.4.
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / 32);
    return fly_and_bounce(e);
}
