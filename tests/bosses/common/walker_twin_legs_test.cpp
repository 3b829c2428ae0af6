// A walker twin's legs as they start: each hip (list 1 place 1 behind the
// body, list 2 place 0 in front) keeps the twins' bone lengths, 20 from hip
// to knee and 21 from knee to foot, and each knee hangs the first of them
// below its hip.
#include <gtest/gtest.h>

#include "tests/bosses/common/walker_twins_floor.h"

namespace {

using WalkerTwinLegs = Twins;

TEST_F(WalkerTwinLegs, EachHipKeepsTheTwinsBoneLengths)
{
    bring_director();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        Enemy& e = bring_twin(r, r == 0 ? 88 : 376);
        const struct {
            int list, hip, knee;
        } legs[] = {{1, 1, 3}, {2, 0, 2}};
        for (const auto& l : legs) {
            SCOPED_TRACE(l.list);
            const EnemyPart* hip = part(e, l.list, l.hip);
            const EnemyPart* knee = part(e, l.list, l.knee);
            ASSERT_NE(hip, nullptr);
            ASSERT_NE(knee, nullptr);
            EXPECT_EQ(hip->interval, 20);
            EXPECT_EQ(hip->counter, 21);
            EXPECT_EQ(knee->offset_y, 20);
            EXPECT_EQ(hip->rough_radius, 32);
            EXPECT_EQ(knee->rough_radius, 32);
        }
    }
}

}  // namespace
