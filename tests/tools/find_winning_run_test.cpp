// The run finder is run by hand for minutes at a time; the tests hold it to
// its usage line, so a mistyped goal or a look-ahead that cannot work is
// refused before any search starts, and run it for seconds on the kept
// ULTRA run's keys, resumed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string kept(const std::string& name) { return std::string(MG_GOLDEN_DIR) + "/replays/" + name; }

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string data_argument() { return "--data " + in_quotes(generated_data_folder()) + " "; }

}  // namespace

TEST(FindWinningRun, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "main", "win out.rpy", "--difficulty 5 main out.rpy",
                                  "--ways 0 main out.rpy", "--block 0 main out.rpy",
                                  "--block 30 --horizon 20 main out.rpy", "--attempts 0 main out.rpy",
                                  "--stop-at 5 main out.rpy", "--frobnicate main out.rpy",
                                  "main out.rpy extra",
                                  // a resume names the stage the search starts at, after the run's first
                                  "--resume run.rpy main out.rpy", "--resume-until 5 main out.rpy",
                                  "--resume run.rpy --resume-until 1 main out.rpy",
                                  "--resume run.rpy --resume-until 26 ultra out.rpy",
                                  "--resume run.rpy --resume-until 29 extra out.rpy"}) {
        ToolRun run = run_tool("find_winning_run", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: find_winning_run"), std::string::npos) << arguments << ": " << run.output;
    }
}

// The kept ULTRA run was found to pass area 1's boss: its keys resumed up to
// stage 5, where the hands let go as they did, record it again byte for
// byte. Let go a stage earlier, the party is lost to area 1's boss; the run
// GAME END saves is not the run asked for, and the finder says so.
TEST(FindWinningRun, KeepsAnUltraRunOnlyPastArea1sBoss)
{
    struct Case {
        const char* let_go_at;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"5", 0, "saved ULTRA-"},
        {"4", 1, "find_winning_run: the run ended before its goal, area 1's boss's fall"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        std::string let_go = c.let_go_at;
        ToolRun run = run_tool("find_winning_run", data_argument() + "--resume " + in_quotes(kept("ultra.rpy")) +
                                                       " --resume-until " + let_go + " --stop-at " + let_go +
                                                       " ultra out.rpy");
        EXPECT_EQ(run.status, c.status) << let_go << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << let_go << ": " << run.output;
        if (c.status == 0) {
            EXPECT_EQ(folder.read("out.rpy"), file_bytes(kept("ultra.rpy")));
        }
    }
}

// A resumed stage holds the file's keys, so the game records the file's key
// entries again, but for keys it cannot take as held: LEFT and RIGHT first
// held on the same frame cancel, and neither is recorded. The entries the
// game writes of its own (the header, the picks, each stage's seed) tell a
// file of another run. The kept ULTRA run's file: difficulty 4 and start
// stage 1, the three grid cells picked (a new run has bought no upgrade, so
// no levels), stage 1's seed at entry 5, two entries for each of stage 1's
// frames from entry 6 (the first of a frame's two holds UP, RIGHT, DOWN,
// LEFT, SHOT, OMEGA and TURN from bit 0), then stage 2's seed.
TEST(FindWinningRun, StopsAResumeAtTheFirstEntryThatIsNotTheFiles)
{
    std::string ultra = file_bytes(kept("ultra.rpy"));
    ASSERT_GT(ultra.size(), 100u);
    std::ifstream expectation(kept("ultra.expect"));
    int stage1_frames = 0;
    for (std::string line; std::getline(expectation, line);)
        if (line.rfind("stage 1 ", 0) == 0) stage1_frames = std::stoi(line.substr(8));
    ASSERT_GT(stage1_frames, 0);
    auto entry = [&](size_t i) { return static_cast<int>(static_cast<signed char>(ultra[i])); };
    constexpr int right = 2, left = 8;
    // the first frame of stage 1 that holds RIGHT after one that held neither way
    int frame = 2;
    while (frame <= stage1_frames && !((entry(6 + 2 * (frame - 1)) & right) != 0 &&
                                       (entry(6 + 2 * (frame - 2)) & (left | right)) == 0))
        ++frame;
    ASSERT_LE(frame, stage1_frames);
    int frame_entry = 6 + 2 * (frame - 1);
    int both_ways = entry(static_cast<size_t>(frame_entry)) | left;
    int stage2_seed = 6 + 2 * stage1_frames;
    ASSERT_LT(stage2_seed, static_cast<int>(ultra.size()));
    int seed = entry(static_cast<size_t>(stage2_seed));

    struct Case {
        const char* what;
        std::string goal;   // and the arguments before it
        int entry;          // changed to `value` in the file; -1 none
        int value;
        std::string message;
    };
    const std::string header = "before stage 1's seed (the header, upgrades and picks)";
    const Case cases[] = {
        {"the main game from an ULTRA run", "main", -1, 0,
         "entry 0, " + header + ", is 4 in the file but 3 in the run"},
        {"another first pick", "--stop-at 3 ultra", 2, 1, "entry 2, " + header + ", is 1 in the file but 0 in the run"},
        {"LEFT with RIGHT", "--stop-at 3 ultra", frame_entry, both_ways,
         "entry " + std::to_string(frame_entry) + ", stage 1 frame " + std::to_string(frame) + ", is " +
             std::to_string(both_ways) + " in the file but " + std::to_string(both_ways & ~(left | right)) +
             " in the run"},
        {"another seed for stage 2", "--stop-at 3 ultra", stage2_seed, seed + 1,
         "entry " + std::to_string(stage2_seed) + ", stage 2's seed, is " + std::to_string(seed + 1) +
             " in the file but " + std::to_string(seed) + " in the run"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        std::string file = ultra;
        if (c.entry >= 0) file[static_cast<size_t>(c.entry)] = static_cast<char>(c.value);
        folder.write("run.rpy", file);
        ToolRun run = run_tool("find_winning_run", data_argument() + "--resume run.rpy --resume-until 3 " + c.goal +
                                                       " out.rpy");
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find("run.rpy: " + c.message + ": the file is not this run's"), std::string::npos)
            << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy")) << c.what;
    }
}
