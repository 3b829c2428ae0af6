// The run finder is run by hand for minutes at a time; the tests hold it to
// its usage line, so a mistyped goal or a look-ahead that cannot work is
// refused before any search starts.
#include <gtest/gtest.h>

#include <string>

#include "support/tool_run.h"

TEST(FindWinningRun, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "main", "win out.rpy", "--difficulty 5 main out.rpy",
                                  "--ways 0 main out.rpy", "--block 0 main out.rpy",
                                  "--block 30 --horizon 20 main out.rpy", "--attempts 0 main out.rpy",
                                  "--stop-at 5 main out.rpy", "--frobnicate main out.rpy",
                                  "main out.rpy extra"}) {
        ToolRun run = run_tool("find_winning_run", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: find_winning_run"), std::string::npos) << arguments << ": " << run.output;
    }
}
