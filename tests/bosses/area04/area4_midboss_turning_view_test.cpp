// While the area-4 mid-boss turns (facing strictly between 0 and 255) it
// shows the turning view of its loadout, frame 1 + 3 x A + G (A the arm
// weapon, G the gun), at angle 0; facing the robot squarely it shows
// frame 0.
#include <gtest/gtest.h>

#include "tests/bosses/area04/area4_midboss_fixture.h"

namespace {

TEST_F(AreaFourMidboss, WhileTurningItShowsItsLoadoutsTurningView)
{
    struct Row {
        int arm, gun;
        short facing;
        short frame;
    };
    const Row rows[] = {{0, 0, 100, 1}, {2, 1, 100, 8}, {1, 2, 140, 6}, {2, 2, 200, 9}, {1, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "arm " << r.arm << " gun " << r.gun << " facing " << r.facing);
        start_sky(2);
        Enemy& boss = bring_loadout(r.arm, r.gun, true);
        for (int k = 0; k < 3; ++k) run_record(boss, true);
        boss.facing = r.facing;
        boss.angle = 40;
        run_record(boss, true);
        const bool turning = boss.facing > 0 && boss.facing < 255;
        ASSERT_EQ(turning, r.frame != 0);
        EXPECT_EQ(boss.frame, r.frame);
        if (turning) {
            EXPECT_EQ(boss.angle, 0);
        }
    }
}

}  // namespace
