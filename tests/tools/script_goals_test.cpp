// The golden scripts' milestones as the runner reads them from the world
// after each frame: the frames a boss gauge shows, and whether a boss the
// stage's clear waits for is still live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "support/game_state.h"
#include "support/temp_folder.h"
#include "tools/golden_trace/script_goals.h"

namespace {

// The gauges as the status strip holds them: how many there are, and each one's value and maximum.
struct Gauges {
    short count;
    int value[boss_gauge_slots];
    int max[boss_gauge_slots];
};

void show_gauges(const Gauges& g)
{
    boss_gauge_count = g.count;
    for (int i = 0; i < boss_gauge_slots; ++i) {
        boss_gauge_value[i] = g.value[i];
        boss_gauge_max[i] = g.max[i];
    }
}

TraceScript script_with_boss_goal(int frames)
{
    TempWorkFolder folder;
    folder.write("boss.script", "stage 4\nframes 900\n1-900 RIGHT\ngoal lasts\ngoal boss " + std::to_string(frames) + "\n");
    TraceScript script;
    std::string error;
    EXPECT_TRUE(read_trace_script(folder.path() + "/boss.script", script, error)) << error;
    return script;
}

// The boss goal's line among the missed goals, or "" when it holds.
std::string missed_boss_goal(const TraceScript& script, const GoalWatch& watch)
{
    ScriptRunEnd end;
    end.frame = script.frames;
    end.stage = script.stage;
    for (const std::string& m : missed_goals(script, watch, end))
        if (m.rfind("goal boss", 0) == 0) return m;
    return "";
}

}  // namespace

// A gauge shows while the strip has it (its index below the count), its
// maximum is above 0 and something is left of it: a gauge run down to 0
// draws nothing.
TEST(ScriptGoals, AFrameCountsForTheBossGoalWhenAGaugeWithSomethingLeftShows)
{
    const struct {
        const char* what;
        Gauges gauges;
        int counted;   // of 5 frames
    } cases[] = {
        {"one gauge, full", {1, {400, 0, 0, 0}, {400, 0, 0, 0}}, 5},
        {"one gauge, 1 left", {1, {1, 0, 0, 0}, {400, 0, 0, 0}}, 5},
        {"one gauge, run down", {1, {0, 0, 0, 0}, {400, 0, 0, 0}}, 0},
        {"one gauge, no maximum", {1, {50, 0, 0, 0}, {0, 0, 0, 0}}, 0},
        {"no gauge in the strip", {0, {400, 0, 0, 0}, {400, 0, 0, 0}}, 0},
        {"the second of two, the first run down", {2, {0, 30, 0, 0}, {400, 300, 0, 0}}, 5},
        {"a gauge past the count", {2, {0, 0, 30, 0}, {400, 300, 300, 0}}, 0},
        {"the last of four", {4, {0, 0, 0, 9}, {100, 100, 100, 100}}, 5},
    };
    for (const auto& c : cases) {
        reset_game_state();
        show_gauges(c.gauges);
        GoalWatch watch;
        for (int f = 0; f < 5; ++f) watch_goals_after_frame(watch);
        EXPECT_EQ(watch.boss_frames, c.counted) << c.what;
    }
    reset_game_state();
}

// 'goal boss N' asks for N frames of a shown gauge or more: N frames meet
// it, N - 1 miss it and say how many there were.
TEST(ScriptGoals, ABossGoalIsMetByItsFramesOfGaugeAndMissedByOneFewer)
{
    const Gauges shown = {1, {300, 0, 0, 0}, {300, 0, 0, 0}};
    const Gauges gone = {1, {0, 0, 0, 0}, {300, 0, 0, 0}};
    const struct {
        int goal;       // N
        int shown;      // frames with the gauge
        bool met;
    } cases[] = {
        {1, 1, true}, {1, 0, false}, {3, 3, true}, {3, 2, false}, {3, 4, true}, {800, 800, true}, {800, 799, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("goal boss " + std::to_string(c.goal) + " after " + std::to_string(c.shown) + " frames");
        TraceScript script = script_with_boss_goal(c.goal);
        reset_game_state();
        GoalWatch watch;
        // frames without the gauge around the fight count for nothing
        show_gauges(gone);
        for (int f = 0; f < 10; ++f) watch_goals_after_frame(watch);
        show_gauges(shown);
        for (int f = 0; f < c.shown; ++f) watch_goals_after_frame(watch);
        show_gauges(gone);
        for (int f = 0; f < 10; ++f) watch_goals_after_frame(watch);
        std::string missed = missed_boss_goal(script, watch);
        if (c.met)
            EXPECT_EQ(missed, "");
        else
            EXPECT_EQ(missed, "goal boss " + std::to_string(c.goal) + ": a boss gauge showed on " +
                                  std::to_string(c.shown) + " frames");
    }
    reset_game_state();
}

// A counted boss (one the stage's clear waits for) is live while its record
// is and it has hit points other than 0: a body below 0 takes no damage
// while a core of its own does, and its fight is still on.
TEST(ScriptGoals, ACountedBossIsLiveWithHitPointsAboveOrBelowZero)
{
    const struct {
        const char* what;
        short state;
        uint8_t counted;
        int hp;
        bool live;
    } cases[] = {
        {"hit points left", enemy_live, 1, 1200, true},
        {"1 hit point left", enemy_live, 1, 1, true},
        {"a body below 0 whose core takes the hits", enemy_live, 1, -1, true},
        {"a body far below 0", enemy_live, 1, -10000, true},
        {"no hit points", enemy_live, 1, 0, false},
        {"not counted", enemy_live, 0, 1200, false},
        {"not counted, below 0", enemy_live, 0, -1, false},
        {"dying", enemy_dying, 1, 1200, false},
        {"fallen", enemy_finished, 1, -1, false},
        {"a free slot", enemy_free, 1, 1200, false},
    };
    for (const auto& c : cases) {
        reset_game_state();
        EXPECT_FALSE(counted_boss_live()) << "an empty world";
        Enemy& e = enemy_table[300];
        e.state = c.state;
        e.counted_boss = c.counted;
        e.hp = c.hp;
        EXPECT_EQ(counted_boss_live(), c.live) << c.what;
    }
    reset_game_state();
}
