// Until the staff roll is built: the rolling record comes into play and
// shows nothing. A later change replaces this file.
#include "core/world/enemy.h"
#include "frontend/staff_roll.h"

void staff_roll(Enemy& e)
{
    if (e.state == enemy_spawned) e.state = enemy_live;
}
