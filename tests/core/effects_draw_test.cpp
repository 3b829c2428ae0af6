// Particles drawn on the software renderer, headless, on the generated data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/angles.h"
#include "core/assets.h"
#include "core/camera.h"
#include "core/effect.h"
#include "core/scene_state.h"
#include "core/world_reset.h"
#include "platform/kit.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

class EffectsDrawTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        // The working directory is switched to the generated data so the common graphics load from
        // there; TearDown switches back to previous_.
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(generated_data_folder());
        gfx_set_transparent_color(255, 0, 255);
        reset_asset_tables();
        load_common_graphics();
        build_angle_tables();
        reset_stage_objects();
        stage_id = 1;
        scroll_x = scroll_y = 0;
        // The 448x224 field is the draw target that the effect layer is rendered onto and that
        // brightness_at reads back.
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

    int brightness_at(int x, int y)
    {
        // Sums red, green and blue of one pixel (0 to 765); on a failed read the zeroed buffer
        // gives 0.
        unsigned char rgba[4] = {};
        EXPECT_EQ(test_read_pixels(field_, x, y, 1, 1, rgba), 0);
        return rgba[0] + rgba[1] + rgba[2];
    }

    int field_ = -1;
    std::string previous_;
};

TEST_F(EffectsDrawTest, PulseLightsTheWholeFieldThoughItsPictureIsTenThousandTimesLarger)
{
    // A kind 21 effect at the origin on layer 2; the field is read only after
    // update_effect_layer(2) has run.
    spawn_effect(21, 0, 0, 0, 0, 0.0, 2, 1.0);
    update_effect_layer(2);
    // between and beside the four columns (x 24-88, 136-200, 248-312, 360-424)
    const int xs[] = {2, 110, 224, 336, 445};
    const int ys[] = {1, 112, 222};
    // All 15 samples must equal this first, non-black one, at the corners, the edges and between
    // the columns alike.
    int first = brightness_at(xs[0], ys[0]);
    EXPECT_GT(first, 0);
    for (int x : xs)
        for (int y : ys) EXPECT_EQ(brightness_at(x, y), first) << x << ", " << y;
}

}  // namespace
