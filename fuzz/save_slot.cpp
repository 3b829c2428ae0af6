// Arbitrary bytes read as a save slot: the parser and its range checks. A
// slot that passes must hold only values a run can index with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/saves/save_slot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SaveSlotContents parsed;
    if (!parse_save_slot_bytes(data, size, &parsed)) return 0;
    for (const Checkpoint& c : parsed.checkpoint) {
        const RunState& r = c.run;
        // a party of none is a save taken before a new run's first sortie:
        // nobody picked yet, nobody left, and the slot index still usable
        const bool before_first_sortie = r.party_size == 0 && r.party_slot == 0 && r.robots_remaining == 0;
        const bool picked = r.party_size >= 1 && r.party_size <= 3 && r.party_slot >= 0 &&
                            r.party_slot < r.party_size && r.robots_remaining >= 0 &&
                            r.robots_remaining <= r.party_size;
        if ((!before_first_sortie && !picked) || r.current_robot < 0 || r.current_robot >= robot_count)
            std::abort();
        for (int member : r.party) {
            if (member < 0 || member >= robot_count) std::abort();
        }
    }
    if (parsed.header.difficulty < 0 || parsed.header.difficulty > 4) std::abort();
    return 0;
}
