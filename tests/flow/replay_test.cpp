#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "core/settings/input.h"
#include "flow/main_routine.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/replays/replay_files.h"
#include "frontend/screens.h"
#include "platform/kit_sys.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "core/world/player_state.h"
#include "player/robots.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/selection_hands.h"
#include "support/temp_folder.h"
#include "support/game_state.h"

namespace {

constexpr int last_frame = 480;   // the RESET key ends the run here, in both runs

// What a player would see change from frame to frame, and the input block,
// which the world reads too (a heavy projectile homes only while it is 0).
struct FrameState {
    uint32_t rand_state;
    double player_x, player_y;
    int score;
    int actions[action_count];
    short input_block;

    bool operator==(const FrameState& o) const
    {
        return rand_state == o.rand_state && player_x == o.player_x && player_y == o.player_y && score == o.score &&
               std::memcmp(actions, o.actions, sizeof actions) == 0 && input_block == o.input_block;
    }
};

std::vector<FrameState>* frames_seen;

// The recorded run may stop in the pause menu: PAUSE (ESC) is tapped from
// this in-stage frame until the menu opens (the stage's opening holds it
// back), and again once the menu has shown for a while; 0 never.
int pause_from_frame = 0;
int paused_at_frame = 0;
constexpr int paused_frames = 30;
int frames_in_pause = 0;

// Which device holds TURN over its stretch: the key throughout, or the key
// until the handover frame and the pad from it on, or the other way round.
enum TurnHands { turn_on_key, turn_key_then_pad, turn_pad_then_key };
TurnHands turn_hands = turn_on_key;
constexpr int turn_from = 400, turn_handover = 430, turn_until = 460;

// The player's hands, by in-stage frame: walk right, stop, fire in bursts,
// change robots once, turn; RESET at the end (CANCEL when watching the replay).
void play(int, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    if (stage_id <= 0) return;
    if (selection_screen_open != 0) {
        press_through_selection(keys);
        return;
    }
    int f = frame_counter;
    if (paused == 1) {
        if (frames_in_pause == 0) paused_at_frame = f;
        if (++frames_in_pause == paused_frames) keys[KEY_ESCAPE] = 1;
        if (f >= 250 && f < 380) keys[KEY_RIGHT] = 1;   // held through the menu
        return;
    }
    if (f > 0 && f <= last_frame && frames_seen->size() < static_cast<size_t>(f)) {
        FrameState s = {sys_get_rand_state(), player.player_x, player.player_y, run.score, {}, input_block};
        for (int a = 0; a < action_count; ++a) s.actions[a] = query_action(a);
        frames_seen->push_back(s);
    }
    // a replay is watched, not played: OK would fast-forward it, and the
    // cancel binding, read past the frozen counters, is how it is left
    if (is_replay_playing()) {
        if (f >= last_frame) keys[key_config[BIND_CANCEL]] = 1;
        return;
    }
    if (f >= last_frame) keys[key_config[BIND_RESET]] = 1;
    if (pause_from_frame > 0 && f >= pause_from_frame && f % 4 == 0 && frames_in_pause == 0) keys[KEY_ESCAPE] = 1;
    // the stage's opening (fade and entry) ignores the keys for a while
    if (f >= 250 && f < 380) keys[KEY_RIGHT] = 1;
    if (f >= 300 && f < 330) keys[KEY_UP] = 1;
    if ((f / 7) % 2 == 1 && f < 440) keys[key_config[BIND_SHOT]] = 1;
    if (f >= 390 && f < 393) keys[key_config[BIND_CHANGE_LEFT]] = 1;
    if (f >= turn_from && f < turn_until) {
        bool before_handover = f < turn_handover;
        bool on_pad = turn_hands == turn_key_then_pad ? !before_handover
                      : turn_hands == turn_pad_then_key ? before_handover
                                                        : false;
        if (on_pad)
            *pad_bits = 1 << pad_config[BIND_TURN];
        else
            keys[key_config[BIND_TURN]] = 1;
    }
}

std::string describe(const FrameState& s)
{
    std::ostringstream text;
    text << "rand " << s.rand_state << " at (" << s.player_x << ", " << s.player_y << ") score " << s.score
         << " actions";
    for (int a : s.actions) text << ' ' << a;
    text << " input block " << s.input_block;
    return text.str();
}

// Success when the playback's frames are the recording's; otherwise the
// first frame that differs, with both states.
::testing::AssertionResult same_frames(const std::vector<FrameState>& recorded, const std::vector<FrameState>& played)
{
    if (played.size() != recorded.size())
        return ::testing::AssertionFailure() << "played " << played.size() << " frames, recorded " << recorded.size();
    for (size_t f = 0; f < recorded.size(); ++f)
        if (!(played[f] == recorded[f]))
            return ::testing::AssertionFailure() << "first frame that differs: " << f + 1 << "\n recorded: "
                                                 << describe(recorded[f]) << "\n played:   " << describe(played[f]);
    return ::testing::AssertionSuccess();
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        pause_from_frame = 0;
        turn_hands = turn_on_key;
        paused_at_frame = 0;
        frames_in_pause = 0;
        reset_game_state();
        use_headless_kit();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", folder.path() + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", folder.path() + "/data_noenc");
        ASSERT_TRUE(start_program());
        open_window_pass(true);
        // the conversation before stage 1 would take the keys meant for the stage
        story_enabled = 0;
        test_set_input_script(play);
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        close_window_pass();
        end_program();
    }

    // One run from stage 1 until the RESET key.
    void run_from_stage_one(std::vector<FrameState>* frames)
    {
        frames_seen = frames;
        keep_running = 1;
        reset_run_state(1);
        frame_counter = 0;
        run_stages();
    }
    // A live run from stage 1 on NORMAL, recorded into replay_stream.
    void record_from_stage_one(std::vector<FrameState>* frames)
    {
        stage_id = 1;
        difficulty = 2;
        replay_mode = 0;
        run_from_stage_one(frames);
    }
    // The playback of a stream already started, from stage 1; live play
    // again afterwards.
    void play_back_from_stage_one(std::vector<FrameState>* frames)
    {
        // the title's own input pass would have let go of the RESET key
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        run_from_stage_one(frames);
        replay_mode = 0;
    }
    TempWorkFolder folder;
};

}  // namespace

