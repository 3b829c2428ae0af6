// A ground walker in the air keeps no back-off: whatever distance it was
// still to back off (work_d5, either side, any size, even 1) is dropped,
// so it blocks no side (its walker count stays 0).
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

class GroundWalkerInTheAir : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_F(GroundWalkerInTheAir, DropsAnyBackOffDistance)
{
    const double backoffs[] = {1, -1, 0.5, 7};
    for (double d : backoffs) {
        SCOPED_TRACE(d);
        Enemy& e = live_enemy(200, 100, 10);
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        e.airborne = 1;
        e.speed = 0;
        e.work_d5 = d;
        e.walker_count = 0;
        EXPECT_EQ(move_ground_walker(e, 8, 2.0, 0.25, 0, 0), 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_DOUBLE_EQ(e.work_d5, 0);
        EXPECT_EQ(e.walker_count, 0);
        e.state = enemy_free;
    }
}

}  // namespace
