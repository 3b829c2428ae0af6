// Stage 12 on the generated data, at NORMAL and at ULTRA: the robot,
// unharmed, walks to the boss and fires at its head until the boss (and at
// ULTRA its core) falls and the stage clears.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/stage_run.h"
#include "tests/bosses/area03/area3_boss_hands.h"

namespace {

constexpr short boss_stage = 12;
constexpr int frame_limit = 8000;

struct Level {
    short difficulty;
    const char* name;
};

class AreaThreeBossStage : public StageRun, public ::testing::WithParamInterface<Level> {};

TEST_P(AreaThreeBossStage, TheBossFallsAndTheStageClears)
{
    const Level& c = GetParam();
    ASSERT_TRUE(start_stage(boss_stage, c.difficulty, 7, {0}, 3));
    Area3BossFighter hands;
    bool met_boss = false, met_core = false;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        met_boss = met_boss || find_enemy(32) != nullptr;
        met_core = met_core || find_enemy(34) != nullptr;
    }
    EXPECT_TRUE(met_boss) << "the boss never appeared";
    // the core is the second form of ULTRA only
    EXPECT_EQ(met_core, c.difficulty == 4);
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaThreeBossStage, ::testing::Values(Level{1, "Normal"}, Level{4, "Ultra"}),
                         [](const ::testing::TestParamInfo<Level>& i) { return std::string(i.param.name); });

}  // namespace
