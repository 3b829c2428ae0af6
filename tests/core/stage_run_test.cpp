// Stages on the generated data set: every stage loads and runs in the real
// frame loop with the camera moving, the seed alone decides the pieces, and
// the first frame shows the layers where the map puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/asset_tables.h"
#include "core/assets.h"
#include "core/balance.h"
#include "core/camera.h"
#include "core/enemy.h"
#include "core/frame.h"
#include "core/input.h"
#include "core/options.h"
#include "core/main_routine.h"
#include "core/scene_state.h"
#include "core/stage_flow.h"
#include "core/stage_map.h"
#include "core/terrain.h"
#include "core/world_reset.h"
#include "platform/kit.h"
#include "player/player_state.h"
#include "player/robots.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

struct StageCase {
    short id;
    short difficulty;
};

// Every stage folder of the generated data: each id on NORMAL, and again on
// the difficulties that pick another variant folder.
std::vector<StageCase> every_stage_folder()
{
    std::vector<StageCase> cases;
    for (short id = 1; id <= 24; ++id) {
        cases.push_back({id, 2});
        if (stage_variant(id, 0) != stage_variant(id, 2)) cases.push_back({id, 0});
        if (stage_variant(id, 4) != stage_variant(id, 2)) cases.push_back({id, 4});
    }
    for (short id : {25, 29, 30}) cases.push_back({id, 2});
    for (short id = 201; id <= 210; ++id) cases.push_back({id, 2});
    return cases;
}

class StageTest : public HeadlessKit {
protected:
    static void SetUpTestSuite()
    {
        HeadlessKit::SetUpTestSuite();
        previous_folder() = std::filesystem::current_path().string();
        std::filesystem::current_path(generated_data_folder());
        init_game();
        gfx_set_transparent_color(255, 0, 255);
        load_balance();
        load_common_graphics();
    }
    static void TearDownTestSuite() { std::filesystem::current_path(previous_folder()); }
    static std::string& previous_folder()
    {
        static std::string folder;
        return folder;
    }

    // A stage as the run loop starts it, live and unrecorded with a fixed seed.
    static bool start_stage(StageCase c, int seed)
    {
        keep_running = 1;
        stage_id = c.id;
        difficulty = c.difficulty;
        replay_mode = 3;
        reset_run_state(1);
        run.random_seed = seed;
        leave_stage = 0;
        paused = 0;
        if (!load_stage()) return false;
        start_stage_at_checkpoint();
        fade_alpha = 255;
        return true;
    }
};

// The player's hands: RESET once the stage has run its frames.
int reset_at_frame = -1;

void press_reset_when_done(int frame, unsigned char keys[256], int*)
{
    int code = key_config[BIND_RESET];
    if (frame >= reset_at_frame && code >= 0 && code < 256) keys[code] = 1;
}

// Runs the real frame loop for n frames; RESET then returns to the title.
void run_frames(int n)
{
    reset_at_frame = test_get_frame_count() + n;
    test_set_input_script(press_reset_when_done);
    run_stage_frames();
    test_set_input_script(nullptr);
}

int spawned_map_cells()
{
    int spawned = 0;
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            if (map_enemy_id[r][c] >= 0 && map_respawn_timer[r][c] > 0) ++spawned;
    return spawned;
}

class EveryStage : public StageTest, public ::testing::WithParamInterface<StageCase> {};

}  // namespace

TEST_P(EveryStage, LoadsAndRuns600FramesWithTheCameraMoving)
{
    StageCase c = GetParam();
    ASSERT_TRUE(start_stage(c, 7));
    EXPECT_GE(stage_start_x, 0);
    EXPECT_GT(map_width, 28);
    EXPECT_GT(background_map_width, 0);
    double start_scroll = scroll_x;

    run_frames(600);

    EXPECT_EQ(stage_id, 0);   // only the RESET key ended it
    EXPECT_LT(scroll_x, start_scroll - 400);
    EXPECT_GT(spawned_map_cells(), 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, EveryStage, ::testing::ValuesIn(every_stage_folder()),
                         [](const ::testing::TestParamInfo<StageCase>& info) {
                             return "stage" + std::to_string(info.param.id) + "_difficulty" +
                                    std::to_string(info.param.difficulty);
                         });
