// The replay checker: refuses bad arguments with its usage line and files it
// cannot play with a message, and plays the generated attract demo to its
// end, both as the title starts it and as the replay list starts a saved run.
// It fails a playback that did not follow its stream, and one whose end
// differs from what was expected of it, naming the first stage that did;
// the expectation is written and read where the user's path leads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/file_bytes.h"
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
                                  "-x a.rpy", "--expect", "a.rpy --write-expect",
                                  "--expect e.txt --write-expect f.txt a.rpy"}) {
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

namespace {

std::string demo_bytes() { return read_file_bytes(demo_path()); }

// The kept main run: the whole game to the ending stage, whose entries a
// playback leaves unread by design.
std::string main_run_path() { return std::string(golden_folder()) + "/replays/main.rpy"; }

// The expectation file's lines, with the line that starts with FIND replaced
// by WITH ("" drops it; FIND "" appends WITH).
std::string edited(const std::string& text, const std::string& find, const std::string& with)
{
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!find.empty() && line.rfind(find, 0) == 0) {
            if (!with.empty()) out += with + "\n";
            continue;
        }
        out += line + "\n";
    }
    if (find.empty()) out += with + "\n";
    return out;
}

}  // namespace

// The demo's stream is used up exactly by its two stages (two entries a
// frame after its header, picks and seeds); cut short, the playback needs
// frames it has no input for, and is stopped at once: the checker asks for
// the window to close as the first frame that finds no entry left ends; the
// game sees the request as the next frame ends, and that frame found none
// either. Lengthened, the run ends with entries unread.
// Neither is what was recorded, with or without an expectation. A run
// played to the ending stage leaves that stage's entries unread by design,
// so only its expectation, which holds how many, tells it from one with
// entries added after them or some of them cut.
TEST(CheckReplay, APlaybackThatDoesNotUseUpItsStreamExactlyDiverges)
{
    std::string demo = demo_bytes();
    ASSERT_GT(demo.size(), 100u);
    std::string main_run = read_file_bytes(main_run_path());
    ASSERT_GT(main_run.size(), 100u);
    TempWorkFolder folder;
    std::string main_expectation = folder.path() + "/main.expect";
    ToolRun written = run_check_replay(data_argument() + "--write-expect " + in_quotes(main_expectation) + " " +
                                       in_quotes(main_run_path()));
    ASSERT_EQ(written.status, 0) << written.output;
    // the ending stage's seed and two entries a frame
    long unread = std::atol(line_after(folder.read("main.expect"), "unread").c_str());
    ASSERT_GE(unread, 3) << written.output;
    ASSERT_EQ(unread % 2, 1) << written.output;

    struct Case {
        const char* name;
        std::string bytes;
        bool expect_main;   // played against the main run's expectation
        std::string message;
    };
    const Case cases[] = {
        // twenty frames short: stopped after two of them
        {"short.rpy", demo.substr(0, demo.size() - 40), false,
         "diverged: the playback ran 2 frames past the end of its stream"},
        // the last frame's entry B is missing: one frame past, then the stage ends as recorded
        {"one_past.rpy", demo.substr(0, demo.size() - 1), false,
         "diverged: the playback ran 1 frame past the end of its stream"},
        {"long.rpy", demo + std::string(4, '\0'), false, "diverged: the playback ended with 4 of its"},
        {"main_appended.rpy", main_run + std::string(4, '\0'), true,
         std::to_string(unread + 4) + " entries left unread, expected " + std::to_string(unread)},
        {"main_ending_cut.rpy", main_run.substr(0, main_run.size() - 2), true,
         std::to_string(unread - 2) + " entries left unread, expected " + std::to_string(unread)},
    };
    for (const Case& c : cases) {
        folder.write(c.name, c.bytes);
        std::string expect = c.expect_main ? "--expect " + in_quotes(main_expectation) + " " : "";
        ToolRun run = run_check_replay(data_argument() + expect + in_quotes(folder.path() + "/" + c.name));
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
        if (!c.expect_main) {
            EXPECT_NE(run.output.find("diverged"), std::string::npos) << c.name << ": " << run.output;
        }
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    }
}

