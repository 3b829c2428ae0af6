// The golden traces: every input script in tests/golden runs headless on the
// generated data and matches its committed trace frame for frame; the tool
// names the first frame and the field groups that differ, and refuses bad
// arguments and bad scripts with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

ToolRun run_golden_trace(const std::string& arguments) { return run_tool("golden_trace", arguments); }

std::vector<std::string> every_script()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(golden_folder()))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void write_lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
}

// Replaces one column of the line of one frame.
void change_column(std::vector<std::string>& lines, int frame, int column)
{
    for (std::string& line : lines) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty() || words[0] != std::to_string(frame)) continue;
        words[static_cast<size_t>(column)] += "0";
        line.clear();
        for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
        return;
    }
    ADD_FAILURE() << "no line for frame " << frame;
}

// "" when the two traces are the same, else their first line that differs.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) return "line " + std::to_string(i + 1) + ": " + x + " | " + y;
    }
    return "";
}

class GoldenTrace : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(GoldenTrace, MatchesItsTraceFrameForFrame)
{
    std::string base = std::string(golden_folder()) + "/" + GetParam();
    ASSERT_TRUE(fs::exists(base + ".trace")) << "no trace for " << base << ".script: run scripts/regenerate-golden-trace.sh";
    ToolRun run = run_golden_trace("--data " + in_quotes(generated_data_folder()) + " " + in_quotes(base + ".script") +
                                   " --check " + in_quotes(base + ".trace"));
    EXPECT_EQ(run.status, 0) << run.output
                             << "if the change is meant, run scripts/regenerate-golden-trace.sh and commit the "
                                "traces on their own, saying why";
}

// Read here from the script's own text, apart from the tool: the one goal
// line that says how the run ends, and the committed trace's end line must
// agree with it, so a trace rewritten short of its fight cannot pass.
TEST_P(GoldenTrace, EndsWhereItsScriptsGoalSays)
{
    std::string base = std::string(golden_folder()) + "/" + GetParam();
    std::vector<std::string> end_goals;
    int frames = -1, stage = -1;
    for (std::string line : read_lines(base + ".script")) {
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string key, what;
        in >> key;
        if (key == "frames") in >> frames;
        if (key == "stage") in >> stage;
        if (key == "goal" && in >> what && (what == "stage" || what == "lasts")) end_goals.push_back(line);
    }
    ASSERT_EQ(end_goals.size(), 1u) << GetParam()
                                    << ".script must say once how its run ends: 'goal stage S reason R by FRAME' or "
                                       "'goal lasts'";
    std::vector<std::string> trace = read_lines(base + ".trace");
    ASSERT_FALSE(trace.empty());
    int end_frame = -1, end_stage = -1, end_reason = -1;
    ASSERT_EQ(std::sscanf(trace.back().c_str(), "end %d stage %d reason %d", &end_frame, &end_stage, &end_reason), 3)
        << trace.back();

    std::istringstream goal(end_goals[0]);
    std::string word, what;
    goal >> word >> what;
    if (what == "lasts") {
        EXPECT_EQ(end_frame, frames) << end_goals[0] << " | " << trace.back();
        EXPECT_EQ(end_stage, stage) << end_goals[0] << " | " << trace.back();
        EXPECT_EQ(end_reason, 0) << end_goals[0] << " | " << trace.back();
        return;
    }
    int goal_stage = -1, goal_reason = -1, by = -1;
    std::string reason_word, by_word;
    goal >> goal_stage >> reason_word >> goal_reason >> by_word >> by;
    ASSERT_EQ(reason_word + " " + by_word, "reason by") << end_goals[0];
    EXPECT_EQ(end_stage, goal_stage) << end_goals[0] << " | " << trace.back();
    EXPECT_EQ(end_reason, goal_reason) << end_goals[0] << " | " << trace.back();
    EXPECT_LE(end_frame, by) << end_goals[0] << " | " << trace.back();
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenTrace, ::testing::ValuesIn(every_script()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GoldenTraceTool, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "--write", "a.script --write", "a.script b.script", "--data", "--frobnicate x", "-x",
                                  "a.script --write x --check y"}) {
        ToolRun run = run_golden_trace(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: golden_trace"), std::string::npos) << arguments << ": " << run.output;
    }
}

