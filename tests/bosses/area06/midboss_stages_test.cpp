// Stages 21-23 on the generated data: the robot, unharmed, walks right and
// fires until it meets the area-6 mid-boss at the map's end, then keeps
// facing it and firing until the mid-boss falls and the stage clears.
#include <gtest/gtest.h>

#include <string>

#include "support/stage_run.h"

namespace {

constexpr int frame_limit = 9000;
constexpr int midboss_kind = 31;

class AreaSixMidbossStages : public StageRun, public ::testing::WithParamInterface<short> {};

TEST_P(AreaSixMidbossStages, TheMidbossFallsAndTheStageClears)
{
    ASSERT_TRUE(start_stage(GetParam(), 1, 7, {0}, 3));
    MidbossFighter hands;
    bool met = false;
    int full_hp = 0;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        if (const Enemy* m = find_enemy(midboss_kind)) {
            met = true;
            full_hp = m->hp_max;
        }
    }
    EXPECT_TRUE(met) << "the mid-boss never appeared";
    EXPECT_EQ(full_hp, 8100);
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, AreaSixMidbossStages, ::testing::Values(21, 22, 23),
                         [](const ::testing::TestParamInfo<short>& i) {
                             return "Stage" + std::to_string(i.param);
                         });

}  // namespace
