// Part kind 26 of area 6: the launch hatch of the riser, which sends ten
// bubble drones up at a time while the robot is near.
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/part_members.h"
#include "parts/shared/launch_hatch.h"
#include "platform/kit_sys.h"

namespace {

constexpr int drone_spawn_id = 91;     // kind 27 in band 160-479
constexpr int straight_up_left = 672;  // up to 96 either side of straight up
constexpr int launch_spread = 193;
constexpr double launch_height = 16;

void launch_drone(const EnemyPart& p)
{
    spawn_enemy(drone_spawn_id, static_cast<short>(straight_up_left + sys_rand() % launch_spread), p.x,
                p.y - launch_height, -1, -1, 0, 0, 0, 0, 0);
}

constexpr LaunchHatchValues drone_hatch = {72, 4, 6, 10, launch_drone};

}  // namespace

void update_part_k26_area6(EnemyPart& p) { update_launch_hatch(p, drone_hatch); }