TEST(GoldenTraceTool, ScriptErrorsNameTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"stage 1\nframes 10\n4-2 RIGHT\n", "bad.script:3:"},
        {"stage 1\nframes 10\n\n2-4 JUMP\n", "bad.script:4: unknown binding 'JUMP'"},
        {"stage 1\nframes 10\n5-11 LEFT\n", "bad.script:3: the range ends after the last frame"},
        {"stage 1\n", "no frames given"},
        {"frames 5\n", "no stage given"},
        {"stage 1\nframes 5\nseed 60\n", "bad.script:3: seed takes one number in 0-59"},
        {"stage 1\nframes 5\npicks 0 1 2 3\n", "bad.script:3: a sortie picks 1-3 cells"},
        {"stage 1\nframes 5\npicks 12\n", "bad.script:3: a grid cell lies in 0-11"},
        {"stage 1\nframes 5\nparty 0 5 8\n", "bad.script:3: 'party' named robot ids"},
        {"stage 1\nframes 5\nspeed 3\n", "bad.script:3: unknown entry 'speed'"},
        {"stage 1\nframes 5\nupgrades 1 0 0\n",
         "bad.script:3: upgrades takes the four levels of OMEGA, SPEED, ARMOUR and BOOST"},
        {"stage 1\nframes 5\nupgrades 0 4 0 0\n", "bad.script:3: an upgrade level lies in 0-3"},
        {"stage 1\nframes 5\ncharges 5\n", "bad.script:3: unknown entry 'charges'"},
        {"stage 1\nframes 5\ngoal stage 2 reason 0\n", "bad.script:3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"stage 1\nframes 5\ngoal stage 2 reason 0 by 6\n",
         "bad.script:3: the goal names more frames than the script runs"},
        {"stage 1\nframes 5\ngoal boss 6\ngoal lasts\n", "bad.script:3: the goal names more frames than the script runs"},
        {"stage 1\nframes 5\ngoal lasts\n\ngoal stage 2 reason 0 by 5\n",
         "bad.script:5: a script says once how its run ends: one 'goal stage' or 'goal lasts'"},
        {"stage 1\nframes 5\ngoal lasts now\n", "bad.script:3: 'goal lasts' takes nothing more"},
        {"stage 1\nframes 5\ngoal robots 0 12\n", "bad.script:3: a robot id lies in 0-11"},
        {"stage 1\nframes 5\ngoal robots\n", "bad.script:3: a robots goal names 1-32 robot ids"},
        {"stage 1\nframes 5\ngoal clears\n", "bad.script:3: unknown goal 'clears'"},
        {"stage 1\nframes 5\ngoal robots 0\n", "bad.script:0: no goal says how the run ends"},
    };
    TempWorkFolder folder;
    for (const Case& c : cases) {
        folder.write("bad.script", c.text);
        ToolRun run = run_golden_trace(in_quotes(folder.path() + "/bad.script"));
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.text << "-> " << run.output;
    }
    ToolRun missing = run_golden_trace(in_quotes(folder.path() + "/none.script"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("none.script: cannot read"), std::string::npos) << missing.output;
}

TEST(GoldenTraceTool, NamesTheFirstFrameAndTheGroupsThatDiffer)
{
    TempWorkFolder folder;
    folder.write("walk.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\n30-40 SHOT\ngoal lasts\n");
    std::string script = in_quotes(folder.path() + "/walk.script");
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string trace = folder.path() + "/walk.trace";
    ToolRun written = run_golden_trace(data + script + " --write " + in_quotes(trace));
    ASSERT_EQ(written.status, 0) << written.output;
    std::vector<std::string> lines = read_lines(trace);
    // the frames and the closing line, under the header
    ASSERT_GE(lines.size(), 41u);
    EXPECT_EQ(lines.back().rfind("end 40 stage 1", 0), 0u) << lines.back();

    // a second run is the same run
    ToolRun same = run_golden_trace(data + script + " --check " + in_quotes(trace));
    EXPECT_EQ(same.status, 0) << same.output;

    // columns: frame rand stage player score camera ...
    std::vector<std::string> changed = lines;
    change_column(changed, 31, 5);
    change_column(changed, 25, 3);
    change_column(changed, 25, 1);
    write_lines(trace, changed);
    ToolRun differs = run_golden_trace(data + script + " --check " + in_quotes(trace));
    EXPECT_EQ(differs.status, 1);
    EXPECT_NE(differs.output.find("first difference at frame 25 in rand, player\n"), std::string::npos)
        << differs.output;

    std::vector<std::string> shorter(lines.begin(), lines.end() - 3);
    write_lines(trace, shorter);
    ToolRun short_run = run_golden_trace(data + script + " --check " + in_quotes(trace));
    EXPECT_EQ(short_run.status, 1);
    EXPECT_NE(short_run.output.find("the runs end differently after 38 frames"), std::string::npos)
        << short_run.output;
}

