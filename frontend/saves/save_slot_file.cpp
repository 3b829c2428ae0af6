#include "frontend/saves/save_slot_file.h"

#include <cstdio>
#include <cstring>

#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_file.h"
#include "platform/kit_time.h"
#include "player/robots.h"
#include "player/upgrades.h"

SaveSlotEntry save_slot_list[save_slot_count];

namespace {

constexpr int checkpoint_numbers = 56;
constexpr int date_numbers = 5;
constexpr int file_capacity = 4096;   // a full line is under 1,500 bytes
constexpr int score_cap = 99999999;
constexpr int counter_cap = 100;
constexpr int omega_charge_limit = 9999;
constexpr int seed_count = 60;

void slot_path(short slot, char* out, int capacity)
{
    std::snprintf(out, static_cast<size_t>(capacity), "Option/sav/save%02d.dat", slot);
}

// The stage ids a run can stand at: the six areas, the ending, the extra area
// and the tutorial's ten stages.
bool is_known_stage(long long id)
{
    return (id >= 1 && id <= 25) || id == 29 || id == 30 || (id >= 201 && id <= 210);
}

// Decimal numbers separated by blanks and line ends. Anything else (a sign
// without digits, garbage after a digit, a number of more than ten digits)
// makes the file unreadable.
int parse_numbers(const char* text, long long* out, int capacity)
{
    int count = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == '\0') return count;
        if (count == capacity) return -1;
        bool negative = *p == '-';
        if (negative) ++p;
        if (*p < '0' || *p > '9') return -1;
        long long value = 0;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            if (++digits > 10) return -1;
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') return -1;
        out[count++] = negative ? -value : value;
    }
}

bool in_range(long long v, long long lowest, long long highest) { return v >= lowest && v <= highest; }

