// SHOT held through what the program's flow does around the stage frames:
// a stage's opening, the pause menu and a program restart (the window made
// anew), on the keyboard and again on a pad; and CANCEL, last of the
// bindings an opening freezes, through the opening and the pause.
#include <gtest/gtest.h>

#include <cstring>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"
#include "support/stage_suite.h"

namespace {

enum class Device { key, pad };

const char* name_of(Device d) { return d == Device::key ? "on the key" : "on the pad"; }

// The virtual controller's buttons: a (pad input 4, SHOT's default),
// start (pad input 11, PAUSE's default) and x (pad input 6, bound to
// nothing by default).
constexpr int controller_a = 0, controller_start = 6, controller_x = 2;

// CANCEL shares OMEGA WEAPON's key and pad button by default, which the
// opening freezes anyway: on a key and a button of its own, its count shows
// whether CANCEL itself is among the frozen bindings.
constexpr int cancel_key = KEY_C, cancel_pad_input = 6;

bool keys_down[256];

// A script stands in for every device at once, so it holds only the keys.
void keyboard(int, unsigned char keys[256], int*) { std::memcpy(keys, keys_down, sizeof keys_down); }

// SHOT, CANCEL and PAUSE on one device: SHOT's and CANCEL's bindings and
// ESC on the keyboard, or the pad's a, x and start buttons.
class Hands {
public:
    // False when a real pad is connected, which would be read instead.
    bool take(Device d)
    {
        device = d;
        std::memset(keys_down, 0, sizeof keys_down);
        test_set_input_script(nullptr);
        int before = inp_get_pad_count();
        if (test_real_pad_count() > 0 || before > 0) return false;
        if (d == Device::pad) pad = test_attach_virtual_pad(0, 15, 6, 0);
        return d == Device::key || pad >= 0;
    }
    void let_go()
    {
        test_set_input_script(nullptr);
        if (pad >= 0) test_detach_virtual_pad(pad);
        pad = -1;
    }
    // What is down from the next read of the devices on.
    void set(bool shot, bool pause, bool cancel = false)
    {
        if (device == Device::key) {
            keys_down[key_config[BIND_SHOT]] = shot;
            keys_down[key_config[BIND_CANCEL]] = cancel;
            keys_down[KEY_ESCAPE] = pause;
            test_set_input_script(keyboard);   // the script runs at once, for this frame's read
            return;
        }
        test_set_virtual_pad_button(pad, controller_a, shot ? 1 : 0);
        test_set_virtual_pad_button(pad, controller_x, cancel ? 1 : 0);
        test_set_virtual_pad_button(pad, controller_start, pause ? 1 : 0);
    }
    // The device's own count of a binding's key or pad input.
    int count_of(int binding) const
    {
        return device == Device::key ? key_held_frames[key_config[binding]] : pad_held_frames[pad_config[binding]];
    }

private:
    Device device = Device::key;
    int pad = -1;
};

class HeldThroughAStage : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        saved_cancel_key = key_config[BIND_CANCEL];
        saved_cancel_pad = pad_config[BIND_CANCEL];
    }
    void TearDown() override
    {
        key_config[BIND_CANCEL] = saved_cancel_key;
        pad_config[BIND_CANCEL] = saved_cancel_pad;
        hands.let_go();
        paused = 0;
        pause_resume_block = 0;
        input_block = 0;
    }
    Hands hands;
    int saved_cancel_key = 0, saved_cancel_pad = 0;
};

class HeldThroughARestart : public FrontEnd {
protected:
    void TearDown() override
    {
        hands.let_go();
        FrontEnd::TearDown();
    }
    Hands hands;
};

}  // namespace

