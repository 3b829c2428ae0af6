// The front chip layer on the software renderer: an exposed tile gets the
// edge pieces of its chip's group on each open side and open corner, and the
// layers take the stage's tint. Each piece has a colour of its own, read back
// from the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_map.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

constexpr int group = 64;        // the chip's group starts at chip 64
constexpr int chip = group + 5;  // the drawn chip
constexpr int column = 10, row = 6;   // its cell: its top-left at (160, 96) at scroll 0

// Piece p of the group in its own colour; the chip itself white.
Rgb colour_of_piece(int piece) { return {piece * 4, 250 - piece * 3, 40}; }

class ChipLayerDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);
        stage_id = 2;   // no tint
        scroll_x = scroll_y = 0;
        screen_shake = ScreenShake{};
        fast_forward_phase = 0;
        saved_width_ = map_width;
        saved_height_ = map_height;
        map_width = 30;
        map_height = 20;
        for (int r = 0; r < map_height; ++r)
            for (int c = 0; c < map_width; ++c) {
                chip_map[1][r][c] = -1;
                tile_collision[r][c] = 0;
            }
        chip_map[1][row][column] = chip;
        saved_shown_ = chip_layer_shown[1];
        chip_layer_shown[1] = 1;
        for (int i = 0; i < group; ++i) {
            saved_[i] = chip_sprites[1][group + i];
            Rgb c = i == 5 ? Rgb{255, 255, 255} : colour_of_piece(i);
            chip_sprites[1][group + i] = box_picture(c);
        }
        field_ = gfx_create_screen(448, 224, 0);
        clear_field();
    }
    void TearDown() override
    {
        for (int i = 0; i < group; ++i) {
            gfx_delete_graphic(chip_sprites[1][group + i]);
            chip_sprites[1][group + i] = saved_[i];
        }
        chip_layer_shown[1] = saved_shown_;
        chip_map[1][row][column] = -1;
        tile_collision[row][column] = 0;
        map_width = saved_width_;
        map_height = saved_height_;
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_set_draw_brightness(255, 255, 255);
    }

    int saved_[group] = {};
    int saved_width_ = 0, saved_height_ = 0;
    uint8_t saved_shown_ = 0;
};

}  // namespace

