#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

// What the devices report on each frame, by frame number.
unsigned char scripted_keys[256];
int scripted_pad;

void script(int, unsigned char keys[256], int* pad_bits)
{
    std::memcpy(keys, scripted_keys, 256);
    *pad_bits = scripted_pad;
}

class Input : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        TempWorkFolder folder;   // no option files: the defaults
        xinput_pad_layout = 1;
        load_options();
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        scripted_pad = 0;
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        std::memset(pad_held_frames, 0, sizeof pad_held_frames);
        std::memset(action_held_frames, 0, sizeof action_held_frames);
        test_set_input_script(script);
        stage_id = 1;
        replay_mode = 3;
        paused = 0;
        input_block = 0;
        scripted_input = 0;
        analog_control = 0;
        replay_stream.clear();
        replay_cursor = 0;
    }
    void TearDown() override
    {
        test_set_input_script(nullptr);
        stage_id = 0;
        replay_mode = 0;
    }
    void frame(bool in_stage = true)
    {
        next_frame();
        update_input(in_stage, true);
    }
};

}  // namespace

TEST_F(Input, OppositeDirectionsReportOnlyTheLongerHeld)
{
    scripted_keys[KEY_LEFT] = 1;
    for (int i = 0; i < 7; ++i) frame();
    scripted_keys[KEY_RIGHT] = 1;
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(query_action(ACTION_LEFT), 10);
    EXPECT_EQ(query_action(ACTION_RIGHT), 0);

    std::memset(scripted_keys, 0, sizeof scripted_keys);
    frame();
    scripted_keys[key_config[BIND_UP]] = 1;
    scripted_pad = PAD_DOWN;
    frame();
    EXPECT_EQ(query_action(ACTION_UP), 0);
    EXPECT_EQ(query_action(ACTION_DOWN), 0);
}

TEST_F(Input, HeldCountsStopAtTheCap)
{
    scripted_keys[KEY_Z] = 1;
    for (int i = 0; i < 3; ++i) frame();
    key_held_frames[KEY_Z] = held_frames_cap - 1;
    frame();
    frame();
    EXPECT_EQ(key_held_frames[KEY_Z], held_frames_cap);
}

TEST_F(Input, BlockedInputIgnoresGameKeysButNotPauseScreenshotOrReset)
{
    input_block = 2;
    for (int binding : {BIND_SHOT, BIND_PAUSE, BIND_SCREEN_SHOT, BIND_RESET}) scripted_keys[key_config[binding]] = 1;
    frame();
    EXPECT_EQ(query_action(ACTION_SHOT), 0);
    EXPECT_EQ(key_held_frames[key_config[BIND_PAUSE]], 1);
    EXPECT_EQ(key_held_frames[key_config[BIND_SCREEN_SHOT]], 1);
    EXPECT_EQ(key_held_frames[key_config[BIND_RESET]], 1);
}

TEST_F(Input, PadButtonsCountThroughTheirBindings)
{
    scripted_pad = PAD_BUTTON0 << (pad_config[BIND_SHOT] - 4);
    frame();
    frame();
    EXPECT_EQ(query_action(ACTION_SHOT), 2);
    EXPECT_EQ(pad_held_frames[4 + (pad_config[BIND_SHOT] - 4)], 2);
}

