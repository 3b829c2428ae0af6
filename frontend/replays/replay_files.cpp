/*
 * Saves the replay stream to files in the "replay" folder, lists those files with their
 * modification times, and loads one back into playback. Each 16-bit stream entry is stored as its
 * low byte, and loading sign-extends each byte, so only entries from -128 to 127 come back
 * unchanged. list_replay_files fills the global replay_names and replay_dates arrays, and the list
 * screen reads them by index. Loading builds the path from a bare file name, such as one of those
 * listed.
 */
#include "frontend/replays/replay_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_file.h"
#include "platform/kit_time.h"

char replay_names[replay_list_capacity][replay_text_capacity];
char replay_dates[replay_list_capacity][replay_text_capacity];

namespace {

constexpr char replay_folder[] = "replay";
constexpr int difficulty_count = 5;
// A long run records two entries a frame; a day of play is far below this.
constexpr int64_t replay_file_capacity = 64 * 1024 * 1024;

}   // namespace

void format_replay_file_name(uint8_t extra, short difficulty_index, int score, char* out, int capacity)
{
    // EXTRA takes precedence over the difficulty, and an index outside 0-4 gives "UNKNOWN". The
    // score is zero-padded to nine digits, so a score of 1234 ends in "-000001234pts.rpy".
    const char* label = extra ? "EXTRA"
                        : difficulty_index >= 0 && difficulty_index < difficulty_count ? difficulty_names[difficulty_index]
                                                                                        : "UNKNOWN";
    std::snprintf(out, static_cast<size_t>(capacity), "%s/%s-%09dpts.rpy", replay_folder, label, score);
}

bool save_replay_file(uint8_t extra)
{
    char path[96];
    format_replay_file_name(extra, difficulty, run.score, path, sizeof path);
    // replay_cursor is clamped to 0 through the stream size, so a stray cursor cannot read past
    // the stream.
    int count = replay_cursor;
    if (count < 0) count = 0;
    if (count > static_cast<int>(replay_stream.size())) count = static_cast<int>(replay_stream.size());
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(replay_stream[static_cast<size_t>(i)] & 0xFF);
    // When the folder cannot be made, nothing is written and the result is false.
    if (file_make_dirs(replay_folder) != 0) return false;
    return file_write_whole_atomic(path, bytes.data(), count) == 0;
}

int list_replay_files()
{
    int count = 0;
    FileFindInfo info;
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "%s/*.rpy", replay_folder);
    intptr_t search = file_disk_find_first(pattern, &info);
    // -1 means no match or no folder, and gives an empty list.
    if (search == -1) return 0;
    do {
        // A continue in a do-while jumps to the loop condition, so skipped entries still advance
        // the search and still count toward nothing.
        if (info.attributes & FILE_ATTRIBUTE_DIR) continue;
        size_t length = std::strlen(info.name);
        // The length bounds keep each name, with its terminator, within the 32-byte row.
        if (length < replay_name_min || length > replay_name_max) continue;
        std::memcpy(replay_names[count], info.name, length + 1);
        DateTime t = {};
        time_file_time_to_local(info.last_write_time, &t);
        std::snprintf(replay_dates[count], replay_text_capacity, "(%04d/%02d/%02d %02d:%02d:%02d)", t.year, t.month,
                      t.day, t.hour, t.minute, t.second);
        ++count;
    } while (count < replay_list_capacity && file_disk_find_next(search, &info) == 0);
    file_disk_find_close(search);
    return count;
}

bool load_replay_file(const char* name)
{
    // Empty names and names with a separator or ".." are refused, so only files directly inside
    // the replay folder are read.
    if (!name || !*name || std::strchr(name, '/') || std::strchr(name, '\\') || std::strstr(name, "..")) return false;
    char path[96];
    std::snprintf(path, sizeof path, "%s/%s", replay_folder, name);
    int64_t size = file_get_size(path);
    // The size is checked against the cap before any buffer is allocated.
    if (size < 0 || size > replay_file_capacity) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // An empty file reads nothing and goes to playback as an empty stream.
    if (size > 0 && file_read_whole(path, bytes.data(), size) != size) return false;
    std::vector<uint16_t> entries(bytes.size());
    // readers sign-extend each byte to the 16-bit entry the stream holds
    for (size_t i = 0; i < bytes.size(); ++i)
        entries[i] = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(bytes[i])));
    // Whether the file is accepted is up to start_replay_playback, which gets the whole decoded
    // stream.
    return start_replay_playback(entries, 1);
}
