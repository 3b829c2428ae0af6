#pragma once

#include "player/shots/shots.h"
#include "player/weapons/weapons.h"

// One frame of the robot in play: movement, weapons, firing.
void update_player();
// One frame of one item or robot-change carrier.
void update_aux_object(short slot);
