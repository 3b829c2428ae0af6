#pragma once

struct Enemy;

// What the objects that rise out of the liquid or from below the map share
// (the area-2 lava launcher, the area-3 missile pod): their base height is
// work_d0, their placed height work_d2, their bob phase work_d1.

// Whether the stage has a liquid line; its surface into *surface_y.
bool find_liquid_surface(double* surface_y);
// One frame of the rise (phase -1): the last 32 px slow down, never below
// 0.1 a frame; at the placed height phase 0 and the rise stops.
void rise_to_placed_height(Enemy& enemy);
// One frame of the sink from above the map (phase -1), the rise mirrored:
// the last 32 px slow down from `speed`, never below 0.1 a frame.
void sink_to_placed_height(Enemy& enemy, double speed);
// The base moves by vy and the body bobs 16 px about it.
void bob_about_base(Enemy& enemy);

// Keeps the placed spot as the placed height and moves the body `below` px
// under the map's last row, rising from there with a fresh bob phase.
void sink_below_map(Enemy& enemy, double below);
// The wait after its death: half the usual respawn delay, then kind 21
// again, in the band of slots 480-799, at the placed height.
void wait_to_rise_again(Enemy& enemy);
