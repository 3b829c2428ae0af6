#pragma once

#include <cstdint>

// Items and robot-change carriers: 64 records. What each kind does is the
// item update's.

constexpr int aux_object_capacity = 64;

struct AuxObject {
    int state;                       // 0 free, 1 new, 2 live
    int counter;
    int kind;                        // 0-6
    short change_timer;
    double x, y;
    double vy;
    short overlay_mode;              // -1 none, 1 carriers
    short overlay_frame;
    short overlay_strength;
    int overlay_offset_y;
    short cell_column, cell_row;     // the tile under a resting item, -1 not yet found
    short box_half_width, box_top, box_bottom;
    uint8_t falls;
    short ride_slot;                 // solid enemy it rests on, -1 none
    short pickup_radius;
    int margin_x, margin_y;
};

extern AuxObject aux_objects[aux_object_capacity];
extern short aux_object_count;       // one past the highest slot in use
