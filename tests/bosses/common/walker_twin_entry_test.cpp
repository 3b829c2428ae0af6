// A walker twin enters already jumping: rising (phase 1) straight up, in
// the air, toward a top 48 px above where it appears, facing its landing
// column 144 px from the robot on its own side.
#include <gtest/gtest.h>

#include "bosses/common/walker_jump.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

using WalkerTwinEntry = Twins;

TEST_F(WalkerTwinEntry, ItRisesTowardATopFortyEightAboveWhereItAppears)
{
    bring_director();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        Enemy& e = bring_twin(r, r == 0 ? -128 : 100 * 16 + 128);
        EXPECT_EQ(e.phase, walker_rising);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.heading, 768);
        EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
        EXPECT_DOUBLE_EQ(e.y, spawn_y - 62 + 8);
        EXPECT_DOUBLE_EQ(e.target_y, e.y - 48);
        // 144 from the robot (224), at the middle of that column: 88 or 376
        EXPECT_DOUBLE_EQ(e.target_x, r == 0 ? 88 : 376);
    }
}

// Its jump request counts from 0 on its first frame: a twin entering with a
// count of 1024 or more would jump again as soon as it landed.
TEST_F(WalkerTwinEntry, ItsJumpRequestStartsAtZero)
{
    bring_director();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        Enemy& e = bring_twin(r, r == 0 ? -128 : 100 * 16 + 128);
        EXPECT_EQ(e.counter, 0 + 1) << "0, then counted";
    }
}

}  // namespace
