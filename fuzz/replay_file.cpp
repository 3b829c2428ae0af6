// Arbitrary bytes read as a replay file: sign-extended into entries, started
// for playback, and every entry read back as the sortie and upgrade screens
// read them (picked grid cells, upgrade levels), stopping where the stream
// ends or a value is out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/settings/input.h"
#include "core/world/scene_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint16_t> entries(size);
    for (size_t i = 0; i < size; ++i)
        entries[i] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(data[i])));
    if (!start_replay_playback(entries, size % 2 ? 1 : 2)) return 0;
    if (difficulty < 0 || difficulty > 4) std::abort();
    if (stage_id != 1 && stage_id != 29) std::abort();
    int value = 0;
    while (read_replay_entry(0, size % 3 ? 11 : 3, &value)) {
        if (value < 0 || value > 11) std::abort();
    }
    return 0;
}