TEST_F(Input, RecordedRunPlaysBackToTheSameActions)
{
    replay_mode = 0;
    difficulty = 3;
    start_replay_recording();
    ASSERT_EQ(replay_stream.size(), 2u);
    EXPECT_EQ(replay_stream[0], 3);
    EXPECT_EQ(replay_stream[1], 1);

    // a script of held actions, recorded frame by frame
    struct Step {
        int key;
        int frames;
    } steps[] = {{KEY_RIGHT, 4}, {key_config[BIND_SHOT], 3}, {0, 2}, {key_config[BIND_CHANGE_LEFT], 1}};
    std::vector<int> recorded;
    for (const Step& s : steps) {
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        if (s.key) scripted_keys[s.key] = 1;
        for (int i = 0; i < s.frames; ++i) {
            frame();
            recorded.push_back(query_action(ACTION_RIGHT) * 1000 + query_action(ACTION_SHOT) * 10 +
                               query_action(ACTION_CHANGE_LEFT));
        }
    }
    EXPECT_EQ(replay_stream.size(), 2u + 2u * recorded.size());

    std::memset(scripted_keys, 0, sizeof scripted_keys);
    std::memset(pad_held_frames, 0, sizeof pad_held_frames);
    replay_mode = 1;
    replay_cursor = 2;
    for (size_t f = 0; f < recorded.size(); ++f) {
        frame();
        int played = query_action(ACTION_RIGHT) * 1000 + query_action(ACTION_SHOT) * 10 +
                     query_action(ACTION_CHANGE_LEFT);
        ASSERT_EQ(played, recorded[f]) << "first frame that differs: " << f;
    }
    // the stream has run out: the counters keep their values and the cursor stays
    int cursor = replay_cursor;
    frame();
    EXPECT_EQ(replay_cursor, cursor);
}

TEST_F(Input, EveryBitOfBothEntriesBelongsToOneAction)
{
    // entry A: bit 0 UP, 1 RIGHT, 2 DOWN, 3 LEFT, 4 SHOT, 5 OMEGA WEAPON, 6 TURN;
    // entry B: bit 0 CHANGE LEFT, 1 CHANGE RIGHT
    const struct {
        int binding;
        int action;
        uint16_t a, b;
    } bits[] = {
        {BIND_UP, ACTION_UP, 1, 0},       {BIND_RIGHT, ACTION_RIGHT, 2, 0},
        {BIND_DOWN, ACTION_DOWN, 4, 0},   {BIND_LEFT, ACTION_LEFT, 8, 0},
        {BIND_SHOT, ACTION_SHOT, 16, 0},  {BIND_OMEGA_WEAPON, ACTION_OMEGA_WEAPON, 32, 0},
        {BIND_TURN, ACTION_TURN, 64, 0},  {BIND_CHANGE_LEFT, ACTION_CHANGE_LEFT, 0, 1},
        {BIND_CHANGE_RIGHT, ACTION_CHANGE_RIGHT, 0, 2},
    };
    // recording: one frame held, one released, per action
    replay_mode = 0;
    start_replay_recording();
    for (const auto& bit : bits) {
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        scripted_keys[key_config[bit.binding]] = 1;
        frame();
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        frame();
    }
    ASSERT_EQ(replay_stream.size(), 2u + 4u * std::size(bits));
    for (size_t i = 0; i < std::size(bits); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replay_stream[2 + 4 * i], bits[i].a);
        EXPECT_EQ(replay_stream[3 + 4 * i], bits[i].b);
        EXPECT_EQ(replay_stream[4 + 4 * i], 0);
        EXPECT_EQ(replay_stream[5 + 4 * i], 0);
    }

    // playback: each bit of each entry alone holds its action and nothing else;
    // bit 7 of A and bits 2-7 of B hold nothing
    replay_mode = 1;
    for (int word = 0; word < 2; ++word) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(testing::Message() << "entry " << (word == 0 ? 'A' : 'B') << " bit " << bit);
            uint16_t value = static_cast<uint16_t>(1 << bit);
            replay_stream = {2, 1, word == 0 ? value : uint16_t{0}, word == 1 ? value : uint16_t{0}};
            replay_cursor = 2;
            std::memset(pad_held_frames, 0, sizeof pad_held_frames);
            frame();
            for (const auto& b : bits) {
                bool held = word == 0 ? b.a == value : b.b == value;
                EXPECT_EQ(query_action(b.action), held ? 1 : 0) << "action " << b.action;
            }
        }
    }
}

TEST_F(Input, PlaybackRepairsSignExtendedEntries)
{
    replay_mode = 1;
    replay_stream = {2, 1, static_cast<uint16_t>(-48), 0};
    replay_cursor = 2;
    frame();
    EXPECT_EQ(query_action(ACTION_SHOT), 1);   // 208: bits 4, 6 and 7
    EXPECT_EQ(query_action(ACTION_TURN), 1);
    EXPECT_EQ(query_action(ACTION_LEFT), 0);
}