// An expectation holds the frames, the final score, the entries left
// unread and each stage's end digest. The demo played against what it wrote passes; any one line
// changed fails, and the message names what differs, the first stage first.
TEST(CheckReplay, AnEndThatDiffersFromTheExpectationFailsNamingTheFirstStage)
{
    TempWorkFolder folder;
    std::string expectation = folder.path() + "/demo.expect";
    ToolRun written = run_check_replay(data_argument() + "--write-expect " + in_quotes(expectation) + " " +
                                       in_quotes(demo_path()));
    ASSERT_EQ(written.status, 0) << written.output;
    std::string text = folder.read("demo.expect");
    // the demo plays stages 1 and 2
    ASSERT_NE(text.find("\nstage 1 "), std::string::npos) << text;
    ASSERT_NE(text.find("\nstage 2 "), std::string::npos) << text;
    ToolRun same = run_check_replay(data_argument() + "--expect " + in_quotes(expectation) + " " +
                                    in_quotes(demo_path()));
    EXPECT_EQ(same.status, 0) << same.output;

    std::string stage1 = text.substr(text.find("\nstage 1 ") + 1);
    stage1 = stage1.substr(0, stage1.find('\n'));
    std::string stage1_other_rand = stage1;
    // the rand column follows the stage id and frame: flip its last digit
    size_t rand_end = stage1.find(' ', stage1.find(' ', stage1.find(' ', 6) + 1) + 1);
    stage1_other_rand[rand_end - 1] = stage1[rand_end - 1] == '0' ? '1' : '0';
    std::string score = text.substr(text.find("\nscore ") + 7);
    score = score.substr(0, score.find('\n'));
    std::string score_message = "score " + score + ", expected 1";
    struct Case {
        const char* what;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"score", edited(text, "score ", "score 1"), score_message},
        {"frames", edited(text, "frames ", "frames 5"), ", expected 5"},
        {"stage 1's digest", edited(text, "stage 1 ", stage1_other_rand), "stage 1 ended differently"},
        {"stage 2 left out", edited(text, "stage 2 ", ""), "stage 2 was played but not expected"},
        {"a stage 3", edited(text, "", "stage 3 1 0"), "stage 3 was expected but the playback ended before it"},
        {"a line it cannot read", edited(text, "", "points 3"), "no expectation that can be read"},
        // the demo uses its stream up: nothing is left unread
        {"unread entries", edited(text, "unread ", "unread 3"), "0 entries left unread, expected 3"},
        {"no unread line, as written before it was kept", edited(text, "unread ", ""),
         "no expectation that can be read"},
    };
    for (const Case& c : cases) {
        folder.write("edited.expect", c.file);
        ToolRun run = run_check_replay(data_argument() + "--expect " + in_quotes(folder.path() + "/edited.expect") +
                                       " " + in_quotes(demo_path()));
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    }
}

// The paths of --write-expect and --expect lead from the folder the checker
// was run in, not from the work folder it plays in and removes: a relative
// path writes the expectation where it was asked for, and reads it from there.
TEST(CheckReplay, WritesAndReadsAnExpectationAtAPathFromTheFolderItWasRunIn)
{
    TempWorkFolder folder;   // the folder the checker is run in
    fs::create_directory(fs::path(folder.path()) / "kept");
    ToolRun written = run_check_replay(data_argument() + "--write-expect kept/demo.expect " + in_quotes(demo_path()));
    ASSERT_EQ(written.status, 0) << written.output;
    std::string text = folder.read("kept/demo.expect");
    EXPECT_EQ(line_after(text, "frames"), line_after(written.output, "frames")) << text;
    EXPECT_EQ(line_after(text, "score"), line_after(written.output, "score")) << text;

    ToolRun same = run_check_replay(data_argument() + "--expect kept/demo.expect " + in_quotes(demo_path()));
    EXPECT_EQ(same.status, 0) << same.output;
    folder.write("kept/other.expect", edited(text, "score ", "score 1"));
    ToolRun other = run_check_replay(data_argument() + "--expect kept/other.expect " + in_quotes(demo_path()));
    EXPECT_EQ(other.status, 1) << other.output;
    EXPECT_NE(other.output.find("not as expected: score"), std::string::npos) << other.output;
}

// An expectation is written only of a playback that passed, and where it can
// be: a run that diverged leaves none, and a folder that is not there fails
// the check, naming the path as it was given.
TEST(CheckReplay, WritesAnExpectationOnlyOfAPassedPlaybackWhereItCan)
{
    TempWorkFolder folder;
    folder.write("long.rpy", demo_bytes() + std::string(4, '\0'));
    struct Case {
        std::string replay;
        const char* expectation;   // relative to the folder
        std::string said;
    };
    const Case cases[] = {
        {folder.path() + "/long.rpy", "long.expect", "diverged: the playback ended with 4 of its"},
        {demo_path(), "no/such/folder/demo.expect", "check_replay: no/such/folder/demo.expect: cannot write\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = run_check_replay(data_argument() + "--write-expect " + c.expectation + " " + in_quotes(c.replay));
        EXPECT_EQ(run.status, 1) << c.expectation << ": " << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << c.expectation << ": " << run.output;
        EXPECT_FALSE(fs::exists(folder.path() + "/" + c.expectation)) << c.expectation;
    }
}
