/*
 * Moves state 1 to 2 and 3 to 0, leaving other states.
 */
#include "parts/driver/standin_parts.h"

#include "core/world/enemy_part.h"

void run_standin_part(EnemyPart& p)
{
    if (p.state == 1) p.state = 2;
    else if (p.state == 3) p.state = 0;
}
