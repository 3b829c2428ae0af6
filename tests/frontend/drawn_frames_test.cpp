// What every frame of the two front-end walks asks the kit to draw and play,
// against the record kept in tests/golden/front_end_draws.txt: a picture
// moved by a pixel, a blend a step weaker, a menu line highlighted wrongly or
// a sound started on the wrong frame shows as the first frame that differs.
// The record is of the requests, not the pixels, so it needs no raster and
// holds on any machine. After a meant change, run
// scripts/regenerate-draw-records.sh and commit the record on its own,
// saying why.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front_end_walks.h"
#include "platform/testing/test_hooks.h"
#include "support/build_paths.h"

namespace {

const std::string record_path = std::string(golden_folder()) + "/front_end_draws.txt";

// The requests of each presented frame, in order.
struct DrawnFrames {
    std::vector<std::string> frames;
    std::string current;
};

DrawnFrames* drawn = nullptr;

void note_request(const char* line)
{
    drawn->current += line;
    drawn->current += '\n';
    if (std::string(line) == "present") {
        drawn->frames.push_back(std::move(drawn->current));
        drawn->current.clear();
    }
}

uint64_t fnv1a(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string digest_line(const std::string& walk, size_t frame, const std::string& requests)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s %zu %016llx", walk.c_str(), frame,
                  static_cast<unsigned long long>(fnv1a(requests)));
    return line;
}

// The kept lines of one walk, in frame order.
std::vector<std::string> kept_lines(const std::string& walk)
{
    std::vector<std::string> lines;
    std::ifstream in(record_path);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, walk.size() + 1, walk + " ") == 0) lines.push_back(line);
    return lines;
}

class DrawnFramesTest : public FrontEndWalks {
protected:
    void SetUp() override
    {
        FrontEndWalks::SetUp();
        drawn = &record;
        test_set_draw_recorder(note_request);
        shot = [this](const char*) { ++shots; };
    }
    void TearDown() override
    {
        test_set_draw_recorder(nullptr);
        drawn = nullptr;
        FrontEndWalks::TearDown();
    }

    // Compares the walk's frames with the kept record, naming the first
    // frame that differs and what it asked for; with MG_WRITE_FRONT_END_DRAWS
    // set, writes the walk's lines into the record instead.
    void check_walk(const std::string& walk)
    {
        std::vector<std::string> made;
        for (size_t f = 0; f < record.frames.size(); ++f)
            made.push_back(digest_line(walk, f, record.frames[f]));
        if (std::getenv("MG_WRITE_FRONT_END_DRAWS")) {
            std::vector<std::string> others;
            std::ifstream in(record_path);
            std::string line;
            while (std::getline(in, line))
                if (line.compare(0, walk.size() + 1, walk + " ") != 0 && !line.empty()) others.push_back(line);
            in.close();
            std::ofstream out(record_path, std::ios::trunc);
            for (const std::string& l : others)
                out << l << '\n';
            for (const std::string& l : made)
                out << l << '\n';
            ASSERT_TRUE(out.good()) << record_path;
            return;
        }
        std::vector<std::string> kept = kept_lines(walk);
        ASSERT_FALSE(kept.empty()) << "no record of " << walk << " in " << record_path
                                   << ": run scripts/regenerate-draw-records.sh";
        for (size_t f = 0; f < std::max(kept.size(), made.size()); ++f) {
            std::string was = f < kept.size() ? kept[f] : "(no frame)";
            std::string now = f < made.size() ? made[f] : "(no frame)";
            if (was == now) continue;
            ADD_FAILURE() << walk << ": frame " << f << " differs first (kept " << kept.size() << " frames, made "
                          << made.size() << ")\n  kept: " << was << "\n  made: " << now
                          << "\nwhat the frame asked for:\n"
                          << (f < record.frames.size() ? record.frames[f] : std::string("(nothing)"))
                          << "if the change is meant, run scripts/regenerate-draw-records.sh and commit the "
                             "record on its own, saying why";
            return;
        }
    }

    DrawnFrames record;
    int shots = 0;   // the frames a walk names: it went the whole way
};

}  // namespace

TEST_F(DrawnFramesTest, IntoAStageEveryFrameAsksForWhatItDidBefore)
{
    walk_into_a_stage();
    EXPECT_EQ(shots, 8);
    check_walk("into_a_stage");
}

TEST_F(DrawnFramesTest, AroundARunEveryFrameAsksForWhatItDidBefore)
{
    walk_around_a_run();
    EXPECT_EQ(shots, 6);
    check_walk("around_a_run");
}

TEST_F(DrawnFramesTest, ARequestChangedByOneChangesItsFramesDigest)
{
    // the record must tell two frames apart that differ in one request by
    // one step, or in the order of two requests
    std::string a = "draw data/a.png[0,0,8,8] at 10,20 transparent 1\nblend 1 192\npresent\n";
    std::string moved = "draw data/a.png[0,0,8,8] at 11,20 transparent 1\nblend 1 192\npresent\n";
    std::string weaker = "draw data/a.png[0,0,8,8] at 10,20 transparent 1\nblend 1 191\npresent\n";
    std::string swapped = "blend 1 192\ndraw data/a.png[0,0,8,8] at 10,20 transparent 1\npresent\n";
    EXPECT_NE(digest_line("w", 0, a), digest_line("w", 0, moved));
    EXPECT_NE(digest_line("w", 0, a), digest_line("w", 0, weaker));
    EXPECT_NE(digest_line("w", 0, a), digest_line("w", 0, swapped));
    EXPECT_EQ(digest_line("w", 3, a).substr(0, 4), "w 3 ");
}
