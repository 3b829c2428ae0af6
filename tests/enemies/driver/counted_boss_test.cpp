// A counted boss that finishes: the boss count, and the stage clear it may bring.
#include <string>

#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

// The update of an awake enemy whose state is 0 or 5 (a boss's end) with
// counted_boss 1 lowers boss_count by 1 while it is above 0 and clears
// counted_boss; at a count of 0 with stage_clear_state below 2 the stage is
// cleared when the run can go on (state 2 and one VICTORY event, kind 1, at
// (0, 0), all parameters 0), and is lost otherwise (state 1, no event).
struct BossRow {
    const char* name;
    short state;             // the enemy's, set before its update
    unsigned char counted;
    short boss_count, clear_state;
    int robots_remaining;
    short boss_count_then, clear_state_then;
    unsigned char counted_then;
    int victory_events;
};

const BossRow boss_rows[] = {
    {"LastBossClearsTheStage", 5, 1, 1, 0, 1, 0, 2, 0, 1},
    {"ABossOfTwoLeavesTheOther", 5, 1, 2, 0, 1, 1, 0, 0, 0},
    {"ACountAlreadyAtZeroStaysThereAndClears", 5, 1, 0, 0, 1, 0, 2, 0, 1},
    {"AStageAlreadyClearedGetsNoSecondVictory", 5, 1, 1, 2, 1, 0, 2, 0, 0},
    {"AStageMarkedOneIsClearedToo", 5, 1, 1, 1, 1, 0, 2, 0, 1},
    {"NoRobotLeftLosesTheStage", 5, 1, 1, 0, 0, 0, 1, 0, 0},
    {"AnUncountedEnemyCountsNothing", 5, 0, 1, 0, 1, 1, 0, 0, 0},
    {"ADyingBossIsNotYetCountedOff", 3, 1, 1, 0, 1, 1, 0, 1, 0},
};

class CountedBoss : public OppositionTest, public ::testing::WithParamInterface<BossRow> {};

TEST_P(CountedBoss, FinishingLowersTheCountAndClearsTheStageAtZero)
{
    const BossRow& r = GetParam();
    Enemy& e = live_enemy(300, 100, 10);
    e.awake = 1;
    e.counted_boss = r.counted;
    e.state = r.state;
    boss_count = r.boss_count;
    stage_clear_state = r.clear_state;
    run.robots_remaining = r.robots_remaining;
    run.robot_hp[0] = 0;   // stage 1 is no area's last stage: no other robot can go on
    update_enemy(e, 0);
    EXPECT_EQ(boss_count, r.boss_count_then);
    EXPECT_EQ(stage_clear_state, r.clear_state_then);
    EXPECT_EQ(e.counted_boss, r.counted_then);
    int victories = 0;
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == 1) {
            ++victories;
            EXPECT_EQ(s.owner, nullptr);
            EXPECT_DOUBLE_EQ(s.x, 0);
            EXPECT_DOUBLE_EQ(s.y, 0);
            EXPECT_EQ(s.angle, 0);
            EXPECT_EQ(s.param1, 0);
            EXPECT_EQ(s.param2, 0);
        }
    EXPECT_EQ(victories, r.victory_events);
}

INSTANTIATE_TEST_SUITE_P(Table, CountedBoss, ::testing::ValuesIn(boss_rows),
                         [](const ::testing::TestParamInfo<BossRow>& i) { return std::string(i.param.name); });

}  // namespace
