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

#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

ToolRun run_golden_trace(const std::string& arguments) { return run_tool("golden_trace", arguments); }

std::vector<std::string> every_script()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(MG_GOLDEN_DIR))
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
    std::string base = std::string(MG_GOLDEN_DIR) + "/" + GetParam();
    ASSERT_TRUE(fs::exists(base + ".trace")) << "no trace for " << base << ".script: run scripts/regenerate-golden-trace.sh";
    ToolRun run = run_golden_trace("--data " + in_quotes(generated_data_folder()) + " " + in_quotes(base + ".script") +
                                   " --check " + in_quotes(base + ".trace"));
    EXPECT_EQ(run.status, 0) << run.output
                             << "if the change is meant, run scripts/regenerate-golden-trace.sh and commit the "
                                "traces on their own, saying why";
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenTrace, ::testing::ValuesIn(every_script()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GoldenTraceTool, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "--write", "a.script --write", "a.script b.script", "--data", "--frobnicate x",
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
    folder.write("walk.script", "stage 1\nseed 3\nframes 40\n1-40 RIGHT\n30-40 SHOT\n");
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

// The traces run without the raster; the boss fight, the busiest of them,
// drawn into real pixels must give the same world on every frame, or the
// world leans on something only the drawing does.
TEST(GoldenTraceTool, TheWorldIsTheSameWithAndWithoutTheRaster)
{
    TempWorkFolder folder;
    std::string base = std::string(MG_GOLDEN_DIR) + "/stage04_area1_boss_fight";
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
