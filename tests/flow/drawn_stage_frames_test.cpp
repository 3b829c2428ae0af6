// What every frame of a few golden scripts' stages asks the kit to draw and
// play, against the records kept in tests/golden/draws/: the frame's
// composition (the world, its layers and veils, the boss's warning and
// gauge, the status strip, the clear banner and fades) changed by a pixel,
// a step of blend or a frame shows as the first frame that differs. The
// world itself is the golden traces' to check; these see what it looks and
// sounds like. After a meant change, run scripts/regenerate-draw-records.sh
// and commit the records on their own, saying why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

class DrawnStageFrames : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(DrawnStageFrames, EveryFrameAsksForWhatItDidBefore)
{
    const std::string name = GetParam();
    const std::string script = std::string(golden_folder()) + "/" + name + ".script";
    const std::string kept = std::string(golden_folder()) + "/draws/" + name + ".draws";
    TempWorkFolder folder;
    const std::string made = folder.path() + "/" + name + ".draws";
    ToolRun run = run_tool("golden_trace", "--data " + in_quotes(generated_data_folder()) + " --draws " +
                                               in_quotes(made) + " " + in_quotes(script) + " --check " +
                                               in_quotes(std::string(golden_folder()) + "/" + name + ".trace"));
    ASSERT_EQ(run.status, 0) << "the stage itself plays otherwise than its trace: see the golden traces\n"
                             << run.output;
    if (std::getenv("MG_WRITE_DRAW_RECORDS")) {
        std::ifstream in(made, std::ios::binary);
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        ASSERT_TRUE(out.good()) << kept;
        return;
    }
    std::vector<std::string> want = read_lines(kept), got = read_lines(made);
    ASSERT_FALSE(want.empty()) << "no record " << kept << ": run scripts/regenerate-draw-records.sh";
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        std::string was = i < want.size() ? want[i] : "(no frame)", now = i < got.size() ? got[i] : "(no frame)";
        if (was == now) continue;
        FAIL() << name << ": the frame of line " << i + 1 << " differs first (kept " << want.size()
               << " frames, made " << got.size() << ")\n  kept: " << was << "\n  made: " << now
               << "\nif the change is meant, run scripts/regenerate-draw-records.sh and commit the records on "
                  "their own, saying why";
    }
}

// The area-1 boss's arrival, fight, fall and the stage clear with its banner
// and fade; a robot destroyed and the next sent in; the extra area's boss;
// the staff roll with the ending's pictures.
INSTANTIATE_TEST_SUITE_P(Scripts, DrawnStageFrames,
                         ::testing::Values("stage04_area1_boss_fight", "stage01_robot_destroyed_and_replaced",
                                           "stage30_extra_boss", "stage25_staff_roll"));
