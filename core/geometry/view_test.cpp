/*
 * Tests whether a point lies outside the play field as drawn, after zoom, scroll and screen shake.
 */
#include "core/geometry/view_test.h"

#include <cmath>

#include "core/stage/camera.h"
#include "core/drawing/frame.h"
#include "core/stage/screen_shake.h"

int is_outside_view(double x, double y, double margin, double zoom)
{
    if (margin < 0)
        return 0;
    // The point is pulled toward the view centre at half the play field minus the scroll. With
    // zoom 2, a point 100 px right of the centre ends up 50 px right of it.
    if (zoom != 1.0) {
        double centre_x = playfield_width / 2 - scroll_x;
        double centre_y = playfield_height / 2 - scroll_y;
        x = (x - centre_x) / zoom + centre_x;
        y = (y - centre_y) / zoom + centre_y;
    }
    // a zero zoom or a broken position has no place on screen
    if (!std::isfinite(x) || !std::isfinite(y))
        return 1;
    double sx = screen_coordinate(x, scroll_x, screen_shake.offset_x);
    double sy = screen_coordinate(y, scroll_y, screen_shake.offset_y);
    return sx < -margin || sx > playfield_width + margin || sy < -margin || sy > playfield_height + margin;
}
