#include "core/geometry/view_test.h"
#include "support/world_fixture.h"

using ViewTest = WorldTest;

TEST_F(ViewTest, OutsideTheViewGrownByTheMargin)
{
    scroll_x = -100;
    scroll_y = -20;
    struct Case {
        double x, y, margin, zoom;
        int outside;
    } cases[] = {
        {100, 20, 0, 1.0, 0},      // top-left corner of the view
        {99.5, 20, 0, 1.0, 1},     // truncated to 99 before the scroll is added
        {99, 20, 0, 1.0, 1},
        {90, 20, 10, 1.0, 0},
        {89, 20, 10, 1.0, 1},
        {548, 244, 0, 1.0, 0},     // bottom-right corner
        {549, 244, 0, 1.0, 1},
        {-5000, 20, -1, 1.0, 0},   // a negative margin is never outside
        {700, 132, 0, 2.0, 0},     // at depth 2 the point is pulled halfway to the centre
        {700, 132, 0, 1.0, 1},
        {700, 132, 0, 0.0, 1},     // no depth: no place on screen
        {772, 132, 0, 2.0, 0},     // at depth 2 the edges lie twice as far from the centre (324, 132)
        {774, 132, 0, 2.0, 1},
        {324, 356, 0, 2.0, 0},
        {324, 358, 0, 2.0, 1},
        {324, -92, 0, 2.0, 0},
        {324, -94, 0, 2.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_outside_view(c.x, c.y, c.margin, c.zoom), c.outside) << c.x << " " << c.y;
}
