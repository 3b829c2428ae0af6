/*
 * Shared by the area-3 boss parts: balance_speed scales a base speed by the balance table's speed
 * factor (factor 1000, base 8 gives 12, capped at 16), and step_release drives a release cycle.
 * Its phase counts up from 1, releases once, on phase 18, the first multiple of 6 above 16, then
 * ends at phase 24, leaving counter at 2.
 */
#include "bosses/area03/boss_shared.h"

#include <algorithm>

#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"

namespace boss3 {

namespace {

constexpr int speed_factor_entry = 5;
constexpr double balance_speed_unit = 0.0015;
constexpr double fastest = 16;
constexpr short release_from = 16;
constexpr short release_every = 6;
constexpr short release_end = 24;

}  // namespace

double balance_speed(double base)
{
    double k5 = balance_table[balance_level()][speed_factor_entry];
    // order matters: k5 x base first, then the unit; grouping the constants rounds otherwise
    return std::min(fastest, k5 * base * balance_speed_unit);
}

int step_release(EnemyPart& p)
{
    // A phase of 0 or less means no cycle is running, so nothing advances.
    if (p.phase < 1) return 0;
    ++p.phase;
    p.countdown = 0;
    int release = 0;
    if (p.counter == 0 && p.phase > release_from && p.phase % release_every == 0) {
        p.counter = 1;
        release = 1;
    }
    if (p.phase >= release_end) {
        p.counter = 2;
        p.phase = 0;
    }
    return release;
}

}  // namespace boss3
