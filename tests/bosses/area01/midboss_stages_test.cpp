// Stages 1-3 and the tutorial's mid-boss stage on the generated data: the
// robot, unharmed, walks right and fires until it meets the mid-boss, then
// keeps facing it and firing until the stage clears.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/stage_run.h"

namespace {

constexpr int frame_limit = 6000;

struct BossStage {
    short id;
    std::vector<int> party;
};

class MidbossStages : public StageRun, public ::testing::WithParamInterface<BossStage> {};

TEST_P(MidbossStages, TheMidbossFallsAndTheStageClears)
{
    const BossStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.id, 1, 7, c.party, 3));
    MidbossFighter hands;
    bool met = false;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        met = met || find_enemy(31) != nullptr;
    }
    EXPECT_TRUE(met) << "the mid-boss never appeared";
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, MidbossStages,
                         ::testing::Values(BossStage{1, {0}}, BossStage{2, {0}}, BossStage{3, {0}},
                                           BossStage{206, {0, 5, 8}}),
                         [](const ::testing::TestParamInfo<BossStage>& i) {
                             return "Stage" + std::to_string(i.param.id);
                         });

}  // namespace
