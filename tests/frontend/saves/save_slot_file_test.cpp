#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/saves/save_slot_file.h"
#include "player/robots.h"
#include "support/temp_folder.h"

namespace {

// A run a player could have: party of robots 2, 7 and 11 (one of each pair),
// robot 7 in play, some upgrades and charges.
RunState sample_run(int score)
{
    RunState r = {};
    r.score = score;
    r.turn_count = 12;
    r.omega_use_count = 3;
    r.switch_count = 100;
    r.upgrade_level[0] = 1;
    r.upgrade_level[1] = 3;
    r.upgrade_level[2] = 0;
    r.upgrade_level[3] = 2;
    for (int robot = 0; robot < robot_count; ++robot) {
        r.omega_charges[robot][0] = robot % 4;
        r.omega_charges[robot][1] = 4;
        r.robot_hp[robot] = robot * 5;
    }
    r.robots_remaining = 2;
    r.party_size = 3;
    r.current_robot = 7;
    r.random_seed = 59;
    r.party[0] = 2;
    r.party[1] = 7;
    r.party[2] = 11;
    r.party_slot = 1;
    return r;
}

// The 118 numbers of a slot file written by hand, in the file's order.
std::vector<long long> slot_numbers(int difficulty_index, short stage0, const RunState& r0, short stage1,
                                    const RunState& r1)
{
    std::vector<long long> n = {2024, 3, 5, 7, 9, difficulty_index};
    for (int k = 0; k < 2; ++k) {
        const RunState& r = k == 0 ? r0 : r1;
        n.push_back(k == 0 ? stage0 : stage1);
        n.push_back(r.score);
        n.push_back(r.turn_count);
        n.push_back(r.omega_use_count);
        n.push_back(r.switch_count);
        for (int level : r.upgrade_level) n.push_back(level);
        for (int robot = 0; robot < robot_count; ++robot) {
            n.push_back(r.omega_charges[robot][0]);
            n.push_back(r.omega_charges[robot][1]);
            n.push_back(r.robot_hp[robot]);
        }
        n.push_back(r.robots_remaining);
        n.push_back(r.party_size);
        n.push_back(r.current_robot);
        n.push_back(r.random_seed);
        for (int member : r.party) n.push_back(member);
        n.push_back(r.party_slot);
    }
    return n;
}

std::string line_of(const std::vector<long long>& n)
{
    std::string s;
    for (size_t i = 0; i < n.size(); ++i) s += (i ? " " : "") + std::to_string(n[i]);
    return s + "\r\n";
}

std::vector<long long> numbers_in(const std::string& text)
{
    std::istringstream in(text);
    std::vector<long long> n;
    long long v;
    while (in >> v) n.push_back(v);
    return n;
}

bool same_run(const RunState& a, const RunState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SaveSlots : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int robot = 0; robot < robot_count; ++robot) robot_max_hp[robot] = 100;
        replay_mode = 0;
        difficulty = 2;
        last_difficulty = 2;
        std::memset(&run, 0, sizeof run);
        std::memset(checkpoints, 0, sizeof checkpoints);
        stage_id = 1;
    }
    TempWorkFolder folder;
};

TEST_F(SaveSlots, FileHoldsDateDifficultyAndBothCheckpointsInOrder)
{
    checkpoints[0] = {13, sample_run(1000)};
    checkpoints[1] = {14, sample_run(2345)};
    difficulty = 3;
    ASSERT_TRUE(write_save_slot(7));
    std::string text = folder.read("Option/sav/save07.dat");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<long long> n = numbers_in(text);
    ASSERT_EQ(n.size(), 118u);
    std::vector<long long> expected = slot_numbers(3, 13, sample_run(1000), 14, sample_run(2345));
    // the date is the clock's; everything after it is the run
    EXPECT_EQ(std::vector<long long>(n.begin() + 5, n.end()), std::vector<long long>(expected.begin() + 5, expected.end()));
    EXPECT_GE(n[0], 1970);
    EXPECT_TRUE(n[1] >= 1 && n[1] <= 12);
}

TEST_F(SaveSlots, FullLoadRestoresBothCheckpointsAndRunsFromTheStageStart)
{
    RunState area_start = sample_run(500);
    RunState stage_start = sample_run(900);
    stage_start.current_robot = 11;
    stage_start.party_slot = 2;
    folder.write("Option/sav/save12.dat", line_of(slot_numbers(4, 9, area_start, 10, stage_start)));
    ASSERT_EQ(read_save_slot(12, 0, nullptr), 1);
    EXPECT_EQ(difficulty, 4);
    EXPECT_EQ(last_difficulty, 4);
    EXPECT_EQ(stage_id, 10);
    EXPECT_EQ(checkpoints[0].stage_id, 9);
    EXPECT_TRUE(same_run(checkpoints[0].run, area_start));
    EXPECT_EQ(checkpoints[1].stage_id, 10);
    EXPECT_TRUE(same_run(checkpoints[1].run, stage_start));
    EXPECT_TRUE(same_run(run, stage_start));
}