const int days_in_month[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool is_leap_year(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The kit's date function never writes a day the month lacks; a file that
// holds one was not written by the game.
bool is_valid_date(long long year, long long month, long long day)
{
    if (!in_range(year, 1970, 9999) || !in_range(month, 1, 12)) return false;
    int last_day = days_in_month[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
    return in_range(day, 1, last_day);
}

// One checkpoint from its 56 numbers; false, with *out partly filled, when a
// value lies outside what a run can hold.
bool parse_checkpoint(const long long* n, Checkpoint* out)
{
    int i = 0;
    long long stage = n[i++];
    if (!is_known_stage(stage)) return false;
    out->stage_id = static_cast<short>(stage);
    RunState& r = out->run;
    if (!in_range(n[i], 0, score_cap)) return false;
    r.score = static_cast<int>(n[i++]);
    short* counters[] = {&r.turn_count, &r.omega_use_count, &r.switch_count};
    for (short* c : counters) {
        if (!in_range(n[i], 0, counter_cap)) return false;
        *c = static_cast<short>(n[i++]);
    }
    int tracks_at_top = 0;
    for (int& level : r.upgrade_level) {
        if (!in_range(n[i], 0, upgrade_top_level)) return false;
        level = static_cast<int>(n[i++]);
        if (level == upgrade_top_level) ++tracks_at_top;
    }
    // A run is given five upgrade points at most (one at each of areas 2-6,
    // or five in the extra area, which starts from none), so the game never
    // saves every track at its top. Loaded, such a run would meet an upgrade
    // screen whose point has no track to go to: the screen could only be
    // left by returning to the title.
    if (tracks_at_top == upgrade_track_count) return false;
    for (int robot = 0; robot < robot_count; ++robot) {
        for (int k = 0; k < 2; ++k) {
            if (!in_range(n[i], 0, omega_charge_limit)) return false;
            r.omega_charges[robot][k] = static_cast<int>(n[i++]);
        }
        if (!in_range(n[i], 0, robot_max_hp[robot])) return false;
        r.robot_hp[robot] = static_cast<int>(n[i++]);
    }
    long long remaining = n[i++];
    long long size = n[i++];
    long long current = n[i++];
    long long seed = n[i++];
    // size 0: a run's first stage is saved before its sortie has picked
    // the party (the autosave of area 1 holds such a checkpoint)
    if (!in_range(size, 0, party_max_picks) || !in_range(remaining, 0, size) || !in_range(current, 0, robot_count - 1) ||
        !in_range(seed, 0, seed_count - 1))
        return false;
    r.robots_remaining = static_cast<int>(remaining);
    r.party_size = static_cast<int>(size);
    r.current_robot = static_cast<int>(current);
    r.random_seed = static_cast<int>(seed);
    for (int& member : r.party) {
        if (!in_range(n[i], 0, robot_count - 1)) return false;
        member = static_cast<int>(n[i++]);
    }
    if (!in_range(n[i], 0, size > 0 ? size - 1 : 0)) return false;
    r.party_slot = static_cast<int>(n[i++]);
    return i == checkpoint_numbers;
}

}   // namespace

bool parse_save_slot_bytes(const uint8_t* bytes, size_t size, SaveSlotContents* parsed)
{
    if (!bytes || size > file_capacity) return false;
    char text[file_capacity + 1];
    std::memcpy(text, bytes, size);
    text[size] = '\0';
    // a NUL inside the line would hide the rest of it from the parser
    if (std::strlen(text) != size) return false;
    long long n[save_slot_numbers];
    if (parse_numbers(text, n, save_slot_numbers) != save_slot_numbers) return false;

    SaveSlotHeader& h = parsed->header;
    if (!is_valid_date(n[0], n[1], n[2]) || !in_range(n[3], 0, 23) || !in_range(n[4], 0, 59) || !in_range(n[5], 0, 4))
        return false;
    h.year = static_cast<int>(n[0]);
    h.month = static_cast<int>(n[1]);
    h.day = static_cast<int>(n[2]);
    h.hour = static_cast<int>(n[3]);
    h.minute = static_cast<int>(n[4]);
    h.difficulty = static_cast<short>(n[5]);
    const long long* numbers = n + date_numbers + 1;
    for (int k = 0; k < 2; ++k) {
        if (!parse_checkpoint(numbers + k * checkpoint_numbers, &parsed->checkpoint[k])) return false;
    }
    h.stage_id = parsed->checkpoint[1].stage_id;
    h.score = parsed->checkpoint[1].run.score;
    return true;
}

namespace {

// The whole file into a scratch record; nothing of the game changes here.
bool read_slot_file(short slot, SaveSlotContents* parsed)
{
    if (slot < 0 || slot >= save_slot_count) return false;
    char path[64];
    slot_path(slot, path, sizeof path);
    static uint8_t bytes[file_capacity];
    int64_t size = file_read_whole(path, bytes, file_capacity);
    if (size < 0 || size > file_capacity) return false;
    return parse_save_slot_bytes(bytes, static_cast<size_t>(size), parsed);
}

int append_checkpoint(char* out, int capacity, const Checkpoint& c)
{
    const RunState& r = c.run;
    int n = std::snprintf(out, static_cast<size_t>(capacity), " %d %d %d %d %d", c.stage_id, r.score, r.turn_count,
                          r.omega_use_count, r.switch_count);
    for (int level : r.upgrade_level)
        n += std::snprintf(out + n, static_cast<size_t>(capacity - n), " %d", level);
    for (int robot = 0; robot < robot_count; ++robot) {
        n += std::snprintf(out + n, static_cast<size_t>(capacity - n), " %d %d %d", r.omega_charges[robot][0],
                           r.omega_charges[robot][1], r.robot_hp[robot]);
    }
    n += std::snprintf(out + n, static_cast<size_t>(capacity - n), " %d %d %d %d", r.robots_remaining, r.party_size,
                       r.current_robot, r.random_seed);
    for (int member : r.party)
        n += std::snprintf(out + n, static_cast<size_t>(capacity - n), " %d", member);
    n += std::snprintf(out + n, static_cast<size_t>(capacity - n), " %d", r.party_slot);
    return n;
}

}   // namespace

void format_save_slot_date(const SaveSlotHeader& h, char* out, int capacity)
{
    // the checked date always fits; a bounded write all the same
    int n = std::snprintf(out, static_cast<size_t>(capacity), "%04d/%02d/%02d %02d:%02d", h.year, h.month, h.day,
                          h.hour, h.minute);
    if (n < 0 && capacity > 0) out[0] = '\0';
}

void format_save_slot_stage(const SaveSlotHeader& h, char* out, int capacity)
{
    const char* label = h.difficulty >= 0 && h.difficulty <= 4 ? difficulty_labels[h.difficulty] : "";
    int n = std::snprintf(out, static_cast<size_t>(capacity), "%6s %d-%d", label, area_of_stage(h.stage_id),
                          stage_in_area(h.stage_id));
    if (n < 0 && capacity > 0) out[0] = '\0';
}

uint8_t read_save_slot(short slot, uint8_t header_only, SaveSlotHeader* header)
{
    static SaveSlotContents parsed;
    if (!read_slot_file(slot, &parsed)) return 0;
    if (header_only) {
        if (header) *header = parsed.header;
        return 1;
    }
    difficulty = parsed.header.difficulty;
    checkpoints[0] = parsed.checkpoint[0];
    checkpoints[1] = parsed.checkpoint[1];
    run = checkpoints[1].run;
    stage_id = checkpoints[1].stage_id;
    // a run resumed at an area's first stage restarts the area from there
    if (stage_in_area(stage_id) == 1) {
        save_checkpoint(0);
        save_checkpoint(1);
    }
    last_difficulty = difficulty;
    return 1;
}

bool write_save_slot(short slot)
{
    if (replay_mode == 1 || replay_mode == 2) return false;
    if (slot < 0 || slot >= save_slot_count) return false;
    DateTime now = {};
    time_get_date_time(&now);
    static char text[file_capacity];
    int n = std::snprintf(text, sizeof text, "%d %d %d %d %d %d", now.year, now.month, now.day, now.hour, now.minute,
                          difficulty);
    for (const Checkpoint& c : checkpoints)
        n += append_checkpoint(text + n, static_cast<int>(sizeof text) - n, c);
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "\r\n");
    if (file_make_dirs("Option/sav") != 0) return false;
    char path[64];
    slot_path(slot, path, sizeof path);
    return file_write_whole_atomic(path, text, n) == 0;
}

void read_save_slot_list(uint8_t save_mode)
{
    int first = save_mode ? 1 : 0;
    for (int e = 0; e < save_slot_count; ++e) {
        SaveSlotEntry& entry = save_slot_list[e];
        entry = {};
        entry.score = -1;
        int slot = first + e;
        SaveSlotHeader h;
        if (slot >= save_slot_count || !read_save_slot(static_cast<short>(slot), 1, &h)) continue;
        entry.exists = 1;
        format_save_slot_date(h, entry.date_text, save_slot_text_capacity);
        format_save_slot_stage(h, entry.list_text, save_slot_text_capacity);
        entry.score = h.score;
    }
}
