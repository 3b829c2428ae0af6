#pragma once

#include "support/area_world.h"

// Stage 21 (area 6, first stage) on NORMAL: the area world's floor along
// row 10, the robot at (224, 136), no liquid line unless a test lays one.
class Area6World : public AreaWorld {
protected:
    Area6World() : AreaWorld(21) {}
    // The first live record of a kind in the band from slot 480, or null.
    static Enemy* in_upper_band(int kind)
    {
        for (int s = enemy_band_start[3]; s < enemy_band_end[3]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == kind) return &enemy_table[s];
        return nullptr;
    }
};
