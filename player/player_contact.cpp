/*
 * Resolves a body contact between an enemy (or one of its parts) and the robot. The part takes the
 * 75 damage when its damage_mode is 1; otherwise the enemy does. The robot takes class-2 damage
 * unless spared by the caller or covered by an energy or arrival field. Both sides are then
 * knocked apart, and the robot's knock-back speed and the enemy's contact cooldown block any
 * repeat while either is above zero.
 */
#include "player/player_contact.h"

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "player/player_damage.h"

void enemy_touches_player(Enemy& e, EnemyPart* part, double contact_x, short no_robot_damage, double contact_y)
{
    constexpr int toucher_damage = 75;
    constexpr double knockback = 3.2;
    // While the robot is still flying back or this enemy's cooldown runs, the contact does
    // nothing, so one touch counts once.
    if (player.knockback_speed > 0 || e.contact_cooldown > 0)
        return;
    if (part && part->damage_mode == 1) {
        if (part->hp > 0)
            damage_enemy_part(*part, toucher_damage);
    } else if (e.hp > 0) {
        damage_enemy(e, toucher_damage);
    }
    // Field slots of -1 mean no field, so either field being up spares the robot.
    if (no_robot_damage == 0 && player.energy_field_slot < 0 && player.arrival_field_slot < 0)
        damage_player(damage_of_class(2), 0);
    player.knockback_speed = knockback;
    // The robot's angle points from the contact point toward the robot, away from what hit it.
    player.knockback_angle = angle_to_point(contact_x, contact_y, player.player_x, player.player_y);
    // The enemy's cooldown takes the same 3.2 as the robot's knock-back speed.
    e.contact_cooldown = knockback;
    // With 1024 angle units to a turn, adding 512 sends the enemy straight opposite the robot, and
    // reduce_angle wraps the sum.
    e.knock_angle = static_cast<short>(reduce_angle(player.knockback_angle + 512));
}
