// Arbitrary bytes read as an FMF map: the header checks, every chip read in
// and around the map, and the chips of its top-left corner applied to the
// world grids as a stage load would.
#include <cstddef>
#include <cstdint>

#include "core/stage/fmf_map.h"
#include "core/stage/map_pieces.h"
#include "core/geometry/terrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FmfMap map;
    if (!parse_fmf_map(map, data, size)) return 0;
    int width = map.width < 48 ? static_cast<int>(map.width) : 48;
    int height = map.height < 48 ? static_cast<int>(map.height) : 48;
    long long sum = 0;
    for (int layer = -1; layer <= map.layer_count; ++layer)
        for (int y = -1; y <= height; ++y)
            for (int x = -1; x <= width; ++x) sum += get_fmf_chip(map, layer, x, y);
    map_width = static_cast<short>(width);
    map_height = static_cast<short>(height);
    static StageLoadLists lists;
    clear_stage_load_lists(lists);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) stamp_map_cell(lists, map, x, y, x, y);
    thin_item_carriers(lists);
    release_fmf_map(map);
    return sum == 1 ? 1 : 0;
}
