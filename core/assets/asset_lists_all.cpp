/*
 * Gathers every non-empty picture list into the caller's array: the common list, both standard
 * sets, tile folders 1 to 8, areas 1 to 8 and 201 in both variants, and the boss parts of stage
 * ids 1 to 210. Lists are not deduplicated, so a list shared by several areas appears once per
 * area. add_list keeps counting past capacity without writing, so a first call with capacity 0
 * sizes the array.
 */
#include "core/assets/asset_lists.h"

namespace {

void add_list(PictureList list, PictureList* out, int capacity, int* count)
{
    if (list.count == 0)
        return;
    if (*count < capacity)
        out[*count] = list;
    ++*count;
}

}   // namespace

// Every list any scope can load, for tools that must cover them all.
// Returns the number of lists (which may exceed capacity).
int all_picture_lists(PictureList* out, int capacity)
{
    int count = 0;
    add_list(common_picture_list, out, capacity, &count);
    for (int set = 1; set <= 2; ++set)
        add_list(standard_set_picture_list(set), out, capacity, &count);
    for (int folder = 1; folder <= 8; ++folder)
        add_list(area_tile_list(folder), out, capacity, &count);
    const int areas[] = {1, 2, 3, 4, 5, 6, 7, 8, 201};
    for (int area : areas) {
        for (int ultra = 0; ultra <= 1; ++ultra) {
            PictureList parts[area_list_parts];
            area_picture_lists(area, ultra != 0, parts);
            for (const PictureList& part : parts)
                add_list(part, out, capacity, &count);
        }
    }
    for (int stage = 1; stage <= 210; ++stage) {
        PictureList parts[boss_list_parts];
        int n = boss_picture_lists(stage, parts);
        for (int i = 0; i < n; ++i)
            add_list(parts[i], out, capacity, &count);
    }
    return count;
}
