/*
 * Boost energy use falls by 4 per level from 24 at level 0, while regain rises by 8 per level from
 * 24.
 */
#include "player/upgrades.h"

short boost_energy_use(int level) { return static_cast<short>((6 - level) * 4); }

short boost_energy_regain(int level) { return static_cast<short>(level * 8 + 24); }
