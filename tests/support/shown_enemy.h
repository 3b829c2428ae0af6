#pragma once

#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"

// Runs an enemy's frames through `update` until it is live and fully shown
// (its appearance over), at most `frames` of them.
template <class Update>
void run_until_shown(Enemy& e, Update update, int frames = 100)
{
    for (int f = 0; f < frames && (e.state != enemy_live || e.appear_phase != 0); ++f) update(e);
}

// The same through the driver's update.
inline void run_until_shown(Enemy& e, int frames = 100)
{
    run_until_shown(e, [](Enemy& r) { update_enemy(r, 0); }, frames);
}
