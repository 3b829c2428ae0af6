#pragma once

// Hurts the robot in play (armour, its 32-frame hit window, shake, sound)
// and handles its destruction. The hit kind is accepted and ignored.
void damage_player(int amount, int hit_kind = 0);
