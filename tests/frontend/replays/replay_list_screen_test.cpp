#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "frontend/replays/replay_files.h"
#include "frontend/screens.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;

class ReplayList : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        replay_mode = 1;   // the title's REPLAY entry sets it before the list
        replay_stream.clear();
        replay_cursor = 0;
        stage_id = 0;
        difficulty = 2;
    }
    // File i: NORMAL-<i>pts.rpy, a run from stage 1 whose third entry (the
    // first stage's seed) is i, so the file that loaded can be told.
    void write_replays(int count)
    {
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "replay/NORMAL-%09dpts.rpy", i);
            std::string bytes = {static_cast<char>(i % 5), 1, static_cast<char>(i), 0, 0};
            folder.write(name, bytes);
        }
    }
    // The list's entry e, as the folder search returned it.
    static int seed_of_entry(int e)
    {
        int i = -1;
        std::sscanf(replay_names[e], "NORMAL-%dpts.rpy", &i);
        return i;
    }
};

}  // namespace

// An empty folder shows NOTHING; moving never picks entry -1 and OK backs out.
TEST_F(ReplayList, NothingToListBacksOut)
{
    use_hands({{U}, {D}, {OK}});
    uint8_t backed_out = 0;
    ASSERT_EQ(replay_list_screen(&backed_out), 1);
    EXPECT_EQ(backed_out, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(replay_cursor, 0);
}

// With twenty files: UP from the first wraps to entry 19; a held DOWN moves
// on its first frame and on frames 17-20 (five entries); DOWN from the last
// wraps to the first. The loaded file's entries start playback at entry 2.
TEST_F(ReplayList, LoadsTheEntryUnderTheCursor)
{
    struct Case {
        const char* name;
        std::vector<Press> plan;
        int entry;
    };
    const Case cases[] = {
        {"First", {{OK}}, 0},
        {"WrapUp", {{U}, {OK}}, 19},
        {"HeldDown", {{D, 20}, {OK}}, 5},
        {"WrapDown", {{U}, {D}, {OK}}, 0},
        {"PastTheFifteenRows", {{D, 30}, {OK}}, 15},
    };
    write_replays(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay_stream.clear();
        replay_cursor = 0;
        stage_id = 0;
        use_hands(c.plan);
        uint8_t backed_out = 1;
        ASSERT_EQ(replay_list_screen(&backed_out), 1);
        EXPECT_EQ(backed_out, 0);
        int seed = seed_of_entry(c.entry);
        ASSERT_EQ(replay_stream.size(), 5u);
        EXPECT_EQ(replay_stream[2], seed);
        EXPECT_EQ(difficulty, seed % 5);
        EXPECT_EQ(stage_id, 1);
        EXPECT_EQ(replay_cursor, 2);
        EXPECT_EQ(replay_mode, 1);
    }
}

// A file too short for its header is refused and the list stays: CANCEL then
// backs out with nothing loaded.
TEST_F(ReplayList, AShortFileIsRefusedAndTheListStays)
{
    folder.write("replay/EASY-000000001pts.rpy", std::string(1, '\0'));
    use_hands({{OK}, {ESC}});
    uint8_t backed_out = 0;
    ASSERT_EQ(replay_list_screen(&backed_out), 1);
    EXPECT_EQ(backed_out, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(difficulty, 2);
    EXPECT_TRUE(replay_stream.empty());
}