TEST_F(Input, AnalogueControlRecordsNoFrames)
{
    replay_mode = 0;
    analog_control = 1;
    start_replay_recording();
    frame();
    frame();
    EXPECT_EQ(replay_stream.size(), 2u);
}

TEST_F(Input, ScriptedInputOverridesThePlayer)
{
    scripted_keys[KEY_LEFT] = 1;
    frame();
    scripted_input = 1;
    scripted_actions[ACTION_RIGHT] = 5;
    EXPECT_EQ(query_action(ACTION_RIGHT), 5);
    EXPECT_EQ(query_action(ACTION_LEFT), 0);
    scripted_input = 2;
    EXPECT_EQ(query_action(ACTION_RIGHT), 0);
    EXPECT_EQ(query_action(42), 0);
}

TEST_F(Input, BindingsOutsideTheTablesReadAsNeverHeld)
{
    key_config[BIND_SHOT] = 5000;
    pad_config[BIND_SHOT] = 99;
    frame();
    EXPECT_EQ(query_action(ACTION_SHOT), -1);
    key_config[BIND_OK] = -3;
    EXPECT_FALSE(ok_pressed());
}

TEST_F(Input, PadBindingsOf22OrMoreMeanNoPadButton)
{
    TempWorkFolder folder;
    folder.write("Option/confPad0.dat", "22\n");   // SHOT
    folder.write("Option/confPad5.dat", "30\n");   // OK
    load_options();
    ASSERT_EQ(pad_config[BIND_SHOT], 22);
    ASSERT_EQ(key_config[BIND_SHOT], key_config[BIND_OK]);   // numeric pad 1 by default
    scripted_keys[key_config[BIND_SHOT]] = 1;
    frame();
    // the action answers -1 and its key no longer counts; OK is only RETURN now
    EXPECT_EQ(query_action(ACTION_SHOT), -1);
    EXPECT_FALSE(ok_pressed());
    scripted_keys[KEY_RETURN] = 1;
    frame();
    EXPECT_TRUE(ok_pressed());
}

TEST_F(Input, MenuPressesAreFirstFramesOnly)
{
    scripted_keys[KEY_RETURN] = 1;
    frame(false);
    EXPECT_TRUE(ok_pressed());
    frame(false);
    EXPECT_FALSE(ok_pressed());
    scripted_keys[KEY_ESCAPE] = 1;
    frame(false);
    EXPECT_TRUE(cancel_pressed());
}

TEST_F(Input, ATapShorterThanAFrameCountsAsHeldForOneFrameAndIsRecordedAsSeen)
{
    // the real keyboard, through the message pump as each frame ends
    test_set_input_script(nullptr);
    auto live_frame = [] {
        sys_process_messages();
        update_input(true, true);
        return query_action(ACTION_SHOT);
    };
    replay_mode = 0;
    start_replay_recording();
    int quiet = live_frame();
    // pressed and released while the previous frame was being drawn
    ASSERT_EQ(test_post_key_event(key_config[BIND_SHOT], 1), 0);
    ASSERT_EQ(test_post_key_event(key_config[BIND_SHOT], 0), 0);
    int tapped = live_frame();
    int after = live_frame();
    EXPECT_EQ(quiet, 0);
    EXPECT_EQ(tapped, 1) << "the tap is a press";
    EXPECT_EQ(after, 0) << "and held for that frame only";
    // entry A of each frame: bit 4 is SHOT, set on the frame that saw the tap
    ASSERT_EQ(replay_stream.size(), 2u + 3u * 2u);
    EXPECT_EQ(replay_stream[2], 0);
    EXPECT_EQ(replay_stream[4], 0x10);
    EXPECT_EQ(replay_stream[6], 0);

    // in playback the stream decides: a tap on the keyboard changes nothing
    replay_mode = 1;
    replay_cursor = 2;
    std::memset(pad_held_frames, 0, sizeof pad_held_frames);
    ASSERT_EQ(test_post_key_event(key_config[BIND_TURN], 1), 0);
    ASSERT_EQ(test_post_key_event(key_config[BIND_TURN], 0), 0);
    int played[3];
    for (int& shot : played) shot = live_frame();
    EXPECT_EQ(played[0], 0);
    EXPECT_EQ(played[1], 1);
    EXPECT_EQ(played[2], 0);
    EXPECT_EQ(query_action(ACTION_TURN), 0);
}

