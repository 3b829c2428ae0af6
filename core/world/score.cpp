/*
 * Keeps the run's score capped and turns damage classes into damage.
 */
#include "core/world/score.h"

#include "core/world/player_state.h"

void add_score(int value)
{
    // Summed in 64 bits so the int cannot wrap before the cap.
    long long total = static_cast<long long>(run.score) + value;
    if (total > SCORE_MAX)
        total = SCORE_MAX;
    run.score = static_cast<int>(total);
}

int damage_of_class(int damage_class)
{
    if (damage_class < 0 || damage_class > 10)
        return 0;
    return 11 * damage_class + 1;
}
