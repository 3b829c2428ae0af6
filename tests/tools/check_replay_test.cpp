// The replay checker: refuses bad arguments with its usage line and files it
// cannot play with a message, and plays the generated attract demo to its
// end, both as the title starts it and as the replay list starts a saved run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

ToolRun run_check_replay(const std::string& arguments) { return run_tool("check_replay", arguments); }

std::string data_argument() { return "--data " + in_quotes(generated_data_folder()) + " "; }

std::string demo_path() { return generated_data_folder() + "/data_noenc/mihon.rpy"; }

// The words after "NAME " on the line that starts with it, "" when none does.
std::string line_after(const std::string& output, const std::string& name)
{
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    return "";
}

// The digest line's words after the frame column.
std::string digest_of(const std::string& output)
{
    std::istringstream in(output);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("digest ", 0) == 0) last = line;
    return last;
}

}  // namespace

TEST(CheckReplay, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "--data", "--demo", "--raster", "--frobnicate x.rpy", "a.rpy b.rpy",
                                  "-x a.rpy"}) {
        ToolRun run = run_check_replay(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: check_replay"), std::string::npos) << arguments << ": " << run.output;
    }
}

TEST(CheckReplay, AFileThatCannotBePlayedIsNamedAndFails)
{
    struct Case {
        const char* name;
        std::string bytes;   // "<none>": no file; "<folder>": a folder of that name
        const char* message;
    };
    // a header is a difficulty 0-4 and a start stage of 1 or 29, and at least one entry follows it
    const Case cases[] = {
        {"missing.rpy", "<none>", "missing.rpy: cannot read"},
        {"folder.rpy", "<folder>", "folder.rpy: cannot read"},
        {"empty.rpy", "", "empty.rpy: no replay that can be played"},
        {"header_only.rpy", std::string("\x01\x01", 2), "header_only.rpy: no replay that can be played"},
        {"difficulty5.rpy", std::string("\x05\x01\x00", 3), "difficulty5.rpy: no replay that can be played"},
        {"stage2.rpy", std::string("\x01\x02\x00", 3), "stage2.rpy: no replay that can be played"},
    };
    TempWorkFolder folder;
    for (const Case& c : cases) {
        if (c.bytes == "<folder>") fs::create_directory(fs::path(folder.path()) / c.name);
        else if (c.bytes != "<none>") folder.write(c.name, c.bytes);
        for (const char* start : {"", "--demo "}) {
            ToolRun run = run_check_replay(data_argument() + start + in_quotes(folder.path() + "/" + c.name));
            EXPECT_EQ(run.status, 1) << start << c.name << ": " << run.output;
            EXPECT_NE(run.output.find(c.message), std::string::npos) << start << c.name << ": " << run.output;
        }
    }
}

// The demo is a run recorded from stage 1 whose stream holds two entries a
// frame after the six of its header, picks and seed; it ends when the
// stream does, so it runs at least that many frames. Started as the title's
// demo (always stage 1) or as a saved run (its header's stage 1), it is the
// same run and leaves the same world.
TEST(CheckReplay, PlaysTheAttractDemoToItsEndEitherWayItIsStarted)
{
    ASSERT_TRUE(fs::exists(demo_path()));
    auto stream_frames = static_cast<int>((fs::file_size(demo_path()) - 6) / 2);
    ToolRun demo = run_check_replay(data_argument() + "--demo " + in_quotes(demo_path()));
    ASSERT_EQ(demo.status, 0) << demo.output;
    ToolRun saved = run_check_replay(data_argument() + in_quotes(demo_path()));
    ASSERT_EQ(saved.status, 0) << saved.output;

    for (const ToolRun* run : {&demo, &saved}) {
        int frames = std::atoi(line_after(run->output, "frames").c_str());
        EXPECT_GE(frames, stream_frames) << run->output;
        EXPECT_GT(std::atof(line_after(run->output, "frames per second").c_str()), 0.0) << run->output;
        EXPECT_EQ(line_after(run->output, "digest").rfind("frame rand stage player score", 0), 0u) << run->output;
        // the digest after the last frame: the frame number and the 13 groups
        std::istringstream words(digest_of(run->output));
        std::vector<std::string> columns;
        for (std::string w; words >> w;) columns.push_back(w);
        ASSERT_EQ(columns.size(), 1u + 1u + 13u) << run->output;
        EXPECT_EQ(columns[1], std::to_string(frames));
    }
    EXPECT_EQ(digest_of(demo.output), digest_of(saved.output));
}
