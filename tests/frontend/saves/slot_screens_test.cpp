#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "frontend/saves/slot_screens.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;

// A run of one robot whose score tells the slots apart.
void set_run(short stage, int score)
{
    RunState r = {};
    r.score = score;
    r.party_size = 1;
    r.robots_remaining = 1;
    checkpoints[0].stage_id = static_cast<short>(stage - 1);
    checkpoints[0].run = r;
    checkpoints[1].stage_id = stage;
    checkpoints[1].run = r;
}

void write_slot(short slot, short stage, int score)
{
    set_run(stage, score);
    ASSERT_TRUE(write_save_slot(slot));
}

class SlotScreens : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
        open_program();
        replay_mode = 0;
        difficulty = 2;
        stage_id = 0;
        run = RunState{};
    }
};

}  // namespace

// Entry k of the load list is slot k (0 the AUTO slot); UP from AUTO wraps to
// slot 60; a held DOWN moves on its frame 1 and on frames 17-20, five slots.
TEST_F(SlotScreens, LoadTakesTheSlotUnderTheCursor)
{
    struct Case {
        const char* name;
        std::vector<Press> plan;
        short stage;   // checkpoint 1's stage of the slot that loads
    };
    const Case cases[] = {
        {"Auto", {{OK}}, 3},
        {"SecondSlot", {{D}, {D}, {OK}}, 6},
        {"WrapToSixty", {{U}, {OK}}, 10},
        {"HeldDown", {{D, 20}, {OK}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_slot(0, 3, 300);
        write_slot(2, 6, 600);
        write_slot(5, 7, 700);
        write_slot(60, 10, 6000);
        run = RunState{};
        stage_id = 0;
        replay_mode = 0;
        use_hands(c.plan);
        uint8_t backed_out = 9;
        ASSERT_EQ(load_screen(&backed_out), 1);
        EXPECT_EQ(backed_out, 0);
        EXPECT_EQ(replay_mode, 3);
        EXPECT_EQ(stage_id, c.stage);
        EXPECT_EQ(run.score, c.stage == 3 ? 300 : c.stage == 6 ? 600 : c.stage == 7 ? 700 : 6000);
    }
}

// OK on an empty slot does nothing; CANCEL backs out with the run unchanged.
TEST_F(SlotScreens, LoadIgnoresEmptySlotsAndBacksOut)
{
    write_slot(0, 3, 300);
    run = RunState{};
    run.score = 55;
    stage_id = 0;
    use_hands({{D}, {OK}, {ESC}});
    uint8_t backed_out = 0;
    ASSERT_EQ(load_screen(&backed_out), 1);
    EXPECT_EQ(backed_out, 1);
    EXPECT_EQ(replay_mode, 0);
    EXPECT_EQ(run.score, 55);
    EXPECT_EQ(stage_id, 0);
}

// A slot that fails its checks is listed as missing: OK on it does nothing.
TEST_F(SlotScreens, LoadRefusesADamagedSlot)
{
    folder.write("Option/sav/save01.dat", "2024 3 5 7 9 2 17 100\r\n");
    use_hands({{D}, {OK}, {ESC}});
    uint8_t backed_out = 0;
    ASSERT_EQ(load_screen(&backed_out), 1);
    EXPECT_EQ(backed_out, 1);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(replay_mode, 0);
}

// The save list starts at slot 1; an empty slot is written at once and the
// screen ends 64 frames later, the list showing it.
TEST_F(SlotScreens, SaveWritesTheEntrysSlotAndEndsAfterSixtyFourFrames)
{
    set_run(14, 1234);
    use_hands({{D}, {OK}});
    int saved_frame = -1, last_frame = -1;
    hands().observe = [&](int f) {
        // seen as the frame of the write is presented
        if (saved_frame < 0 && std::filesystem::exists("Option/sav/save02.dat")) saved_frame = f;
        last_frame = f;
    };
    ASSERT_EQ(save_screen(), 1);
    ASSERT_GE(saved_frame, 0);
    EXPECT_EQ(last_frame - saved_frame, 64);
    EXPECT_FALSE(std::filesystem::exists("Option/sav/save01.dat"));
    EXPECT_EQ(save_slot_list[1].exists, 1);
    EXPECT_EQ(save_slot_list[1].score, 1234);
    EXPECT_STREQ(save_slot_list[1].list_text, "  HARD 4-2");
}

// Over an existing slot the screen asks first: YES writes, NO and CANCEL
// go back to the list (then CANCEL leaves with the old file kept).
TEST_F(SlotScreens, SaveAsksBeforeOverwriting)
{
    struct Case {
        const char* name;
        std::vector<Press> plan;
        int score_after;
    };
    const Case cases[] = {
        {"Yes", {{OK}, {OK}}, 2000},
        {"No", {{OK}, {D}, {OK}, {ESC}}, 1000},
        {"NoAfterWrappingUp", {{OK}, {U}, {OK}, {ESC}}, 1000},
        {"Cancel", {{OK}, {ESC}, {ESC}}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_slot(1, 5, 1000);
        set_run(9, 2000);
        use_hands(c.plan);
        ASSERT_EQ(save_screen(), 1);
        SaveSlotHeader h = {};
        ASSERT_EQ(read_save_slot(1, 1, &h), 1);
        EXPECT_EQ(h.score, c.score_after);
    }
}

// A write that cannot reach the disk is not shown as saved: the slot stays
// empty in the list and the question window says so over it.
TEST_F(SlotScreens, SaveSaysWhenTheWriteFailed)
{
    folder.write("Option/sav", "not a folder");
    set_run(14, 1234);
    std::vector<unsigned char> last(4);
    use_hands({{OK}});
    hands().observe = [&](int) { test_read_pixels(screen_surface, 150, 70, 1, 1, last.data()); };
    ASSERT_EQ(save_screen(), 1);
    EXPECT_EQ(save_slot_list[0].exists, 0);
    // the window's fill, 16 24 56, instead of the dimmed backdrop
    EXPECT_EQ(last[0], 16);
    EXPECT_EQ(last[1], 24);
    EXPECT_EQ(last[2], 56);
}

TEST_F(SlotScreens, ASavedSlotShowsTheDimmedBackdropWhereTheFailureWouldShow)
{
    set_run(14, 1234);
    std::vector<unsigned char> last(4);
    use_hands({{OK}});
    hands().observe = [&](int) { test_read_pixels(screen_surface, 150, 70, 1, 1, last.data()); };
    ASSERT_EQ(save_screen(), 1);
    EXPECT_EQ(save_slot_list[0].exists, 1);
    EXPECT_NE(last[2], 56);
}

// During replay playback nothing is written.
TEST_F(SlotScreens, PlaybackSavesNothing)
{
    replay_mode = 1;
    set_run(14, 1234);
    use_hands({{OK}});
    ASSERT_EQ(save_screen(), 1);
    EXPECT_FALSE(std::filesystem::exists("Option/sav/save01.dat"));
}

namespace {

// Keys pressed on given frames of the plan (counted as the hands count them),
// each for that one frame.
struct Tap {
    int frame;
    int key;
};

void tap_keys(const std::vector<Tap>& taps)
{
    hands().extra = [taps](int f, unsigned char* keys, int*) {
        for (const Tap& t : taps)
            if (t.frame == f) keys[t.key] = 1;
    };
}

}  // namespace

// Each state of the save screen takes input from its third frame on, and the
// count starts again at every change of state: frame 3 of the plan is the
// list's third frame, and a state entered on frame F takes input from F + 2.
// The second OK comes from the OK binding's own key (A) so that it is a press
// even on the frame right after RETURN.
TEST_F(SlotScreens, SaveTakesInputFromTheThirdFrameOfEachState)
{
    const int A = key_config[BIND_OK];
    ASSERT_NE(A, OK);
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        int score_after;
    };
    const Case cases[] = {
        // the list's second frame: nothing; then CANCEL leaves
        {"ListSecondFrame", {{2, OK}, {20, ESC}}, 1000},
        {"ListThirdFrame", {{3, OK}, {5, A}}, 2000},
        // the question's second frame: its OK is not taken; its third is
        {"QuestionSecondFrame", {{3, OK}, {4, A}, {12, ESC}, {20, ESC}}, 1000},
        {"QuestionThirdFrame", {{3, OK}, {5, A}}, 2000},
        {"QuestionCancelOnSecondFrame", {{3, OK}, {4, ESC}, {8, A}}, 2000},
        // back on the list after NO: its second frame again ignores OK
        {"ListAgainSecondFrame", {{3, OK}, {5, ESC}, {6, OK}, {8, A}, {12, ESC}, {20, ESC}}, 1000},
        {"ListAgainThirdFrame", {{3, OK}, {5, ESC}, {7, OK}, {9, A}}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_slot(1, 5, 1000);
        set_run(9, 2000);
        use_hands({});
        tap_keys(c.taps);
        close_after(200);
        ASSERT_EQ(save_screen(), 1);
        SaveSlotHeader h = {};
        ASSERT_EQ(read_save_slot(1, 1, &h), 1);
        EXPECT_EQ(h.score, c.score_after);
    }
}

// The load screen, too, waits out its first two frames: a CANCEL on the
// second is lost (the screen runs on until the window closes), one on the
// third backs out.
TEST_F(SlotScreens, LoadTakesInputFromItsThirdFrame)
{
    struct Case {
        int cancel_frame;
        int returned;
        uint8_t backed_out;
    } cases[] = {{2, 0, 0}, {3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancel_frame);
        close_program();
        open_program();
        use_hands({});
        tap_keys({{c.cancel_frame, ESC}});
        close_after(30);
        uint8_t backed_out = 9;
        EXPECT_EQ(load_screen(&backed_out), c.returned);
        EXPECT_EQ(backed_out, c.backed_out);
    }
}

// The load list's cursor moves from its first frame on, before anything is
// drawn, while the page starts at the AUTO slot: a DOWN on the second frame
// leaves AUTO on the top row (centred at 52, 57 and 65) and slot 1 on the
// second (units centred at 70, 80).
TEST_F(SlotScreens, AnEarlyMoveKeepsTheLoadPageOnTheAutoSlot)
{
    use_hands({});
    tap_keys({{2, KEY_DOWN}, {8, ESC}});
    std::vector<std::string> seen;
    DrawnLinesRecord record;
    auto taps = hands().extra;
    hands().extra = [&seen, taps](int f, unsigned char* keys, int* pad) {
        if (f == 6) seen = drawn_lines().presented;
        taps(f, keys, pad);
    };
    close_after(30);
    uint8_t backed_out = 0;
    EXPECT_EQ(load_screen(&backed_out), 1);
    EXPECT_EQ(backed_out, 1);
    EXPECT_TRUE(shows(seen, text_requests(48, 52, "AUTO", 1)));
    EXPECT_TRUE(shows(seen, text_requests(48, 60, "SAVE", 1)));
    EXPECT_FALSE(shows(seen, number_requests(50, 56, 1, 2, 1, 0)));
    EXPECT_TRUE(shows(seen, number_requests(50, 75, 1, 2, 1, 0)));
}

// The save screen's frames in drawing order: the backdrop at (0, 0) and the
// list (its cursor row marked while the list takes input, none under the
// question), then, while it asks, the window at (140, 64) with "Overwrite"
// at (188, 88), YES at (188, 120) and NO at (188, 136), the answer bright;
// the two arrows last.
TEST_F(SlotScreens, TheSaveFramesDrawTheListQuestionAndArrowsInOrder)
{
    write_slot(1, 5, 1000);
    set_run(9, 2000);
    std::vector<std::string> asking_yes, asking_no, listing;
    DrawnLinesRecord record;
    use_hands({{OK}, {D}, {0, 10}, {ESC}, {ESC}});
    hands().observe = [&](int f) {
        if (f == 7) asking_yes = drawn_lines().presented;
        if (f == 12) asking_no = drawn_lines().presented;
        if (f == 30) listing = drawn_lines().presented;
    };
    ASSERT_EQ(save_screen(), 1);
    hands().observe = nullptr;
    const std::vector<std::string> arrows = {"draw data/selectU.bmp[0,0,32,32] at 216,10 transparent 1",
                                             "draw data/selectD.bmp[0,0,32,32] at 216,214 transparent 1"};
    auto frame_of = [&](short cursor, int answer) {
        std::vector<std::string> want = {"draw data/demo/demoback1.bmp[*] at 0,0 transparent 0"};
        for (const std::string& l : requests_of_call([&] { draw_save_slot_list(0, cursor, 1); })) want.push_back(l);
        if (answer >= 0) {
            want.push_back("draw data/dialog_sav2.png[*] at 140,64 transparent 1");
            for (const std::string& l : text_requests(188, 88, "Overwrite", 1)) want.push_back(l);
            for (const std::string& l : text_requests(188, 120, "YES", answer == 0 ? 1 : 0)) want.push_back(l);
            for (const std::string& l : text_requests(188, 136, "NO", answer == 1 ? 1 : 0)) want.push_back(l);
        }
        want.insert(want.end(), arrows.begin(), arrows.end());
        return want;
    };
    struct Look {
        const char* name;
        const std::vector<std::string>* frame;
        std::vector<std::string> want;
    };
    const Look looks[] = {
        {"asking, YES", &asking_yes, frame_of(no_list_cursor, 0)},
        {"asking, NO", &asking_no, frame_of(no_list_cursor, 1)},
        {"the list again", &listing, frame_of(0, -1)},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        std::vector<std::string> got;
        bool cleared = false;
        for (const std::string& line : *l.frame) {
            bool drawing = line.rfind("draw ", 0) == 0 || line.rfind("turn ", 0) == 0 || line.rfind("box ", 0) == 0 ||
                           line.rfind("blend ", 0) == 0;
            if (!drawing) continue;
            if (!cleared && line.rfind("box ", 0) == 0) {
                cleared = true;
                continue;
            }
            got.push_back(line);
        }
        ASSERT_EQ(got.size(), l.want.size()) << ::testing::PrintToString(got);
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string& w = l.want[i];
            size_t star = w.find("[*]");
            if (star == std::string::npos) {
                EXPECT_EQ(got[i], w);
            } else {
                EXPECT_EQ(got[i].rfind(w.substr(0, star + 1), 0), 0u) << got[i];
                EXPECT_NE(got[i].find(w.substr(star + 2)), std::string::npos) << got[i];
            }
        }
    }
}

// A closed window ends either screen at once and leaves the stage.
TEST_F(SlotScreens, AClosedWindowEndsTheScreens)
{
    close_after(5);
    uint8_t backed_out = 0;
    EXPECT_EQ(load_screen(&backed_out), 0);
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_id, 0);
}

// The overwrite question's first line is "Overwrite" in the highlighted
// glyphs at (188, 88): the screen shows, over the window's fill
// (16, 24, 56), the ink that text leaves when drawn there alone.
TEST_F(SlotScreens, TheOverwriteQuestionAsksAt188And88)
{
    write_slot(1, 5, 1000);
    set_run(9, 2000);
    const int left = 180, top = 84, width = 96, height = 18;
    std::vector<unsigned char> shown(4 * width * height), alone(4 * width * height);
    use_hands({{OK}, {0, 12}, {ESC}, {ESC}});
    hands().observe = [&](int f) {
        if (f == 12)   // the question shows from the frame after the OK
            test_read_pixels(screen_surface, left, top, width, height, shown.data());
    };
    ASSERT_EQ(save_screen(), 1);

    int scratch = gfx_create_screen(screen_width, screen_height, 0);
    ASSERT_GE(scratch, 0);
    gfx_set_draw_target(scratch);
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(16, 24, 56), 1);
    draw_bitmap_text(188, 88, "Overwrite", 1);
    test_read_pixels(scratch, left, top, width, height, alone.data());
    gfx_set_draw_target(screen_surface);
    gfx_delete_graphic(scratch);

    auto is_fill = [](const std::vector<unsigned char>& p, size_t i) {
        return p[i] == 16 && p[i + 1] == 24 && p[i + 2] == 56;
    };
    int ink = 0, differing = 0;
    for (size_t i = 0; i < shown.size(); i += 4) {
        ink += !is_fill(alone, i);
        differing += is_fill(shown, i) != is_fill(alone, i);
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(differing, 0);
}

namespace {

// Texts are placed by their first glyph's centre: the font's origin lies 4
// left and 5 above it; numbers by their units digit.
std::vector<std::string> centred_text(int x, int y, const char* text) { return text_requests(x - 4, y - 5, text, 1); }

std::vector<std::string> number_by_units(int units_x, int y, int value, int places)
{
    return number_requests(units_x - 4 - 8 * (places - 1), y - 5, value, places - 1, 1, 0);
}

class SlotListDrawing : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
    }
};

}  // namespace

