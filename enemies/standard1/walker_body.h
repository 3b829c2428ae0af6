#pragma once

struct Enemy;

// The body a walker of the first set starts its life with, from its row of
// values: the walkers differ only in these and in the parts they make next.
struct WalkerBody {
    double rough_radius;
    double margin;                 // both ways; -1 never culled
    int hp;
    signed char circles[3][3];     // radius, x, y; a radius of 0 ends them
    short box_half_width, box_top, box_bottom;
    bool stands_on_cell;           // the feet put 8 below the spawn point
};

// Live with the body's hit points, its standard score, circles and box,
// facing the aim point, and in area 2's stages hurt by the liquid line.
void start_walker_body(Enemy& enemy, const WalkerBody& body);
