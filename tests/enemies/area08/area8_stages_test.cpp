// The extra area's stages of the generated data set run headless, and the
// ULTRA chargers placed in the other areas' maps.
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

constexpr short normal = 1, ultra = 4;
constexpr int first_boss_kind = 31;

class Area8Stages : public StageDataKit {
protected:
    // Carries the kept-alive robot right while it fires, until a record of a
    // boss kind comes or the frames run out; the kinds met live go to `met`.
    // True when the boss came.
    static bool carry_robot_to_the_boss(int frames, std::set<int>* met)
    {
        fade_alpha = 0;
        run.current_robot = 0;
        scripted_input = 1;
        for (int frame = 1; frame <= frames; ++frame) {
            run.robot_hp[0] = 100;
            player.player_x = 72 + frame * 0.8;
            scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
            run_stage_frame(false);
            for (const Enemy& e : enemy_table) {
                if (e.state != enemy_live) continue;
                met->insert(e.kind);
                if (e.kind >= first_boss_kind) return true;
            }
        }
        return false;
    }
};

// Stages 29 and 30 on NORMAL and ULTRA: the robot meets the spinners and both
// chargers on its way and reaches the mid-boss or the boss.
TEST_F(Area8Stages, TheRobotMeetsTheChargersOnItsWayToTheBoss)
{
    const std::set<int> mine = {21, 22, 24};
    for (short stage : {29, 30}) {
        for (short difficulty : {normal, ultra}) {
            ASSERT_TRUE(start_generated_stage(stage, difficulty, 7)) << stage;
            std::set<int> met;
            EXPECT_TRUE(carry_robot_to_the_boss(3200, &met)) << stage << " " << difficulty;
            for (int k : mine) EXPECT_TRUE(met.count(k)) << stage << " " << difficulty << " kind " << k;
        }
    }
}

// Stage 2 holds one of each ULTRA charger: on ULTRA the robot meets them,
// on NORMAL they free themselves at once.
TEST_F(Area8Stages, UltraChargersComeOnlyOnUltra)
{
    for (short difficulty : {normal, ultra}) {
        ASSERT_TRUE(start_generated_stage(2, difficulty, 7));
        std::set<int> met;
        carry_robot_to_the_boss(1600, &met);
        bool expected = difficulty == ultra;
        EXPECT_EQ(met.count(28) == 1, expected) << difficulty;
        EXPECT_EQ(met.count(29) == 1, expected) << difficulty;
    }
}

}  // namespace