TEST_F(SaveSlots, AnAreaFirstStageReplacesTheAreaCheckpointOthersKeepIt)
{
    struct Case {
        short stage;
        bool area_checkpoint_replaced;
    } cases[] = {{17, true}, {18, false}, {1, true}, {24, false}, {201, true}, {203, false}};
    for (const Case& c : cases) {
        RunState area_start = sample_run(111);
        RunState stage_start = sample_run(222);
        folder.write("Option/sav/save01.dat", line_of(slot_numbers(1, 1, area_start, c.stage, stage_start)));
        ASSERT_EQ(read_save_slot(1, 0, nullptr), 1) << c.stage;
        EXPECT_EQ(checkpoints[0].stage_id, c.area_checkpoint_replaced ? c.stage : 1) << c.stage;
        EXPECT_EQ(checkpoints[0].run.score, c.area_checkpoint_replaced ? 222 : 111) << c.stage;
    }
}

TEST_F(SaveSlots, HeaderModeChangesNothingAndListTextsFollowTheLayout)
{
    folder.write("Option/sav/save00.dat", line_of(slot_numbers(2, 13, sample_run(1), 13, sample_run(1234567))));
    SaveSlotHeader h = {};
    RunState before = run;
    ASSERT_EQ(read_save_slot(0, 1, &h), 1);
    EXPECT_TRUE(same_run(run, before));
    EXPECT_EQ(stage_id, 1);
    EXPECT_EQ(h.stage_id, 13);
    EXPECT_EQ(h.score, 1234567);

    read_save_slot_list(0);
    EXPECT_EQ(save_slot_list[0].exists, 1);
    EXPECT_STREQ(save_slot_list[0].date_text, "2024/03/05 07:09");
    EXPECT_STREQ(save_slot_list[0].list_text, "  HARD 4-1");
    EXPECT_EQ(save_slot_list[0].score, 1234567);
    EXPECT_EQ(save_slot_list[1].exists, 0);
    EXPECT_STREQ(save_slot_list[1].date_text, "");
    EXPECT_EQ(save_slot_list[1].score, -1);

    // the save screen lists slots 1-60: its first entry is slot 1
    folder.write("Option/sav/save01.dat", line_of(slot_numbers(0, 205, sample_run(0), 205, sample_run(0))));
    read_save_slot_list(1);
    EXPECT_EQ(save_slot_list[0].exists, 1);
    EXPECT_STREQ(save_slot_list[0].list_text, "  EASY 201-5");
    EXPECT_EQ(save_slot_list[0].score, 0);
    EXPECT_EQ(save_slot_list[60].exists, 0);
}

