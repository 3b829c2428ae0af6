// The area-4 boss's core: its start values, and the sway amplitudes it
// keeps (x, y): toward 12 and 16 by 0.06 and 0.08 a frame while the shell
// is closed, toward 0 by 0.12 and 0.16 while it is open.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossCore : public AreaFourBoss {};

TEST_F(AreaFourBossCore, StartsClosedWaitingAndUnmarked)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    const EnemyPart& c = core(boss);
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.phase, 0);
    EXPECT_EQ(c.interval, 192) << "the closed wait";
    EXPECT_EQ(c.counter, -9999) << "no attack yet";
    EXPECT_EQ(c.work_i[0], -1) << "the first opening chooses attack 0";
    EXPECT_EQ(c.damage_mode, 2);
    EXPECT_EQ(c.collision_class, 2);
    EXPECT_EQ(c.back_brightness, 255);
    // the first frame's sway step from 0
    EXPECT_DOUBLE_EQ(c.work_d[0], 0.06);
    EXPECT_DOUBLE_EQ(c.work_d[1], 0.08);
}

struct SwayCase {
    const char* name;
    short phase;
    double x_before, y_before, x_after, y_after;
};

const SwayCase sway_cases[] = {
    {"closed, growing", 0, 5, 5, 5.06, 5.08},
    {"closed, at its size", 0, 12, 16, 12, 16},
    {"closed, nearly there", 0, 11.97, 15.95, 12, 16},
    {"closing, shrinking", 3, 5, 5, 4.88, 4.84},
    {"closing, nearly gone", 3, 0.1, 0.1, 0, 0},
};

TEST_F(AreaFourBossCore, SwaysWiderWhileClosed)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    for (const SwayCase& k : sway_cases) {
        SCOPED_TRACE(k.name);
        c.phase = k.phase;
        c.countdown = 0;
        c.work_d[0] = k.x_before;
        c.work_d[1] = k.y_before;
        update_enemy_part(c, 0);
        ASSERT_EQ(c.phase, k.phase);
        EXPECT_NEAR(c.work_d[0], k.x_after, 1e-12);
        EXPECT_NEAR(c.work_d[1], k.y_after, 1e-12);
    }
}

}  // namespace
