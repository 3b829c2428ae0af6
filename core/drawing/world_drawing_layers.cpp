// The background layers and the two chip layers.
#include "core/assets/asset_tables.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/drawing/frame.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/drawing/world_drawing.h"
#include "platform/kit_gfx.h"

namespace {

// These counts are one more than 448 / 16 and 224 / 16, which covers the partly shown chip at each
// edge.
constexpr int chip_columns_drawn = 29;
constexpr int chip_rows_drawn = 15;

void set_stage_tint()
{
    // k is the stage's place in its group: 1-4 below stage 201 and 1-10 from 201 up, where 0
    // stands for the last place.
    int k = stage_id < 201 ? stage_id % 4 : stage_id % 10;
    // Warm tint for place 3 and up and for the last place; cool tint for place 1, except in area
    // 8; neutral otherwise.
    if (k == 0 || k >= 3) gfx_set_draw_brightness(255, 192, 224);
    else if (k == 1 && area_of_stage(-1) != 8) gfx_set_draw_brightness(192, 224, 255);
    else gfx_set_draw_brightness(255, 255, 255);
}

int trunc_int(double v) { return static_cast<int>(trunc_toward_zero(v)); }

// Edge pieces of one exposed tile of chip layer 1, in the order up, down, left, right, corners.
void draw_edge_pieces(int chip, short word, int f, int g)
{
    const int* sprites = chip_sprites[1];
    // The edge pieces come from the 64-chip block that holds the chip, offset from the first chip
    // of that block.
    int base = chip / 64 * 64;
    auto put = [&](int piece, int x, int y) { gfx_draw_graphic(x, y, sprites[base + piece], 1); };
    bool up = word & edge_bit_up, down = word & edge_bit_down, left = word & edge_bit_left,
         right = word & edge_bit_right;
    // A cleared neighbour bit marks an open side: one piece is drawn outside the tile and one
    // inside it.
    if (!up) {
        put(12, f, g - 16);
        put(28, f, g);
    }
    if (!down) {
        put(13, f, g);
        put(29, f, g + 16);
    }
    if (!left) {
        put(44, f - 16, g);
        put(45, f, g);
    }
    if (!right) {
        put(60, f, g);
        put(61, f + 16, g);
    }
    // A corner piece is drawn only where both adjoining sides are closed but the diagonal
    // neighbour is open.
    if (!(word & edge_bit_up_left) && up && left) {
        put(46, f, g);
        put(14, f - 16, g - 16);
    }
    if (!(word & edge_bit_up_right) && up && right) {
        put(47, f, g);
        put(15, f + 16, g - 16);
    }
    if (!(word & edge_bit_down_left) && down && left) {
        put(62, f, g);
        put(30, f - 16, g + 16);
    }
    if (!(word & edge_bit_down_right) && down && right) {
        put(63, f, g);
        put(31, f + 16, g + 16);
    }
}

}  // namespace

void draw_background_layer(int layer)
{
    if (layer < 0 || layer >= background_layer_count || !background_layer_shown[layer] || fast_forward_phase != 0)
        return;
    int width = background_map_width, height = background_map_height;
    if (width <= 0 || height <= 0) return;
    set_stage_tint();
    double sx = background_scroll_x[layer], sy = background_scroll_y[layer];
    // The visible range of 32-pixel tiles is taken from the layer's own scroll.
    int first_row = trunc_int(-sy / 32), last_row = trunc_int((playfield_height - sy) / 32);
    int first_column = trunc_int(-sx / 32), last_column = trunc_int((playfield_width - sx) / 32);
    int origin_x = trunc_int(screen_shake.offset_x + sx), origin_y = trunc_int(screen_shake.offset_y + sy);
    for (int row = first_row; row <= last_row; ++row) {
        if (row < 0) continue;
        int r = row;
        // With vertical wrap the rows repeat; without it the first row past the map ends the loop.
        if (background_wrap_y == 1) r = row % height;
        else if (row >= height) break;
        int y = origin_y + 32 * row;
        for (int column = first_column; column <= last_column; ++column) {
            int c = column;
            // a wrapped layer scrolled right of its start repeats its last columns there
            if (background_wrap_x == 1) c = (column % width + width) % width;
            else if (column < 0 || column >= width) break;
            int x = origin_x + 32 * column;
            // Tiles lying entirely outside the play field plus a 16-pixel margin are skipped.
            if (x + 16 < -16 || x + 16 > playfield_width + 16) continue;
            int id = background_map[layer][r][c];
            // Ids outside 0 to background_tile_ids - 1 leave the cell empty.
            if (id >= 0 && id < background_tile_ids) gfx_draw_graphic(x, y, background_tile_sprites[layer][id], 1);
        }
    }
    gfx_set_draw_brightness(255, 255, 255);
}

void draw_chip_layer(int layer)
{
    if (layer < 0 || layer >= chip_layer_count || !chip_layer_shown[layer] || fast_forward_phase != 0) return;
    if (map_width <= 0 || map_height <= 0) return;
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    set_stage_tint();
    // The scroll divided by 16 gives the first visible chip. The modulo below wraps the map in
    // both directions.
    int first_column = -(trunc_int(scroll_x) / 16), first_row = -(trunc_int(scroll_y) / 16);
    for (int i = 0; i < chip_columns_drawn; ++i) {
        int column = first_column + i;
        // a map narrower than the view scrolls right of 0; its columns left of the map are empty
        if (column < 0) continue;
        column %= map_width;
        for (int j = 0; j < chip_rows_drawn; ++j) {
            int row = first_row + j;
            if (row < 0) continue;
            row %= map_height;
            int chip = chip_map[layer][row][column];
            if (chip < 0 || chip >= chip_ids) continue;
            double centre_x = 16.0 * column + 8, centre_y = 16.0 * row + 8;
            // Each chip is culled by its centre with a radius of 8.
            if (is_outside_view(centre_x, centre_y, 8, 1.0)) continue;
            int f = world_screen_x(centre_x) - 8, g = world_screen_y(centre_y) - 8;
            gfx_draw_graphic(f, g, chip_sprites[layer][chip], 1);
            short word = tile_collision[row][column];
            // On layer 1, a collision word from 1 to edge_bits_all marks which neighbours are
            // closed, and the open sides get edge pieces.
            if (layer == 1 && word >= 1 && word <= edge_bits_all) draw_edge_pieces(chip, word, f, g);
        }
    }
    gfx_set_draw_brightness(255, 255, 255);
}