TEST_F(Replay, APlayedBackRunMatchesTheRecordedOneFrameForFrame)
{
    std::vector<FrameState> recorded;
    record_from_stage_one(&recorded);
    ASSERT_EQ(recorded.size(), static_cast<size_t>(last_frame));
    std::vector<uint16_t> stream = replay_stream;
    ASSERT_GT(stream.size(), 3u + 2u * last_frame - 2u);
    // after the header, the sortie's picks by grid cell (cells 0, 5 and 6 hold
    // robots 0, 5 and 8), then the stage's seed
    EXPECT_EQ(stream[2], 0);
    EXPECT_EQ(stream[3], 5);
    EXPECT_EQ(stream[4], 6);
    EXPECT_EQ(run.party[2], 8);

    std::vector<FrameState> played;
    difficulty = 0;
    ASSERT_TRUE(start_replay_playback(stream, 1));
    ASSERT_EQ(difficulty, 2);
    ASSERT_EQ(stage_id, 1);
    play_back_from_stage_one(&played);

    ASSERT_TRUE(same_frames(recorded, played));
    // the run did something worth replaying
    EXPECT_NE(recorded.front().player_x, recorded.back().player_x);
    int held[action_count] = {};
    for (const FrameState& s : recorded)
        for (int a = 0; a < action_count; ++a) held[a] += s.actions[a] > 0;
    EXPECT_GT(held[ACTION_RIGHT], 0);
    EXPECT_GT(held[ACTION_SHOT], 0);
    EXPECT_GT(held[ACTION_TURN], 0);
}

// A pause is not in the replay: playback never stops there. Closing the menu
// keeps the game keys from the robot for a frame (so the keys that closed it
// do no harm), which the recording holds as released keys; the world itself
// must not see the pause, or the playback would differ from that frame on.
TEST_F(Replay, ARunPausedWhileRecordingPlaysBackFrameForFrame)
{
    pause_from_frame = 256;   // walking right, the key held through the pause
    std::vector<FrameState> recorded;
    record_from_stage_one(&recorded);
    ASSERT_GE(frames_in_pause, paused_frames) << "the run never paused";
    ASSERT_GE(paused_at_frame, 256);
    ASSERT_LT(paused_at_frame, 375) << "the pause came after the walk";
    ASSERT_EQ(recorded.size(), static_cast<size_t>(last_frame));
    // the frame that paused walked (frame n is recorded[n - 1]); the one
    // after the menu is deaf to the held key, the next walks again
    size_t p = static_cast<size_t>(paused_at_frame);
    EXPECT_GT(recorded[p - 1].actions[ACTION_RIGHT], 0);
    EXPECT_EQ(recorded[p].actions[ACTION_RIGHT], 0);
    EXPECT_EQ(recorded[p + 1].actions[ACTION_RIGHT], 1);
    // in play, away from the stage's opening fade, nothing blocks the world's
    // input, the pause included
    EXPECT_EQ(recorded[p - 1].input_block, 0);
    EXPECT_EQ(recorded[p].input_block, 0);
    EXPECT_EQ(recorded[p + 1].input_block, 0);

    std::vector<uint16_t> stream = replay_stream;
    std::vector<FrameState> played;
    ASSERT_TRUE(start_replay_playback(stream, 1));
    play_back_from_stage_one(&played);

    ASSERT_TRUE(same_frames(recorded, played));
}

