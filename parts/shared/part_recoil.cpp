// Placing a part that kicks back when it fires: the gun barrels, the boss
// turrets and the jet flames that ride on them.
#include "core/geometry/angles.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

void pull_part_back_by_recoil(EnemyPart& p)
{
    double s = owner_part_scale(p);
    int a = truncated_angle(p.base_angle);
    // order matters: replays see these products rounded in this order
    p.x -= p.recoil * s * cos_table[a];
    p.y -= p.recoil * s * sin_table[a];
}

void place_part_with_recoil(EnemyPart& p)
{
    if (p.parent_part) place_part_on_parent(p);
    else place_part_on_owner(p);
    pull_part_back_by_recoil(p);
}
