#pragma once

#include "bosses/common/boss_conventions.h"

struct Enemy;

// What every boss member does until its own is built: it appears as a
// counted boss with one hit circle and stand-in hit points, registers its
// gauge, and when shot down falls as a wreck, flashes the screen and ends
// the fight, so that its stage can be cleared.
void run_standin_boss(Enemy& boss, short hold);
