// The area-5 boss's blade draws a swing only with the robot's aim point in
// front of it and within 100 px across and 50 px up or down of it.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossBlade : public AreaFiveBossWorld {
protected:
    static void put_target(double x, double y)
    {
        player.player_x += x - player_target_x();
        player.player_y += y - player_target_y();
    }
};

struct ReachCase {
    short facing;
    double dx, dy;   // the robot's aim point from the blade
    bool swings;
};

const ReachCase reach_cases[] = {
    {0, -100, 0, true},    {0, -100.5, 0, false}, {0, -50, 50, true},  {0, -50, -50, true},
    {0, -50, 50.5, false}, {0, -50, -50.5, false}, {255, 100, 0, true}, {255, 100.5, 0, false},
    {255, 30, -50, true},  {255, -30, 0, false},
};

TEST_F(AreaFiveBossBlade, SwingsOnlyAtARobotWithinReachInFront)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& blade = *part_at(boss, 2, 4);
    for (const ReachCase& c : reach_cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " at (" << c.dx << ", " << c.dy << ")");
        boss.facing = c.facing;
        boss.phase = 0;
        blade.phase = 0;
        blade.work_i[0] = 0;
        blade.countdown = 0;
        put_target(blade.x + (c.facing == 0 ? -300 : 300), blade.y);
        update_enemy_part(blade, 0);   // placed for this facing, the robot out of reach
        ASSERT_EQ(blade.phase, 0);
        blade.countdown = 0;
        put_target(blade.x + c.dx, blade.y + c.dy);
        update_enemy_part(blade, 0);
        EXPECT_EQ(blade.phase, c.swings ? 1 : 0);
    }
}

}  // namespace
