#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/main_routine.h"
#include "core/geometry/angles.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/common/menu.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "frontend/sortie/screen_texts.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_font.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "player/upgrades.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int L = KEY_LEFT, R = KEY_RIGHT, U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;

// Every robot at 258 of 258 unless a test says otherwise; the real maxima
// come back afterwards.
class Selection : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        std::copy(robot_max_hp, robot_max_hp + robot_count, saved_max_hp);
        std::fill(robot_max_hp, robot_max_hp + robot_count, 258);
        run = RunState{};
        std::fill(run.robot_hp, run.robot_hp + robot_count, 258);
        replay_mode = 0;
        analog_control = 0;
        difficulty = 2;
        leave_stage = 0;
        replay_stream = {2, 1, 9};
        replay_cursor = 3;
        close_after(3000);   // a screen that never ends fails instead of hanging
    }
    void TearDown() override
    {
        std::copy(saved_max_hp, saved_max_hp + robot_count, robot_max_hp);
        FrontEnd::TearDown();
    }
    int party_robot(int i) const { return run.party[i]; }
    int saved_max_hp[robot_count];
};

std::vector<Press> keys_of(const std::vector<int>& keys)
{
    std::vector<Press> plan;
    for (int k : keys) plan.push_back({k});
    return plan;
}

}  // namespace

// The grid: cells 2k and 2k + 1 hold pair k (robots 0/6, 4/10, 2/5, 8/9, 1/11, 3/7).
TEST_F(Selection, TheGridCellsNameTheirRobotsAndPairs)
{
    const int expected[12] = {0, 6, 4, 10, 2, 5, 8, 9, 1, 11, 3, 7};
    for (int c = 0; c < sortie_cells; ++c) {
        EXPECT_EQ(sortie_cell_robot[c], expected[c]) << c;
        EXPECT_EQ(pilot_index_of(sortie_cell_robot[c]), c / 2) << c;
    }
    EXPECT_EQ(put_robot_in_team(1, 1), 1);   // robot 6
    EXPECT_EQ(run.current_robot, 6);
    EXPECT_EQ(put_robot_in_team(2, 0), 0);   // robot 0 shares robot 6's pilot
    run.robot_hp[10] = 0;
    EXPECT_EQ(put_robot_in_team(2, 3), 0);   // robot 10 is destroyed
    EXPECT_EQ(put_robot_in_team(2, 2), 1);   // its partner 4 is not
    EXPECT_EQ(put_robot_in_team(3, 12), 0);  // no such cell
    EXPECT_EQ(run.party_size, 2);
}

