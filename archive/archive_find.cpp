// Searching a folder that may lie inside an archive: the archive's entries
// when the folder is in one, the disk's otherwise.
#include <cstring>
#include <string>

#include "archive/archive.h"
#include "archive/archive_layer_internal.h"

namespace {

// Handles given out are slot + 1, so they run from 1 to 256; 0 is never a handle, and -1 reports a
// failed search.
constexpr int max_searches = 256;

// A slot searches either an archive folder (in_archive, with archive, dir_record, next_entry and
// pattern) or the disk through disk_handle; used marks it taken.
struct ArchiveSearch {
    bool used;
    bool in_archive;
    intptr_t disk_handle;
    // Archive index whose reference, taken by find_archive_for_path, is dropped in
    // archive_table_find_close.
    int archive;
    uint64_t dir_record;
    uint64_t next_entry;     // entries, then "." and ".." after them
    std::string pattern;     // upper-case
};

// Shared by all threads; every access happens under the layer lock.
ArchiveSearch searches[max_searches];

// The memset leaves the name zero-terminated after truncation. A null entry stands for "." or
// "..", which are reported as folders with zero size and times.
void fill_info(const char* name, const ArchiveFileEntry* entry, FileFindInfo* info)
{
    std::memset(info, 0, sizeof *info);
    size_t n = std::strlen(name);
    if (n >= sizeof info->name) n = sizeof info->name - 1;
    std::memcpy(info->name, name, n);
    if (!entry) {
        info->attributes = FILE_ATTRIBUTE_DIR;
        return;
    }
    info->attributes = static_cast<uint32_t>(entry->attributes);
    info->size = static_cast<int64_t>(entry->full_size);
    info->creation_time = static_cast<int64_t>(entry->creation_time);
    info->last_access_time = static_cast<int64_t>(entry->last_access_time);
    info->last_write_time = static_cast<int64_t>(entry->last_write_time);
}

// The next entry of an archive search that matches; false when none is left.
bool next_archive_match(ArchiveSearch* s, FileFindInfo* info)
{
    // The directory record is read again on each call, so a search keeps only its offset and a
    // counter.
    ArchiveState* archive = archive_state_at(s->archive);
    ArchiveDirectoryEntry dir;
    if (!archive || !read_archive_dir_entry(*archive, s->dir_record, &dir)) return false;
    // a damaged count must not make the walk longer than the block
    uint64_t count = dir.entry_count;
    // For example, a header_block_size of 7200 caps the walk at 100 entries.
    uint64_t limit = archive->header_block_size / archive_file_entry_size;
    if (count > limit) count = limit;
    while (s->next_entry < count) {
        uint64_t i = s->next_entry++;
        ArchiveFileEntry entry;
        std::string_view upper, written;
        // next_entry has already advanced, so a damaged entry is skipped once and the walk goes
        // on.
        if (!read_archive_file_entry(*archive, dir.first_entry_offset + i * archive_file_entry_size, &entry)) continue;
        if (!read_archive_entry_names(*archive, entry, &upper, &written)) continue;
        // Both the pattern and the stored name are upper-case, so the match ignores case, while
        // the name reported is the stored written form.
        if (!file_name_matches(s->pattern.c_str(), std::string(upper).c_str())) continue;
        fill_info(std::string(written).c_str(), &entry, info);
        return true;
    }
    // The counter values count and count + 1 stand for "." and "..". With 3 entries, 3 gives "."
    // and 4 gives "..".
    while (s->next_entry < count + 2) {
        uint64_t extra = s->next_entry++ - count;
        const char* name = extra == 0 ? "." : "..";
        // The root has no parent, so its ".." is left out.
        if (extra == 1 && dir.parent_offset == archive_none) continue;
        if (!file_name_matches(s->pattern.c_str(), name)) continue;
        fill_info(name, nullptr, info);
        return true;
    }
    return false;
}

// Maps handle 1..256 to slot handle - 1 and refuses any slot that is not taken.
ArchiveSearch* search_of(intptr_t handle)
{
    if (handle <= 0 || handle > max_searches) return nullptr;
    ArchiveSearch* s = &searches[handle - 1];
    return s->used ? s : nullptr;
}

}  // namespace

intptr_t archive_table_find_first(const char* pattern, FileFindInfo* info)
{
    if (!pattern || !*pattern || !info) return -1;
    archive_layer_lock();
    int slot = 0;
    while (slot < max_searches && searches[slot].used) ++slot;
    if (slot == max_searches) {
        archive_layer_unlock();
        return -1;
    }
    ArchiveSearch& s = searches[slot];
    s = ArchiveSearch{};
    s.used = true;
    intptr_t handle = slot + 1;

    std::string inner;
    // The reference this adds is either kept in s.archive or released on every path out of this
    // branch.
    int archive = find_archive_for_path(pattern, &inner);
    if (archive >= 0) {
        ArchiveState* state = archive_state_at(archive);
        // the full path has only '/' between folders (a Shift-JIS name may hold 0x5C)
        size_t cut = inner.rfind('/');
        std::string folder = cut == std::string::npos ? std::string() : inner.substr(0, cut);
        std::string last = cut == std::string::npos ? inner : inner.substr(cut + 1);
        uint64_t dir_record = state->current_dir;
        bool found = true;
        if (!folder.empty()) {
            uint64_t entry_offset, parent_record;
            ArchiveFileEntry entry;
            found = find_archive_file_entry(*state, folder, true, &entry_offset, &parent_record) &&
                    read_archive_file_entry(*state, entry_offset, &entry);
            // The folder's file entry holds its directory record in data_offset.
            if (found) dir_record = entry.data_offset;
        }
        // An empty last part (a path ending in '/') falls through to the disk search.
        if (found && !last.empty()) {
            s.in_archive = true;
            s.archive = archive;
            s.dir_record = dir_record;
            s.pattern = archive_upper_name(last, state->code_page);
            // When a folder exists in the archive but nothing in it matches, the result is -1 and
            // the disk is not searched.
            if (next_archive_match(&s, info)) {
                archive_layer_unlock();
                return handle;
            }
            s = ArchiveSearch{};
            release_archive(archive);
            archive_layer_unlock();
            return -1;
        }
        // a folder the archive lacks is searched on the disk
        release_archive(archive);
    }
    // A disk failure (-1) frees the slot again.
    s.disk_handle = file_disk_find_first(pattern, info);
    if (s.disk_handle == -1) {
        s = ArchiveSearch{};
        handle = -1;
    }
    archive_layer_unlock();
    return handle;
}

int archive_table_find_next(intptr_t find_handle, FileFindInfo* info)
{
    if (!info) return -1;
    archive_layer_lock();
    ArchiveSearch* s = search_of(find_handle);
    int result = -1;
    // An archive match gives 0; a disk result is passed on unchanged.
    if (s) result = s->in_archive ? (next_archive_match(s, info) ? 0 : -1) : file_disk_find_next(s->disk_handle, info);
    archive_layer_unlock();
    return result;
}

int archive_table_find_close(intptr_t find_handle)
{
    archive_layer_lock();
    ArchiveSearch* s = search_of(find_handle);
    if (!s) {
        archive_layer_unlock();
        return -1;
    }
    if (s->in_archive) {
        release_archive(s->archive);
    } else {
        file_disk_find_close(s->disk_handle);
    }
    *s = ArchiveSearch{};
    archive_layer_unlock();
    return 0;
}