// A run that misses a goal is refused, naming the goal and what the run did
// instead, and nothing is printed, written or checked. Forty frames of stage
// 1 stay inside its opening, where the start event holds robot 0 (cell 0)
// still: no stage is cleared, no robot changes or mends, no boss is near.
TEST(GoldenTraceTool, RefusesARunThatMissesAGoalNamingIt)
{
    struct Case {
        const char* goals;
        std::vector<std::string> missed;   // empty: every goal holds
    };
    const Case cases[] = {
        {"goal stage 1 reason 0 by 40\ngoal robots 0\n", {}},
        {"goal lasts\ngoal robots 0 5\ngoal repair\ngoal boss 1\n",
         {"missed goal robots 0 5: the robots in play were 0", "missed goal repair: no robot in play gained hit points",
          "missed goal boss 1: a boss gauge showed on 0 frames"}},
        {"goal stage 2 reason 0 by 40\n", {"missed goal stage 2 reason 0 by 40: the run ends: end 40 stage 1 reason 0"}},
        {"goal stage 1 reason 1 by 40\n", {"missed goal stage 1 reason 1 by 40: the run ends: end 40 stage 1 reason 0"}},
        {"goal stage 1 reason 0 by 39\n", {"missed goal stage 1 reason 0 by 39: the run ends: end 40 stage 1 reason 0"}},
    };
    TempWorkFolder folder;
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string script = in_quotes(folder.path() + "/goal.script");
    std::string trace = folder.path() + "/goal.trace";
    for (const Case& c : cases) {
        folder.write("goal.script", std::string("stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\n") + c.goals);
        fs::remove(trace);
        ToolRun written = run_golden_trace(data + script + " --write " + in_quotes(trace));
        EXPECT_EQ(written.status, c.missed.empty() ? 0 : 3) << c.goals << written.output;
        EXPECT_EQ(fs::exists(trace), c.missed.empty()) << c.goals;
        for (const std::string& m : c.missed)
            EXPECT_NE(written.output.find("golden_trace: goal.script: " + m + "\n"), std::string::npos)
                << c.goals << "-> " << written.output;
    }
    ToolRun printed = run_golden_trace(data + script);
    EXPECT_EQ(printed.status, 3);
    EXPECT_EQ(printed.output.find("# golden trace"), std::string::npos) << printed.output;

    // a trace that matches frame for frame still fails its check once the
    // script asks for a goal the run misses
    folder.write("goal.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\ngoal lasts\n");
    ASSERT_EQ(run_golden_trace(data + script + " --write " + in_quotes(trace)).status, 0);
    folder.write("goal.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\ngoal stage 2 reason 0 by 40\n");
    ToolRun checked = run_golden_trace(data + script + " --check " + in_quotes(trace));
    EXPECT_EQ(checked.status, 3) << checked.output;
    EXPECT_NE(checked.output.find("missed goal stage 2 reason 0 by 40"), std::string::npos) << checked.output;
}

// A robot that takes over is no repair, though it comes in with more hit
// points than the one it replaces had left. The opening of the light party's
// run of stage 1 on HARD (robots 6, 5, 8): robot 6 walks into the walkers'
// fire and is destroyed, and robot 5 is in play from frame 379, whole; no
// repair item is picked up in the first 400 frames.
TEST(GoldenTraceTool, ARobotTakingOverIsNoRepair)
{
    TempWorkFolder folder;
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string script = in_quotes(folder.path() + "/change.script");
    const std::string run =
        "stage 1\ndifficulty 2\nseed 11\npicks 1 5 6\nframes 400\n"
        "1-130\n140-141 TURN\n143 TURN\n150-151 TURN\n160-400 RIGHT\ngoal lasts\ngoal robots 6 5\n";
    folder.write("change.script", run);
    ToolRun replaced = run_golden_trace(data + script);
    EXPECT_EQ(replaced.status, 0) << replaced.output;

    folder.write("change.script", run + "goal repair\n");
    ToolRun refused = run_golden_trace(data + script);
    EXPECT_EQ(refused.status, 3) << refused.output;
    const std::string missed = "golden_trace: change.script: missed goal repair: no robot in play gained hit points\n";
    EXPECT_NE(refused.output.find(missed), std::string::npos) << refused.output;
}

