#pragma once

#include <cstdint>

// Items and robot-change carriers: 64 records. What each kind does is the
// item update's.

constexpr int aux_object_capacity = 64;

// A fresh record is all zero, as the stage reset leaves the table; the spawn
// writes the -1 markers itself.
struct AuxObject {
    int state = 0;                   // 0 free, 1 new, 2 live
    int counter = 0;
    int kind = 0;                    // 0-6
    short change_timer = 0;
    double x = 0, y = 0;
    double vy = 0;
    short overlay_mode = 0;          // -1 none, 1 carriers
    short overlay_frame = 0;
    short overlay_strength = 0;
    int overlay_offset_y = 0;
    short cell_column = 0, cell_row = 0; // the tile under a resting item, -1 not yet found
    short box_half_width = 0, box_top = 0, box_bottom = 0;
    uint8_t falls = 0;
    short ride_slot = 0;             // solid enemy it rests on, -1 none
    short pickup_radius = 0;
    int margin_x = 0, margin_y = 0;
};

extern AuxObject aux_objects[aux_object_capacity];
extern short aux_object_count;       // one past the highest slot in use
