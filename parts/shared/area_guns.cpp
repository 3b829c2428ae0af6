// Gun helpers shared by the area part kinds.
#include "parts/shared/area_guns.h"

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"

namespace {

// The side is negated when the owner faces 0; without an owner it stays as given.
double signed_side(const EnemyPart& gun, double side) { return gun.owner && gun.owner->facing == 0 ? -side : side; }

}  // namespace

// Both muzzle coordinates rotate by the gun's base angle rather than its current angle.
double area_muzzle_x(const EnemyPart& gun, double along, double side)
{
    return rotated_offset_x(gun.x, along, signed_side(gun, side), gun.base_angle);
}

double area_muzzle_y(const EnemyPart& gun, double along, double side)
{
    return rotated_offset_y(gun.y + gun.hit_offset_y, along, signed_side(gun, side), gun.base_angle);
}

bool is_target_behind(const EnemyPart& gun)
{
    bool left = gun.owner && gun.owner->facing == 0;
    return left ? player_target_x() > gun.x : player_target_x() < gun.x;
}

// Facing 0 clamps the aim to 384 to 768; a target to the right gives 384 when lower, else 512.
// Otherwise it clamps to 768 to 1152, and a target to the left gives 128 when lower, else 0.
double front_arc_aim(const EnemyPart& gun, double x, double y, double speed)
{
    double a = aim_at_player(0, x, y, speed);
    bool lower = player_target_y() > gun.y;
    if (gun.owner && gun.owner->facing == 0) {
        a = clamp_angle_to_arc(384, 768, 0, a);
        if (player_target_x() > gun.x) a = lower ? 384 : 512;
    } else {
        a = clamp_angle_to_arc(768, 1152, 0, a);
        if (player_target_x() < gun.x) a = lower ? 128 : 0;
    }
    return a;
}

double rest_angle_of(const EnemyPart& gun, short left, short right)
{
    return gun.owner && gun.owner->facing == 0 ? left : right;
}

// Every area bullet uses the same fixed arguments around position, speed, angle and margin.
void fire_area_bullet(int kind, double x, double y, double speed, double angle, double margin)
{
    spawn_enemy_bullet(kind, 1, 0, 0, 0, x, y, speed, angle, margin, 0);
}
