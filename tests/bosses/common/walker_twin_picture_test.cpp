// A walker twin's picture while it turns on the ground: its own frames
// start at F = 3 x its index, and it shows F + 1 while its facing lies
// strictly between 0 and 255, F once it faces squarely. Turning by 32 a
// frame it passes seven such facings from one side to the other.
#include <gtest/gtest.h>

#include "bosses/boss_members.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

using WalkerTwinPicture = Twins;

TEST_F(WalkerTwinPicture, ATurningTwinShowsItsTurningView)
{
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free) reset_enemy(e, true);
        bring_director();
        boss_script_state = 2;
        boss_count = 2;
        player.player_x = robot_x;
        Enemy& e = bring_twin(r, r == 0 ? -128 : 100 * 16 + 128);
        ASSERT_TRUE(land_all({&e}));
        const short from = r == 0 ? 255 : 0, to = r == 0 ? 0 : 255;
        ASSERT_EQ(e.facing, from);
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == &e) p.phase = 0;
        // the robot goes behind it
        player.decoy_active = 1;
        player.decoy_x = r == 0 ? 0 : 600;
        player.decoy_y = e.y;
        int turning = 0;
        for (int k = 0; k < 12; ++k) {
            e.counter = 0;
            update_boss_k31_area2(e);
            const bool between = e.facing > 0 && e.facing < 255;
            turning += between ? 1 : 0;
            EXPECT_EQ(e.frame, 3 * r + (between ? 1 : 0)) << "facing " << e.facing;
        }
        EXPECT_EQ(e.facing, to);
        EXPECT_EQ(turning, 7);
        player.decoy_active = 0;
    }
}

}  // namespace