TEST_F(SaveSlots, DamagedSlotsAreRefusedWithoutTouchingTheRun)
{
    std::vector<long long> good = slot_numbers(1, 5, sample_run(10), 6, sample_run(20));
    // offsets into the numbers: 6 starts checkpoint 0, 62 checkpoint 1; within a
    // checkpoint robot r's hit points stand at 11 + 3 r, then remaining (45),
    // party size (46), robot in play (47), seed (48), party (49-54), party slot (55)
    auto with = [&](int index, long long value) {
        std::vector<long long> n = good;
        n[static_cast<size_t>(index)] = value;
        return line_of(n);
    };
    // the four upgrade levels stand at 5-8 of a checkpoint
    auto with_levels = [&](int checkpoint, std::vector<long long> levels) {
        std::vector<long long> n = good;
        for (size_t t = 0; t < levels.size(); ++t) n[static_cast<size_t>(checkpoint + 5) + t] = levels[t];
        return line_of(n);
    };
    const int cp1 = 62;
    const int party_size_at = 46, party_at = 49, party_slot_at = 55, seed_at = 48, hp_of_robot_0 = 11;
    const int cp0 = 6;
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", line_of(std::vector<long long>(good.begin(), good.end() - 1))},
        {"one number too many", line_of(good).substr(0, line_of(good).size() - 2) + " 0\r\n"},
        {"garbage after a digit", line_of(good).replace(0, 4, "20x4")},
        {"not a number", "hello\r\n"},
        {"difficulty 5", with(5, 5)},
        {"month 13", with(1, 13)},
        {"minute 60", with(4, 60)},
        {"unknown stage", with(cp1, 26)},
        {"negative score", with(cp1 + 1, -1)},
        {"score past the cap", with(cp1 + 1, 100000000)},
        {"upgrade level 4", with(cp1 + 5, 4)},
        // no run is given the twelve points these take (five at most)
        {"every upgrade level at 3", with_levels(cp1, {3, 3, 3, 3})},
        {"every upgrade level at 3 at the area's start", with_levels(cp0, {3, 3, 3, 3})},
        {"hit points above the maximum", with(cp1 + hp_of_robot_0 + 3, 101)},
        {"party of 4", with(cp1 + party_size_at, 4)},
        {"party of 0 with robots remaining", with(cp1 + party_size_at, 0)},
        {"robot id 12 in the party", with(cp1 + party_at + 1, 12)},
        {"party slot past the party", with(cp1 + party_slot_at, 3)},
        {"seed 60", with(cp1 + seed_at, 60)},
        {"area checkpoint damaged", with(cp0 + party_at, -1)},
        {"eleven digits", with(cp1 + 1, 12345678901LL)},
    };
    for (const Case& c : cases) {
        folder.write("Option/sav/save03.dat", c.text);
        checkpoints[0] = {2, sample_run(7)};
        checkpoints[1] = {3, sample_run(8)};
        run = sample_run(9);
        stage_id = 3;
        difficulty = 2;
        ASSERT_EQ(read_save_slot(3, 0, nullptr), 0) << c.what;
        EXPECT_EQ(run.score, 9) << c.what;
        EXPECT_EQ(checkpoints[0].run.score, 7) << c.what;
        EXPECT_EQ(checkpoints[1].run.score, 8) << c.what;
        EXPECT_EQ(stage_id, 3) << c.what;
        EXPECT_EQ(difficulty, 2) << c.what;
        read_save_slot_list(0);
        EXPECT_EQ(save_slot_list[3].exists, 0) << c.what;
    }
    // the unchanged line itself loads, so the cases above fail for their one change
    folder.write("Option/sav/save03.dat", line_of(good));
    EXPECT_EQ(read_save_slot(3, 0, nullptr), 1);
    // one track below its top still takes the upgrade screen's point
    folder.write("Option/sav/save03.dat", with_levels(cp1, {3, 3, 2, 3}));
    EXPECT_EQ(read_save_slot(3, 0, nullptr), 1);
}

// The run's use counts (TURN, OMEGA WEAPON, robot changes) go with it into
// the slot, each at its place after the score, and come back when it loads;
// the game stops each at 100, so a count past 100 or below 0 was not written
// by it and the slot is refused.
TEST_F(SaveSlots, TheRunsUseCountsAreKeptUpTo100)
{
    const struct {
        const char* what;
        int at;   // within a checkpoint: stage 0, score 1, then the counts
        short RunState::*count;
    } counts[] = {
        {"TURN", 2, &RunState::turn_count},
        {"OMEGA WEAPON", 3, &RunState::omega_use_count},
        {"robot changes", 4, &RunState::switch_count},
    };
    const int cp0 = 6, cp1 = 62;
    for (const auto& c : counts) {
        SCOPED_TRACE(c.what);
        RunState area_start = sample_run(30), stage_start = sample_run(40);
        area_start.*c.count = 99;
        stage_start.*c.count = 100;
        checkpoints[0] = {9, area_start};
        checkpoints[1] = {10, stage_start};
        ASSERT_TRUE(write_save_slot(2));
        std::vector<long long> n = numbers_in(folder.read("Option/sav/save02.dat"));
        ASSERT_EQ(n.size(), 118u);
        EXPECT_EQ(n[cp0 + c.at], 99);
        EXPECT_EQ(n[cp1 + c.at], 100);

        std::memset(checkpoints, 0, sizeof checkpoints);
        run = sample_run(9);
        ASSERT_EQ(read_save_slot(2, 0, nullptr), 1);
        EXPECT_EQ(checkpoints[0].run.*c.count, 99);
        EXPECT_EQ(checkpoints[1].run.*c.count, 100);
        EXPECT_EQ(run.*c.count, 100);

        for (long long past : {101LL, -1LL}) {
            for (int cp : {cp0, cp1}) {
                std::vector<long long> bad = n;
                bad[static_cast<size_t>(cp + c.at)] = past;
                folder.write("Option/sav/save02.dat", line_of(bad));
                run = sample_run(9);
                EXPECT_EQ(read_save_slot(2, 0, nullptr), 0) << past << " in checkpoint " << (cp == cp0 ? 0 : 1);
                EXPECT_EQ(run.score, 9);
            }
        }
    }
}