// SHOT and CANCEL are held from a stage's first frame. Its opening (the
// fade, the scripted entry) blocks the game keys, LEFT to CANCEL: a frame
// read under the block holds each count at 0, and each frame after counts
// one more. Then, let go and pressed again, they are held through a pause:
// pressed on frame 1, PAUSE on frames 2 (the menu opens after it) and 6 (the
// menu closes on it). The menu's frames count on; the frame after it
// ignores the game keys and the hold starts again on the next.
TEST_F(HeldThroughAStage, AButtonHeldThroughTheOpeningAndAPauseStartsAfreshAfterEach)
{
    constexpr int opening_limit = 900;
    constexpr int frames = 9;
    const bool pause_down[frames] = {false, true, false, false, false, true, false, false, false};
    const int counts[frames] = {1, 2, 3, 4, 5, 6, 0, 1, 2};
    const int paused_after[frames] = {0, 1, 1, 1, 1, 0, 0, 0, 0};

    for (Device d : {Device::key, Device::pad}) {
        SCOPED_TRACE(name_of(d));
        if (!hands.take(d)) GTEST_SKIP() << "a real pad is connected";
        ASSERT_EQ(pad_config[BIND_SHOT], 4);
        ASSERT_EQ(pad_config[BIND_PAUSE], 11);
        ASSERT_TRUE(start_stage({1, 2}, 7));
        key_config[BIND_CANCEL] = cancel_key;
        pad_config[BIND_CANCEL] = cancel_pad_input;
        for (int b = 0; b < key_config_count; ++b) {
            if (b == BIND_CANCEL) continue;
            ASSERT_NE(key_config[b], cancel_key) << "binding " << b;
            ASSERT_TRUE(b >= pad_config_count || pad_config[b] != cancel_pad_input) << "binding " << b;
        }
        auto keep_robot_whole = [] { run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot]; };

        hands.set(true, false, true);
        int blocked_frames = 0, count = 0, open_frames = 0;
        for (int f = 0; f < opening_limit && open_frames < 3; ++f) {
            keep_robot_whole();
            ASSERT_FALSE(run_stage_frame()) << "frame " << f;
            // the block the frame's read ran under, as the frame left it
            bool blocked = input_block != 0;
            count = blocked ? 0 : count + 1;
            ASSERT_EQ(action_held_frames[ACTION_SHOT], count) << "opening frame " << f;
            for (int b : {BIND_SHOT, BIND_CANCEL})
                ASSERT_EQ(hands.count_of(b), count) << "binding " << b << ", opening frame " << f;
            blocked_frames += blocked ? 1 : 0;
            bool can_pause = fade_alpha < 128 && banner_event < 0 && pause_locked == 0 && scripted_input == 0;
            open_frames = !blocked && can_pause ? open_frames + 1 : 0;
        }
        EXPECT_GT(blocked_frames, 0) << "the opening blocked nothing";
        ASSERT_EQ(open_frames, 3) << "the opening never ended";

        hands.set(false, false);
        keep_robot_whole();
        ASSERT_FALSE(run_stage_frame());
        EXPECT_EQ(query_action(ACTION_SHOT), 0);
        EXPECT_EQ(hands.count_of(BIND_CANCEL), 0);
        for (int f = 0; f < frames; ++f) {
            hands.set(true, pause_down[f], true);
            keep_robot_whole();
            ASSERT_FALSE(run_stage_frame()) << "frame " << f + 1;
            EXPECT_EQ(query_action(ACTION_SHOT), counts[f]) << "frame " << f + 1;
            EXPECT_EQ(hands.count_of(BIND_CANCEL), counts[f]) << "CANCEL, frame " << f + 1;
            EXPECT_EQ(paused, paused_after[f]) << "frame " << f + 1;
        }
        hands.let_go();
    }
}

// A program restart (a new window mode, a data reset) builds the window and
// the program's tables anew and forgets the keys: a key held through it is
// pressed afresh. The pad's counters are not the keys' and go on, so the
// hold on the pad does too.
TEST_F(HeldThroughARestart, AKeyHeldThroughIsPressedAfreshAndAPadButtonGoesOn)
{
    const struct {
        Device device;
        int before[2], after[2];
    } cases[] = {
        {Device::key, {1, 2}, {1, 2}},
        {Device::pad, {1, 2}, {3, 4}},
    };
    open_program();
    for (const auto& c : cases) {
        SCOPED_TRACE(name_of(c.device));
        if (!hands.take(c.device)) GTEST_SKIP() << "a real pad is connected";
        ASSERT_EQ(pad_config[BIND_SHOT], 4);
        // a menu's frames: the devices read outside a stage, then the frame shown
        auto menu_frame = [this] {
            hands.set(true, false);
            update_input(false, true);
            int count = query_action(ACTION_SHOT);
            present_frame();
            return count;
        };
        for (int expected : c.before) EXPECT_EQ(menu_frame(), expected) << "before the restart";
        close_window_pass();
        open_window_pass(false);
        for (int expected : c.after) EXPECT_EQ(menu_frame(), expected) << "after the restart";

        hands.set(false, false);
        update_input(false, true);
        EXPECT_EQ(query_action(ACTION_SHOT), 0);
        hands.let_go();
    }
}
