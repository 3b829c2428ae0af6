#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "frontend/replays/replay_files.h"
#include "frontend/replays/replay_list.h"
#include "frontend/screens.h"
#include "support/drawn_requests.h"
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

namespace {

// The program open, so each glyph is its own picture.
class ReplayListDrawing : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
    }
};

}  // namespace

// The list by its first row and cursor: "REPLAY" centred on (203, 21);
// fifteen rows from entry first at y 49 + 12 r, each its number (units
// centred at 63) and "name date" from x 78, none past the last entry; ">"
// at x 24 on the cursor's row while it is on the page; "NOTHING" alone for
// an empty list. Texts are placed by their first glyph's centre.
TEST_F(ReplayListDrawing, RowsFollowTheFirstEntryAndTheCursor)
{
    struct Case {
        short first, cursor;
        int count;
        int marker_row;   // -1 none
        int rows;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 1},    {0, 1, 3, 1, 3},     {0, 14, 20, 14, 15}, {5, 19, 20, 14, 15},
        {5, 4, 20, -1, 15}, {5, 20, 30, -1, 15}, {5, 7, 16, 2, 11},   {0, 0, 15, 0, 15},
    };
    for (int e = 0; e < 30; ++e) {
        std::snprintf(replay_names[e], replay_text_capacity, "R%d", e);
        std::snprintf(replay_dates[e], replay_text_capacity, "(D%d)", e);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first " << c.first << " cursor " << c.cursor << " of " << c.count);
        std::vector<std::string> frame = requests_of_call([&] { draw_replay_list(c.first, c.cursor, c.count); });
        EXPECT_TRUE(shows(frame, text_requests(199, 16, "REPLAY", 1)));
        EXPECT_FALSE(shows(frame, text_requests(74, 60, "NOTHING", 1)));
        int markers = 0;
        for (int r = -1; r <= replay_list_rows; ++r)
            if (shows(frame, text_requests(20, 44 + 12 * r, ">", 1))) {
                ++markers;
                EXPECT_EQ(r, c.marker_row);
            }
        EXPECT_EQ(markers, c.marker_row >= 0 ? 1 : 0);
        for (int r = 0; r <= replay_list_rows; ++r) {
            int e = c.first + r;
            std::string line = "R" + std::to_string(e) + " (D" + std::to_string(e) + ")";
            bool wanted = r < c.rows;
            EXPECT_EQ(shows(frame, number_requests(27, 44 + 12 * r, e + 1, 4, 1, 0)), wanted) << "row " << r;
            EXPECT_EQ(shows(frame, text_requests(74, 44 + 12 * r, line.c_str(), 1)), wanted) << "row " << r;
        }
    }
    std::vector<std::string> empty = requests_of_call([] { draw_replay_list(0, 0, 0); });
    EXPECT_TRUE(shows(empty, text_requests(74, 60, "NOTHING", 1)));
    EXPECT_FALSE(shows(empty, text_requests(20, 44, ">", 1)));
    EXPECT_FALSE(shows(empty, number_requests(27, 44, 1, 4, 1, 0)));
}

namespace {

std::vector<std::vector<std::string>> list_frames(1);

void note_list_line(const char* line)
{
    if (std::string(line) == "present") list_frames.emplace_back();
    else list_frames.back().push_back(line);
}

bool has_line(const std::vector<std::string>& frame, const std::string& line)
{
    return std::find(frame.begin(), frame.end(), line) != frame.end();
}

}  // namespace

// The list takes and shows nothing on its first two frames; from the
// third on, the backdrop at (0, 0) under the list, then piece 1 of the up
// arrow at (216, 18) and of the down arrow at (216, 214).
TEST_F(ReplayList, ShowsTheBackdropAndBothArrowsFromTheThirdFrame)
{
    write_replays(3);
    list_frames.assign(1, {});
    test_set_draw_recorder(note_list_line);
    use_hands({{0, 6}, {ESC}});
    uint8_t backed_out = 0;
    ASSERT_EQ(replay_list_screen(&backed_out), 1);
    test_set_draw_recorder(nullptr);
    EXPECT_EQ(backed_out, 1);
    const std::string up = "draw data/selectU.bmp[32,0,32,32] at 216,18 transparent 1";
    const std::string down = "draw data/selectD.bmp[32,0,32,32] at 216,214 transparent 1";
    // frame 0 is the screen's opening present; the loop's frames follow
    ASSERT_GE(list_frames.size(), 6u);
    for (size_t f = 1; f < 6; ++f) {
        SCOPED_TRACE(f);
        const std::vector<std::string>& frame = list_frames[f];
        bool drawn = f >= 3;
        EXPECT_EQ(has_line(frame, up), drawn);
        EXPECT_EQ(has_line(frame, down), drawn);
        bool backdrop = false;
        for (const std::string& l : frame)
            if (l.rfind("draw data/demo/demoback1.bmp", 0) == 0 && l.find(" at 0,0 ") != std::string::npos)
                backdrop = true;
        EXPECT_EQ(backdrop, drawn);
    }
}

// A closed window ends the list at once and leaves the stage.
TEST_F(ReplayList, AClosedWindowEndsTheListAndLeavesTheStage)
{
    write_replays(2);
    stage_id = 3;
    leave_stage = 0;
    use_hands({});
    close_after(5);
    uint8_t backed_out = 1;
    EXPECT_EQ(replay_list_screen(&backed_out), 0);
    EXPECT_EQ(backed_out, 0);
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_id, 0);
    test_close_window_after_frames(0);
}

// The cursor moves from the list's first frame on, before anything is drawn,
// while the page starts at entry 0: a DOWN on the opening frames shows
// entries 1.. from the top row with the marker on the second.
TEST_F(ReplayList, AnEarlyMoveKeepsThePageOnTheFirstEntry)
{
    write_replays(3);
    list_frames.assign(1, {});
    test_set_draw_recorder(note_list_line);
    use_hands({{0, 6}, {ESC}});
    hands().extra = [](int f, unsigned char* keys, int*) {
        if (f < 2) keys[D] = 1;
    };
    uint8_t backed_out = 0;
    ASSERT_EQ(replay_list_screen(&backed_out), 1);
    test_set_draw_recorder(nullptr);
    ASSERT_GE(list_frames.size(), 4u);
    const std::vector<std::string>& frame = list_frames[3];
    EXPECT_TRUE(shows(frame, number_requests(27, 44, 1, 4, 1, 0)));
    EXPECT_FALSE(shows(frame, number_requests(27, 44, 2, 4, 1, 0)));
    EXPECT_TRUE(shows(frame, text_requests(20, 44 + 12, ">", 1)));
    EXPECT_FALSE(shows(frame, text_requests(20, 44, ">", 1)));
}
