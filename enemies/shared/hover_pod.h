#pragma once

#include "enemies/shared/area_rules.h"

struct Enemy;

// What tells one area's hover pod from another's: where it starts above the
// map, its size, its hit circles and the parts it carries (list 2 positions
// 0-2 are always the centre, left and right guns).
struct HoverPodLook {
    double above_map;
    short rough_radius, margin;
    short upper_hit_y, lower_hit_y;
    const AreaPartSpec* parts;
    int part_count;
};

// The pod's first frame and its live frames; the caller keeps its own death
// and respawn rule.
void spawn_hover_pod(Enemy& pod, const HoverPodLook& look);
void run_hover_pod(Enemy& pod);
