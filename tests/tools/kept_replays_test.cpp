// The kept whole runs (tests/golden/replays, found by find_winning_run and
// rewritten only on purpose by scripts/regenerate-kept-replays.sh): each
// plays back from its file, started as the title's replay list starts a
// saved run, to the frames, score and stage ends kept with it; and each is
// the run it was kept for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/generated_data.h"
#include "support/tool_run.h"

namespace {

std::string kept(const std::string& name) { return std::string(golden_folder()) + "/replays/" + name; }

struct KeptEnd {
    int score = -1;
    std::vector<int> stages;
};

KeptEnd read_kept_end(const std::string& name)
{
    KeptEnd end;
    std::ifstream in(kept(name));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("score ", 0) == 0) end.score = std::stoi(line.substr(6));
        if (line.rfind("stage ", 0) == 0) end.stages.push_back(std::stoi(line.substr(6)));
    }
    return end;
}

std::vector<int> stages_from(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The replay file's header: the difficulty, then the stage it starts at.
std::vector<int> header_of(const std::string& name)
{
    std::ifstream in(kept(name), std::ios::binary);
    char bytes[2] = {-1, -1};
    in.read(bytes, 2);
    return {bytes[0], bytes[1]};
}

class KeptReplay : public testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(KeptReplay, PlaysBackFromItsFileToItsKeptEnd)
{
    std::string name = GetParam();
    ToolRun run = run_tool("check_replay", "--data " + in_quotes(generated_data_folder()) + " --expect " +
                                               in_quotes(kept(name + ".expect")) + " " + in_quotes(kept(name + ".rpy")));
    EXPECT_EQ(run.status, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptReplay, testing::Values("main", "extra", "ultra"));

TEST(KeptRuns, AreTheRunsTheyWereKeptFor)
{
    // the main game on INSANE from NEW GAME through area 6 (a playback stops
    // before the ending stage), with the 10,000,000 points that unlock the
    // extra area at its staff roll
    EXPECT_EQ(header_of("main.rpy"), (std::vector<int>{3, 1}));
    KeptEnd main = read_kept_end("main.expect");
    EXPECT_EQ(main.stages, stages_from(1, 24));
    EXPECT_GE(main.score, 10000000);
    // the extra area from its first stage to its boss's fall
    EXPECT_EQ(header_of("extra.rpy")[1], 29);
    EXPECT_EQ(read_kept_end("extra.expect").stages, stages_from(29, 30));
    // ULTRA from NEW GAME through area 1's boss: a party lost to the boss
    // ends the run in stage 4; one that passed it enters stage 5, where the
    // hands let go and the party is lost
    EXPECT_EQ(header_of("ultra.rpy"), (std::vector<int>{4, 1}));
    EXPECT_EQ(read_kept_end("ultra.expect").stages, stages_from(1, 5));
}
