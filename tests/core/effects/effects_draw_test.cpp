// Particles drawn on the software renderer, headless, on the generated data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/geometry/angles.h"
#include "core/assets/assets.h"
#include "core/stage/camera.h"
#include "core/settings/balance.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "core/world/player_state.h"
#include "player/robots.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

class EffectsDrawTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        // Raster mode lets brightness_at read back what the effect layers drew into field_.
        test_use_raster(1);   // reads the drawn pixels back
        previous_ = std::filesystem::current_path().string();
        // The working directory is switched to the generated data folder before the asset loads
        // below run, and TearDown restores it from previous_.
        std::filesystem::current_path(generated_data_folder());
        gfx_set_transparent_color(255, 0, 255);
        reset_asset_tables();
        load_common_graphics();
        build_angle_tables();
        reset_stage_objects();
        stage_id = 1;
        scroll_x = scroll_y = 0;
        // The field is 448 by 224; every sample point and column span in the tests lies inside it.
        field_ = gfx_create_screen(448, 224, 0);
        gfx_set_draw_target(field_);
        gfx_clear_screen();
    }
    void TearDown() override
    {
        // The draw target is moved off field_ before field_ is deleted.
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        free_common_graphics();
        std::filesystem::current_path(previous_);
    }

    // Sums R, G and B of one pixel, so the result runs from 0 (black) to 765 and alpha is ignored;
    // if the read fails, the failure is recorded and the zeroed buffer gives 0.
    int brightness_at(int x, int y)
    {
        unsigned char rgba[4] = {};
        EXPECT_EQ(test_read_pixels(field_, x, y, 1, 1, rgba), 0);
        return rgba[0] + rgba[1] + rgba[2];
    }

    int field_ = -1;
    std::string previous_;
};

// One layer-2 update of kind 21 draws the flash; fifteen samples at the corners, the edges and the
// gaps between columns must all be lit and all equal, so the flash covers the field evenly rather
// than only near its origin.
TEST_F(EffectsDrawTest, PulseLightsTheWholeFieldThoughItsPictureIsTenThousandTimesLarger)
{
    spawn_effect(21, 0, 0, 0, 0, 0.0, 2, 1.0);
    update_effect_layer(2);
    // between and beside the four columns (x 24-88, 136-200, 248-312, 360-424)
    const int xs[] = {2, 110, 224, 336, 445};
    const int ys[] = {1, 112, 222};
    int first = brightness_at(xs[0], ys[0]);
    EXPECT_GT(first, 0);
    for (int x : xs)
        for (int y : ys) EXPECT_EQ(brightness_at(x, y), first) << x << ", " << y;
}

TEST_F(EffectsDrawTest, EveryParticleOfABigFightOnALoadedStageFreesItself)
{
    // Loads the balance and a full stage with a fixed seed, so the fight replays identically on
    // every run.
    load_balance();
    stage_id = 1;
    difficulty = 2;
    replay_mode = 3;
    reset_run_state(1);
    run.random_seed = 7;
    ASSERT_TRUE(open_stage());
    double x = player.player_x, y = player.player_y;
    // on the ground, so fragments and debris land, bounce and stop on the terrain
    explode_huge(1, x, y);
    explode_huge_std2(2, x + 40, y, 1);
    explode_player_robot(1, x - 40, y);
    for (int i = 0; i < 60; ++i) {
        // Cycles kinds 22 to 26 with directions 640 to 876 at speed 2; odd i start at frame 6,
        // which covers the particles' later pictures.
        short slot = spawn_effect(22 + i % 5, 0, x, y - 16, static_cast<short>(640 + i * 4), 2.0, 1, 1.0);
        if (slot >= 0 && i % 2) effect_table[slot].frame = 6;
    }
    int frames = 0;
    auto any_live = [] {
        for (const Effect& e : effect_table)
            if (e.state != 0) return true;
        return false;
    };
    // The 400-update cap makes a particle that never frees itself fail EXPECT_LT instead of
    // hanging the test.
    while (any_live() && frames < 400) {
        for (int layer = 0; layer < effect_layer_count; ++layer) update_effect_layer(layer);
        ++frames;
    }
    EXPECT_LT(frames, 400);
    // The loop stops right after the walk that freed the last particle, and a high-water mark
    // drops only on a later walk that finds its layer empty, so each layer is walked once more
    // before checking that it returned to its start.
    for (int layer = 0; layer < effect_layer_count; ++layer) {
        update_effect_layer(layer);
        EXPECT_EQ(effect_layer_high_water[layer], effect_layer_start[layer]);
    }
}

}  // namespace
