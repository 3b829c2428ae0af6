// The area-2 twins' part kinds 31 (twin 0) and 33 (twin 1): twin 0's arm
// gun is a spread gun, twin 1's a gatling that spins its barrels.
#include "bosses/area02/boss_twin_layout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"

using namespace twins;

namespace {

constexpr int spread_bullet_kind = 3;
// angle offset from the base, speed; in this order
constexpr double spread_shots[10][2] = {{-80, 3.6}, {80, 3.6}, {0, 3.6},   {-120, 3.0}, {120, 3.0},
                                        {-40, 3.0}, {40, 3.0}, {-80, 2.4}, {80, 2.4},   {0, 2.4}};
constexpr int gatling_bullet_kind = 3;
constexpr double gatling_speed = 4.8;

void fire_spread(EnemyPart& gun, double mx, double my)
{
    for (const auto& shot : spread_shots)
        spawn_midboss_bullet(spread_bullet_kind, mx, my, shot[1], reduce_angle_double(gun.base_angle + shot[0]));
}

void fire_gatling(EnemyPart& gun, double mx, double my)
{
    spawn_midboss_bullet(gatling_bullet_kind, mx, my, gatling_speed, gun.base_angle);
}

const WalkerTwinGuns guns = {
    32, 2,
    {{16, 0, 1, 1, 2, 45, 6.0, fire_spread}, {20, 4, 1, 16, 17, 48, 6.0, fire_gatling}},
    {16, 5, 1, 1, 2, 50, 10.0, fire_twin_shoulder_gun},
    gatling_last_frame,
    false,
};

}  // namespace

void update_boss_part_k31_area2(EnemyPart& p) { update_walker_twin_part(p, guns); }