namespace {

// The script's pad bits of a binding's pad input: a button's bit, or a trigger.
int pad_bits_of(int binding)
{
    int index = pad_config[binding];
    if (index == 20) return PAD_SCRIPT_LEFT_TRIGGER;
    if (index == 21) return PAD_SCRIPT_RIGHT_TRIGGER;
    return 1 << index;
}

struct HandoverCase {
    const char* what;
    int action;
    const char* key;     // one letter a frame: 'x' down, '.' up
    const char* pad;
    int counts[10];      // query_action on each frame, live and played back
};

}  // namespace

// A button held on the key and, from the frame the key is let go, on the pad
// (or the other way round) is one hold: the recording keeps only that the
// action was held, so a count that fell back to 1 at the handover would be a
// press the playback never sees. A keyboard-only or a pad-only hold counts
// as its device does.
TEST_F(Input, AButtonHandedBetweenKeyAndPadStaysOneHoldLiveAndInPlayback)
{
    // counts: 1 on the first frame of a hold, one more each frame either device holds it, 0 when neither does
    const HandoverCase cases[] = {
        {"key only", ACTION_TURN, "xxxx.xx...", "..........", {1, 2, 3, 4, 0, 1, 2, 0, 0, 0}},
        {"pad only", ACTION_TURN, "..........", "xxxx.xx...", {1, 2, 3, 4, 0, 1, 2, 0, 0, 0}},
        {"key handed to the pad", ACTION_TURN, "xxx.......", "...xxx....", {1, 2, 3, 4, 5, 6, 0, 0, 0, 0}},
        {"pad handed to the key", ACTION_OMEGA_WEAPON, "...xxx....", "xxx.......", {1, 2, 3, 4, 5, 6, 0, 0, 0, 0}},
        {"pad joins and leaves a key hold", ACTION_SHOT, "xxxxxx....", ".xx.......", {1, 2, 3, 4, 5, 6, 0, 0, 0, 0}},
        {"key outlasts a longer pad hold", ACTION_CHANGE_LEFT, "..xxxxx...", "xxxx......", {1, 2, 3, 4, 5, 6, 7, 0, 0, 0}},
        {"a frame of neither between them", ACTION_CHANGE_RIGHT, "xx........", "...xx.....", {1, 2, 0, 1, 2, 0, 0, 0, 0, 0}},
    };
    const int binding_of[action_count] = {BIND_LEFT, BIND_RIGHT, BIND_UP, BIND_DOWN, BIND_SHOT, BIND_OMEGA_WEAPON,
                                          BIND_TURN, BIND_CHANGE_LEFT, BIND_CHANGE_RIGHT};
    for (const HandoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        int binding = binding_of[c.action];
        replay_mode = 0;
        start_replay_recording();
        for (int f = 0; f < 10; ++f) {
            std::memset(scripted_keys, 0, sizeof scripted_keys);
            scripted_keys[key_config[binding]] = c.key[f] == 'x';
            scripted_pad = c.pad[f] == 'x' ? pad_bits_of(binding) : 0;
            frame();
            EXPECT_EQ(query_action(c.action), c.counts[f]) << "live frame " << f + 1;
        }
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        scripted_pad = 0;
        replay_mode = 1;
        replay_cursor = 2;
        for (int f = 0; f < 10; ++f) {
            frame();
            EXPECT_EQ(query_action(c.action), c.counts[f]) << "played back frame " << f + 1;
        }
    }
}

