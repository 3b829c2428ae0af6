// The area-5 boss's run waits before each leg. Out: it stands in phase 100
// while the count its run began with is 96 or less, and on the frame the
// count is above 96 it sets off (phase 101) at 0.2 a frame. Back: at the
// run's column it stands in phase 103 until its count is above 32, then
// heads for the map's centre at 0.2 a frame. The count starts at 0 on the
// frame a leg begins and the enemy update adds 1 after each frame, so the
// n-th frame of a leg reads n.
#include <gtest/gtest.h>

#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossRunWaits : public AreaFiveBossWorld {
protected:
    // Frames of the leg's phase with the boss standing (its x kept), then
    // the frame it sets off: the phase it shows then, its speed and the
    // side it moved to (-1 left, 1 right).
    struct SetOff {
        short phase;
        double speed;
        int side;
    };
    static SetOff wait_out(Enemy& boss, int wait)
    {
        double x = boss.x;
        for (int n = 1; n <= wait; ++n) {
            short phase = boss.phase;
            run_record(boss, true);
            EXPECT_EQ(boss.phase, phase) << "frame " << n << " of the wait";
            EXPECT_EQ(boss.x, x) << "frame " << n << " of the wait";
        }
        run_record(boss, true);
        return {boss.phase, boss.work_d4, boss.x < x ? -1 : boss.x > x ? 1 : 0};
    }
};

TEST_F(AreaFiveBossRunWaits, EachLegSetsOffOnTheFrameItsCountPassesItsWait)
{
    start_boss_stage(2);
    put_robot(centre_x() - 480, 520);   // far to the left: the run goes left
    Enemy& boss = boss_hovering();
    for (int k = 0; k < 3000 && boss.phase != 100; ++k) run_record(boss, true);
    ASSERT_EQ(boss.phase, 100);
    ASSERT_EQ(boss.counter, 1);
    SetOff out = wait_out(boss, 96);
    EXPECT_EQ(out.phase, 101);
    EXPECT_DOUBLE_EQ(out.speed, 0.2);
    EXPECT_EQ(out.side, -1);

    for (int k = 0; k < 3000 && boss.phase != 103; ++k) run_record(boss, true);
    ASSERT_EQ(boss.phase, 103);
    ASSERT_EQ(boss.counter, 1);
    SetOff back = wait_out(boss, 32);
    EXPECT_EQ(back.phase, 103);
    EXPECT_DOUBLE_EQ(back.speed, 0.2);
    EXPECT_EQ(back.side, 1) << "back toward the map's centre";
}

}  // namespace
