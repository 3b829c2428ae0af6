#include <algorithm>

#include "core/geometry/terrain.h"

// Both searches look at no more than 6 + 6 tiles: a point deep inside a
// mass climbs at most 6 tiles to its edge.
constexpr int search_rows = 6;

static double search_terrain(double x, double y, int direction, double* column_x, short* column_out,
                             short* row_out, short* word_out) {
    // direction +1: the ground below; -1: the ceiling above
    int column = tile_index_of(x);
    int start_row = tile_index_of(y);
    double result = direction > 0 ? map_height * 32.0 : map_height * -32.0;
    if (column < 0 || column >= map_width || column >= map_grid_columns) {
        return result;
    }

    int found_row = start_row;
    for (int i = 0; i < search_rows; i++) {
        int row = start_row + direction * i;
        if (!is_tile_inside_map(column, row)) {
            break;
        }
        if (tile_collision[row][column] > 0) {
            found_row = row;
            break;
        }
    }

    int top_row = start_row;
    short top_word = 0;
    bool found = false;
    for (int i = 0; i < search_rows; i++) {
        int row = found_row - direction * i;
        if (!is_tile_inside_map(column, row)) {
            break;
        }
        short word = tile_collision[row][column];
        if (word == 0) {
            break;
        }
        if (word > 0) {
            result = direction > 0 ? tile_size * row : tile_size * row + tile_size;
            top_row = row;
            top_word = word;
            found = true;
        }
    }

    if (column_out) {
        *column_out = static_cast<short>(column);
    }
    if (row_out) {
        // a point far outside the map reports a row that still fits a short
        *row_out = static_cast<short>(std::clamp(top_row, -32768, 32767));
    }
    if (word_out) {
        *word_out = top_word;
    }
    if (found && column_x) {
        *column_x = tile_size * column;
    }
    return result;
}

double find_ground_below(double x, double y, double* column_x, short* column, short* row, short* tile_word) {
    return search_terrain(x, y, 1, column_x, column, row, tile_word);
}

double find_ceiling_above(double x, double y, double* column_x, short* column, short* row, short* tile_word) {
    return search_terrain(x, y, -1, column_x, column, row, tile_word);
}