// The date must be one the calendar has (leap years by the Gregorian rule);
// a slot with any other date is refused like any damaged slot: listed as
// missing and not loaded.
TEST_F(SaveSlots, OnlyRealCalendarDatesAreRead)
{
    struct Case {
        long long year, month, day;
        bool valid;
    };
    const Case cases[] = {
        {2024, 2, 29, true},   // divisible by 4
        {2023, 2, 29, false},
        {2024, 2, 30, false},
        {2023, 2, 28, true},
        {2000, 2, 29, true},   // divisible by 400
        {2100, 2, 29, false},  // divisible by 100 only
        {2024, 4, 31, false},
        {2024, 4, 30, true},
        {2024, 6, 31, false},
        {2024, 9, 31, false},
        {2024, 11, 31, false},
        {2024, 1, 31, true},
        {2024, 12, 31, true},
        {2024, 13, 1, false},
        {2024, 0, 1, false},
        {2024, 3, 0, false},
        {2024, 3, 32, false},
        {1969, 12, 31, false},
        {1970, 1, 1, true},
        {9999, 12, 31, true},
        {10000, 1, 1, false},
        // every month's last day, and the day after it
        {2023, 1, 31, true},  {2023, 1, 32, false}, {2023, 3, 31, true},  {2023, 3, 32, false},
        {2023, 4, 30, true},  {2023, 5, 31, true},  {2023, 5, 32, false}, {2023, 6, 30, true},
        {2023, 7, 31, true},  {2023, 7, 32, false}, {2023, 8, 31, true},  {2023, 8, 32, false},
        {2023, 9, 30, true},  {2023, 10, 31, true}, {2023, 10, 32, false}, {2023, 11, 30, true},
        {2023, 12, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "/" << c.month << "/" << c.day);
        std::vector<long long> n = slot_numbers(1, 5, sample_run(10), 6, sample_run(20));
        n[0] = c.year;
        n[1] = c.month;
        n[2] = c.day;
        std::string text = line_of(n);
        SaveSlotContents parsed;
        EXPECT_EQ(parse_save_slot_bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &parsed), c.valid);
        folder.write("Option/sav/save07.dat", text);
        read_save_slot_list(0);
        EXPECT_EQ(save_slot_list[7].exists, c.valid ? 1 : 0);
        run = sample_run(9);
        EXPECT_EQ(read_save_slot(7, 0, nullptr), c.valid ? 1 : 0);
        EXPECT_EQ(run.score, c.valid ? 20 : 9);
    }
}

// A new run's first stage is saved (the autosave) before its sortie has
// picked anyone: party size, robots remaining and party slot are all 0.
TEST_F(SaveSlots, ARunSavedBeforeItsFirstSortieLoads)
{
    reset_run_state(1);
    ASSERT_EQ(run.party_size, 0);
    checkpoints[0] = {1, run};
    checkpoints[1] = {1, run};
    stage_id = 1;
    difficulty = 2;
    ASSERT_TRUE(write_save_slot(0));
    checkpoints[1] = {3, sample_run(8)};
    ASSERT_EQ(read_save_slot(0, 0, nullptr), 1);
    EXPECT_EQ(checkpoints[1].stage_id, 1);
    EXPECT_EQ(checkpoints[1].run.party_size, 0);
    EXPECT_EQ(checkpoints[1].run.party_slot, 0);
}

TEST_F(SaveSlots, NothingIsWrittenInPlaybackOrOverAFolderInTheWay)
{
    checkpoints[0] = {1, sample_run(1)};
    checkpoints[1] = {2, sample_run(2)};
    replay_mode = 1;
    EXPECT_FALSE(write_save_slot(4));
    replay_mode = 2;
    EXPECT_FALSE(write_save_slot(4));
    EXPECT_EQ(folder.read("Option/sav/save04.dat"), "");

    replay_mode = 0;
    // a slot name taken by a folder cannot be replaced: the save is not reported done
    folder.write("Option/sav/save04.dat/x", "");
    EXPECT_FALSE(write_save_slot(4));
    ASSERT_TRUE(write_save_slot(5));
    EXPECT_EQ(numbers_in(folder.read("Option/sav/save05.dat")).size(), 118u);
    EXPECT_FALSE(write_save_slot(61));
    EXPECT_FALSE(write_save_slot(-1));
    // the slots run from 0 (AUTO) to 60; a live run that is not recorded saves too
    EXPECT_TRUE(write_save_slot(60));
    EXPECT_TRUE(write_save_slot(0));
    replay_mode = 3;
    EXPECT_TRUE(write_save_slot(6));
    replay_mode = 0;
}

}   // namespace
