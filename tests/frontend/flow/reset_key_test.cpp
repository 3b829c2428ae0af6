// The RESET key ends every screen between stages, whatever scan code it is
// bound to, from the first (0) to the last (255); a binding outside the
// scan codes (from an edited option file) is never held.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"

namespace {

struct ResetScene {
    const char* name;
    std::function<void()> open_scene;
    bool leaves_stage;   // sets leave_stage besides stage_id 0
};

struct ResetCase {
    ResetScene scene;
    int code;
    bool ends;
};

class ResetKey : public FrontEnd, public ::testing::WithParamInterface<ResetCase> {};

std::string name_of(const ::testing::TestParamInfo<ResetCase>& info)
{
    return std::string(info.param.scene.name) + "Code" + std::to_string(info.param.code < 0 ? 0 : info.param.code) +
           (info.param.code < 0 ? "Negative" : "");
}

uint8_t back_out = 0;

const ResetScene scenes[] = {
    {"Story",
     [] {
         story_enabled = 1;
         stage_id = 1;
         story_scene(1);
     },
     true},
    {"ModeSelect",
     [] {
         stage_id = 1;
         mode_select_screen();
     },
     true},
    {"Upgrade",
     [] {
         stage_id = 5;
         upgrade_screen();
     },
     true},
    {"Sortie",
     [] {
         stage_id = 1;
         sortie_screen(1, 1, &back_out);
     },
     true},
    {"AreaClear",
     [] {
         stage_id = 4;
         area_clear_screen(1);
     },
     false},
    {"GameOver",
     [] {
         stage_id = 6;
         game_over_screen(0, 0);
     },
     false},
};

std::vector<ResetCase> cases()
{
    std::vector<ResetCase> all;
    for (const ResetScene& s : scenes)
        for (int code : {0, 255, -1}) all.push_back({s, code, code >= 0});
    return all;
}

}  // namespace

// The key is held from the screen's fifth frame on; a screen it ends is
// left long before the window's close at frame 300. With the binding
// outside the scan codes, scan code 0 is held in vain.
TEST_P(ResetKey, EndsTheScreenAtEitherEndOfTheScanCodes)
{
    const ResetCase& c = GetParam();
    open_program();
    replay_mode = 0;
    run = RunState{};
    run.robot_hp[0] = 100;
    key_config[BIND_RESET] = c.code;
    leave_stage = 0;
    use_hands({});
    const int held_key = c.code >= 0 ? c.code : 0;
    hands().extra = [held_key](int f, unsigned char* keys, int*) {
        if (f >= 4) keys[held_key] = 1;
    };
    close_after(300);
    c.scene.open_scene();
    if (c.ends) {
        EXPECT_LT(frames_since_start(), 100);
        EXPECT_EQ(stage_id, 0);
        EXPECT_EQ(leave_stage, c.scene.leaves_stage ? 1 : 0);
    } else {
        // only the window's close ends it
        EXPECT_GE(frames_since_start(), 299);
    }
    test_close_window_after_frames(0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResetKey, ::testing::ValuesIn(cases()), name_of);
