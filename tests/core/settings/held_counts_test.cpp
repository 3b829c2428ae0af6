// A button held through every stretch that lets go of the held counts, on the
// keyboard and again on a pad, read on the frames around it. The keyboard is
// the kit's input script; the pad is a virtual game controller plugged in for
// the test and read through the kit's own pad support.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

constexpr int game_controller = 0;
constexpr int controller_a = 0;   // pad input 4, SHOT's default pad button on a controller

enum class Device { key, pad };

bool shot_key_down;

// A script stands in for every device at once, so it holds only the keys.
void keyboard(int, unsigned char keys[256], int*)
{
    if (shot_key_down) keys[key_config[BIND_SHOT]] = 1;
}

class HeldCounts : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        test_set_input_script(nullptr);
        int before = inp_get_pad_count();   // brings up the kit's pad support
        if (test_real_pad_count() > 0 || before > 0) GTEST_SKIP() << "a real pad is connected";
        TempWorkFolder folder;   // no option files: the defaults
        xinput_pad_layout = 1;
        load_options();
        ASSERT_EQ(pad_config[BIND_SHOT], 4);
        pad = test_attach_virtual_pad(game_controller, 15, 6, 0);
        ASSERT_GE(pad, 0);
        stage_id = 1;
        replay_mode = 3;
    }
    void TearDown() override
    {
        shot_key_down = false;
        test_set_input_script(nullptr);
        if (pad >= 0) test_detach_virtual_pad(pad);
        replay_mode = 0;
        stage_id = 0;
        paused = 0;
        input_block = 0;
        pause_resume_block = 0;
    }

    void use(Device d)
    {
        device = d;
        test_set_input_script(d == Device::key ? keyboard : nullptr);
    }
    void hold(bool down)
    {
        if (device == Device::key) shot_key_down = down;
        else ASSERT_EQ(test_set_virtual_pad_button(pad, controller_a, down ? 1 : 0), 0);
    }

    // One frame of the given kind, as the game reads it:
    // T a menu or the title (outside the stage), L a stage frame in play,
    // B a stage frame with the game keys blocked (the stage's opening fade,
    // its scripted entry), P a frame of the pause menu, R the first frame
    // after the pause menu closes, Y a played-back frame whose entries let
    // go of SHOT, H one whose entries hold it.
    int frame(char kind)
    {
        paused = kind == 'P' ? 1 : 0;
        input_block = kind == 'B' ? 1 : 0;
        pause_resume_block = kind == 'R' ? 1 : 0;
        bool playback = kind == 'Y' || kind == 'H';
        if (playback && !is_replay_playing()) {
            replay_mode = 1;
            replay_stream = {2, 1};
            replay_cursor = 2;
        }
        if (!playback) replay_mode = 3;
        if (playback) {
            replay_stream.push_back(kind == 'H' ? 0x10 : 0);   // entry A, bit 4 SHOT
            replay_stream.push_back(0);
        }
        next_frame();
        update_input(kind != 'T', true);
        return query_action(ACTION_SHOT);
    }

    Device device = Device::key;
    int pad = -1;
};

struct ClearCase {
    const char* what;
    const char* frames;
    std::vector<int> on_key, on_pad;   // query_action(SHOT) on each frame
};

}  // namespace

// SHOT is pressed on the first frame and held to the last. A blocked frame
// reads 0 and the next one starts the hold afresh at 1, on either device;
// the pause menu itself counts on, and only the frame after it lets go. A
// playback reads the stream's bits alone: the key stands frozen where it
// was and goes on from there afterwards, while the pad's counter was the
// stream's and starts again from what the pad holds.
TEST_F(HeldCounts, AButtonHeldThroughEachStretchThatLetsGoStartsAfreshAfterIt)
{
    const ClearCase cases[] = {
        {"a stage entered from the title, its opening blocked", "TTBBLL", {1, 2, 0, 0, 1, 2}, {1, 2, 0, 0, 1, 2}},
        {"a blocked stretch in play", "LLBLL", {1, 2, 0, 1, 2}, {1, 2, 0, 1, 2}},
        {"the pause menu and the frame after it", "LLPPRLL", {1, 2, 3, 4, 0, 1, 2}, {1, 2, 3, 4, 0, 1, 2}},
        {"a playback that lets go of the button", "LLYYLL", {1, 2, 0, 0, 3, 4}, {1, 2, 0, 0, 1, 2}},
        {"a playback that holds the button", "LLHHLL", {1, 2, 1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}},
    };
    for (const ClearCase& c : cases) {
        for (Device d : {Device::key, Device::pad}) {
            SCOPED_TRACE(testing::Message() << c.what << (d == Device::key ? ", on the key" : ", on the pad"));
            use(d);
            const std::vector<int>& expected = d == Device::key ? c.on_key : c.on_pad;
            ASSERT_EQ(std::strlen(c.frames), expected.size());
            hold(true);
            for (size_t f = 0; f < expected.size(); ++f)
                EXPECT_EQ(frame(c.frames[f]), expected[f]) << "frame " << f + 1 << " " << c.frames[f];
            // let go for two frames: every count back to 0 before the next case
            hold(false);
            frame('T');
            EXPECT_EQ(frame('T'), 0);
            EXPECT_EQ(action_held_frames[ACTION_SHOT], 0);
        }
    }
}
