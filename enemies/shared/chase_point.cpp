// The chase point of the flyers: near the aim point, inside the view and
// above the map bottom or the liquid line.
#include <algorithm>

#include "core/drawing/frame.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/shared/enemy_movement.h"

namespace {

// Rows the flyers keep above: the liquid line's row while there is one.
double bottom_rows()
{
    if (master_enemy_index >= 0 && master_enemy_index < enemy_capacity)
        return enemy_table[master_enemy_index].spawn_value;
    return map_height;
}

}  // namespace

void clamp_chase_point(short x_margin, short top_margin, short bottom_margin, double* chase_x, double* chase_y,
                       double x_distance, double y_distance)
{
    double tx = aim_point_x(), ty = aim_point_y();
    double e = y_distance / 3;
    double y = ty;
    if (ty > *chase_y) y = ty - e;
    else if (ty < *chase_y) y = ty + e;
    if (y < top_margin - scroll_y) y = top_margin - scroll_y;
    else y = std::min({y, bottom_rows() * 16 - bottom_margin, playfield_height - scroll_y - bottom_margin});

    double d = x_distance * 1.5;
    double x;
    if (*chase_x > tx) x = std::min(tx + d, playfield_width - scroll_x - x_margin);
    else x = std::max(tx - d, x_margin - scroll_x);
    *chase_x = x;
    *chase_y = y;
}