// A keyboard-only player reads what the key's own count says, through a
// blocked frame (which lets go of the game keys) and a playback (which
// freezes the keys where they stand): the same counts as before the pad
// could share a hold.
TEST_F(Input, AKeyHeldThroughABlockAndAPlaybackCountsAsTheKeyAlone)
{
    // L live, B input blocked, P played back from a stream that holds nothing
    const char modes[] = "LLLBLPPL";
    const int counts[] = {1, 2, 3, 0, 1, 0, 0, 2};
    scripted_keys[key_config[BIND_TURN]] = 1;
    replay_stream = {2, 1, 0, 0, 0, 0};
    for (int f = 0; f < 8; ++f) {
        input_block = modes[f] == 'B' ? 1 : 0;
        if (modes[f] == 'P' && !is_replay_playing()) {
            replay_mode = 1;
            replay_cursor = 2;
        }
        if (modes[f] != 'P') replay_mode = 3;
        frame();
        EXPECT_EQ(query_action(ACTION_TURN), counts[f]) << "frame " << f + 1 << " " << modes[f];
    }
}

// A button bound to a trigger (pad inputs 20 left, 21 right) is held only
// while its own trigger is pressed.
TEST_F(Input, ARawButtonOnATriggerReadsItsOwnTrigger)
{
    const struct {
        int binding;   // pad input of OK
        int pad;       // what the pad reports
        bool held;
    } cases[] = {
        {20, PAD_SCRIPT_LEFT_TRIGGER, true},   {20, PAD_SCRIPT_RIGHT_TRIGGER, false}, {20, 0, false},
        {21, PAD_SCRIPT_RIGHT_TRIGGER, true},  {21, PAD_SCRIPT_LEFT_TRIGGER, false},  {21, 0, false},
    };
    int saved_key = key_config[BIND_OK], saved_pad = pad_config[BIND_OK];
    key_config[BIND_OK] = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.binding << " " << c.pad);
        pad_config[BIND_OK] = c.binding;
        scripted_pad = c.pad;
        frame(false);
        EXPECT_EQ(raw_button_held(1), c.held);
    }
    key_config[BIND_OK] = saved_key;
    pad_config[BIND_OK] = saved_pad;
}