// A live sortie records the cells picked (cell = column + 4 x row), not the
// robots they hold: no upgrade level above 0, so the cells follow the
// stream's earlier entries at once.
TEST_F(Selection, LivePicksAreRecordedAsTheirCells)
{
    struct Case {
        std::vector<int> keys;
        std::vector<uint16_t> cells;
        int robots[3];
    };
    const Case cases[] = {
        {{OK, D, R, OK, D, R, OK}, {0, 5, 10}, {0, 5, 3}},
        {{L, OK, U, OK, R, OK}, {3, 11, 8}, {10, 7, 1}},
        {{D, D, OK, R, R, OK, U, OK}, {8, 10, 6}, {1, 3, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cells " << c.cells[0] << " " << c.cells[1] << " " << c.cells[2]);
        run.party_size = 0;
        replay_mode = 0;
        replay_stream = {2, 1, 9};
        replay_cursor = 3;
        stage_id = 1;
        use_hands(keys_of(c.keys));
        uint8_t back = 1;
        ASSERT_EQ(sortie_screen(1, 1, &back), 1);
        std::vector<uint16_t> expected = {2, 1, 9};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(replay_stream, expected);
        EXPECT_EQ(replay_cursor, 6);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(party_robot(i), c.robots[i]) << "party place " << i;
    }
}

// A replay names its picks by grid cell, as every build of the game records
// them; played back, each cell fields the robot the grid puts there.
TEST_F(Selection, AReplaysPickedCellsFieldTheirCellsRobots)
{
    struct Case {
        std::vector<uint16_t> cells;
        int robots[3];
    };
    const Case cases[] = {
        {{0, 5, 8}, {0, 5, 1}},
        {{3, 4, 11}, {10, 2, 7}},
        {{9, 6, 1}, {11, 8, 6}},
        {{10, 2, 7}, {3, 4, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cells " << c.cells[0] << " " << c.cells[1] << " " << c.cells[2]);
        run.party_size = 0;
        replay_mode = 2;
        replay_stream = {1, 1, 9};
        replay_stream.insert(replay_stream.end(), c.cells.begin(), c.cells.end());
        replay_cursor = 3;
        stage_id = 1;
        leave_stage = 0;
        uint8_t back = 1;
        ASSERT_EQ(sortie_screen(1, 1, &back), 1);
        EXPECT_EQ(leave_stage, 0);
        EXPECT_EQ(run.party_size, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(party_robot(i), c.robots[i]) << "party place " << i;
        EXPECT_EQ(run.current_robot, c.robots[0]);
        EXPECT_EQ(replay_cursor, 6);
    }
}

// Digital or analogue control, chosen at stages 1, 29 and 201 only.
TEST_F(Selection, ModeSelectTakesTheChoiceAtTheStartOfARun)
{
    struct Case {
        short stage;
        short mode;
        uint8_t analog_before;
        std::vector<int> keys;
        uint8_t analog_after;
        bool shown;
    };
    const Case cases[] = {
        {1, 0, 0, {OK}, 0, true},
        {1, 0, 0, {R, OK}, 1, true},
        {29, 0, 0, {R, L, OK}, 0, true},
        {201, 0, 1, {L, OK}, 0, true},
        {201, 0, 0, {R, R, OK}, 1, true},
        {5, 0, 1, {}, 1, false},
        {25, 0, 1, {}, 1, false},
        {1, 1, 1, {}, 0, false},   // playback always plays digital
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " mode " << c.mode);
        stage_id = c.stage;
        replay_mode = c.mode;
        analog_control = c.analog_before;
        use_hands(keys_of(c.keys));
        int before = test_get_frame_count();
        ASSERT_EQ(mode_select_screen(), 1);
        EXPECT_EQ(analog_control, c.analog_after);
        EXPECT_EQ(test_get_frame_count() > before, c.shown);
        EXPECT_EQ(selection_screen_open, 0);
        EXPECT_EQ(stage_id, c.stage);
    }
}

// One point at the first stage of areas 2-6, five at the extra area's; a
// track stops at level 3. The levels are cleared for area 1, the tutorial
// and the extra area's later stages, and kept for stage 30.
TEST_F(Selection, UpgradePointsRaiseTheTracks)
{
    struct Case {
        short stage;
        std::vector<int> before;
        std::vector<int> keys;
        std::vector<int> after;
        bool shown;
    };
    const Case cases[] = {
        {5, {0, 0, 0, 0}, {OK}, {1, 0, 0, 0}, true},
        {9, {1, 0, 0, 0}, {D, D, OK}, {1, 0, 1, 0}, true},
        {13, {3, 0, 0, 0}, {OK, U, OK}, {3, 0, 0, 1}, true},   // OK on a full track spends nothing
        {17, {1, 1, 1, 0}, {D, D, D, OK}, {1, 1, 1, 1}, true},
        {21, {1, 1, 1, 1}, {D, OK}, {1, 2, 1, 1}, true},
        {20, {1, 1, 1, 0}, {}, {1, 1, 1, 0}, false},
        {29, {2, 2, 2, 2}, {OK, OK, OK, OK, D, OK, OK}, {3, 2, 0, 0}, true},
        {1, {1, 1, 1, 1}, {}, {0, 0, 0, 0}, false},
        {4, {1, 1, 1, 1}, {}, {0, 0, 0, 0}, false},
        {201, {1, 1, 1, 1}, {}, {0, 0, 0, 0}, false},
        {31, {1, 1, 1, 1}, {}, {0, 0, 0, 0}, false},
        {30, {1, 2, 3, 0}, {}, {1, 2, 3, 0}, false},
        {6, {1, 0, 0, 0}, {}, {1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        stage_id = c.stage;
        for (int t = 0; t < 4; ++t) run.upgrade_level[t] = c.before[static_cast<size_t>(t)];
        use_hands(keys_of(c.keys));
        int before = test_get_frame_count();
        ASSERT_EQ(upgrade_screen(), 1);
        EXPECT_EQ(std::vector<int>(run.upgrade_level, run.upgrade_level + 4), c.after);
        EXPECT_EQ(test_get_frame_count() > before, c.shown);
    }
}

// Every track at level 3 leaves the screen's point nowhere to go: OK spends
// nothing, and only the RESET key or a closed window ends it. No run reaches
// such levels, and a save slot that holds them is refused, so a loaded run
// never meets this screen.
TEST_F(Selection, EveryTrackAtItsTopLocksTheUpgradeScreenSoSuchSlotsAreNotLoaded)
{
    difficulty = 2;
    std::fill(run.upgrade_level, run.upgrade_level + 4, 3);
    checkpoints[0] = {5, run};
    checkpoints[1] = {5, run};
    ASSERT_TRUE(write_save_slot(0));
    stage_id = 6;
    checkpoints[1].stage_id = 6;
    EXPECT_EQ(read_save_slot(0, 0, nullptr), 0);
    EXPECT_EQ(checkpoints[1].stage_id, 6);   // the run was left as it was
    EXPECT_EQ(stage_id, 6);

    // with one track below its top the slot loads and OK spends the point there
    run.upgrade_level[2] = 2;
    checkpoints[0] = {5, run};
    checkpoints[1] = {5, run};
    ASSERT_TRUE(write_save_slot(0));
    std::fill(run.upgrade_level, run.upgrade_level + 4, 0);
    ASSERT_EQ(read_save_slot(0, 0, nullptr), 1);
    ASSERT_EQ(stage_id, 5);
    use_hands(keys_of({D, D, OK}));
    ASSERT_EQ(upgrade_screen(), 1);
    EXPECT_EQ(std::vector<int>(run.upgrade_level, run.upgrade_level + 4), (std::vector<int>{3, 3, 3, 3}));

    // what such a slot would have met: OK on every track spends nothing, and
    // the screen runs until the window closes
    use_hands(keys_of({OK, D, OK, D, OK, D, OK, U, OK}));
    close_after(400);
    EXPECT_EQ(upgrade_screen(), 0);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(std::vector<int>(run.upgrade_level, run.upgrade_level + 4), (std::vector<int>{3, 3, 3, 3}));
}

// A live stage-5 pass writes the levels and the picked grid cells (not the
// robots' ids) after the stream's earlier entries; played back, the same
// screens read them into the same levels and party without a key pressed.
TEST_F(Selection, PicksAreRecordedAndPlayedBackThroughTheScreens)
{
    stage_id = 5;
    use_hands({{OK}});
    ASSERT_EQ(upgrade_screen(), 1);
    // cells 1 (robot 6), 5 (robot 5), 9 (robot 11)
    use_hands({{R}, {OK}, {D}, {OK}, {D}, {OK}});
    uint8_t back = 1;
    ASSERT_EQ(sortie_screen(5, 0, &back), 1);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(replay_stream, (std::vector<uint16_t>{2, 1, 9, 1, 0, 0, 0, 1, 5, 9}));
    EXPECT_EQ(replay_cursor, 10);
    EXPECT_EQ(run.party_size, 3);
    EXPECT_EQ(run.current_robot, 6);

    run.party_size = 0;
    std::fill(run.party, run.party + 6, 0);
    std::fill(run.upgrade_level, run.upgrade_level + 4, 0);
    replay_mode = 1;
    replay_cursor = 3;
    use_hands({});
    ASSERT_EQ(upgrade_screen(), 1);
    EXPECT_EQ(run.upgrade_level[0], 1);
    int before = test_get_frame_count();
    ASSERT_EQ(sortie_screen(5, 0, &back), 1);
    EXPECT_EQ(test_get_frame_count(), before);
    EXPECT_EQ(party_robot(0), 6);
    EXPECT_EQ(party_robot(1), 5);
    EXPECT_EQ(party_robot(2), 11);
    EXPECT_EQ(run.party_size, 3);
    EXPECT_EQ(run.current_robot, 6);
    EXPECT_EQ(replay_cursor, 10);
    EXPECT_EQ(leave_stage, 0);
    EXPECT_EQ(stage_id, 5);
}

// The tutorial's party is cells 0, 5 and 8 (robots 0, 5 and 1), without a
// screen or a replay entry.
TEST_F(Selection, TheTutorialFieldsItsFixedParty)
{
    stage_id = 201;
    uint8_t back = 1;
    int before = test_get_frame_count();
    ASSERT_EQ(sortie_screen(201, 1, &back), 1);
    EXPECT_EQ(test_get_frame_count(), before);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(run.party_size, 3);
    EXPECT_EQ(party_robot(0), 0);
    EXPECT_EQ(party_robot(1), 5);
    EXPECT_EQ(party_robot(2), 1);
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_EQ(replay_stream.size(), 3u);
}

// With two pairs alive two picks end the sortie; a pick blocks its pair
// partner and CANCEL releases both.
TEST_F(Selection, TwoLivingPairsAskForTwoPicksAndCancelReleasesAPair)
{
    for (int r : {2, 5, 8, 9, 1, 11, 3, 7}) run.robot_hp[r] = 0;
    EXPECT_EQ(sortie_picks_needed(), 2);
    stage_id = 9;
    // robot 0; robot 6 refused; CANCEL; robot 6; robot 4
    use_hands({{OK}, {R}, {OK}, {ESC}, {OK}, {R}, {OK}});
    uint8_t back = 1;
    ASSERT_EQ(sortie_screen(9, 0, &back), 1);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(run.party_size, 2);
    EXPECT_EQ(party_robot(0), 6);
    EXPECT_EQ(party_robot(1), 4);
    // all levels 0: no level entries before the picks, cells 1 and 2
    EXPECT_EQ(replay_stream, (std::vector<uint16_t>{2, 1, 9, 1, 2}));
}

// CANCEL with no pick: nothing at stage 1, back to the upgrade screen at stage 5.
TEST_F(Selection, CancelWithoutAPickBacksOutExceptAtStageOne)
{
    uint8_t back = 0;
    stage_id = 5;
    use_hands({{ESC}});
    ASSERT_EQ(sortie_screen(5, 1, &back), 1);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(replay_stream.size(), 3u);

    // the cursor wraps: LEFT from column 0 to 3 (cell 3, robot 10), UP from
    // row 0 to 2 (cell 11, robot 7), RIGHT from column 3 to 0 (cell 8, robot 1)
    stage_id = 1;
    use_hands({{ESC}, {L}, {OK}, {U}, {OK}, {R}, {OK}});
    ASSERT_EQ(sortie_screen(1, 1, &back), 1);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(party_robot(0), 10);
    EXPECT_EQ(party_robot(1), 7);
    EXPECT_EQ(party_robot(2), 1);
}

// The first pass repairs every living robot by 43 (200 -> 243) before the
// keys are taken; a destroyed robot stays at 0, live and in playback; the
// pass after backing out repairs nothing.
TEST_F(Selection, TheFirstPassRepairsTheLivingRobots)
{
    run.robot_hp[0] = 200;
    run.robot_hp[6] = 0;
    run.robot_hp[3] = 250;   // 43 would pass its maximum
    stage_id = 5;
    // the repair runs from frame 32 for 22 frames; keys before it are lost
    use_hands({{OK}, {0, 70}, {OK}, {D}, {OK}, {D}, {OK}});
    uint8_t back = 1;
    ASSERT_EQ(sortie_screen(5, 1, &back), 1);
    EXPECT_EQ(run.robot_hp[0], 243);
    EXPECT_EQ(run.robot_hp[6], 0);
    EXPECT_EQ(run.robot_hp[3], 258);
    EXPECT_EQ(party_robot(0), 0);
    EXPECT_EQ(party_robot(1), 2);   // cell 4
    EXPECT_EQ(party_robot(2), 1);   // cell 8

    run.robot_hp[0] = 200;
    use_hands({{OK}, {D}, {OK}, {D}, {OK}});
    ASSERT_EQ(sortie_screen(5, 0, &back), 1);
    EXPECT_EQ(run.robot_hp[0], 200);

    replay_mode = 1;
    replay_stream = {2, 1, 9, 0, 4, 8};   // the cells of robots 0, 2 and 1
    replay_cursor = 3;
    ASSERT_EQ(sortie_screen(5, 1, &back), 1);
    EXPECT_EQ(run.robot_hp[0], 243);
    EXPECT_EQ(run.robot_hp[6], 0);
    EXPECT_EQ(leave_stage, 0);
}

// A replay whose picks run out, name no robot or break the party rules ends
// its playback: back to the title.
TEST_F(Selection, ABadReplayEndsItsPlaybackAtTheSortie)
{
    const std::vector<uint16_t> streams[] = {
        {2, 1, 9, 0, 5},            // runs out
        {2, 1, 9, 0, 5, 12},        // no cell 12
        {2, 1, 9, 0, 1, 5},         // cell 1 holds robot 6, robot 0's partner
        {2, 1, 9, 0xFFFF, 5, 8},    // a byte that reads as -1
    };
    for (const auto& stream : streams) {
        replay_mode = 1;
        replay_stream = stream;
        replay_cursor = 3;
        stage_id = 1;
        leave_stage = 0;
        uint8_t back = 1;
        ASSERT_EQ(sortie_screen(1, 1, &back), 1);
        EXPECT_EQ(leave_stage, 1);
        EXPECT_EQ(stage_id, 0);
    }
    // levels out of range end it at the upgrade screen
    replay_stream = {2, 1, 9, 1, 4, 0, 0, 0, 5, 8};
    replay_cursor = 3;
    stage_id = 5;
    leave_stage = 0;
    ASSERT_EQ(upgrade_screen(), 1);
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_id, 0);
}

// The run loop at stage 5: one point on track 0, CANCEL in the sortie
// backs out to the upgrade screen with the point given back, the point then
// goes to track 1; the first pass repaired robot 0 (200 -> 243), the second
// does not. The stage starts with the autosave written; RESET ends the run.
TEST_F(Selection, BackingOutOfTheSortieGivesTheUpgradePointBack)
{
    story_enabled = 0;
    stage_id = 5;
    replay_mode = 3;
    resuming_run = 0;
    keep_running = 1;
    run.robot_hp[0] = 200;
    int reset_key = key_config[BIND_RESET];
    use_hands({{OK}, {0, 110}, {ESC}, {0, 50}, {D}, {OK}, {0, 50}, {OK}, {D}, {OK}, {D}, {OK}, {0, 150},
               {reset_key, 5}});
    run_stages();
    EXPECT_EQ(std::vector<int>(run.upgrade_level, run.upgrade_level + 4), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(run.robot_hp[0], 243);
    EXPECT_EQ(party_robot(0), 0);
    EXPECT_EQ(party_robot(1), 2);
    EXPECT_EQ(party_robot(2), 1);
    EXPECT_TRUE(std::filesystem::exists("Option/sav/save00.dat"));
    EXPECT_EQ(stage_id, 0);
}

// The points a run has spent by a stage: one at each upgrade screen of areas
// 2-6 (stages 5, 9, 13, 17, 21), five at the extra area's, none in area 1 or
// the tutorial; the extra area and the tutorial start from none.
TEST(UpgradePoints, ARunHasSpentOnePointAnAreaAndFiveInTheExtraArea)
{
    struct Case {
        int stage, points;
    };
    const Case cases[] = {{1, 0},  {4, 0},  {5, 1},  {8, 1},  {9, 2},  {12, 2},  {13, 3},  {16, 3},
                          {17, 4}, {20, 4}, {21, 5}, {24, 5}, {29, 5}, {30, 5},  {201, 0}, {210, 0}};
    for (const Case& c : cases) EXPECT_EQ(upgrade_points_by_stage(c.stage), c.points) << "stage " << c.stage;
}

// The sortie opens at the first stage of each of areas 1-6 (1, 5, 9, 13,
// 17, 21), of the extra area (29) and of the tutorial (201), nowhere else.
TEST(SortieStages, AreEachAreasFirstStage)
{
    const int opening[] = {1, 5, 9, 13, 17, 21, 29, 201};
    for (int stage = -1; stage <= 260; ++stage) {
        bool want = std::find(std::begin(opening), std::end(opening), stage) != std::end(opening);
        EXPECT_EQ(shows_sortie(stage), want) << "stage " << stage;
    }
}

namespace {

std::vector<std::string>* sortie_frame = nullptr;
std::vector<std::string> sortie_current;

void note_sortie_line(const char* line)
{
    if (std::string(line) == "present") {
        if (sortie_frame) *sortie_frame = std::move(sortie_current);
        sortie_current.clear();
    } else {
        sortie_current.push_back(line);
    }
}

// The mark pictures a sortie frame draws (cursor.bmp's pieces, not the pulse).
std::vector<std::string> marks_of(const std::vector<std::string>& frame)
{
    std::vector<std::string> marks;
    for (const std::string& l : frame)
        if (l.rfind("draw data/jiki/intro/cursor.bmp[", 0) == 0) marks.push_back(l);
    return marks;
}

// cursor.bmp holds six 68 x 60 pieces, two to a row.
std::string mark(int piece, int cell)
{
    const int column_x[4] = {12, 79, 153, 220};
    return "draw data/jiki/intro/cursor.bmp[" + std::to_string(piece % 2 * 68) + "," + std::to_string(piece / 2 * 60) +
           ",68,60] at " + std::to_string(column_x[cell % 4] - 2) + "," + std::to_string(65 * (cell / 4) + 41) +
           " transparent 1";
}

}  // namespace

// A pick marks its cell with its number's piece (0, 1, 2) and the pair
// partner's cell with piece 5; CANCEL takes back the last pick's pair,
// whichever cells it lies on, and leaves the earlier picks marked.
TEST_F(Selection, PicksMarkTheirPairsAndCancelClearsTheLast)
{
    struct Case {
        const char* name;
        std::vector<int> keys, rest;
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"first cell", {OK}, {R, R, OK, D, OK}, {mark(0, 0), mark(5, 1)}},
        {"first cell taken back", {OK, ESC}, {OK, R, R, OK, D, OK}, {}},
        {"two picks", {OK, R, R, OK}, {D, OK}, {mark(0, 0), mark(5, 1), mark(1, 2), mark(5, 3)}},
        {"second taken back", {OK, R, R, OK, ESC}, {OK, D, OK}, {mark(0, 0), mark(5, 1)}},
        {"second on the first cell taken back", {R, R, OK, L, L, OK, ESC}, {OK, D, OK}, {mark(0, 2), mark(5, 3)}},
        {"partner cell picked", {R, OK}, {R, OK, D, OK}, {mark(5, 0), mark(0, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = RunState{};
        std::fill(run.robot_hp, run.robot_hp + robot_count, 258);
        replay_stream = {2, 1, 9};
        replay_cursor = 3;
        stage_id = 9;
        std::vector<Press> plan = keys_of(c.keys);
        int look = frame_after(plan) + 1;   // before the rest's first press shows
        for (int k : c.rest) plan.push_back({k});
        std::vector<std::string> frame, looked;
        sortie_frame = &frame;
        sortie_current.clear();
        test_set_draw_recorder(note_sortie_line);
        use_hands(plan);
        hands().observe = [&](int f) {
            if (f == look) looked = frame;
        };
        uint8_t back = 1;
        EXPECT_EQ(sortie_screen(9, 0, &back), 1);
        test_set_draw_recorder(nullptr);
        sortie_frame = nullptr;
        hands().observe = nullptr;
        EXPECT_EQ(back, 0);
        EXPECT_EQ(run.party_size, 3);
        std::vector<std::string> got = marks_of(looked), want = c.marks;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

// The upgrade screen opens after stages 5, 9, 13, 17 and 21 and at the
// extra area's start (29), and only there; a run's start (stages 1-4, the
// tutorial from 201, the extra area's stages but 30) clears every level
// first, wherever the screen opens.
TEST_F(Selection, TheUpgradeScreenOpensAfterEachAreaAndRunStartsClearTheLevels)
{
    struct Case {
        short stage;
        bool cleared, opened;
    };
    const Case cases[] = {
        {0, false, false},  {1, true, false},   {4, true, false},    {5, false, true},   {6, false, false},
        {8, false, false},  {9, false, true},   {13, false, true},   {17, false, true},  {21, false, true},
        {22, false, false}, {25, false, false}, {28, false, false},  {29, true, true},   {30, false, false},
        {31, true, false},  {32, true, false},  {200, true, false},  {201, true, false}, {205, true, false},
    };
    key_config[BIND_RESET] = KEY_F1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        for (int t = 0; t < upgrade_track_count; ++t) run.upgrade_level[t] = 1 + t % 3;
        stage_id = c.stage;
        leave_stage = 0;
        use_hands({{KEY_F1, 50}});   // the reset key leaves an opened screen at once
        int before = test_get_frame_count();
        EXPECT_EQ(upgrade_screen(), 1);
        EXPECT_EQ(test_get_frame_count() > before, c.opened);
        EXPECT_EQ(leave_stage, c.opened ? 1 : 0);
        for (int t = 0; t < upgrade_track_count; ++t) EXPECT_EQ(run.upgrade_level[t], c.cleared ? 0 : 1 + t % 3) << t;
    }
}

namespace {

std::string upgrade_piece(int piece, int x, int y)
{
    return "draw data/jiki/upgrade/cursor.bmp[" + std::to_string(32 * piece) + ",0,32,32] at " + std::to_string(x) + "," +
           std::to_string(y) + " transparent 1";
}

}  // namespace

// The upgrade screen's frame: a pip per level of each track at (120 + 48 j,
// 44 + 48 t), the cursor at (32, 44 + 48 x track), the points left at 288,
// and a blinking pip where the track's next level goes on the first two
// frames of every eight while the track is below its top.
TEST_F(Selection, TheUpgradeScreenShowsLevelsCursorAndTheNextPip)
{
    const int levels[upgrade_track_count] = {1, 3, 0, 2};
    for (int t = 0; t < upgrade_track_count; ++t) run.upgrade_level[t] = levels[t];
    stage_id = 5;
    struct Look {
        int frame, track;
        std::vector<std::string> lines;
        int counter = -1;
    };
    // DOWN on frames 11 and 22, OK on 49
    std::vector<Look> looks = {{3, 0, {}},  {9, 0, {}},  {10, 0, {}}, {14, 1, {}}, {18, 1, {}},
                               {26, 2, {}}, {27, 2, {}}, {30, 2, {}}, {34, 2, {}}};
    DrawnLinesRecord record;
    use_hands({{0, 4}, {D}, {0, 4}, {D}, {0, 20}, {OK}});
    hands().observe = [&](int f) {
        for (Look& l : looks)
            if (l.frame == f) {
                l.lines = drawn_lines().presented;
                l.counter = frame_counter;
            }
    };
    ASSERT_EQ(upgrade_screen(), 1);
    hands().observe = nullptr;
    EXPECT_EQ(run.upgrade_level[2], 1);
    for (const Look& l : looks) {
        SCOPED_TRACE(::testing::Message() << "frame " << l.frame << " counter " << l.counter);
        ASSERT_GE(l.counter, 0);
        int pips = 0;
        for (int t = 0; t < upgrade_track_count; ++t)
            for (int j = 0; j < levels[t]; ++j) {
                EXPECT_TRUE(std::find(l.lines.begin(), l.lines.end(), upgrade_piece(1, 120 + 48 * j, 44 + 48 * t)) !=
                            l.lines.end());
                ++pips;
            }
        bool blink = l.counter % 8 < 2 && levels[l.track] < 3;
        std::string next = upgrade_piece(1, 120 + 48 * levels[l.track], 44 + 48 * l.track);
        EXPECT_EQ(std::count(l.lines.begin(), l.lines.end(), next), blink ? 1 : 0);
        EXPECT_EQ(std::count_if(l.lines.begin(), l.lines.end(),
                                [](const std::string& s) { return s.rfind("draw data/jiki/upgrade/cursor.bmp[32,", 0) == 0; }),
                  pips + (blink ? 1 : 0));
        EXPECT_EQ(std::count(l.lines.begin(), l.lines.end(), upgrade_piece(0, 32, 44 + 48 * l.track)), 1);
        EXPECT_TRUE(shows(l.lines, number_requests(288, 15, 1, 1, 1, 0)));
    }
}

namespace {

std::vector<std::vector<std::string>> mode_frames(1);

void note_mode_line(const char* line)
{
    if (std::string(line) == "present") mode_frames.emplace_back();
    else mode_frames.back().push_back(line);
}

}  // namespace

// Each mode select frame: the heading block's rows from (64, 8) and the
// chosen mode's block (2 analogue, 1 digital) from (64, 184), a pitch
// apart, in white; the cursor's piece 0 at (48, 16) on the analogue box or
// piece 1 at (224, 16) on the digital one. RIGHT, pressed a few frames
// in, turns digital into analogue.
TEST_F(Selection, TheModeSelectShowsTheChosenModesTextAndFrame)
{
    stage_id = 1;
    analog_control = 0;
    mode_frames.assign(1, {});
    use_hands({{R}});
    close_after(14);
    test_set_draw_recorder(note_mode_line);
    EXPECT_EQ(mode_select_screen(), 0);
    test_set_draw_recorder(nullptr);
    test_close_window_after_frames(0);
    // entry 0 holds what came before the screen's opening present; loop frame f is entry f + 2
    ASSERT_GE(mode_frames.size(), 12u);
    for (int f : {0, 1, 8, 9}) {
        SCOPED_TRACE(f);
        const std::vector<std::string>& frame = mode_frames[static_cast<size_t>(f + 2)];
        const bool analog = f >= 8;
        const int block = analog ? 2 : 1;
        std::vector<std::string> want;
        font_set_size(screen_texts.font_size);
        for (int i = 0; i < screen_text_rows(); ++i) {
            for (const std::string& l : requests_of_call(
                     [&] { font_draw_text(64, 8 + i * screen_texts.pitch, screen_texts.lines[0][i], 0xffffff, 0); }))
                if (l.rfind("text ", 0) == 0) want.push_back(l);
            for (const std::string& l : requests_of_call([&] {
                     font_draw_text(64, 184 + i * screen_texts.pitch, screen_texts.lines[block][i], 0xffffff, 0);
                 }))
                if (l.rfind("text ", 0) == 0) want.push_back(l);
        }
        font_set_size(base_font_size);
        ASSERT_FALSE(want.empty());
        std::vector<std::string> texts;
        for (const std::string& l : frame)
            if (l.rfind("text ", 0) == 0) texts.push_back(l);
        EXPECT_EQ(texts, want);
        const std::string analogue_frame = "draw data/jiki/modeselect/cursor.bmp[0,0,176,192] at 48,16 transparent 1";
        const std::string digital_frame = "draw data/jiki/modeselect/cursor.bmp[176,0,176,192] at 224,16 transparent 1";
        EXPECT_EQ(std::count(frame.begin(), frame.end(), analogue_frame), analog ? 1 : 0);
        EXPECT_EQ(std::count(frame.begin(), frame.end(), digital_frame), analog ? 0 : 1);
    }
    EXPECT_EQ(analog_control, 1);
}

namespace {

// The alpha of the black veil a frame lies under, -1 for none.
int veil_of(const std::vector<std::string>& frame)
{
    // the veil's own three requests (a black box over the screen between blends)
    for (size_t i = 0; i + 2 < frame.size(); ++i)
        if (frame[i].rfind("blend 1 ", 0) == 0 && frame[i + 1] == "box 0,0 448,252 colour 000000 filled 1" &&
            frame[i + 2] == "blend 0 0")
            return std::stoi(frame[i].substr(8));
    return -1;
}

}  // namespace

// OK picks the mode; from then the screen darkens from -32 by 8 a frame,
// the veil drawn once above 0 (8, 16 ... 248), and ends once the fade
// reaches 255, which is never drawn. Every frame starts on the backdrop at
// (0, 0). The game's fade is left at 255 for the next screen.
TEST_F(Selection, AChosenModeFadesOutEightAFrameAndEndsTheScreen)
{
    stage_id = 1;
    analog_control = 0;
    fade_alpha = 0;
    mode_frames.assign(1, {});
    use_hands({{OK}});
    close_after(200);
    test_set_draw_recorder(note_mode_line);
    EXPECT_EQ(mode_select_screen(), 1);
    test_set_draw_recorder(nullptr);
    test_close_window_after_frames(0);
    EXPECT_EQ(fade_alpha, 255);
    EXPECT_EQ(analog_control, 0);
    EXPECT_EQ(stage_id, 1);
    std::vector<int> veils;
    int drawn_frames = 0;
    // the last entry holds what the screen does after its last present
    ASSERT_GE(mode_frames.size(), 3u);
    for (size_t f = 2; f + 1 < mode_frames.size(); ++f) {
        const std::vector<std::string>& frame = mode_frames[f];
        ++drawn_frames;
        auto first_draw = std::find_if(frame.begin(), frame.end(),
                                       [](const std::string& l) { return l.rfind("draw ", 0) == 0; });
        ASSERT_NE(first_draw, frame.end()) << f;
        EXPECT_EQ(first_draw->rfind("draw data/jiki/modeselect/select.bmp", 0), 0u) << f;
        EXPECT_NE(first_draw->find(" at 0,0 transparent 0"), std::string::npos) << *first_draw;
        int v = veil_of(frame);
        if (v >= 0) veils.push_back(v);
    }
    std::vector<int> want;
    for (int a = 8; a < 255; a += 8) want.push_back(a);
    EXPECT_EQ(veils, want);
    // the OK frame and the four fades up to 0 come before the first veil
    EXPECT_GE(drawn_frames, static_cast<int>(want.size()) + 5);
    EXPECT_EQ(mode_frames.back().back(), "font size " + std::to_string(base_font_size));
}
namespace {

// '*' in a wanted line stands for any run of characters.
bool glob_matches(const char* want, const char* got)
{
    if (*want == '\0') return *got == '\0';
    if (*want == '*') return glob_matches(want + 1, got) || (*got != '\0' && glob_matches(want, got + 1));
    return *want == *got && glob_matches(want + 1, got + 1);
}

}  // namespace

// A sortie frame, in drawing order: the backdrop at (0, 0); frame piece 0 at
// (398, 190); the picks still wanted (units at 288, 15); the face of the
// cursor cell's pair centred at (418, 210), mirrored; frame piece 1 over it;
// the cell's text lines from (304, 48) a pitch apart in white; then each
// cell c (robot by the grid, x by its column 12/79/153/220, y 65 x row):
// the stat bar at (x + 3, y + 89), the robot's picture centred at (x + 32,
// y + 63), mirrored, and the destroyed mark (piece 4) at (x - 2, y + 41);
// last the pulse over the cursor cell at (x - 2, 65 row + 41) with alpha
// 255 - 255 cos(64 frame_counter).
TEST_F(Selection, TheSortieFrameDrawsTheGridFaceTextsAndPulse)
{
    const int column_x[4] = {12, 79, 153, 220};
    const int cell_robot[12] = {0, 6, 4, 10, 2, 5, 8, 9, 1, 11, 3, 7};
    stage_id = 9;
    run.robot_hp[10] = 0;   // cell 3's robot destroyed; its pair still has robot 4
    run.robot_hp[5] = 100;  // a part-worn robot's shorter fill
    std::vector<std::string> frame, looked, darkest;
    int looked_counter = -1;
    sortie_frame = &frame;
    sortie_current.clear();
    test_set_draw_recorder(note_sortie_line);
    std::vector<Press> plan = keys_of({R, D});
    const int look = frame_after(plan) + 1;
    plan.push_back({0, 20});   // the cursor rests on cell 5 for a whole pulse
    for (int k : {OK, R, OK, D, OK}) plan.push_back({k});
    use_hands(plan);
    hands().observe = [&](int f) {
        // a frame whose pulse is half-lit: drawn with counter 16 n + 2 (alpha 75)
        if (f >= look && f < look + 16 && frame_counter % 16 == 2) {
            looked = frame;
            looked_counter = frame_counter;
        }
        // and one whose cosine is -1: 510, held to the kit's 255
        if (f >= look && f < look + 16 && frame_counter % 16 == 8) darkest = frame;
    };
    uint8_t back = 1;
    EXPECT_EQ(sortie_screen(9, 0, &back), 1);
    test_set_draw_recorder(nullptr);
    sortie_frame = nullptr;
    hands().observe = nullptr;
    ASSERT_FALSE(looked.empty());
    // the hands are asked as a frame is presented, before the counter moves on
    const int counter = looked_counter;
    const int cell = 5;   // column 1, row 1
    std::vector<std::string> want = {"draw data/jiki/intro/intro.bmp[*] at 0,0 transparent 0",
                                     "draw data/jiki/intro/waku.bmp[0,0,40,40] at 398,190 transparent 1"};
    for (const std::string& l : number_requests(288, 15, 3, 1, 1, 0)) want.push_back(l);
    want.push_back("turn data/story/emo02.bmp[*] at 418,210 scale 1 angle 0 transparent 1 mirror 1,0");
    want.push_back("draw data/jiki/intro/waku.bmp[40,0,40,40] at 398,190 transparent 1");
    font_set_size(screen_texts.font_size);
    for (int i = 0; i < screen_text_rows(); ++i)
        for (const std::string& l : requests_of_call(
                 [&] { font_draw_text(304, 48 + i * screen_texts.pitch, screen_texts.lines[cell][i], 0xffffff, 0); }))
            if (l.rfind("text ", 0) == 0) want.push_back(l);
    font_set_size(base_font_size);
    const int saved_counter = frame_counter;
    frame_counter = counter;
    for (int c = 0; c < 12; ++c) {
        int r = cell_robot[c], x = column_x[c % 4], y = 65 * (c / 4);
        for (const std::string& l :
             requests_of_call([&] { draw_stat_bar(x + 3, y + 89, run.robot_hp[r], run.robot_hp[r], robot_max_hp[r]); }))
            want.push_back(l);
        char body[160];
        std::snprintf(body, sizeof body, "turn data/jiki/robo%02d/jiki.bmp[*] at %d,%d scale 1 angle 0 transparent 1 mirror 1,0",
                      r, x + 32, y + 63);
        want.push_back(body);
        if (run.robot_hp[r] == 0)
            want.push_back("draw data/jiki/intro/cursor.bmp[0,120,68,60] at " + std::to_string(x - 2) + "," +
                           std::to_string(y + 41) + " transparent 1");
    }
    frame_counter = saved_counter;
    int alpha = std::clamp(255 - static_cast<int>(cos_table[reduce_angle(counter * 64)] * 255), 0, 255);
    want.push_back("blend 1 " + std::to_string(alpha));
    want.push_back("draw data/jiki/intro/cursor_.bmp[*] at " + std::to_string(column_x[1] - 2) + "," +
                   std::to_string(65 + 41) + " transparent 1");
    want.push_back("blend 0 0");
    std::vector<std::string> got;
    bool cleared = false;
    for (const std::string& l : looked) {
        if (l.rfind("target", 0) == 0 || l == "clear" || l.rfind("stretch", 0) == 0 || l.rfind("font size", 0) == 0 ||
            l.rfind("volume ", 0) == 0 || l.rfind("play ", 0) == 0 || l.rfind("stop ", 0) == 0)
            continue;
        if (!cleared && l.rfind("box ", 0) == 0) {
            cleared = true;
            continue;
        }
        got.push_back(l);
    }
    ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(glob_matches(want[i].c_str(), got[i].c_str())) << want[i] << "\n" << got[i];
    EXPECT_EQ(alpha, 75);   // 255 - trunc(255 cos 45 degrees)
    const std::string pulse = "draw data/jiki/intro/cursor_.bmp[*] at 77,106 transparent 1";
    ASSERT_GE(darkest.size(), 3u);
    bool pulse_found = false;
    for (size_t i = 1; i < darkest.size(); ++i)
        if (glob_matches(pulse.c_str(), darkest[i].c_str())) {
            pulse_found = true;
            EXPECT_EQ(darkest[i - 1], "blend 1 255");
        }
    EXPECT_TRUE(pulse_found);
}

// Played back, the upgrade screen takes the four levels from the stream and
// shows them over its backdrop under the covering picture (no cursor, no
// points, no texts) until its counter passes 64; then it darkens from -32 by
// 8 a frame (veils 8 ... 248) and ends when the fade reaches 255: 66 + 36
// loop frames after its opening one.
TEST_F(Selection, APlayedBackUpgradeShowsTheLevelsUnderItsCoverThenFades)
{
    stage_id = 5;
    replay_mode = 1;
    replay_stream = {2, 1, 9, 1, 0, 2, 0};
    replay_cursor = 3;
    mode_frames.assign(1, {});
    use_hands({});
    const int before = test_get_frame_count();
    test_set_draw_recorder(note_mode_line);
    ASSERT_EQ(upgrade_screen(), 1);
    test_set_draw_recorder(nullptr);
    EXPECT_EQ(test_get_frame_count() - before, 1 + 66 + 36);
    EXPECT_EQ(replay_cursor, 7);
    const int levels[4] = {1, 0, 2, 0};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(run.upgrade_level[t], levels[t]);
    std::vector<int> veils;
    ASSERT_GE(mode_frames.size(), 3u);
    // entry 0 came before the opening present, entry 1 is loop frame 0; the last follows the last present
    for (size_t f = 1; f + 1 < mode_frames.size(); ++f) {
        SCOPED_TRACE(f);
        const std::vector<std::string>& frame = mode_frames[f];
        std::vector<std::string> draws;
        for (const std::string& l : frame)
            if (l.rfind("draw ", 0) == 0) draws.push_back(l);
        ASSERT_EQ(draws.size(), 5u);
        EXPECT_EQ(draws[0].rfind("draw data/jiki/upgrade/upgrade.bmp[", 0), 0u) << draws[0];
        EXPECT_NE(draws[0].find(" at 0,0 transparent 0"), std::string::npos) << draws[0];
        EXPECT_EQ(draws[1], upgrade_piece(1, 120, 44));
        EXPECT_EQ(draws[2], upgrade_piece(1, 120, 140));
        EXPECT_EQ(draws[3], upgrade_piece(1, 168, 140));
        EXPECT_EQ(draws[4].rfind("draw data/jiki/upgrade/upgrade_rep.bmp[", 0), 0u) << draws[4];
        EXPECT_NE(draws[4].find(" at 0,0 transparent 1"), std::string::npos) << draws[4];
        for (const std::string& l : frame) EXPECT_NE(l.rfind("text ", 0), 0u) << l;
        int v = veil_of(frame);
        if (v >= 0) veils.push_back(v);
    }
    std::vector<int> want;
    for (int a = 8; a < 255; a += 8) want.push_back(a);
    EXPECT_EQ(veils, want);
}

// Once the last pick is made the sortie darkens from -32 by 8 a frame
// (veils 8 ... 248, none before) and ends as the fade reaches 255; the
// pulse is gone with the last pick.
TEST_F(Selection, TheSortieFadesOutAfterTheLastPick)
{
    stage_id = 9;
    mode_frames.assign(1, {});
    use_hands(keys_of({OK, R, R, OK, D, OK}));
    test_set_draw_recorder(note_mode_line);
    uint8_t back = 1;
    ASSERT_EQ(sortie_screen(9, 0, &back), 1);
    test_set_draw_recorder(nullptr);
    EXPECT_EQ(back, 0);
    std::vector<int> veils;
    size_t first_veil = 0;
    for (size_t f = 1; f < mode_frames.size(); ++f) {
        int v = veil_of(mode_frames[f]);
        if (v < 0) continue;
        if (veils.empty()) first_veil = f;
        veils.push_back(v);
    }
    std::vector<int> want;
    for (int a = 8; a < 255; a += 8) want.push_back(a);
    EXPECT_EQ(veils, want);
    ASSERT_GT(first_veil, 5u);
    // the four frames before the first veil (fades -24 ... 0) no longer pulse
    for (size_t f = first_veil - 4; f < mode_frames.size(); ++f)
        for (const std::string& l : mode_frames[f]) EXPECT_EQ(l.find("cursor_.bmp"), std::string::npos) << f;
    EXPECT_EQ(mode_frames.size(), first_veil + want.size() + 1);
}
