// Until the part kinds are built: parts stay where they are. A later change replaces this file.
#include "core/world/enemy_part.h"
#include "parts/enemy_part_update.h"

void update_enemy_part(EnemyPart& part, int)
{
    if (part.state == 0) reset_enemy_part(part);
}
