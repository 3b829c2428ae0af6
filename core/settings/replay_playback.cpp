#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/settings/input.h"
#include "core/world/scene_state.h"

namespace {

// Replay files store one byte per entry and their readers sign-extend it.
int entry_value(uint16_t entry) { return static_cast<int16_t>(entry); }

}  // namespace

bool start_replay_playback(const std::vector<uint16_t>& entries, short mode)
{
    // a replay file is outside input: its header picks tables by difficulty
    // and stage, so a short or out-of-range header is refused, never indexed
    if (entries.size() < replay_header_entries + 1) return false;
    int chosen_difficulty = entry_value(entries[0]);
    int start_stage = entry_value(entries[1]);
    if (chosen_difficulty < 0 || chosen_difficulty > 4) return false;
    if (start_stage != 1 && start_stage != 29) return false;
    replay_stream = entries;
    replay_cursor = replay_header_entries;
    replay_frames_past_end = 0;
    difficulty = static_cast<short>(chosen_difficulty);
    stage_id = static_cast<short>(mode == 2 ? 1 : start_stage);
    replay_mode = mode;
    return true;
}

bool read_replay_entry(int lowest, int highest, int* value)
{
    if (replay_cursor < 0 || replay_cursor >= static_cast<int>(replay_stream.size())) return false;
    int v = entry_value(replay_stream[static_cast<size_t>(replay_cursor)]);
    if (v < lowest || v > highest) return false;
    ++replay_cursor;
    *value = v;
    return true;
}
