/*
 * Checks how a run's recorded entries become replay files and come back: the name built from EXTRA
 * or the difficulty plus the score, saving entries up to the cursor, the folder listing with its
 * dates, and loading with its checks on the header, the name and the size. Every test starts from
 * the globals SetUp resets and a fresh TempWorkFolder. The plain std::filesystem calls on
 * "replay/..." paths reach the same files folder.write made. A good load takes the difficulty from
 * byte 0 and stage_id from byte 1, leaves replay_cursor at 2 and sets replay_mode to 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/replays/replay_files.h"
#include "support/temp_folder.h"

namespace {

class ReplayFiles : public ::testing::Test {
protected:
    // The replay globals outlive each test, so they are reset here; the refusal checks below
    // compare against these values.
    void SetUp() override
    {
        replay_stream.clear();
        replay_cursor = 0;
        replay_mode = 0;
        difficulty = 1;
        stage_id = 0;
        run.score = 0;
    }
    TempWorkFolder folder;
};

TEST_F(ReplayFiles, NamesCarryTheDifficultyOrExtraAndNineScoreDigits)
{
    // The second case names EXTRA although its difficulty is 3, so the extra flag takes the place
    // of the difficulty; scores are padded to nine digits, as 7 becomes 000000007.
    struct Case {
        uint8_t extra;
        short difficulty_index;
        int score;
        const char* name;
    } cases[] = {
        {0, 1, 1234560, "replay/NORMAL-001234560pts.rpy"},
        {1, 3, 0, "replay/EXTRA-000000000pts.rpy"},
        {0, 4, 99999999, "replay/ULTRA-099999999pts.rpy"},
        {0, 0, 7, "replay/EASY-000000007pts.rpy"},
    };
    for (const Case& c : cases) {
        char name[96];
        format_replay_file_name(c.extra, c.difficulty_index, c.score, name, sizeof name);
        EXPECT_STREQ(name, c.name);
    }
}

TEST_F(ReplayFiles, AFileHoldsOneLowByteForEachRecordedEntry)
{
    // Entry i holds i % 128, so each saved byte can be checked against its index; entries 0 and 1
    // become the header below.
    for (int i = 0; i < 6000; ++i) replay_stream.push_back(static_cast<uint16_t>(i % 128));
    replay_stream[0] = 1;   // NORMAL
    replay_stream[1] = 1;   // from stage 1
    replay_cursor = 5000;   // entries past the cursor are not part of the run
    difficulty = 1;
    run.score = 1234560;
    ASSERT_TRUE(save_replay_file(0));
    std::string bytes = folder.read("replay/NORMAL-001234560pts.rpy");
    // Only the 5000 entries before replay_cursor are written, one byte each; the name comes from
    // difficulty 1 and score 1234560.
    ASSERT_EQ(bytes.size(), 5000u);
    for (int i = 2; i < 5000; ++i) ASSERT_EQ(static_cast<uint8_t>(bytes[static_cast<size_t>(i)]), i % 128) << i;

    // a later run with the same difficulty and score replaces the file
    replay_cursor = 3;
    // The same difficulty and score give the same name, so the file is rewritten to 3 bytes.
    ASSERT_TRUE(save_replay_file(0));
    EXPECT_EQ(folder.read("replay/NORMAL-001234560pts.rpy").size(), 3u);
}

TEST_F(ReplayFiles, TheListTakesRpyFilesOfFourToTwentyEightCharacters)
{
    // The 28 characters are 24 a's plus ".rpy"; one more character drops the file, and ".rpy"
    // alone (4) still counts. notes.txt and the folder dir.rpy are skipped, which leaves 4 names.
    const std::string longest(24, 'a');                     // with ".rpy", 28 characters
    folder.write("replay/" + longest + ".rpy", "ab");
    folder.write("replay/" + longest + "b.rpy", "ab");      // 29: too long
    folder.write("replay/HARD-000000001pts.rpy", "ab");
    folder.write("replay/.rpy", "ab");                      // 4
    folder.write("replay/a.rpy", "ab");
    folder.write("replay/notes.txt", "ab");
    folder.write("replay/dir.rpy/inside", "");              // a folder
    int n = list_replay_files();
    ASSERT_EQ(n, 4);
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.insert(replay_names[i]);
        // In "(yyyy/mm/dd hh:mm:ss)", index 5 is the slash after the year and index 14 the colon
        // after the hour.
        std::string date = replay_dates[i];
        // "(yyyy/mm/dd hh:mm:ss)"
        ASSERT_EQ(date.size(), 21u) << date;
        EXPECT_EQ(date.front(), '(');
        EXPECT_EQ(date[5], '/');
        EXPECT_EQ(date[14], ':');
        EXPECT_EQ(date.back(), ')');
    }
    EXPECT_EQ(names, (std::set<std::string>{longest + ".rpy", "HARD-000000001pts.rpy", ".rpy", "a.rpy"}));
}

TEST_F(ReplayFiles, NoFolderListsNothing) { EXPECT_EQ(list_replay_files(), 0); }

TEST_F(ReplayFiles, ASavedReplayLoadsBackForPlayback)
{
    // Byte 0 is 3, matching difficulty 3, which gives the INSANE name loaded below.
    replay_stream = {3, 1, 17, 0x41, 0x00, 0x7F, 0x05};
    replay_cursor = static_cast<int>(replay_stream.size());
    difficulty = 3;
    run.score = 4200;
    ASSERT_TRUE(save_replay_file(0));
    // The stream and the difficulty are cleared so that only the load can restore them.
    replay_stream.clear();
    difficulty = 0;
    ASSERT_TRUE(load_replay_file("INSANE-000004200pts.rpy"));
    EXPECT_EQ(replay_stream, (std::vector<uint16_t>{3, 1, 17, 0x41, 0x00, 0x7F, 0x05}));
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(stage_id, 1);
    // Cursor 2: playback starts past the difficulty and stage bytes.
    EXPECT_EQ(replay_cursor, 2);
    EXPECT_EQ(replay_mode, 1);
}

TEST_F(ReplayFiles, BadReplaysAreRefusedAndChangeNothing)
{
    // The cases cover files under three bytes, difficulties 5 and -1, and a start stage of 2.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no stage id", std::string("\x01", 1)},
        {"header only", std::string("\x01\x01", 2)},
        {"difficulty 5", std::string("\x05\x01\x00", 3)},
        {"difficulty -1 (a byte of 255 reads as -1)", std::string("\xFF\x01\x00", 3)},
        {"start stage 2", std::string("\x01\x02\x00", 3)},
    };
    for (const Case& c : cases) {
        folder.write("replay/bad.rpy", c.bytes);
        // The non-default values show any partial change made by a refused load.
        replay_stream = {9, 9};
        replay_cursor = 7;
        difficulty = 2;
        stage_id = 0;
        replay_mode = 0;
        EXPECT_FALSE(load_replay_file("bad.rpy")) << c.what;
        EXPECT_EQ(replay_stream, (std::vector<uint16_t>{9, 9})) << c.what;
        EXPECT_EQ(replay_cursor, 7) << c.what;
        EXPECT_EQ(difficulty, 2) << c.what;
        EXPECT_EQ(stage_id, 0) << c.what;
        EXPECT_EQ(replay_mode, 0) << c.what;
    }
    EXPECT_FALSE(load_replay_file("missing.rpy"));
    EXPECT_FALSE(load_replay_file("../Option/score0.dat"));
}

TEST_F(ReplayFiles, BytesAreSignExtendedIntoTheStream)
{
    // The bytes 0x80 and 0xFF read as signed -128 and -1, stored as 0xFF80 and 0xFFFF; 0x1d gives
    // stage 29.
    folder.write("replay/x.rpy", std::string("\x00\x1d\x80\xFF", 4));
    ASSERT_TRUE(load_replay_file("x.rpy"));
    EXPECT_EQ(replay_stream, (std::vector<uint16_t>{0, 29, 0xFF80, 0xFFFF}));
    EXPECT_EQ(stage_id, 29);
}

}   // namespace

namespace {

// A replay is named by its file name inside the replay folder alone: a name
// with a '/', a '\' or ".." anywhere is refused even when such a file exists.
TEST_F(ReplayFiles, ANameThatCouldLeaveTheFolderIsRefused)
{
    const std::string replay = std::string("\x00\x1d\x80\xFF", 4);
    folder.write("replay/x.rpy", replay);
    folder.write("replay/sub/x.rpy", replay);
    folder.write("replay/sub\\x.rpy", replay);
    folder.write("replay/..x.rpy", replay);
    folder.write("replay/x..rpy", replay);
    // Only the plain name loads; "..x.rpy" and "x..rpy" are refused for their "..", although both
    // files exist.
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {
        {"x.rpy", true}, {"sub/x.rpy", false}, {"sub\\x.rpy", false}, {"..x.rpy", false}, {"x..rpy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay_stream.clear();
        stage_id = 0;
        EXPECT_EQ(load_replay_file(c.name), c.loads);
        EXPECT_EQ(stage_id, c.loads ? 29 : 0);
    }
}

}   // namespace

namespace {

// A replay records one or two entries a frame, so a file of 64 MiB is days
// of play: a file up to that size is read whole and played; one byte more is
// refused before anything is read. The files are sparse (a NORMAL stage 1
// header, then zeros: turns with no input), so the test costs no disk.
TEST_F(ReplayFiles, AFileOfUpTo64MiBLoadsAndOneByteMoreIsRefused)
{
    // Exactly 64 MiB loads; 64 MiB plus one byte is refused.
    constexpr uintmax_t mib = 1024 * 1024;
    struct Case {
        uintmax_t size;
        bool loads;
    } cases[] = {
        {64 * mib, true},
        {64 * mib + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // resize_file pads the two-byte header with zero bytes up to the case's size.
        folder.write("replay/long.rpy", std::string("\x01\x01", 2));
        std::filesystem::resize_file("replay/long.rpy", c.size);
        replay_stream.clear();
        stage_id = 0;
        EXPECT_EQ(load_replay_file("long.rpy"), c.loads);
        // Each byte becomes one entry, so the stream's size equals the file's size.
        EXPECT_EQ(replay_stream.size(), c.loads ? c.size : 0u);
        EXPECT_EQ(stage_id, c.loads ? 1 : 0);
        std::filesystem::remove("replay/long.rpy");
        replay_stream.clear();
        // shrink_to_fit frees the 64 Mi entries (128 MiB as uint16_t) before the next case.
        replay_stream.shrink_to_fit();
    }
}

}   // namespace
