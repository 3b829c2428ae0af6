// Starting a replay from a file's entries and reading its choice entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "support/game_state.h"

namespace {

class ReplayPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        replay_stream.clear();
        replay_cursor = 0;
        replay_frames_past_end = 0;
        replay_mode = 0;
        difficulty = 1;
        stage_id = 5;
    }
    void TearDown() override
    {
        replay_stream.clear();
        replay_mode = 0;
    }
};

}  // namespace

// The header: a difficulty 0-4 and a start stage of 1 or 29, then at least
// one entry; an entry holds a sign-extended byte. The attract demo starts at
// stage 1 whatever the header says.
TEST_F(ReplayPlayback, AReplayStartsOnlyFromAGoodHeader)
{
    struct Case {
        std::vector<uint16_t> entries;
        short mode;
        bool started;
        short difficulty;
        short stage;
    } cases[] = {
        {{2, 1, 0}, 1, true, 2, 1},
        {{0, 29, 0}, 1, true, 0, 29},
        {{4, 29, 7, 7}, 1, true, 4, 29},
        {{4, 29, 7}, 2, true, 4, 1},
        {{5, 1, 0}, 1, false, 1, 5},
        {{0xFFFF, 1, 0}, 1, false, 1, 5},
        {{1, 2, 0}, 1, false, 1, 5},
        {{1, 28, 0}, 1, false, 1, 5},
        {{1, 30, 0}, 1, false, 1, 5},
        {{1, 1}, 1, false, 1, 5},
        {{1}, 1, false, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entries " << c.entries.size() << " first " << c.entries[0]);
        replay_mode = 0;
        replay_cursor = 9;
        replay_frames_past_end = 3;
        difficulty = 1;
        stage_id = 5;
        replay_stream.clear();
        EXPECT_EQ(start_replay_playback(c.entries, c.mode), c.started);
        EXPECT_EQ(difficulty, c.difficulty);
        EXPECT_EQ(stage_id, c.stage);
        EXPECT_EQ(replay_mode, c.started ? c.mode : 0);
        EXPECT_EQ(replay_cursor, c.started ? 2 : 9);
        EXPECT_EQ(replay_frames_past_end, c.started ? 0 : 3);
        EXPECT_EQ(replay_stream.size(), c.started ? c.entries.size() : 0u);
    }
}

// A choice entry is taken when it lies in the asked range (both ends
// included); out of range or past the end it is refused and the cursor stays.
TEST_F(ReplayPlayback, ChoiceEntriesAreTakenOnlyInsideTheirRange)
{
    ASSERT_TRUE(start_replay_playback({1, 1, 0, 3, 4, 0xFFFF, 11}, 1));
    int value = -7;
    EXPECT_TRUE(read_replay_entry(0, 3, &value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(replay_cursor, 3);
    EXPECT_TRUE(read_replay_entry(0, 3, &value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(replay_cursor, 4);
    value = -7;
    EXPECT_FALSE(read_replay_entry(0, 3, &value));   // 4 lies past 3
    EXPECT_EQ(value, -7);
    EXPECT_EQ(replay_cursor, 4);
    EXPECT_TRUE(read_replay_entry(4, 11, &value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(read_replay_entry(0, 11, &value));   // the byte 0xFF reads as -1
    EXPECT_TRUE(read_replay_entry(-1, 11, &value));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(read_replay_entry(0, 11, &value));
    EXPECT_EQ(value, 11);
    EXPECT_EQ(replay_cursor, 7);
    EXPECT_FALSE(read_replay_entry(-100, 100, &value));   // the end of the stream
    EXPECT_EQ(replay_cursor, 7);
    replay_cursor = -1;
    EXPECT_FALSE(read_replay_entry(-100, 100, &value));
    // the first entry of the stream is an entry like any other
    replay_cursor = 0;
    EXPECT_TRUE(read_replay_entry(-100, 100, &value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(replay_cursor, 1);
}
