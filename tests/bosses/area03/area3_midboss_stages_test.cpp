// Stages 1-3 of area 3 on the generated data: the robot, unharmed, walks
// right and fires until it meets the gun carrier, then keeps facing it and
// firing until the carrier falls and the stage clears.
#include <gtest/gtest.h>

#include <string>

#include "core/world/enemy.h"
#include "support/stage_run.h"

namespace {

// generous: the carrier drifts away from the robot and charges back, and
// the enemies on the way hold the robot up
constexpr int frame_limit = 12000;
constexpr int carrier_kind = 31;

class Area3MidbossStages : public StageRun, public ::testing::WithParamInterface<short> {};

TEST_P(Area3MidbossStages, TheCarrierFallsAndTheStageClears)
{
    ASSERT_TRUE(start_stage(GetParam(), 1, 7, {0}, 3));
    MidbossFighter hands;
    bool met = false, fought = false;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        const Enemy* carrier = find_enemy(carrier_kind);
        met = met || carrier != nullptr;
        // it came into play with its parts and was worn down by hits
        fought = fought || (carrier && carrier->state == enemy_live && carrier->part_count_2 == 6 &&
                            carrier->hp < carrier->hp_max);
    }
    EXPECT_TRUE(met) << "the mid-boss never appeared";
    EXPECT_TRUE(fought) << "the mid-boss fell without a fight";
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, Area3MidbossStages, ::testing::Values<short>(9, 10, 11),
                         [](const ::testing::TestParamInfo<short>& i) {
                             return "Stage" + std::to_string(i.param);
                         });

}  // namespace
