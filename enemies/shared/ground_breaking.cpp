// Breaking blocks in a rectangle, the ground under a heavy body, and the
// search for a spot a jumping body can land on.
#include "core/drawing/frame.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/solid_tile.h"

namespace {

constexpr int block_damage = 9999;
constexpr int unbreakable_from = 100000;
constexpr int landing_search_columns = 27;

// Only durability from 1 to 99999 is breakable; 0, negative values and anything from 100000 up are
// not.
bool breakable_block(int column, int row)
{
    if (!is_tile_inside_map(column, row)) return false;
    int d = tile_durability[row][column];
    return d != 0 && d < unbreakable_from && d > 0;
}

// True when no solid tile lies in any row below the given one, down to the map bottom.
bool open_below(int column, int row)
{
    for (int r = row + 1; r < map_height; ++r)
        if (is_solid_tile(column, r)) return false;
    return true;
}

// Ground to land on is three solid tiles side by side in one row, centred on column k.
bool is_landing_ground(int k, int r)
{
    return is_solid_tile(k - 1, r) && is_solid_tile(k, r) && is_solid_tile(k + 1, r);
}

// The master enemy's spawn_value when its index is valid, else the map height; the landing search
// stops above this row.
int row_limit()
{
    if (master_enemy_index >= 0 && master_enemy_index < enemy_capacity)
        return enemy_table[master_enemy_index].spawn_value;
    return map_height;
}

double clamp_to_map(double x)
{
    double right = map_width * 16.0;
    return x < 0 ? 0 : x > right ? right : x;
}

}  // namespace

// Example: half_width 20 at centre 100 samples x at 80, 96 and 112, then the shortened step to
// 120.
void break_blocks_in_rect(short half_width, short half_height, double centre_x, double centre_y)
{
    double x_end = centre_x + half_width, y_end = centre_y + half_height;
    // the last step is shortened so that the far edge itself is sampled
    for (double x = centre_x - half_width;; x += 16) {
        if (x > x_end) x = x_end;
        for (double y = centre_y - half_height;; y += 16) {
            if (y > y_end) y = y_end;
            int c = tile_index_of(x), r = tile_index_of(y);
            if (breakable_block(c, r)) damage_tile(static_cast<short>(c), static_cast<short>(r), block_damage);
            if (y >= y_end) break;
        }
        if (x >= x_end) break;
    }
}

unsigned char probe_ground_under_enemy(Enemy& e, short solid_limit, int damage, unsigned char fall_check)
{
    // A body in the air breaks nothing.
    if (e.airborne) return 0;
    int first = tile_index_of(e.x - e.box_half_width);
    int last = tile_index_of(e.x + e.box_half_width);
    if (first < 0) first = 0;
    if (last > map_width - 1) last = map_width - 1;
    // The row just below the feet.
    int row = tile_index_of(e.y + e.box_bottom + 1);
    int solid = 0;
    for (int c = first; c <= last; ++c) solid += is_solid_tile(c, row) ? 1 : 0;
    // Example: three columns with solid_limit 1 and two of them solid means nothing is broken.
    if (solid > solid_limit) return 0;
    for (int c = first; c <= last; ++c) {
        // Columns are damaged left to right. With fall_check 1, the first result of 1 or 2 ends
        // the scan with whether that column is open below; otherwise every column takes damage.
        if (!is_tile_inside_map(c, row) || tile_durability[row][c] >= unbreakable_from) continue;
        int result = damage_tile(static_cast<short>(c), static_cast<short>(row), damage);
        if ((result == 1 || result == 2) && fall_check == 1) return open_below(c, row) ? 1 : 0;
    }
    return 0;
}

double find_landing_column(Enemy& e, double* ground_y, short side, double reference_x, double offset)
{
    // Half width is at least one tile, so the target stays that far inside the view.
    double hw = e.box_half_width > 16 ? e.box_half_width : 16;
    double tx;
    if (side == 0) tx = e.x > reference_x ? reference_x + offset : reference_x - offset;
    else if (side == 1) tx = reference_x + offset;
    else tx = reference_x - offset;
    double right = playfield_width - scroll_x - hw;
    if (tx > right) tx = right;
    else if (tx < hw - scroll_x) tx = hw - scroll_x;

    int c = tile_index_of(tx);
    // The search starts at a row taken from the box's height, not from the body's own row: top 32
    // and bottom 32 give row 5.
    int r0 = (e.box_bottom + e.box_top) / 16 + 1;
    int limit = row_limit();
    // Columns are tried outward from the target: for each k the right column c + k before c - k,
    // each from row r0 down to the row limit, and the first ground found wins.
    for (int k = 0; k <= landing_search_columns; ++k) {
        for (int r = r0; r < limit; ++r) {
            int found = -1;
            if (k == 0) found = is_landing_ground(c, r) ? c : -1;
            else if (is_landing_ground(c + k, r)) found = c + k;
            else if (is_landing_ground(c - k, r)) found = c - k;
            if (found < 0) continue;
            if (ground_y) *ground_y = r * 16.0;
            // The x returned is the tile's centre, and ground_y gets the row's top.
            return clamp_to_map(found * 16.0 + 8);
        }
    }
    // With no ground within 27 columns, ground_y falls back to the aim point's y and x to the
    // clamped target.
    if (ground_y) *ground_y = aim_point_y();
    return clamp_to_map(tx);
}
