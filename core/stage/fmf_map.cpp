#include "core/stage/fmf_map.h"

#include <cstring>

#include "platform/kit_file.h"
#include "platform/kit_sys.h"

namespace {

// Far above any map the game has (640 x 320 cells, 4 layers, 16 bits is
// 1.6 MB); a header asking for more is damaged, not a map.
constexpr int64_t largest_fmf_file = 64 * 1024 * 1024;

uint32_t read_u32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int chip_bytes(const FmfMap& map) { return map.bits_per_chip == 8 ? 1 : 2; }

}  // namespace

void release_fmf_map(FmfMap& map)
{
    std::vector<uint8_t>().swap(map.data);
}

bool parse_fmf_map(FmfMap& map, const uint8_t* bytes, size_t size)
{
    release_fmf_map(map);
    if (bytes == nullptr || size < static_cast<size_t>(fmf_header_size)) return false;
    map.magic = read_u32(bytes);
    map.data_size = read_u32(bytes + 4);
    map.width = read_u32(bytes + 8);
    map.height = read_u32(bytes + 12);
    map.chip_width = bytes[16];
    map.chip_height = bytes[17];
    map.layer_count = bytes[18];
    map.bits_per_chip = bytes[19];
    if (map.magic != fmf_magic) return false;
    if (map.data_size > size - fmf_header_size) return false;
    // a header whose layers need more than its data holds would make every
    // chip read past the buffer; refuse the file rather than guess
    uint64_t needed = static_cast<uint64_t>(map.width) * map.height;
    needed *= static_cast<uint64_t>(map.layer_count) * chip_bytes(map);
    if (needed > map.data_size) return false;
    map.data.assign(bytes + fmf_header_size, bytes + fmf_header_size + map.data_size);
    return true;
}

bool load_fmf_map(FmfMap& map, const char* path)
{
    release_fmf_map(map);
    // stage maps, backgrounds and map pieces all come through here, so a
    // map that fails is named once whoever asked for it
    int64_t size = file_get_size(path);
    if (size < 0) {
        report_load_failure("map", path, "the file is missing");
        return false;
    }
    if (size < fmf_header_size || size > largest_fmf_file) {
        report_load_failure("map", path, "its size is no FMF map's");
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file_read_whole(path, bytes.data(), size) != size) {
        report_load_failure("map", path, "the file cannot be read");
        return false;
    }
    if (!parse_fmf_map(map, bytes.data(), bytes.size())) {
        report_load_failure("map", path, "it is no FMF map that can be read");
        return false;
    }
    return true;
}

int get_fmf_chip(const FmfMap& map, int layer, int x, int y)
{
    if (static_cast<uint8_t>(layer) >= map.layer_count || layer < 0 || layer > 255) return -1;
    if (static_cast<uint32_t>(x) >= map.width || static_cast<uint32_t>(y) >= map.height) return -1;
    if (map.data.empty()) return -1;
    uint64_t index = (static_cast<uint64_t>(layer) * map.height + static_cast<uint32_t>(y)) * map.width +
                     static_cast<uint32_t>(x);
    if (map.bits_per_chip == 8) {
        if (index >= map.data.size()) return -1;
        return map.data[index];
    }
    if (index * 2 + 1 >= map.data.size()) return -1;
    return map.data[index * 2] | map.data[index * 2 + 1] << 8;
}
