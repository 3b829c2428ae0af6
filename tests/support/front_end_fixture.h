#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/main_routine.h"
#include "core/drawing/frame.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "support/game_state.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/picture_pixels.h"
#include "support/temp_folder.h"

// A run in the middle of the game: robots 0, 5 and 8 at full health.
inline RunState running_run()
{
    RunState r = {};
    r.score = 123450;
    r.party_size = 3;
    r.robots_remaining = 3;
    r.party[0] = 0;
    r.party[1] = 5;
    r.party[2] = 8;
    r.current_robot = 0;
    r.random_seed = 7;
    for (int robot = 0; robot < robot_count; ++robot) r.robot_hp[robot] = robot_max_hp[robot];
    return r;
}

// A player's hands: keys (scan codes) or pad inputs, each held for some
// frames and then let go for a few, one after the other.
struct Press {
    int key;            // scan code, 0 none
    int hold = 1;
    int pad_button = -1;   // pad button 0-15 instead of a key
};

// The whole plan runs from the frame it is set; afterwards nothing is held.
// observe runs on every frame before the devices are read.
struct Hands {
    std::vector<Press> plan;
    int gap = 3;
    int start = 0;
    std::function<void(int relative_frame)> observe;
    std::function<void(int relative_frame, unsigned char* keys, int* pad_bits)> extra;
};

inline Hands& hands()
{
    static Hands h;
    return h;
}

inline void play_hands(int frame, unsigned char keys[256], int* pad_bits)
{
    Hands& h = hands();
    int f = frame - h.start;
    if (h.observe) h.observe(f);
    int t = h.gap + 1;   // the first press waits out the two frames every state ignores input
    for (const Press& p : h.plan) {
        if (f >= t && f < t + p.hold) {
            if (p.pad_button >= 0) *pad_bits |= 0x10 << p.pad_button;
            else if (p.key > 0) keys[p.key] = 1;
        }
        t += p.hold + h.gap;
    }
    if (h.extra) h.extra(f, keys, pad_bits);
}

// The frame (counted from the plan's start) at which the press after these
// ones begins, with the hands' default gap.
inline int frame_after(const std::vector<Press>& presses)
{
    const int gap = Hands{}.gap;
    int t = gap + 1;
    for (const Press& p : presses) t += p.hold + gap;
    return t;
}

// What the title showed on one frame of a plan: the screen (the raster on)
// and the title's state and cursor; -1 while that frame never came.
struct TitleLook {
    int frame;
    std::vector<Pixel> screen = {};
    int state = -1;
    int cursor = -1;
};

// The generated data set linked into a fresh working folder, the program
// started and its window open, as the scene loop has it before the logos.
class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        use_headless_kit();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", folder.path() + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", folder.path() + "/data_noenc");
        hands() = Hands{};
        keep_running = 1;
    }
    void TearDown() override
    {
        close_program();
        test_set_input_script(nullptr);
    }
    // The program ends as the game ends it (its options written), with no
    // hands and no window close pending, so a test can open it again.
    void close_program()
    {
        test_close_window_after_frames(0);
        hands() = Hands{};
        if (!window_open) return;
        close_window_pass();
        end_program();
        window_open = false;
    }
    // Options a test wants are written before the program reads them.
    void open_program()
    {
        ASSERT_TRUE(start_program());
        open_window_pass(true);
        window_open = true;
    }
    // Starts the plan now: frame 0 is the next frame presented. Without an
    // open window the program is about to start it, and the kit counts its
    // frames from 0 again then, whatever an earlier test left the count at.
    void use_hands(std::vector<Press> plan)
    {
        hands().plan = std::move(plan);
        hands().start = window_open ? test_get_frame_count() : 0;
        test_set_input_script(play_hands);
    }
    int frames_since_start() const { return test_get_frame_count() - hands().start; }
    // Runs the title on the plan, which should leave it by QUIT (the window
    // closes after 2000 frames otherwise), filling in each look on its frame;
    // gives back what the title returned.
    int run_title_looking(std::vector<Press> plan, std::vector<TitleLook>& looks)
    {
        use_hands(std::move(plan));
        hands().observe = [&looks](int f) {
            for (TitleLook& look : looks) {
                if (f != look.frame) continue;
                look.screen = read_surface_pixels(screen_surface, 0, 0, screen_width, screen_height);
                look.state = title.state;
                look.cursor = title.cursor;
            }
        };
        close_after(2000);
        int returned = title_screen();
        hands().observe = nullptr;
        return returned;
    }
    // The window closes after this many more frames.
    static void close_after(int frames) { test_close_window_after_frames(test_get_frame_count() + frames); }

    TempWorkFolder folder;
    bool window_open = false;
};
