// The walker twins' stages on the generated data, area 2's (stage 8) and the
// extra area's (stage 29): the director brings both twins (on stage 29 once
// the robot walks to it), and the robot, unharmed, keeps facing the nearer
// twin and firing until both have fallen and the stage clears.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_state.h"
#include "support/stage_run.h"

namespace {

struct TwinStage {
    const char* name;
    short stage;
    short difficulty;
    int frame_limit;
    // How far the robot may stand below a twin before it boosts back up; 0:
    // it never boosts.
    double rise_gap;
    bool releases_escorts;
};

// On shared ground an extra-area twin's centre stands 63 px above the
// robot's. The escorts' rings of shots dig the ground under a robot that
// holds its place; a tile or more lower, its level shots pass under the
// twin's lower hit circle (39 below the centre, radius 23) and it must boost
// back up.
constexpr double extra_twin_rise_gap = 72;

const TwinStage twin_stages[] = {
    {"Area2Normal", 8, 1, 6000, 0, false},
    {"Area2Ultra", 8, 4, 6000, 0, false},
    {"ExtraAreaNormal", 29, 1, 9000, extra_twin_rise_gap, true},
    {"ExtraAreaUltra", 29, 4, 9000, extra_twin_rise_gap, true},
};

class WalkerTwinsStage : public StageRun, public ::testing::WithParamInterface<TwinStage> {};

// Twins in the fight (state 2), or still on the map in any state.
int twins(bool fighting_only)
{
    int n = 0;
    for (const Enemy& e : enemy_table)
        if (e.kind == 31 && (fighting_only ? e.state == enemy_live : e.state != enemy_free)) ++n;
    return n;
}

TEST_P(WalkerTwinsStage, BothTwinsFallAndTheStageClears)
{
    const TwinStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.stage, c.difficulty, 7, {0}, 3));
    MidbossFighter hands;
    hands.rise_gap = c.rise_gap;
    int most_twins = 0, most_counted = 0, most_escorts = 0;
    int ended_while_one_fights = 0;
    int frame = 0;
    for (; frame < c.frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        int present = twins(false);
        if (present > most_twins) most_twins = present;
        if (boss_count > most_counted) most_counted = boss_count;
        if (c.releases_escorts) {
            int escorts = 0;
            for (const Enemy& e : enemy_table)
                if (e.kind == 33 && e.state != enemy_free) ++escorts;
            if (escorts > most_escorts) most_escorts = escorts;
        }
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
    if (c.releases_escorts) {
        EXPECT_GE(most_escorts, 1) << "no twin released its escort";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, WalkerTwinsStage, ::testing::ValuesIn(twin_stages),
                         [](const ::testing::TestParamInfo<TwinStage>& i) { return std::string(i.param.name); });

}  // namespace