// The regeneration script keeps the old trace of a script whose run misses
// its goal, names the goal, rewrites the other scripts' traces and fails.
TEST(RegenerateGoldenTrace, RefusesARunThatMissesItsGoalAndWritesTheOthers)
{
    TempWorkFolder folder;
    folder.write("lost.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\ngoal stage 2 reason 0 by 40\n");
    folder.write("lost.trace", "the trace from before\n");
    folder.write("kept.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\ngoal lasts\n");
    std::string build = fs::path(tools_folder()).parent_path().string();
    std::string script = (fs::path(golden_folder()).parent_path().parent_path() / "scripts/regenerate-golden-trace.sh").string();
    ToolRun run = run_command("NO_BUILD=1 BUILD=" + in_quotes(build) + " DATA=" + in_quotes(generated_data_folder()) + " " +
                              in_quotes(script) + " " + in_quotes(folder.path() + "/lost.script") + " " +
                              in_quotes(folder.path() + "/kept.script"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("golden_trace: lost.script: missed goal stage 2 reason 0 by 40: the run ends: end 40 stage 1 "
                              "reason 0\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("refused: " + folder.path() + "/lost.trace"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("rewritten: " + folder.path() + "/kept.trace"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not rewritten, their goals missed: " + folder.path() + "/lost.script"), std::string::npos)
        << run.output;
    EXPECT_EQ(folder.read("lost.trace"), "the trace from before\n");
    EXPECT_EQ(read_lines(folder.path() + "/kept.trace").back(), "end 40 stage 1 reason 0");
}

// A script sets only a state a player's run starts its stage with. The
// stage is one a run enters: the main game's 1-24 and its ending 25, the
// extra area's 29 and 30, the tutorial's 201-206 (its sixth clear goes back
// to the title). The difficulty is the one the way in sets: INSANE (3) in
// the extra area, as its notice sets it, NORMAL (1) in the tutorial, any of
// the five in the main game; a refusal names the difficulty line, or the
// stage line when the script leaves HARD unsaid. The tutorial plays seed 1,
// the seed every run is reset to before the title; another seed is refused
// naming its line, or the stage line when the script leaves 0 unsaid. The
// main game's stages take any seed. The upgrade levels spend
// the points the run has been given (one at each of areas 2-6, five at the
// extra area); the picks are the sortie's, one robot of each pair and as
// many as it asks for (three while every pair stands).
TEST(GoldenTraceTool, RefusesAStateNoPlayersRunStartsWith)
{
    struct Case {
        const char* settings;   // then the seed line; the script then runs 2 frames
        std::string refusal;    // "" when the run starts
        int seed = 7;           // -1: no seed line
    };
    auto not_entered = [](int stage) {
        return "s.script:1: no run enters stage " + std::to_string(stage) +
               ": a run plays stages 1-25, 29-30 and the tutorial's 201-206";
    };
    const Case cases[] = {
        // the stages a run enters, with their points right
        {"stage 27\npicks 0 2 4\nupgrades 3 0 0 2\n", not_entered(27)},
        {"stage 26\npicks 0 2 4\nupgrades 3 0 0 2\n", not_entered(26)},
        {"stage 31\ndifficulty 3\npicks 6 0 2\nupgrades 3 0 2 0\n", not_entered(31)},
        {"stage 206\ndifficulty 1\npicks 0 5 8\n", "", 1},
        {"stage 207\ndifficulty 1\npicks 0 5 8\n", not_entered(207)},
        {"stage 208\ndifficulty 1\npicks 0 5 8\n", not_entered(208)},
        {"stage 210\ndifficulty 1\npicks 0 5 8\n", not_entered(210)},
        // the difficulty the way in sets
        {"stage 29\ndifficulty 3\npicks 6 0 2\nupgrades 3 0 2 0\n", ""},
        {"stage 29\ndifficulty 1\npicks 6 0 2\nupgrades 3 0 2 0\n",
         "s.script:2: the extra area is played at difficulty 3 only; the script sets 1"},
        {"stage 29\npicks 6 0 2\nupgrades 3 0 2 0\n",
         "s.script:1: the extra area is played at difficulty 3 only; the script sets 2"},
        {"stage 30\ndifficulty 4\npicks 0 7 11\nupgrades 3 0 2 0\n",
         "s.script:2: the extra area is played at difficulty 3 only; the script sets 4"},
        {"stage 201\ndifficulty 1\npicks 0 5 8\n", "", 1},
        {"stage 201\npicks 0 5 8\n", "s.script:1: the tutorial is played at difficulty 1 only; the script sets 2"},
        {"stage 204\ndifficulty 0\npicks 0 5 8\n",
         "s.script:2: the tutorial is played at difficulty 1 only; the script sets 0"},
        // the seed: the tutorial's own, any in the main game
        {"stage 203\ndifficulty 1\npicks 0 5 8\n", "s.script:4: the tutorial is played from seed 1 only; the script sets 7"},
        {"stage 206\ndifficulty 1\npicks 0 5 8\n", "s.script:4: the tutorial is played from seed 1 only; the script sets 2", 2},
        {"stage 201\ndifficulty 1\npicks 0 5 8\n", "s.script:1: the tutorial is played from seed 1 only; the script sets 0", -1},
        {"stage 2\npicks 0 2 4\n", "", 0},
        {"stage 1\ndifficulty 0\npicks 0 2 4\n", ""},
        {"stage 24\ndifficulty 4\npicks 7 11 0\nupgrades 3 0 0 2\n", ""},
        {"stage 25\ndifficulty 3\npicks 7 11 0\nupgrades 3 0 0 2\n", ""},
        // the points spent
        {"stage 5\npicks 7 11 0\nupgrades 1 0 0 0\n", ""},
        {"stage 13\npicks 0 5 6\nupgrades 3 0 0 0\n", ""},
        {"stage 12\npicks 7 11 0\nupgrades 3 0 0 0\n",
         "s.script:3: upgrades 3 0 0 0 spends 3 points; a run at stage 12 has spent 2 points"},
        {"stage 1\npicks 0 2 4\nupgrades 0 0 1 0\n", "s.script:3: upgrades 0 0 1 0 spends 1 point; a run at stage 1 has spent 0 points"},
        {"stage 29\ndifficulty 3\npicks 0 2 4\n",
         "s.script:1: upgrades 0 0 0 0 spends 0 points; a run at stage 29 has spent 5 points"},
        {"stage 30\ndifficulty 3\npicks 0 2 4\nupgrades 2 1 1 1\n", ""},
        {"stage 201\ndifficulty 1\npicks 0 2 4\nupgrades 1 0 0 0\n",
         "s.script:4: upgrades 1 0 0 0 spends 1 point; a run at stage 201 has spent 0 points", 1},
        // the picks
        {"stage 1\npicks 0 2\n", "s.script:2: the sortie picks 3 robots; the script picks 2"},
        {"stage 1\n", "s.script:1: the sortie picks 3 robots; the script picks 0"},
        {"stage 201\ndifficulty 1\npicks 0 2 4\n", "s.script:3: the tutorial fields its own party: picks 0 5 8", 1},
        {"stage 1\npicks 0 2 1\n", "s.script:2: cell 1 (robot 6) cannot join the party: it takes one robot of each pair"},
    };
    TempWorkFolder folder;
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string script = in_quotes(folder.path() + "/s.script");
    for (const Case& c : cases) {
        std::string seed = c.seed < 0 ? "" : "seed " + std::to_string(c.seed) + "\n";
        std::string text = c.settings + seed + "frames 2\ngoal lasts\n";
        folder.write("s.script", text);
        ToolRun run = run_golden_trace(data + script);
        if (c.refusal.empty()) {
            EXPECT_EQ(run.status, 0) << text << run.output.substr(0, 400);
            continue;
        }
        EXPECT_EQ(run.status, 2) << text << run.output.substr(0, 400);
        EXPECT_NE(run.output.find(c.refusal + ": no player's run starts the stage so\n"), std::string::npos)
            << text << "-> " << run.output.substr(0, 400);
        EXPECT_EQ(run.output.find("end "), std::string::npos) << text;
    }
}

// The traces run without the raster; the boss fight, the busiest of them,
// drawn into real pixels must give the same world on every frame, or the
// world leans on something only the drawing does.
TEST(GoldenTraceTool, TheWorldIsTheSameWithAndWithoutTheRaster)
{
    TempWorkFolder folder;
    std::string base = std::string(golden_folder()) + "/stage04_area1_boss_fight";
    std::string run = "--data " + in_quotes(generated_data_folder()) + " " + in_quotes(base + ".script");
    std::string drawn = folder.path() + "/drawn.trace", undrawn = folder.path() + "/undrawn.trace";
    ToolRun with_raster = run_golden_trace("--raster " + run + " --write " + in_quotes(drawn));
    ASSERT_EQ(with_raster.status, 0) << with_raster.output;
    ToolRun without_raster = run_golden_trace(run + " --write " + in_quotes(undrawn));
    ASSERT_EQ(without_raster.status, 0) << without_raster.output;
    std::vector<std::string> drawn_lines = read_lines(drawn);
    // the fight runs over 1,500 frames before the stage ends
    ASSERT_GT(drawn_lines.size(), 1500u);
    EXPECT_EQ(drawn_lines.back().rfind("end ", 0), 0u) << drawn_lines.back();
    EXPECT_EQ(first_difference(drawn_lines, read_lines(undrawn)), "");
    EXPECT_EQ(first_difference(drawn_lines, read_lines(base + ".trace")), "");
}

// A written trace opens with the script's settings, its party named by the
// robots the picked cells hold (cells 0, 2, 4 hold robots 0, 4, 2); the
// draw record holds one line a presented frame, "FRAME DIGEST", counted
// from 1, the digest 16 hex digits. A trace is compared whatever its line
// ends; one without the columns line the tool writes, or none at all, fails
// the check (status 1), as does a file that cannot be written.
TEST(GoldenTraceTool, WritesItsHeaderAndDrawRecordAndChecksOnlyATraceOfItsColumns)
{
    TempWorkFolder folder;
    folder.write("walk.script", "stage 1\nseed 3\npicks 0 2 4\nframes 40\n1-40 RIGHT\ngoal lasts\n");
    std::string script = in_quotes(folder.path() + "/walk.script");
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string trace = folder.path() + "/walk.trace";
    ToolRun written = run_golden_trace(data + "--draws walk.draws " + script + " --write " + in_quotes(trace));
    ASSERT_EQ(written.status, 0) << written.output;
    std::vector<std::string> lines = read_lines(trace);
    ASSERT_GE(lines.size(), 46u);
    EXPECT_EQ(lines[0], "# golden trace of walk.script: stage 1, difficulty 2, seed 3, party 0 4 2, upgrades 0 0 0 0, "
                        "40 frames");
    EXPECT_EQ(lines[4].rfind("# columns: frame rand stage player score", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5].rfind("1 ", 0), 0u) << lines[5];
    EXPECT_EQ(lines.back(), "end 40 stage 1 reason 0");

    std::vector<std::string> draws = read_lines(folder.path() + "/walk.draws");
    ASSERT_GE(draws.size(), 40u);
    EXPECT_LE(draws.size(), 41u);
    for (size_t f = 0; f < draws.size(); ++f) {
        const std::string& d = draws[f];
        std::string number = std::to_string(f + 1) + " ";
        EXPECT_EQ(d.rfind(number, 0), 0u) << d;
        EXPECT_EQ(d.size(), number.size() + 16) << d;
        EXPECT_EQ(d.find_first_not_of("0123456789abcdef", number.size()), std::string::npos) << d;
    }

    std::string crlf;
    for (const std::string& l : lines) crlf += l + "\r\n";
    folder.write("crlf.trace", crlf);
    std::vector<std::string> no_columns = lines;
    no_columns.erase(no_columns.begin() + 4);
    write_lines(folder.path() + "/no_columns.trace", no_columns);
    std::vector<std::string> other_columns = lines;
    other_columns[4] += " more";
    write_lines(folder.path() + "/other_columns.trace", other_columns);
    struct Case {
        std::string arguments;   // after the data folder
        int status;
        std::string said;
    };
    const std::string missing = folder.path() + "/missing.trace";
    const std::string elsewhere = folder.path() + "/no/such/folder/walk.trace";
    const Case cases[] = {
        {script + " --check " + in_quotes(folder.path() + "/crlf.trace"), 0, ""},
        {script + " --check " + in_quotes(folder.path() + "/no_columns.trace"), 1,
         "golden_trace: walk.script: " + folder.path() + "/no_columns.trace holds other columns than 'frame rand "},
        {script + " --check " + in_quotes(folder.path() + "/other_columns.trace"), 1,
         "golden_trace: walk.script: " + folder.path() + "/other_columns.trace holds other columns than 'frame rand "},
        {script + " --check " + in_quotes(missing), 1, "golden_trace: walk.script: cannot read " + missing + "\n"},
        {script + " --write " + in_quotes(elsewhere), 1, "golden_trace: cannot write " + elsewhere + "\n"},
        {"--draws " + in_quotes(elsewhere) + " " + script, 1, "golden_trace: cannot write " + elsewhere + "\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = run_golden_trace(data + c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.arguments << ": " << run.output;
    }
}
