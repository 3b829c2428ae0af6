// Stage 24 on the generated data at NORMAL: the robot, kept alive, walks
// right firing until the boss's director wakes, then faces the first
// form's eye, the second form or the nearest of its pieces, climbs to its
// height and fires all the time. The first form falls and hands over, the
// second form and its pieces fall, and the stage clears.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "tests/bosses/area06/boss_fighter.h"

namespace {

using namespace area6_boss;

constexpr int frame_limit = 12000;

class AreaSixBossStage : public StageRun {};

TEST_F(AreaSixBossStage, TheRobotBringsDownBothFormsAndTheStageClears)
{
    ASSERT_TRUE(start_stage(boss_stage, 1, 7, {0}, 3));
    BossFighter hands;
    int first_form_at = -1, second_form_at = -1, most_pieces = 0;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step();
        run_frame_invincible();
        if (first_form_at < 0 && find_enemy(first_form_kind)) first_form_at = frame;
        if (second_form_at < 0 && find_enemy(second_form_kind)) second_form_at = frame;
        int pieces = 0;
        for (const Enemy& e : enemy_table) pieces += e.state != enemy_free && e.kind == piece_kind;
        if (pieces > most_pieces) most_pieces = pieces;
    }
    EXPECT_GE(first_form_at, 0) << "the first form never came";
    EXPECT_GT(second_form_at, first_form_at) << "the first form still stands after " << frame << " frames";
    EXPECT_EQ(most_pieces, 16);
    EXPECT_EQ(stage_clear_state, 2) << "the second form, in at frame " << second_form_at << ", still stands after "
                                    << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    // counted off in its last state, the frame before it is freed
    const Enemy* form = find_enemy(second_form_kind);
    EXPECT_TRUE(form == nullptr || form->state == 5);
    EXPECT_EQ(leave_stage, 0);
}

}  // namespace