// The binding each replay bit carries: entry A bits 0-6 UP, RIGHT, DOWN,
// LEFT, SHOT, OMEGA WEAPON, TURN; entry B bits 0-1 CHANGE LEFT, CHANGE
// RIGHT; nothing else.
TEST_F(Input, EachReplayBitNamesItsBinding)
{
    const struct {
        int entry, bit, binding;
    } cases[] = {
        {0, 0, BIND_UP},          {0, 1, BIND_RIGHT},        {0, 2, BIND_DOWN}, {0, 3, BIND_LEFT},
        {0, 4, BIND_SHOT},        {0, 5, BIND_OMEGA_WEAPON}, {0, 6, BIND_TURN}, {0, 7, -1},
        {0, -1, -1},              {1, 0, BIND_CHANGE_LEFT},  {1, 1, BIND_CHANGE_RIGHT},
        {1, 2, -1},               {1, -1, -1},               {2, 0, -1},        {-1, 0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(binding_of_replay_bit(c.entry, c.bit), c.binding) << c.entry << " " << c.bit;
}

// A stream that runs out between a frame's two entries counts the frame past
// its end and keeps the cursor on it.
TEST_F(Input, AStreamEndingBetweenAFramesEntriesCountsAFramePastItsEnd)
{
    replay_mode = 1;
    replay_stream = {2, 1, 16};
    replay_cursor = 2;
    replay_frames_past_end = 0;
    frame();
    EXPECT_EQ(replay_cursor, 3);
    EXPECT_EQ(replay_frames_past_end, 1);
    EXPECT_EQ(query_action(ACTION_SHOT), 1);
    frame();
    EXPECT_EQ(replay_cursor, 3);
    EXPECT_EQ(replay_frames_past_end, 2);
    replay_mode = 0;
    replay_stream.clear();
}

// The first pad's stick as the kit reports it (-1000..1000), divided by 1000;
// both 0 once the stick cannot be read (the pad unplugged).
TEST_F(Input, TheStickIsTheFirstPadsOverAThousand)
{
    test_set_input_script(nullptr);
    if (test_real_pad_count() > 0 || inp_get_pad_count() > 0) GTEST_SKIP() << "a real pad is connected";
    int pad = test_attach_virtual_pad(0, 15, 6, 0);   // a game controller: left stick on axes 0 and 1
    ASSERT_GE(pad, 0);
    inp_set_pad_dead_zone(1, 0.0);
    ASSERT_EQ(test_set_virtual_pad_axis(pad, 0, 32767), 0);
    ASSERT_EQ(test_set_virtual_pad_axis(pad, 1, -32768), 0);
    update_input(true, true);
    EXPECT_EQ(stick_x, 1.0);
    EXPECT_EQ(stick_y, -1.0);
    ASSERT_EQ(test_set_virtual_pad_axis(pad, 0, -32768), 0);
    ASSERT_EQ(test_set_virtual_pad_axis(pad, 1, 0), 0);
    update_input(true, true);
    EXPECT_EQ(stick_x, -1.0);
    EXPECT_EQ(stick_y, 0.0);
    ASSERT_EQ(test_set_virtual_pad_axis(pad, 0, 32767), 0);
    update_input(true, true);
    ASSERT_EQ(test_detach_virtual_pad(pad), 0);
    update_input(true, true);
    EXPECT_EQ(stick_x, 0.0);
    EXPECT_EQ(stick_y, 0.0);
}

// A second hat reaches the pad's direction inputs through its angle alone:
// down 135-225 degrees, left 225-315, right 45-135, up 315-45, the diagonals
// counting for both their directions. Only the first hat that points counts.
TEST_F(Input, TheFirstHatThatPointsHoldsTheDirectionsOfItsAngle)
{
    test_set_input_script(nullptr);
    if (test_real_pad_count() > 0 || inp_get_pad_count() > 0) GTEST_SKIP() << "a real pad is connected";
    int pad = test_attach_virtual_pad(1, 4, 2, 2);   // a plain joystick with two hats
    ASSERT_GE(pad, 0);
    struct Case {
        int first_hat, second_hat;
        bool down, left, right, up;   // pad inputs 0-3
    } cases[] = {
        {TEST_HAT_CENTRED, TEST_HAT_UP, false, false, false, true},
        {TEST_HAT_CENTRED, TEST_HAT_UP | TEST_HAT_RIGHT, false, false, true, true},
        {TEST_HAT_CENTRED, TEST_HAT_RIGHT, false, false, true, false},
        {TEST_HAT_CENTRED, TEST_HAT_DOWN | TEST_HAT_RIGHT, true, false, true, false},
        {TEST_HAT_CENTRED, TEST_HAT_DOWN, true, false, false, false},
        {TEST_HAT_CENTRED, TEST_HAT_DOWN | TEST_HAT_LEFT, true, true, false, false},
        {TEST_HAT_CENTRED, TEST_HAT_LEFT, false, true, false, false},
        {TEST_HAT_CENTRED, TEST_HAT_UP | TEST_HAT_LEFT, false, true, false, true},
        {TEST_HAT_CENTRED, TEST_HAT_CENTRED, false, false, false, false},
        {TEST_HAT_RIGHT, TEST_HAT_UP | TEST_HAT_LEFT, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hats " << c.first_hat << ", " << c.second_hat);
        ASSERT_EQ(test_set_virtual_pad_hat(pad, 0, c.first_hat), 0);
        ASSERT_EQ(test_set_virtual_pad_hat(pad, 1, c.second_hat), 0);
        std::memset(pad_held_frames, 0, sizeof pad_held_frames);
        update_input(false, true);
        EXPECT_EQ(pad_held_frames[0], c.down ? 1 : 0);
        EXPECT_EQ(pad_held_frames[1], c.left ? 1 : 0);
        EXPECT_EQ(pad_held_frames[2], c.right ? 1 : 0);
        EXPECT_EQ(pad_held_frames[3], c.up ? 1 : 0);
    }
    ASSERT_EQ(test_detach_virtual_pad(pad), 0);
}

// While the game keys are blocked (and the game is not paused) each of the
// four arrow keys is let go, like the bound game keys; paused, or with no
// block, they count.
TEST_F(Input, TheArrowKeysAreLetGoWhileTheGameKeysAreBlocked)
{
    struct Case {
        short block, resume_block;
        uint8_t paused;
        bool frozen;
    } cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true}, {-1, 0, 0, true}, {0, 1, 0, true}, {1, 0, 1, false},
    };
    const int arrows[] = {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " resume block " << c.resume_block << " paused "
                                        << int(c.paused));
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        for (int k : arrows) scripted_keys[k] = 1;
        input_block = c.block;
        pause_resume_block = c.resume_block;
        paused = c.paused;
        frame();
        for (int k : arrows) EXPECT_EQ(key_held_frames[k], c.frozen ? 0 : 1) << "key " << k;
    }
    input_block = 0;
    pause_resume_block = 0;
    paused = 0;
}

