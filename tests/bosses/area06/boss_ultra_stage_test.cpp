// Stage 24 on the generated data at ULTRA, with the hands of the NORMAL
// fight: the first form falls and hands over to the second form; the
// second form's death neither flashes the stage clear nor clears it but
// brings the last form, which takes the leader's place (the pieces still
// flying die); the stage clears only once the last form is freed.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "tests/bosses/area06/boss_fighter.h"

namespace {

using namespace area6_boss;

constexpr short ultra = 4;
constexpr int frame_limit = 16000;

// What the run saw, frame by frame.
struct UltraFight {
    int first_form_at = -1, second_form_at = -1, second_form_gone_at = -1, last_form_at = -1, last_form_gone_at = -1;
    int clear_at = -1;
    int least_count_second_live = 99, most_count_second_live = -1, count_at_hand_over = -1, clear_state_at_hand_over = -1;
    int most_clear_state_before_last = 0, pieces_after_last = 0, most_pieces = 0;
    int count_while_last = -1;
    bool last_form_count_steady = true;

    void watch(int frame)
    {
        const Enemy* second = find_enemy(second_form_kind);
        const Enemy* last = find_enemy(last_form_kind);
        if (first_form_at < 0 && find_enemy(first_form_kind)) first_form_at = frame;
        if (second_form_at < 0 && second) second_form_at = frame;
        if (second && second->state == enemy_live) {
            if (boss_count < least_count_second_live) least_count_second_live = boss_count;
            if (boss_count > most_count_second_live) most_count_second_live = boss_count;
        }
        if (second_form_at >= 0 && second_form_gone_at < 0 && !second) {
            second_form_gone_at = frame;
            count_at_hand_over = boss_count;
            clear_state_at_hand_over = stage_clear_state;
        }
        if (last_form_at < 0 && last) last_form_at = frame;
        int pieces = 0;
        for (const Enemy& e : enemy_table) pieces += e.state != enemy_free && e.kind == piece_kind;
        if (pieces > most_pieces) most_pieces = pieces;
        if (last_form_at >= 0 && frame > last_form_at) pieces_after_last += pieces;
        if (last_form_at < 0 && stage_clear_state > most_clear_state_before_last)
            most_clear_state_before_last = stage_clear_state;
        if (last && last->state == enemy_live) {
            if (count_while_last < 0) count_while_last = boss_count;
            last_form_count_steady = last_form_count_steady && boss_count == 1 && stage_clear_state == 0;
        }
        if (last_form_at >= 0 && last_form_gone_at < 0 && !last) last_form_gone_at = frame;
        if (clear_at < 0 && stage_clear_state == 2) clear_at = frame;
    }
};

class AreaSixBossUltraStage : public StageRun {};

TEST_F(AreaSixBossUltraStage, TheLastFormComesAfterTheSecondAndOnlyItsEndClearsTheStage)
{
    ASSERT_TRUE(start_stage(boss_stage, ultra, 7, {0}, 3));
    BossFighter hands;
    UltraFight seen;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step();
        run_frame_invincible();
        seen.watch(frame);
    }
    ASSERT_GE(seen.first_form_at, 0) << "the first form never came";
    ASSERT_GT(seen.second_form_at, seen.first_form_at) << "the first form still stands after " << frame << " frames";
    EXPECT_EQ(seen.most_pieces, 16);
    ASSERT_GT(seen.second_form_gone_at, seen.second_form_at)
        << "the second form, in at frame " << seen.second_form_at << ", still stands after " << frame << " frames";
    // the second form counts two at ULTRA; counted off, it leaves the last form's one
    EXPECT_EQ(seen.least_count_second_live, 2);
    EXPECT_EQ(seen.most_count_second_live, 2);
    EXPECT_EQ(seen.count_at_hand_over, 1);
    EXPECT_EQ(seen.clear_state_at_hand_over, 0);
    EXPECT_EQ(seen.most_clear_state_before_last, 0);
    EXPECT_EQ(seen.last_form_at, seen.second_form_gone_at);
    EXPECT_EQ(seen.pieces_after_last, 0);
    EXPECT_EQ(seen.count_while_last, 1);
    EXPECT_TRUE(seen.last_form_count_steady);
    ASSERT_GT(seen.last_form_gone_at, seen.last_form_at)
        << "the last form, in at frame " << seen.last_form_at << ", still stands after " << frame << " frames";
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(seen.clear_at, seen.last_form_gone_at);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

}  // namespace
