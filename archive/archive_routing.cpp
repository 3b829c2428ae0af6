// Which archive stands in for a folder along a path: the table of open
// archives, the cache of the last one found, and the walk up the path.
#include <cstring>
#include <set>
#include <string>

#include "archive/archive.h"
#include "archive/archive_key.h"
#include "archive/archive_layer_internal.h"
#include "platform/kit_sys.h"

namespace {

// Slot indexes handed out and accepted by the functions below must lie in [0, max_archives); a
// path longer than max_archive_path is never opened, so it always fits in OpenArchive::path with
// its terminating NUL.
constexpr int max_archives = 4096;
constexpr size_t max_archive_path = 1040;

// One table slot. ref_count counts the successful open_archive_cached calls not yet matched by
// release_archive. A slot whose count drops below 1 stays open until close_unused_archives runs.
// path is the exact string the slot was opened by, and lookups compare against it.
struct OpenArchive {
    bool used;
    int ref_count;
    ArchiveState state;
    char path[max_archive_path + 1];
};

// The folder whose ".DXA" last served find_archive_for_path, and that archive's slot. archive is
// -1 when no slot is known or the slot was closed; the directory string then stays, so the next
// lookup reopens the archive by path.
struct LastArchiveCache {
    std::string directory;   // full path, without a trailing '/'
    int archive;
};

// Static storage, so every slot starts unused with a zero count.
OpenArchive archive_table[max_archives];
int archive_table_end = 0;   // above the highest slot in use, so lookups skip the empty rest
// Created lazily by start_archive_routing; a null impl means it was never created.
SysLock archive_lock = {nullptr};
LastArchiveCache last_archive_cache = {std::string(), -1};
std::string probe_root;   // archives are looked for only below this folder
// Paths already reported by report_refusal. start_archive_routing clears it, so each routing run
// reports a path again.
std::set<std::string> refusals_reported;

// A player who dropped in a damaged or foreign archive would otherwise see
// only a black stage: name it and the reason, once.
void report_refusal(const std::string& path, const char* reason)
{
    // insert yields false for a path already in the set, so each path is printed at most once per
    // run. A null reason prints nothing and leaves the path unrecorded.
    if (!reason || !refusals_reported.insert(path).second) return;
    std::string text = path + " was found but not read: " + reason + "; the loose files are read instead";
    sys_print_error(text.c_str());
}

// Closes every used slot with ref_count below 1, lowers archive_table_end past the trailing free
// slots, and drops a cache index that now points at a closed slot. Example: slots 0 to 3 are used
// and 2 and 3 are unreferenced, so both close and the end falls from 4 to 2.
void close_unused_archives()
{
    for (OpenArchive& a : archive_table) {
        if (a.used && a.ref_count < 1) {
            close_archive_file(&a.state);
            a.used = false;
            a.path[0] = '\0';
        }
    }
    while (archive_table_end > 0 && !archive_table[archive_table_end - 1].used) --archive_table_end;
    if (last_archive_cache.archive >= 0 && !archive_table[last_archive_cache.archive].used) {
        last_archive_cache.archive = -1;
    }
}

// Returns a slot index with its count raised by one, or -1. Each success must be balanced by
// release_archive. Search order: the hinted slot, then a scan below archive_table_end that reuses
// the first free slot, then the slot at the end, and only when the table is full, closing
// unreferenced archives to free one.
int open_archive_cached(const std::string& path, int cached_index)
{
    if (path.size() > max_archive_path) return -1;
    if (cached_index >= 0 && cached_index < max_archives) {
        OpenArchive& a = archive_table[cached_index];
        // The compare is exact, so a path spelled differently opens a second slot for the same
        // file.
        if (a.used && path == a.path) {
            ++a.ref_count;
            return cached_index;
        }
    }
    int free_slot = -1;
    for (int i = 0; i < archive_table_end; ++i) {
        OpenArchive& a = archive_table[i];
        if (a.used && path == a.path) {
            ++a.ref_count;
            return i;
        }
        if (!a.used && free_slot < 0) free_slot = i;
    }
    if (free_slot < 0 && archive_table_end < max_archives) free_slot = archive_table_end;
    if (free_slot < 0) {
        close_unused_archives();
        for (int i = 0; i < max_archives && free_slot < 0; ++i) {
            if (!archive_table[i].used) free_slot = i;
        }
        if (free_slot < 0) return -1;
    }
    OpenArchive& a = archive_table[free_slot];
    // On failure the slot stays unused and can be picked again; the refusal reason, if any, is
    // read from the state the open left behind.
    if (!open_archive_file(path.c_str(), default_archive_key_string, &a.state)) {
        report_refusal(path, a.state.refusal);
        return -1;
    }
    a.used = true;
    a.ref_count = 1;
    // The end moves only when the new slot is at or past it, keeping every used slot below it.
    if (free_slot >= archive_table_end) archive_table_end = free_slot + 1;
    std::memcpy(a.path, path.c_str(), path.size() + 1);
    return free_slot;
}

// Turns the part of a path inside an archive from the game's encoding into the archive's code
// page. The buffer allows four bytes per input byte plus four. A failed conversion returns the
// path unchanged, so the lookup goes on with the original bytes.
std::string to_archive_code_page(const std::string& path, uint32_t code_page)
{
    // the game's paths are UTF-8; names in a UTF-8 archive need no conversion
    if (code_page == 65001 || path.empty()) return path;
    std::string converted(path.size() * 4 + 4, '\0');
    int n = sys_convert_code_page(path.c_str(), static_cast<int>(path.size()), 65001, converted.data(),
                                  static_cast<int>(converted.size()), static_cast<int>(code_page));
    if (n < 0) return path;
    converted.resize(static_cast<size_t>(n));
    return converted;
}

}  // namespace