// The menu keys answer on the first frame of a hold of their bound key or pad
// button only; a hold handed from the key to the pad reads as a new press.
TEST_F(Input, MenuBindingsPressOnTheFirstFrameOfEachHold)
{
    struct Case {
        const char* what;
        int binding;
        const char* key;
        const char* pad;
        const char* pressed;
    } cases[] = {
        {"OK by key", BIND_OK, "xxx.x", ".....", "x...x"},
        {"OK by pad", BIND_OK, ".....", "xx.xx", "x..x."},
        {"OK handed from key to pad", BIND_OK, "xx...", "..xx.", "x.x.."},
        {"cancel by key", BIND_CANCEL, "xx.x.", ".....", "x..x."},
        {"cancel by pad", BIND_CANCEL, ".....", ".xxx.", ".x..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(key_held_frames, 0, sizeof key_held_frames);
        std::memset(pad_held_frames, 0, sizeof pad_held_frames);
        for (int f = 0; f < 5; ++f) {
            std::memset(scripted_keys, 0, sizeof scripted_keys);
            scripted_keys[key_config[c.binding]] = c.key[f] == 'x';
            scripted_pad = c.pad[f] == 'x' ? pad_bits_of(c.binding) : 0;
            frame(false);
            bool pressed = c.binding == BIND_OK ? ok_pressed() : cancel_pressed();
            EXPECT_EQ(pressed, c.pressed[f] == 'x') << "frame " << f + 1;
        }
    }
}

// The raw buttons read the devices as they are: OK (1) and cancel (0) each by
// its own bound key or pad button, the other binding's never counting.
TEST_F(Input, RawButtonsReadTheirOwnKeyOrPadButton)
{
    struct Case {
        const char* what;
        int key_binding;   // -1 none
        int pad_binding;   // -1 none
        bool ok, cancel;
    } cases[] = {
        {"nothing", -1, -1, false, false},
        {"the OK key", BIND_OK, -1, true, false},
        {"the cancel key", BIND_CANCEL, -1, false, true},
        {"the OK pad button", -1, BIND_OK, true, false},
        {"the cancel pad button", -1, BIND_CANCEL, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        if (c.key_binding >= 0) scripted_keys[key_config[c.key_binding]] = 1;
        scripted_pad = c.pad_binding >= 0 ? pad_bits_of(c.pad_binding) : 0;
        frame(false);
        EXPECT_EQ(raw_button_held(1), c.ok);
        EXPECT_EQ(raw_button_held(0), c.cancel);
    }
    // pad buttons 0 and 19, the first and last of the pad's bits
    int saved_pad = pad_config[BIND_OK];
    for (int button : {0, 19}) {
        SCOPED_TRACE(button);
        pad_config[BIND_OK] = button;
        std::memset(scripted_keys, 0, sizeof scripted_keys);
        scripted_pad = 1 << button;
        frame(false);
        EXPECT_TRUE(raw_button_held(1));
    }
    pad_config[BIND_OK] = saved_pad;
}