// TURN held on the key and, from the frame the key is let go, on the pad (and
// the other way round) is one hold: the robot turns once, at its start. The
// run is saved through the replay file the game-over screen writes, loaded
// back as the title's replay list does, and played frame for frame.
TEST_F(Replay, ATurnHandedBetweenKeyAndPadMidHoldPlaysBackFromItsFile)
{
    for (TurnHands hands : {turn_key_then_pad, turn_pad_then_key}) {
        SCOPED_TRACE(hands == turn_key_then_pad ? "key, then pad" : "pad, then key");
        turn_hands = hands;
        std::vector<FrameState> recorded;
        record_from_stage_one(&recorded);
        ASSERT_EQ(recorded.size(), static_cast<size_t>(last_frame));
        // the 60 frames of the stretch count 1 to 60: one press, at its start
        int presses = 0, longest = 0;
        for (const FrameState& s : recorded) {
            presses += s.actions[ACTION_TURN] == 1;
            longest = std::max(longest, s.actions[ACTION_TURN]);
        }
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(longest, turn_until - turn_from);

        std::vector<uint16_t> stream(replay_stream.begin(), replay_stream.begin() + replay_cursor);
        char name[96];
        format_replay_file_name(0, difficulty, run.score, name, sizeof name);
        ASSERT_TRUE(save_replay_file(0));
        replay_stream.clear();
        difficulty = 0;
        // the name without its folder, as the title's list holds it
        ASSERT_TRUE(load_replay_file(std::strchr(name, '/') + 1)) << name;
        ASSERT_EQ(replay_stream, stream);
        ASSERT_EQ(difficulty, 2);
        std::vector<FrameState> played;
        play_back_from_stage_one(&played);

        ASSERT_TRUE(same_frames(recorded, played));
    }
}

struct ReplayHeaderCase {
    const char* what;
    std::vector<uint16_t> entries;
    short mode;
    bool accepted;
    short stage;
};

TEST(ReplayStarter, RefusesHeadersThatWouldIndexOutOfRange)
{
    const ReplayHeaderCase cases[] = {
        {"normal run from stage 1", {2, 1, 17}, 1, true, 1},
        {"extra area run", {4, 29, 0, 5, 17}, 1, true, 29},
        {"attract demo always starts at stage 1", {0, 29, 3}, 2, true, 1},
        {"empty file", {}, 1, false, 0},
        {"header without a seed", {2, 1}, 1, false, 0},
        {"difficulty beyond ULTRA", {5, 1, 17}, 1, false, 0},
        {"byte 0xFF sign-extends to -1", {0xFFFF, 1, 17}, 1, false, 0},
        {"stage that no run starts at", {2, 5, 17}, 1, false, 0},
        {"stage 0", {2, 0, 17}, 1, false, 0},
    };
    for (const ReplayHeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        replay_stream = {9, 9, 9};
        replay_cursor = 3;
        replay_mode = 0;
        stage_id = 0;
        difficulty = 2;
        ASSERT_EQ(start_replay_playback(c.entries, c.mode), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(replay_stream, c.entries);
            EXPECT_EQ(replay_cursor, 2);
            EXPECT_EQ(replay_mode, c.mode);
            EXPECT_EQ(stage_id, c.stage);
            EXPECT_EQ(difficulty, static_cast<short>(c.entries[0]));
        } else {
            EXPECT_EQ(replay_stream, (std::vector<uint16_t>{9, 9, 9}));
            EXPECT_EQ(replay_cursor, 3);
            EXPECT_EQ(replay_mode, 0);
            EXPECT_EQ(stage_id, 0);
            EXPECT_EQ(difficulty, 2);
        }
    }
    replay_stream.clear();
    replay_cursor = 0;
}

TEST(ReplayStarter, SortieEntriesOutOfRangeOrMissingStopTheRead)
{
    // upgrade levels 1 0 0 3, then the picked cells 11 and 12 (no such cell)
    replay_stream = {2, 29, 1, 0, 0, 3, 11, 12};
    replay_cursor = 2;
    int level[4] = {};
    for (int& l : level) ASSERT_TRUE(read_replay_entry(0, 3, &l));
    EXPECT_EQ(level[3], 3);
    int cell = -1;
    ASSERT_TRUE(read_replay_entry(0, 11, &cell));
    EXPECT_EQ(cell, 11);
    EXPECT_FALSE(read_replay_entry(0, 11, &cell));
    EXPECT_EQ(cell, 11);
    EXPECT_EQ(replay_cursor, 7);
    replay_cursor = 8;
    EXPECT_FALSE(read_replay_entry(0, 255, &cell));
    replay_cursor = -1;
    EXPECT_FALSE(read_replay_entry(0, 255, &cell));
    replay_stream.clear();
    replay_cursor = 0;
}
