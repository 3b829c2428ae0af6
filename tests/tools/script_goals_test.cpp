// The golden scripts' milestones as the runner reads them from the world
// after each frame: the frames a boss gauge shows, and whether a boss the
// stage's clear waits for is still live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "player/robots.h"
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

namespace {

TraceScript script_of(const std::string& goals)
{
    TempWorkFolder folder;
    folder.write("end.script", "stage 4\nframes 900\n" + goals);
    TraceScript script;
    std::string error;
    EXPECT_TRUE(read_trace_script(folder.path() + "/end.script", script, error)) << error;
    return script;
}

}  // namespace

// How the run ends against the one goal that says so: 'goal stage S reason
// R by F' holds for an end in S with R on frame F or before; 'goal lasts'
// for an end on the script's last frame (900) in its own stage (4) with
// reason 0, some robot of the party alive then.
TEST(ScriptGoals, TheEndGoalHoldsOnlyForTheEndItNames)
{
    const struct {
        const char* goal;
        int frame, stage, reason;
        bool alive;
        const char* missed;   // "" when met; else what follows "GOAL: "
    } cases[] = {
        {"goal stage 5 reason 0 by 800", 800, 5, 0, true, ""},
        {"goal stage 5 reason 0 by 800", 799, 5, 0, false, ""},
        {"goal stage 5 reason 0 by 800", 801, 5, 0, true, "the run ends: end 801 stage 5 reason 0"},
        {"goal stage 5 reason 0 by 800", 700, 4, 0, true, "the run ends: end 700 stage 4 reason 0"},
        {"goal stage 5 reason 0 by 800", 700, 5, 1, true, "the run ends: end 700 stage 5 reason 1"},
        {"goal stage 0 reason 3 by 900", 900, 0, 3, true, ""},
        {"goal lasts", 900, 4, 0, true, ""},
        {"goal lasts", 899, 4, 0, true, "the run ends: end 899 stage 4 reason 0"},
        {"goal lasts", 900, 5, 0, true, "the run ends: end 900 stage 5 reason 0"},
        {"goal lasts", 900, 4, 1, true, "the run ends: end 900 stage 4 reason 1"},
        {"goal lasts", 900, 4, 0, false, "no robot of the party is alive on the last frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goal) + " at frame " + std::to_string(c.frame));
        TraceScript script = script_of(std::string(c.goal) + "\n");
        GoalWatch watch;
        watch.party_alive = c.alive;
        ScriptRunEnd end;
        end.frame = c.frame;
        end.stage = c.stage;
        end.reason = c.reason;
        std::vector<std::string> missed = missed_goals(script, watch, end);
        if (*c.missed == '\0') {
            EXPECT_EQ(missed, std::vector<std::string>{});
        } else {
            EXPECT_EQ(missed, std::vector<std::string>{std::string(c.goal) + ": " + c.missed});
        }
    }
}

// After each frame: the robot in play joins the list when it is not the
// last one listed; a repair is the same robot's hit points rising, never a
// robot that takes over; the party is alive while any robot of it (up to
// six) has hit points.
TEST(ScriptGoals, WatchesTheRobotsInPlayTheirRepairsAndTheParty)
{
    struct Frame {
        int robot;   // in play; -1 none
        int hp;      // its hit points
    };
    const struct {
        const char* what;
        std::vector<Frame> frames;
        std::vector<int> robots;
        bool repaired;
    } cases[] = {
        {"one robot worn down", {{0, 300}, {0, 290}, {0, 290}}, {0}, false},
        {"one robot mended", {{0, 300}, {0, 290}, {0, 291}}, {0}, true},
        {"a fresh robot takes over", {{6, 10}, {5, 400}, {5, 400}}, {6, 5}, false},
        {"the first back again", {{0, 50}, {5, 40}, {0, 50}}, {0, 5, 0}, false},
        {"none in play between", {{0, 50}, {-1, 0}, {0, 50}}, {0}, false},
        {"the last robot id", {{11, 50}, {11, 60}}, {11}, true},
        {"no robot id", {{12, 50}, {12, 60}}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_game_state();
        GoalWatch watch;
        for (const Frame& f : c.frames) {
            run.current_robot = f.robot;
            if (f.robot >= 0 && f.robot < robot_count) run.robot_hp[f.robot] = f.hp;
            watch_goals_after_frame(watch);
        }
        EXPECT_EQ(watch.robots, c.robots);
        EXPECT_EQ(watch.repaired, c.repaired);
        std::string robots;
        for (int r : c.robots) robots += (robots.empty() ? "" : " ") + std::to_string(r);
        TraceScript script = script_of("goal lasts\ngoal robots 1 2\ngoal repair\n");
        ScriptRunEnd end;
        end.frame = 900;
        end.stage = 4;
        watch.party_alive = true;
        std::vector<std::string> expected = {"goal robots 1 2: the robots in play were " +
                                             (robots.empty() ? std::string("none") : robots)};
        if (!c.repaired) expected.push_back("goal repair: no robot in play gained hit points");
        EXPECT_EQ(missed_goals(script, watch, end), expected);
    }

    const struct {
        const char* what;
        int party_size;
        std::vector<int> party;
        std::vector<int> hp;   // of each member
        bool alive;
    } parties[] = {
        {"all whole", 3, {0, 5, 8}, {300, 300, 300}, true},
        {"the first alone alive", 3, {0, 5, 8}, {1, 0, 0}, true},
        {"the last alone alive", 3, {0, 5, 8}, {0, 0, 1}, true},
        {"all lost", 3, {0, 5, 8}, {0, 0, 0}, false},
        {"a member past the size", 2, {0, 5, 8}, {0, 0, 30}, false},
        {"the sixth of six", 6, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 1}, true},
        {"an id past the robots", 2, {0, 12}, {0, 30}, false},
        {"none", 0, {}, {}, false},
    };
    for (const auto& p : parties) {
        SCOPED_TRACE(p.what);
        reset_game_state();
        run.party_size = p.party_size;
        for (size_t i = 0; i < p.party.size(); ++i) {
            run.party[i] = p.party[i];
            if (p.party[i] < robot_count) run.robot_hp[p.party[i]] = p.hp[i];
        }
        run.current_robot = -1;
        GoalWatch watch;
        watch_goals_after_frame(watch);
        EXPECT_EQ(watch.party_alive, p.alive);
    }
    reset_game_state();
}
