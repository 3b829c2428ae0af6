// Stages 21-23 of the generated data set run headless: the liquid line
// under the stage from its first frame, and area 6's own enemies met on the
// way right.
#include <gtest/gtest.h>

#include <set>

#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_data_kit.h"
#include "support/stage_suite.h"

namespace {

class Area6Stages : public StageDataKit {};

// Carried right through the stage while it fires, the robot meets the
// spinners, the bubbles (placed, and the vents of the liquid's drops), the
// leapers waiting below, the risers and the bubble drones; the liquid line
// (kind 24) is there from the first frames, one of it.
TEST_F(Area6Stages, TheRobotMeetsTheAreaOwnEnemiesOnItsWay)
{
    const std::set<int> met = {21, 22, 24, 25, 26, 27};
    for (short stage : {21, 22, 23}) {
        ASSERT_TRUE(start_generated_stage(stage, 1, 7)) << stage;
        fade_alpha = 0;
        run.current_robot = 0;
        scripted_input = 1;
        run_stage_frame(false);
        run_stage_frame(false);
        ASSERT_GE(master_enemy_index, 0) << stage;
        EXPECT_EQ(enemy_table[master_enemy_index].kind, 24) << stage;
        std::set<int> kinds;
        for (int frame = 1; frame <= 2400; ++frame) {
            run.robot_hp[0] = 100;
            player.player_x = 72 + frame * 0.8;
            scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
            run_stage_frame(false);
            for (const Enemy& e : enemy_table)
                if (e.state == enemy_live) kinds.insert(e.kind);
        }
        for (int k : met) EXPECT_TRUE(kinds.count(k)) << stage << " kind " << k;
        int lines = 0;
        for (const Enemy& e : enemy_table) lines += e.state != enemy_free && e.kind == 24;
        EXPECT_EQ(lines, 1) << stage;
    }
}

}  // namespace
