// The gun mount and the bobbing mount.
#include "parts/shared/part_mounts.h"

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

void mount_part(EnemyPart& part, bool on_parent)
{
    if (on_parent) place_part_on_parent(part);
    else place_part_on_owner(part);
    // The pull-back reads base_angle before mirror_part_aim may flip it, so the recoil follows the
    // aim as it stood before mirroring.
    pull_part_back_by_recoil(part);
    mirror_part_aim(part);
}

void mount_area_gun(EnemyPart& gun, bool on_parent)
{
    gun.facing = gun.owner->facing;
    mount_part(gun, on_parent);
}

void mount_bobbing_part(EnemyPart& part, bool on_parent, double radius)
{
    // Facing is set first because the bob in orbit_part_around_owner picks its side from the
    // part's own facing.
    part.facing = part.owner->facing;
    place_bobbing_part(part, on_parent, radius);
    mirror_part_aim(part);
}

void place_bobbing_part(EnemyPart& part, bool on_parent, double radius)
{
    if (on_parent) place_part_on_parent(part);
    else place_part_on_owner(part);
    // The bob also subtracts the recoil along base_angle, so no separate pull-back is needed here.
    orbit_part_around_owner(part, radius);
}