// These bracket the table and cache state. Callers pair them; the functions below do not lock on
// their own, except start and end.
void archive_layer_lock() { sys_lock_enter(&archive_lock); }
void archive_layer_unlock() { sys_lock_leave(&archive_lock); }

// nullptr for an out-of-range index or a closed slot.
ArchiveState* archive_state_at(int index)
{
    if (index < 0 || index >= max_archives || !archive_table[index].used) return nullptr;
    return &archive_table[index].state;
}

// Only decrements the count. The slot is closed later, by close_unused_archives, once its count is
// below 1.
void release_archive(int index)
{
    if (index >= 0 && index < max_archives && archive_table[index].used) --archive_table[index].ref_count;
}

// Makes the path absolute, tries the cached folder first, then walks the folders below probe_root
// from the shallowest down, opening "<folder>.DXA". The first archive that opens wins, so a
// shallower archive shadows deeper ones. Example: root "/game" and path "/game/data/bgm/a.ogg" try
// "/game/data.DXA" and then "/game/data/bgm.DXA"; if the first opens, the inner path is
// "bgm/a.ogg". On success one reference is held.
int find_archive_for_path(const char* path, std::string* inner_path)
{
    char full_buffer[4096];
    // An empty probe_root, because routing was not started or its root did not resolve, routes
    // nothing.
    if (probe_root.empty() || file_make_full_path(path, full_buffer, sizeof full_buffer) != 0) return -1;
    std::string full = full_buffer;
    int found = -1;
    std::string rest;

    const std::string& cached = last_archive_cache.directory;
    // The '/' test keeps "/game/data2/x" from matching a cached "/game/data".
    if (!cached.empty() && full.size() > cached.size() && full.compare(0, cached.size(), cached) == 0 &&
        full[cached.size()] == '/') {
        // The cached slot is only a hint: if it was closed, open_archive_cached reopens the
        // archive by path.
        found = open_archive_cached(cached + ".DXA", last_archive_cache.archive);
        if (found >= 0) {
            last_archive_cache.archive = found;
            rest = full.substr(cached.size() + 1);
        }
    }
    if (found < 0) {
        // only folders inside the game's own: a parent's archive never takes over
        std::string prefix = probe_root == "/" ? "/" : probe_root + "/";
        // The path must lie strictly below the prefix; the root itself or anything outside it
        // returns -1.
        if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) return -1;
        // Candidates end at each '/' after the prefix. The root itself is never tried, and neither
        // is the last component, which is the file. Example: prefix "/game/" and
        // "/game/data/a.png" give the single candidate "/game/data".
        for (size_t at = full.find('/', prefix.size()); at != std::string::npos; at = full.find('/', at + 1)) {
            std::string directory = full.substr(0, at);
            // the file system is case-sensitive: the archive is opened by the path as written
            found = open_archive_cached(directory + ".DXA", -1);
            if (found >= 0) {
                // Only the walk replaces the cache; a cache hit keeps it as it was.
                last_archive_cache = {directory, found};
                rest = full.substr(at + 1);
                break;
            }
        }
        if (found < 0) return -1;
    }
    *inner_path = to_archive_code_page(rest, archive_table[found].state.code_page);
    return found;
}

// Creates the lock on first use. The probe root is the absolute form of root, or the current
// folder when root is null or empty; a failed resolution leaves it empty and disables routing. The
// cache and the refusal reports are reset. Archives still referenced stay open.
void start_archive_routing(const char* root)
{
    if (!archive_lock.impl) sys_lock_init(&archive_lock);
    archive_layer_lock();
    char full[4096];
    probe_root.clear();
    if (root && *root) {
        if (file_make_full_path(root, full, sizeof full) == 0) probe_root = full;
    } else if (file_get_current_dir(full, sizeof full) == 0) {
        probe_root = full;
    }
    last_archive_cache = {std::string(), -1};
    refusals_reported.clear();
    close_unused_archives();
    archive_layer_unlock();
}

void end_archive_routing()
{
    // A lock that was never created means routing never started, so there is nothing to close.
    if (!archive_lock.impl) return;
    archive_layer_lock();
    close_unused_archives();
    last_archive_cache = {std::string(), -1};
    probe_root.clear();
    archive_layer_unlock();
    sys_lock_delete(&archive_lock);
}

// Points into the cache string, valid only until the cache next changes.
const char* archive_cached_directory() { return last_archive_cache.directory.c_str(); }

// Scans the whole table, not just below archive_table_end.
int archive_count_open()
{
    int n = 0;
    for (const OpenArchive& a : archive_table) n += a.used ? 1 : 0;
    return n;
}
