// The bitmap font draws character code c with glyph c. On the placeholder
// data set, whose glyph cell c shows character c, the time-limit line must
// therefore come out on the screen as the very characters it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/assets/asset_tables.h"
#include "core/assets/assets.h"
#include "core/drawing/frame.h"
#include "core/stage/stage_state.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

// The placeholder font's 3 x 5 shapes, one row per number, bit 2 the left column.
struct Shape {
    char c;
    uint8_t rows[5];
};
const Shape shapes[] = {
    {'T', {7, 2, 2, 2, 2}}, {'I', {7, 2, 2, 2, 7}}, {'M', {5, 7, 7, 5, 5}}, {'E', {7, 4, 6, 4, 7}},
    {'L', {4, 4, 4, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'5', {7, 4, 7, 1, 7}}, {'9', {7, 5, 7, 1, 7}},
    {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}},
};

const Shape* shape_of(char c)
{
    for (const Shape& s : shapes) {
        if (s.c == c) return &s;
    }
    return nullptr;
}

class BitmapFont : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(generated_data_folder());
        gfx_set_transparent_color(255, 0, 255);
        reset_asset_tables();
        load_common_graphics();
        previous_surface_ = screen_surface;
        screen_surface = gfx_create_screen(screen_width, screen_height, 0);
        ASSERT_GT(screen_surface, 0);
    }
    void TearDown() override
    {
        gfx_delete_graphic(screen_surface);
        screen_surface = previous_surface_;
        free_common_graphics();
        std::filesystem::current_path(previous_);
    }
    std::string previous_;
    int previous_surface_ = -1;
};

}  // namespace

TEST_F(BitmapFont, TheTimeLimitLineShowsItsOwnCharacters)
{
    // 3599 frames left: "TIME LIMIT 00:59", character i centred on (8 + 8 i, 21)
    player.time_limit = 3599;
    frame_counter = 2;
    staff_roll_running = 0;
    staff_roll_enemy = -1;
    clear_timer = 0;
    fast_forward_phase = 0;
    fade_alpha = 0;
    screen_flash = 0;
    time_out_fade = 0;
    playfield_drawn = 0;
    draw_stage_texts();

    const std::string line = "TIME LIMIT 00:59";
    // a 10 x 10 cell centred on the point; the shape sits 2 pixels in and 1
    // down, each of its dots 2 pixels wide, its second and fourth rows 2
    // pixels tall and the others 1: lines 1, 2-3, 4, 5-6 and 7 of the cell
    const int row_of_line[10] = {-1, 0, 1, 1, 2, 3, 3, 4, -1, -1};
    std::vector<unsigned char> rgba(static_cast<size_t>(8 * line.size() + 8) * 10 * 4);
    const int left = 3;
    const int top = 16;
    const int width = static_cast<int>(8 * line.size() + 8);
    ASSERT_EQ(test_read_pixels(screen_surface, left, top, width, 10, rgba.data()), 0);
    for (size_t i = 0; i < line.size(); ++i) {
        const Shape* shape = shape_of(line[i]);
        ASSERT_NE(shape, nullptr) << line[i];
        std::string drawn, expected;
        for (int y = 0; y < 10; ++y) {
            int row = row_of_line[y];
            for (int x = static_cast<int>(8 * i); x < static_cast<int>(8 * i) + 10; ++x) {
                bool lit = rgba[(static_cast<size_t>(y) * width + x) * 4] > 128;
                int col = (x - static_cast<int>(8 * i) - 2) / 2;
                bool inside = x - static_cast<int>(8 * i) >= 2 && col < 3 && row >= 0;
                drawn += lit ? '#' : '.';
                expected += inside && (shape->rows[row] & (4 >> col)) ? '#' : '.';
            }
            drawn += '/';
            expected += '/';
        }
        EXPECT_EQ(drawn, expected) << "character " << i << " '" << line[i] << "'";
    }
}
