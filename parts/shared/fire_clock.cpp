// The fire clock that most guns, hatches and boss weapons wait out between
// attacks.
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

bool run_fire_clock(int& clock, int interval, bool held)
{
    if (held) {
        // takes back the driver's rise that follows this update
        --clock;
        return false;
    }
    if (clock < interval) return false;
    clock = 0;
    return true;
}

bool run_fire_clock(EnemyPart& p, bool held)
{
    return run_fire_clock(p.countdown, p.interval, held);
}