// The nine cells around the tile (dx, dy in tiles) and the piece last drawn
// on each: an open side puts its outer piece beside the tile and its inner
// piece on it (up 12/28, down 13/29, left 44/45, right 60/61, in that order),
// an open corner between two closed sides its inner piece on the tile and its
// outer piece diagonally (up-left 46/14, up-right 47/15, down-left 62/30,
// down-right 63/31). -1: grey, 5: the chip itself.
TEST_F(ChipLayerDrawingTest, AnExposedTileGetsTheEdgePiecesOfItsOpenSidesAndCorners)
{
    constexpr short up = edge_bit_up, down = edge_bit_down, left = edge_bit_left, right = edge_bit_right;
    constexpr short ul = edge_bit_up_left, ur = edge_bit_up_right, dl = edge_bit_down_left, dr = edge_bit_down_right;
    struct Case {
        const char* what;
        short word;
        int pieces[3][3];   // [dy + 1][dx + 1]
    } cases[] = {
        {"no word", 0, {{-1, -1, -1}, {-1, 5, -1}, {-1, -1, -1}}},
        {"buried", edge_bits_all, {{-1, -1, -1}, {-1, 5, -1}, {-1, -1, -1}}},
        {"sides closed, corners open", up | down | left | right, {{14, -1, 15}, {-1, 63, -1}, {30, -1, 31}}},
        {"only the down-right corner open", edge_bits_all - dr, {{-1, -1, -1}, {-1, 63, -1}, {-1, -1, 31}}},
        {"only the up-left corner open", edge_bits_all - ul, {{14, -1, -1}, {-1, 46, -1}, {-1, -1, -1}}},
        {"only the up-right corner open", edge_bits_all - ur, {{-1, -1, 15}, {-1, 47, -1}, {-1, -1, -1}}},
        {"only the down-left corner open", edge_bits_all - dl, {{-1, -1, -1}, {-1, 62, -1}, {30, -1, -1}}},
        {"top open", edge_bits_all - up, {{-1, 12, -1}, {-1, 28, -1}, {-1, -1, -1}}},
        {"bottom open", edge_bits_all - down, {{-1, -1, -1}, {-1, 13, -1}, {-1, 29, -1}}},
        {"left open", edge_bits_all - left, {{-1, -1, -1}, {44, 45, -1}, {-1, -1, -1}}},
        {"right open", edge_bits_all - right, {{-1, -1, -1}, {-1, 60, 61}, {-1, -1, -1}}},
        {"only up closed", up, {{-1, -1, -1}, {44, 60, 61}, {-1, 29, -1}}},
        {"top open, corners below open", down | left | right, {{-1, 12, -1}, {-1, 63, -1}, {30, -1, 31}}},
        {"left and right closed", left | right, {{-1, 12, -1}, {-1, 13, -1}, {-1, 29, -1}}},
        {"up and left closed", up | left, {{14, -1, -1}, {-1, 46, 61}, {-1, 29, -1}}},
        {"every side open", dr, {{-1, 12, -1}, {44, 60, 61}, {-1, 29, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        tile_collision[row][column] = c.word;
        draw_chip_layer(1);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int piece = c.pieces[dy + 1][dx + 1];
                Rgb want = piece < 0 ? grey : piece == 5 ? Rgb{255, 255, 255} : colour_of_piece(piece);
                SCOPED_TRACE(testing::Message() << "cell " << dx << ", " << dy);
                // the cell's first and last pixels: a piece one pixel off shows
                int x = 160 + 16 * dx, y = 96 + 16 * dy;
                expect_near(pixel(x, y), want);
                expect_near(pixel(x + 15, y + 15), want);
            }
        }
    }
}

// Chip layer 0 never gets edge pieces.
TEST_F(ChipLayerDrawingTest, TheBackChipLayerHasNoEdgePieces)
{
    int saved = chip_sprites[0][chip];
    chip_sprites[0][chip] = chip_sprites[1][chip];
    chip_map[0][row][column] = chip;
    uint8_t shown = chip_layer_shown[0];
    chip_layer_shown[0] = 1;
    tile_collision[row][column] = edge_bits_all - edge_bit_up;
    draw_chip_layer(0);
    expect_near(pixel(168, 104), {255, 255, 255});
    expect_near(pixel(168, 88), grey);
    chip_layer_shown[0] = shown;
    chip_map[0][row][column] = -1;
    chip_sprites[0][chip] = saved;
}

// A hidden chip layer, a fast-forwarded frame, a layer number outside the
// two, or a map without cells draw nothing; the shown layer draws its chip.
TEST_F(ChipLayerDrawingTest, AHiddenOrSkippedChipLayerDrawsNothing)
{
    tile_collision[row][column] = edge_bits_all;   // no edge pieces: the chip alone
    struct Case {
        const char* what;
        int layer;
        uint8_t shown;
        int fast_forward;
        short width;
        bool drawn;
    } cases[] = {
        {"shown", 1, 1, 0, 30, true},        {"hidden", 1, 0, 0, 30, false},
        {"fast-forwarded", 1, 1, 1, 30, false}, {"no columns", 1, 1, 0, 0, false},
        {"layer 2", 2, 1, 0, 30, false},     {"layer -1", -1, 1, 0, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        chip_layer_shown[1] = c.shown;
        fast_forward_phase = static_cast<short>(c.fast_forward);
        map_width = c.width;
        draw_chip_layer(c.layer);
        expect_near(pixel(168, 104), c.drawn ? Rgb{255, 255, 255} : grey);
    }
    chip_layer_shown[1] = 1;
    fast_forward_phase = 0;
    map_width = 30;
}

// The stage tint: stages 3 and 4 of an area rose, stage 1 blue (but not in
// area 8), stage 2 none; the tutorial stages by their number the same way.
TEST_F(ChipLayerDrawingTest, TheLayersTakeTheStagesTint)
{
    struct Case {
        short stage;
        Rgb tint;
    } cases[] = {
        {1, {192, 224, 255}}, {2, {255, 255, 255}}, {3, {255, 192, 224}}, {4, {255, 192, 224}},
        {5, {192, 224, 255}}, {29, {255, 255, 255}}, {30, {255, 255, 255}}, {31, {255, 192, 224}},
        {201, {192, 224, 255}}, {202, {255, 255, 255}}, {203, {255, 192, 224}}, {210, {255, 192, 224}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        stage_id = c.stage;
        clear_field();
        tile_collision[row][column] = 0;
        requested_lines().clear();
        test_set_draw_recorder(note_requested_line);
        draw_chip_layer(1);
        test_set_draw_recorder(nullptr);
        expect_near(pixel(168, 104), c.tint);
        // the kit is asked for the tint itself, before the tiles
        const std::string tint = "brightness " + std::to_string(c.tint.r) + "," + std::to_string(c.tint.g) + "," +
                                 std::to_string(c.tint.b);
        auto first = std::find_if(requested_lines().begin(), requested_lines().end(),
                                  [](const std::string& l) { return l.rfind("brightness ", 0) == 0; });
        ASSERT_NE(first, requested_lines().end());
        EXPECT_EQ(*first, tint);
        // and the tint is lifted once the layer is drawn
        auto last = std::find_if(requested_lines().rbegin(), requested_lines().rend(),
                                 [](const std::string& l) { return l.rfind("brightness ", 0) == 0; });
        EXPECT_EQ(*last, "brightness 255,255,255");
    }
    stage_id = 2;
}

// The layer follows the scroll: at scroll (-37, -21) the tile's top-left
// sits at (123, 75).
TEST_F(ChipLayerDrawingTest, TilesFollowTheScroll)
{
    scroll_x = -37;
    scroll_y = -21;
    draw_chip_layer(1);
    expect_near(pixel(123, 75), {255, 255, 255});
    expect_near(pixel(138, 90), {255, 255, 255});
    expect_near(pixel(122, 75), grey);
    expect_near(pixel(139, 90), grey);
    expect_near(pixel(123, 74), grey);
    expect_near(pixel(138, 91), grey);
    scroll_x = scroll_y = 0;
}

namespace {

// Background layer 1 of 4 x 3 tiles of 32 pixels, tile (row r, column c)
// showing picture r x 4 + c in a colour of its own.
Rgb colour_of_tile(int id) { return {id * 15, 100, 200 - id * 10}; }

class BackgroundLayerDrawingTest : public ChipLayerDrawingTest {
protected:
    void SetUp() override
    {
        ChipLayerDrawingTest::SetUp();
        saved_map_width_ = background_map_width;
        saved_map_height_ = background_map_height;
        background_map_width = 4;
        background_map_height = 3;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) background_map[1][r][c] = r * 4 + c;
        for (int id = 0; id < 12; ++id) {
            saved_tiles_[id] = background_tile_sprites[1][id];
            Rgb colour = colour_of_tile(id);
            int picture = gfx_create_screen(32, 32, 0);
            gfx_set_draw_target(picture);
            gfx_draw_box(0, 0, 32, 32, gfx_make_color(colour.r, colour.g, colour.b), 1);
            background_tile_sprites[1][id] = picture;
        }
        saved_shown_1_ = background_layer_shown[1];
        background_layer_shown[1] = 1;
        clear_field();
    }
    void TearDown() override
    {
        for (int id = 0; id < 12; ++id) {
            gfx_delete_graphic(background_tile_sprites[1][id]);
            background_tile_sprites[1][id] = saved_tiles_[id];
        }
        background_map_width = saved_map_width_;
        background_map_height = saved_map_height_;
        background_layer_shown[1] = saved_shown_1_;
        background_wrap_x = background_wrap_y = 1;
        background_scroll_x[1] = background_scroll_y[1] = 0;
        ChipLayerDrawingTest::TearDown();
    }

    int saved_tiles_[12] = {};
    short saved_map_width_ = 0, saved_map_height_ = 0;
    uint8_t saved_shown_1_ = 0;
};

}  // namespace

// The layer's tiles from its own scroll: the rows and columns the view
// uncovers, repeated when the layer wraps, cut off past its edges when not.
TEST_F(BackgroundLayerDrawingTest, TilesCoverTheViewFromTheLayersScroll)
{
    struct Probe {
        int x, y;
        int id;   // -1: grey
    };
    struct Case {
        const char* what;
        double sx, sy;
        uint8_t wrap_x, wrap_y;
        Probe probes[6];
    } cases[] = {
        {"wrapping, scrolled in", -40, -62, 1, 1,
         {{0, 0, 5}, {0, 1, 5}, {0, 2, 9}, {100, 100, 8}, {447, 223, 11}, {447, 0, 7}}},
        {"not wrapping", -40, -62, 0, 0,
         {{0, 0, 5}, {0, 33, 9}, {0, 34, -1}, {100, 10, -1}, {87, 10, 11}, {88, 10, -1}}},
        {"wrapping, scrolled right of its start", 40, 0, 1, 1,
         {{10, 10, 3}, {5, 10, -1}, {45, 10, 0}, {39, 10, 3}, {40, 40, 4}, {8, 95, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        background_scroll_x[1] = c.sx;
        background_scroll_y[1] = c.sy;
        background_wrap_x = c.wrap_x;
        background_wrap_y = c.wrap_y;
        draw_background_layer(1);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            expect_near(pixel(p.x, p.y), p.id < 0 ? grey : colour_of_tile(p.id));
        }
    }
    // a hidden layer, a fast-forwarded frame, no map: nothing
    background_wrap_x = background_wrap_y = 1;
    background_scroll_x[1] = background_scroll_y[1] = 0;
    clear_field();
    background_layer_shown[1] = 0;
    draw_background_layer(1);
    expect_near(pixel(10, 10), grey);
    background_layer_shown[1] = 1;
    fast_forward_phase = 1;
    draw_background_layer(1);
    expect_near(pixel(10, 10), grey);
    fast_forward_phase = 0;
    draw_background_layer(1);
    expect_near(pixel(10, 10), colour_of_tile(0));
}

// A background tile is drawn only while its centre (x + 16) lies within
// -16..464 on the screen; the shake can push the row's ends past that.
TEST_F(BackgroundLayerDrawingTest, TilesAreCutWhereTheirCentresLeaveTheScreen)
{
    struct Case {
        double shake_x;
        int first_x, last_x;   // of the top row
    } cases[] = {{32, 32, 448}, {33, 33, 417}, {-32, -32, 416}, {-33, -1, 415}, {0, 0, 448}};
    background_wrap_x = background_wrap_y = 1;
    background_scroll_x[1] = background_scroll_y[1] = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shake_x);
        screen_shake.offset_x = c.shake_x;
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_background_layer(1);
        test_set_draw_recorder(nullptr);
        std::vector<int> top_row;
        for (const std::string& l : lines) {
            if (l.rfind("draw ", 0) != 0) continue;
            size_t at = l.find(" at ") + 4, comma = l.find(',', at);
            int x = std::stoi(l.substr(at, comma - at)), y = std::stoi(l.substr(comma + 1));
            if (y == 0) top_row.push_back(x);
        }
        std::vector<int> want;
        for (int x = c.first_x; x <= c.last_x; x += 32) want.push_back(x);
        EXPECT_EQ(top_row, want);
    }
    screen_shake = ScreenShake{};
}

// A background layer takes the stage's tint too and lifts it when drawn.
TEST_F(BackgroundLayerDrawingTest, ALayerTakesTheStagesTintAndLiftsItAfter)
{
    for (short stage : {1, 3}) {
        SCOPED_TRACE(stage);
        stage_id = stage;
        requested_lines().clear();
        test_set_draw_recorder(note_requested_line);
        draw_background_layer(1);
        test_set_draw_recorder(nullptr);
        std::vector<std::string> tints;
        for (const std::string& l : requested_lines())
            if (l.rfind("brightness ", 0) == 0) tints.push_back(l);
        const char* tint = stage == 1 ? "brightness 192,224,255" : "brightness 255,192,224";
        EXPECT_EQ(tints, (std::vector<std::string>{tint, "brightness 255,255,255"}));
    }
    stage_id = 2;
}
