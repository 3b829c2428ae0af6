// Stage 29 on the generated data: the robot, unharmed, walks to the twins'
// director, which drops both twins beside it; it keeps facing the nearer
// twin and firing, boosting out of the pit the fight digs under it, until
// both have fallen and the stage clears.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_state.h"
#include "support/stage_run.h"

namespace {

constexpr short extra_first_stage = 29;
constexpr int frame_limit = 9000;
// On shared ground a twin's centre stands 63 px above the robot's. The
// escorts' rings of shots dig the ground under a robot that holds its place;
// a tile or more lower, its level shots pass under the twin's lower hit
// circle (39 below the centre, radius 23) and it must boost back up.
constexpr double twin_rise_gap = 72;

struct TwinStage {
    short difficulty;
    const char* name;
};

class ExtraTwinStage : public StageRun, public ::testing::WithParamInterface<TwinStage> {};

// Twins in the fight (state 2), or still on the map in any state.
int twins(bool fighting_only)
{
    int n = 0;
    for (const Enemy& e : enemy_table)
        if (e.kind == 31 && (fighting_only ? e.state == enemy_live : e.state != enemy_free)) ++n;
    return n;
}

TEST_P(ExtraTwinStage, BothTwinsFallAndTheStageClears)
{
    ASSERT_TRUE(start_stage(extra_first_stage, GetParam().difficulty, 7, {0}, 3));
    MidbossFighter hands;
    hands.rise_gap = twin_rise_gap;
    int most_twins = 0, most_counted = 0, most_escorts = 0;
    int ended_while_one_fights = 0;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        int present = twins(false);
        if (present > most_twins) most_twins = present;
        if (boss_count > most_counted) most_counted = boss_count;
        int escorts = 0;
        for (const Enemy& e : enemy_table)
            if (e.kind == 33 && e.state != enemy_free) ++escorts;
        if (escorts > most_escorts) most_escorts = escorts;
        // the first twin down neither flashes the screen nor ends the fight
        if (twins(true) == 1 && (stage_clear_state != 0 || screen_flash != 0)) ++ended_while_one_fights;
    }
    EXPECT_EQ(most_twins, 2) << "the director never brought both twins";
    EXPECT_EQ(most_counted, 2);
    EXPECT_EQ(ended_while_one_fights, 0) << "the first twin down ended the fight";
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(twins(false), 0);
    EXPECT_EQ(leave_stage, 0);
    EXPECT_GE(most_escorts, 1) << "no twin released its escort";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ExtraTwinStage,
                         ::testing::Values(TwinStage{1, "Normal"}, TwinStage{4, "Ultra"}),
                         [](const ::testing::TestParamInfo<TwinStage>& i) { return std::string(i.param.name); });

}  // namespace
