// The exact edges of the removal off screen: an enemy is removed once its
// screen point is beyond the view by more than its rough radius (a rough
// radius of 0 or less counts as 0, never as "never outside"); one of its
// visible parts holds it while the part's point is within its own rough
// radius of the view, likewise clamped at 0.
#include <gtest/gtest.h>

#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class RemovalMarginEdges : public OppositionTest {};

TEST_F(RemovalMarginEdges, AnEnemyGoesOnlyPastItsRoughRadius)
{
    struct Row {
        double rough_radius, x;
        int removed;
    } const rows[] = {
        {32, -32, 0}, {32, -33, 1}, {32, 480, 0}, {32, 481, 1}, {1, -1, 0},
        {1, -2, 1},   {0, 0, 0},    {0, -1, 1},   {-5, -1, 1},  {-5, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.rough_radius << " at " << r.x);
        Enemy& e = live_enemy(r.x, 100, 10);
        e.rough_radius = r.rough_radius;
        EXPECT_EQ(remove_enemy_off_screen(e), r.removed);
        remove_enemy(e);
    }
}

TEST_F(RemovalMarginEdges, AVisiblePartHoldsItWithinItsOwnRoughRadius)
{
    struct Row {
        double part_rough_radius, part_x;
        int removed;
    } const rows[] = {
        {16, -16, 0}, {16, -17, 1}, {1, -1, 0}, {1, -2, 1}, {-5, -1, 1}, {-5, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.part_rough_radius << " at " << r.part_x);
        Enemy& e = live_enemy(-200, 100, 10);
        e.rough_radius = 32;
        EnemyPart& p = own_part(e, 0, 10);
        p.x = r.part_x;
        p.y = 100;
        p.frame = 0;
        p.blend_value = 255;
        p.rough_radius = r.part_rough_radius;
        EXPECT_EQ(remove_enemy_off_screen(e), r.removed);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Any part in use holds it, a new one (state 1) as much as a live one; a
// freed one (state 0) does not.
TEST_F(RemovalMarginEdges, ANewPartHoldsItAsALiveOneDoes)
{
    struct Row {
        short part_state;
        int removed;
    } const rows[] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.part_state);
        Enemy& e = live_enemy(-200, 100, 10);
        e.rough_radius = 32;
        EnemyPart& p = own_part(e, 0, 10);
        p.x = 100;
        p.y = 100;
        p.frame = 0;
        p.blend_value = 255;
        p.state = r.part_state;
        EXPECT_EQ(remove_enemy_off_screen(e), r.removed);
        remove_enemy(e);
    }
}

}  // namespace
