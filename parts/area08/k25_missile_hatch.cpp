// Part kind 25 of the extra area: the launch hatch of the rising body, which
// sends twenty missiles up at a time while the robot is near.
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "parts/part_members.h"
#include "parts/shared/launch_hatch.h"
#include "platform/kit_sys.h"

namespace {

constexpr int missile_kind = 4;
constexpr int straight_up_left = 672;  // up to 96 either side of straight up
constexpr int launch_spread = 193;
constexpr double launch_height = 36;

void launch_missile(const EnemyPart& p)
{
    spawn_heavy_projectile(missile_kind, 0, p.x, p.y - launch_height, straight_up_left + sys_rand() % launch_spread, 0);
}

constexpr LaunchHatchValues missile_hatch = {24, 3, 4, 20, launch_missile};

}  // namespace

void update_part_k25_area8(EnemyPart& p) { update_launch_hatch(p, missile_hatch); }
