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
