/*
 * Shorthand for writing picture-load list entries. ONE and ONE_SIZED give a piece count of 0,
 * which the loader treats as one whole picture, while CUT names a divided sheet. The short
 * constants name the tables these lists fill.
 */
#pragma once

// Shorthand for the file-list tables only.
#include <cstddef>

#include "core/assets/asset_lists.h"

#define PLACEHOLDER_PATH "data/enemy/dummy.bmp"
// A single picture; the generator makes it 32 x 32 unless sized.
#define ONE(path, table, row, column) {path, 0, 0, 0, 32, 32, table, row, column}
#define ONE_SIZED(path, w, h, table, row, column) {path, 0, 0, 0, w, h, table, row, column}
#define CUT(path, n, c, r, w, h, table, row, column) {path, n, c, r, w, h, table, row, column}
// Fills a slot with the placeholder picture at the default 32 x 32.
#define DUMMY(table, row, column) ONE(PLACEHOLDER_PATH, table, row, column)

// N is deduced from the array reference, so passing a pointer does not compile.
template <typename T, size_t N>
constexpr int count_of(const T (&)[N])
{
    return static_cast<int>(N);
}

constexpr PictureTable EN = table_enemy;
constexpr PictureTable PA = table_enemy_part;
constexpr PictureTable FL = table_flyer;
constexpr PictureTable BU = table_bullet;
constexpr PictureTable EF = table_effect;
constexpr PictureTable EV = table_event;
