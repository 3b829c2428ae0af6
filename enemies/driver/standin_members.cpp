/*
 * Brings a spawned enemy into play at picture column 0 and frees a dying one.
 */
#include "enemies/driver/standin_members.h"

#include "core/world/enemy.h"

void run_standin_enemy(Enemy& e)
{
    if (e.state == enemy_spawned) {
        e.frame = 0;
        e.state = enemy_live;
    } else if (e.state == enemy_dying) {
        e.state = enemy_free;
    }
}
