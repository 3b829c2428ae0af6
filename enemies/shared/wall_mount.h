#pragma once

struct Enemy;

// The pods, hatches and launchers fixed to the terrain: each is seated on the
// first solid neighbour tile (solid_tile.h) of its map cell when it spawns,
// and comes off (torn_off_fall.h) once a tile it is seated on is gone.

// The mount angle of each side: the way the record faces out of its tile.
constexpr short floor_mount = 768, ceiling_mount = 256, left_wall_mount = 0, right_wall_mount = 512;

// The sides, in the order the search tries them.
constexpr int wall_below = 0, wall_above = 1, wall_left = 2, wall_right = 3;
constexpr int no_wall = -1;

// Where a kind sits once seated, alike on every side: `lift` out from its
// tile (negative: into it), `along` the tile's face (rightward on a floor or
// ceiling, downward on a wall).
struct WallSeat {
    double lift;
    double along;
};

// Seats the record on the first solid neighbour of its map cell, tried below,
// above, left, right: its angle becomes that side's mount angle and it moves
// by the seat. Returns the side, or no_wall when none is solid: the record
// then keeps its spawn angle and place.
int mount_on_wall(Enemy& enemy, const WallSeat& seat);

// True while the tiles the record is seated on are all solid: the neighbour
// its mount angle points into (768 below, 256 above, 0 left, any other
// right), and from it along the face the tiles first to last (0 to 0: that
// tile alone; 1 the next one right or down, -1 the one before).
bool is_wall_mount_held(const Enemy& enemy, int first, int last);
