// Seating a record on the terrain, and the test that its seat is still there.
#include "enemies/shared/wall_mount.h"

#include "core/world/enemy.h"
#include "enemies/shared/solid_tile.h"

namespace {

struct Side {
    int column, row;   // the neighbour tile, from the record's map cell
    short angle;
};

// in the order the search tries them
constexpr Side sides[4] = {
    {0, 1, floor_mount},
    {0, -1, ceiling_mount},
    {-1, 0, left_wall_mount},
    {1, 0, right_wall_mount},
};

int side_of_angle(short angle)
{
    switch (angle) {
    case floor_mount: return wall_below;
    case ceiling_mount: return wall_above;
    case left_wall_mount: return wall_left;
    default: return wall_right;
    }
}

}  // namespace

int mount_on_wall(Enemy& e, const WallSeat& seat)
{
    int side = no_wall;
    for (int s = 0; s < 4 && side == no_wall; ++s)
        if (is_solid_tile(e.cell_column + sides[s].column, e.cell_row + sides[s].row)) side = s;
    // a seat with nothing along its face still adds 0 there, which leaves a
    // placed record where it was: it stands on a cell centre, never at -0
    switch (side) {
    case wall_below:
        e.y -= seat.lift;
        e.x += seat.along;
        break;
    case wall_above:
        e.y += seat.lift;
        e.x += seat.along;
        break;
    case wall_left:
        e.x += seat.lift;
        e.y += seat.along;
        break;
    case wall_right:
        e.x -= seat.lift;
        e.y += seat.along;
        break;
    default: return no_wall;
    }
    e.angle = sides[side].angle;
    return side;
}

bool is_wall_mount_held(const Enemy& e, int first, int last)
{
    const Side& s = sides[side_of_angle(e.angle)];
    int step_column = s.row != 0 ? 1 : 0;   // along a floor or ceiling: rightward
    int step_row = 1 - step_column;         // along a wall: downward
    for (int i = first; i <= last; ++i)
        if (!is_solid_tile(e.cell_column + s.column + i * step_column, e.cell_row + s.row + i * step_row))
            return false;
    return true;
}
