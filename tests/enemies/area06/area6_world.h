#pragma once

#include "support/area_world.h"

// Stage 21 (area 6, first stage) on NORMAL: the area world's floor along
// row 10, the robot at (224, 136), no liquid line unless a test lays one.
class Area6World : public AreaWorld {
protected:
    Area6World() : AreaWorld(21) {}
};
