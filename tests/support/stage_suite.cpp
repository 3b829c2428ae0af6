/*
 * Holds what the stage suites share: the list of stage cases, the move into and back out of the
 * generated data folder, StageTest's suite setup and stage start, and a fast-forward frame loop.
 * enter_stage_data keeps the folder it left in a function-local static that leave_stage_data
 * returns to, so the two calls pair up once per suite. StageTest brings the kit and window up
 * before entering the data folder, and start_stage then resets the run and opens the stage for
 * each test.
 */
#include "support/stage_suite.h"

#include <filesystem>

#include "core/assets/assets.h"
#include "core/drawing/frame.h"
#include "core/drawing/world_drawing.h"
#include "flow/main_routine.h"
#include "flow/stage_steps.h"
#include "core/settings/balance.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "player/robots.h"
#include "support/generated_data.h"

namespace {

std::string& previous_folder()
{
    // The static outlives each suite, so a second enter_stage_data without a leave_stage_data in
    // between overwrites the folder to return to.
    static std::string folder;
    return folder;
}

}  // namespace

std::vector<StageCase> every_stage_folder()
{
    std::vector<StageCase> cases;
    for (short id = 1; id <= 24; ++id) {
        cases.push_back({id, 2});
        // Difficulty 2 goes in for every id; 0 and 4 go in only when stage_variant gives them
        // another folder than 2's, so a stage with one variant appears once.
        if (stage_variant(id, 0) != stage_variant(id, 2)) cases.push_back({id, 0});
        if (stage_variant(id, 4) != stage_variant(id, 2)) cases.push_back({id, 4});
    }
    for (short id : {25, 29, 30}) cases.push_back({id, 2});
    for (short id = 201; id <= 210; ++id) cases.push_back({id, 2});
    return cases;
}

std::string stage_case_name(const ::testing::TestParamInfo<StageCase>& info)
{
    // For example, {7, 4} is named "stage7_difficulty4".
    return "stage" + std::to_string(info.param.id) + "_difficulty" + std::to_string(info.param.difficulty);
}

void enter_stage_data()
{
    test_close_window_after_frames(0);
    test_set_input_script(nullptr);
    // Saved before the change of folder, so that leave_stage_data can return here.
    previous_folder() = std::filesystem::current_path().string();
    std::filesystem::current_path(generated_data_folder());
    init_game();
    gfx_set_transparent_color(255, 0, 255);
    load_balance();
    load_common_graphics();
}

void leave_stage_data() { std::filesystem::current_path(previous_folder()); }

void release_scripted_hands()
{
    scripted_input = 0;
    for (short& a : scripted_actions) a = 0;
}

void StageTest::SetUpTestSuite()
{
    HeadlessKit::SetUpTestSuite();
    // a whole-program test before this suite shuts the kit down on its way out
    sys_set_window_mode(1);
    ASSERT_EQ(sys_init(), 0);
    gfx_set_screen_mode(896, 504, 32, 60);
    enter_stage_data();
    load_options();
    init_robot_stats();
}

void StageTest::TearDownTestSuite() { leave_stage_data(); }

bool StageTest::start_stage(StageCase c, int seed)
{
    keep_running = 1;
    restart_program = 0;
    stage_id = c.id;
    difficulty = c.difficulty;
    replay_mode = 3;
    reset_run_state(1);
    refill_robots_for_sortie(c.id);
    // Robot 0 is put in the first party slot and no other slot is filled.
    pick_party_robot(1, 0);
    run.random_seed = seed;
    leave_stage = 0;
    paused = 0;
    return open_stage();
}

void hold_right_and_up(int, unsigned char keys[256], int*)
{
    for (int binding : {BIND_RIGHT, BIND_UP}) {
        int code = key_config[binding];
        // Codes outside 0 to 255 cannot index keys and are skipped.
        if (code >= 0 && code < 256) keys[code] = 1;
    }
}

void run_frames_fast_forward(int n, TestInputScript hands, void (*after_frame)(int frame))
{
    test_set_input_script(hands);
    for (int i = 0; i < n; ++i) {
        update_input(true, true);
        frame_counter = frame_counter + 1;
        // The phase is 0 on frames 0, 8, 16 and so on, and only those frames are drawn and
        // presented.
        fast_forward_phase = static_cast<short>(i % 8);
        gfx_set_draw_target(playfield_surface);
        gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
        // Once clear_timer passes 160 the world stops stepping, while sound flushing and the drawn
        // frames go on.
        if (clear_timer <= 160) {
            step_screen_shake();
            step_stage_frame();
        }
        if (fast_forward_phase == 0) {
            draw_shake_borders();
            draw_stage_texts();
        }
        if (clear_timer <= 160) {
            update_stage_events();
            update_scroll_and_spawns();
        }
        flush_sound_requests();
        if (fast_forward_phase == 0) {
            EXPECT_TRUE(present_frame());
        }
        if (after_frame) after_frame(i);
    }
    // Cleared so that frames run after this loop read no keys from the script.
    test_set_input_script(nullptr);
    fast_forward_phase = 0;
}