// The list by its first row, cursor and mode: the headings; nine rows from
// entry first at y 61 + 19 r, the cursor bar at (45, y - 11) with alpha 192
// on the cursor's row only, the slot number (save mode e + 1, load mode e,
// load entry 0 "AUTO" over "SAVE"), the date at 102, the list text at 242
// and a score of 0 or more with its units at 398; no row past the list.
TEST_F(SlotListDrawing, RowsFollowTheFirstEntryTheCursorAndTheMode)
{
    struct Case {
        short first, cursor;
        uint8_t save_mode;
        int cursor_row;   // -1 none
        int rows;         // rows drawn
    };
    const Case cases[] = {
        {0, 0, 0, 0, 9},  {0, 3, 1, 3, 9},   {52, 60, 0, 8, 9}, {51, 59, 1, 8, 9},
        {52, 59, 1, 7, 8}, {10, 9, 0, -1, 9}, {10, 18, 0, 8, 9}, {10, 19, 0, -1, 9},
    };
    for (int e = 0; e < save_slot_count; ++e) {
        SaveSlotEntry& entry = save_slot_list[e];
        std::snprintf(entry.date_text, save_slot_text_capacity, "DAY %d", e);
        std::snprintf(entry.list_text, save_slot_text_capacity, "RUN %d", e);
        entry.score = e % 3 == 0 ? -1 : 1000 * e;
        entry.exists = 1;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first " << c.first << " cursor " << c.cursor << " save " << int(c.save_mode));
        std::vector<std::string> frame =
            requests_of_call([&] { draw_save_slot_list(c.first, c.cursor, c.save_mode); });
        EXPECT_TRUE(shows(frame, {"blend 1 128", "box 32,0 416,252 colour 000000 filled 1", "blend 0 0"}));
        EXPECT_TRUE(shows(frame, centred_text(212, 15, c.save_mode == 1 ? "SAVE" : "LOAD")));
        EXPECT_TRUE(shows(frame, centred_text(284, 240, "CANCEL BUTTON:CANCEL")));
        EXPECT_TRUE(shows(frame, centred_text(52, 41, "FILE")));
        EXPECT_TRUE(shows(frame, centred_text(102, 41, "DATE")));
        EXPECT_TRUE(shows(frame, centred_text(242, 41, "STAGE")));
        EXPECT_TRUE(shows(frame, centred_text(342, 41, "SCORE")));
        int bars = 0;
        for (size_t i = 0; i + 1 < frame.size(); ++i)
            if (frame[i] == "blend 1 192") {
                ++bars;
                std::string at = " at 45," + std::to_string(61 + 19 * c.cursor_row - 11) + " transparent 1";
                EXPECT_TRUE(frame[i + 1].size() > at.size() &&
                            frame[i + 1].compare(frame[i + 1].size() - at.size(), at.size(), at) == 0)
                    << frame[i + 1];
            }
        EXPECT_EQ(bars, c.cursor_row >= 0 ? 1 : 0);
        for (int r = 0; r < 10; ++r) {
            SCOPED_TRACE(::testing::Message() << "row " << r);
            int e = c.first + r, y = 61 + 19 * r;
            bool wanted = r < c.rows;
            std::string day = "DAY " + std::to_string(e), run_text = "RUN " + std::to_string(e);
            EXPECT_EQ(shows(frame, centred_text(102, y, day.c_str())), wanted);
            EXPECT_EQ(shows(frame, centred_text(242, y, run_text.c_str())), wanted);
            if (e % 3 != 0) {
                EXPECT_EQ(shows(frame, number_by_units(398, y, 1000 * e, 9)), wanted);
            }
            if (c.save_mode == 0 && e == 0) {
                EXPECT_TRUE(shows(frame, centred_text(52, y - 4, "AUTO")));
                EXPECT_TRUE(shows(frame, centred_text(52, y + 4, "SAVE")));
            } else {
                EXPECT_EQ(shows(frame, number_by_units(70, y, c.save_mode == 1 ? e + 1 : e, 3)), wanted);
            }
        }
        // a missing score draws nothing in the score column
        if (c.first % 3 == 0) {
            EXPECT_FALSE(shows(frame, number_by_units(398, 61, 0, 9)));
        }
    }
}

namespace {

class SlotArrows : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
    }
};

}  // namespace

// The load and save lists show piece 0 of the up arrow at (216, 10) and of
// the down arrow at (216, 214), top-left corners.
TEST_F(SlotArrows, StandAboveAndBelowTheList)
{
    SlotScreenPictures pictures;
    load_slot_screen_pictures(&pictures, false);
    std::vector<std::string> drawn = requests_of_call([&] { draw_slot_screen_arrows(pictures); });
    free_slot_screen_pictures(&pictures);
    EXPECT_EQ(drawn, (std::vector<std::string>{"draw data/selectU.bmp[0,0,32,32] at 216,10 transparent 1",
                                                "draw data/selectD.bmp[0,0,32,32] at 216,214 transparent 1"}));
}
