// While a boss gauge is up, a jumping walker more than 64 px outside the
// view keeps its restlessness count at 0, so it never jumps in from off
// screen; within 64 px, or with no gauge up, the count stands.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

class JumpingWalkerView : public StandardKindWorld {};

TEST_F(JumpingWalkerView, OffScreenByMoreThan64WithABossGaugeItsCountIsHeldAt0)
{
    struct Row {
        double x;
        short gauges;
        int counter_then;
    } const rows[] = {
        {448 + 64, 1, 100}, {448 + 65, 1, 0}, {448 + 65, 0, 100}, {448 + 200, 2, 0}, {300, 1, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " gauges " << r.gauges);
        Enemy& e = spawn_kind(11, r.x);
        update_enemy_k11_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.airborne, 0);
        // a busy arm gun holds the walker where it stands
        part_of(e, 1, 3).phase = 1;
        e.vx = 0;
        e.counter = 100;
        boss_gauge_count = r.gauges;
        update_enemy_k11_std1(e);
        boss_gauge_count = 0;
        EXPECT_DOUBLE_EQ(e.x, r.x);
        EXPECT_EQ(e.counter, r.counter_then);
        EXPECT_EQ(e.phase, 0);
        remove_enemy(e);
    }
}

}  // namespace
