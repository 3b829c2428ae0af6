// The flyers' chase point is held inside the view by its x margin wherever
// the view is scrolled: with the view scrolled 100 right (scroll_x -100) it
// lies between x 132 and 516 for an x margin of 32.
#include <gtest/gtest.h>

#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

class ChasePointScroll : public OppositionTest {
protected:
    void TearDown() override
    {
        scroll_x = 0;
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

TEST_F(ChasePointScroll, TheXMarginHoldsItInsideTheScrolledView)
{
    scroll_x = -100;
    player.decoy_active = 1;
    player.decoy_y = 112;
    struct Row {
        double aim_x, flyer_x;
        double x_distance;
        double chase_x;
    } const rows[] = {
        {400, 500, 144, 516},   // 400 + 216 held at 448 + 100 - 32
        {400, 500, 10, 415},    // 400 + 15 inside
        {200, 100, 144, 132},   // 200 - 216 held at 32 + 100
        {200, 100, 10, 185},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.aim_x << " " << r.flyer_x << " " << r.x_distance);
        player.decoy_x = r.aim_x;
        double x = r.flyer_x, y = 112;
        clamp_chase_point(32, 16, 8, &x, &y, r.x_distance, 0);
        EXPECT_DOUBLE_EQ(x, r.chase_x);
    }
}

}  // namespace
