// The archive-first file operations: a path is looked for in the first
// archive found along it, and read from the loose file when no archive is
// there or the archive lacks the file.
#include "archive/archive.h"

#include <cstring>
#include <string>

#include "archive/archive_key.h"
#include "archive/archive_layer_internal.h"
#include "archive/ogg_loop_tags.h"

namespace {

constexpr int max_archives = 4096;
constexpr int max_open_files = 0x8000;
constexpr size_t max_archive_path = 1040;
constexpr uint32_t handle_tag = 0xF0000000u;
constexpr uint32_t handle_index_mask = 0x0FFFFFFFu;

struct OpenArchive {
    bool used;
    int ref_count;
    ArchiveState state;
    char path[max_archive_path + 1];
};

struct OpenFileSlot {
    bool used;
    bool archived;
    int disk_handle;
    int archive;
    ArchivedFileStream stream;
};

struct LastArchiveCache {
    std::string directory;   // full path, without a trailing '/'
    int archive;
};

OpenArchive archive_table[max_archives];
OpenFileSlot open_file_table[max_open_files];
SysLock archive_lock = {nullptr};
LastArchiveCache last_archive_cache = {std::string(), -1};
std::string probe_root;   // archives are looked for only below this folder
int open_file_count = 0;

const FileAccessTable archive_table_ops = {
    open_file_archive_first,       archive_table_close,   archive_table_tell,        archive_table_seek,
    archive_table_read,            archive_table_eof,     archive_table_idle_check,  archive_table_is_archived,
    archive_set_current_dir,       archive_table_get_current_dir, archive_table_get_current_dir_sized,
    archive_table_find_first,      archive_table_find_next, archive_table_find_close,
};

void close_unused_archives()
{
    for (OpenArchive& a : archive_table) {
        if (a.used && a.ref_count < 1) {
            close_archive_file(&a.state);
            a.used = false;
            a.path[0] = '\0';
        }
    }
    if (last_archive_cache.archive >= 0 && !archive_table[last_archive_cache.archive].used) {
        last_archive_cache.archive = -1;
    }
}

int open_archive_cached(const std::string& path, int cached_index)
{
    if (path.size() > max_archive_path) return -1;
    if (cached_index >= 0 && cached_index < max_archives) {
        OpenArchive& a = archive_table[cached_index];
        if (a.used && path == a.path) {
            ++a.ref_count;
            return cached_index;
        }
    }
    int free_slot = -1;
    for (int i = 0; i < max_archives; ++i) {
        OpenArchive& a = archive_table[i];
        if (a.used && path == a.path) {
            ++a.ref_count;
            return i;
        }
        if (!a.used && free_slot < 0) free_slot = i;
    }
    if (free_slot < 0) {
        close_unused_archives();
        for (int i = 0; i < max_archives && free_slot < 0; ++i) {
            if (!archive_table[i].used) free_slot = i;
        }
        if (free_slot < 0) return -1;
    }
    OpenArchive& a = archive_table[free_slot];
    if (!open_archive_file(path.c_str(), default_archive_key_string, &a.state)) return -1;
    a.used = true;
    a.ref_count = 1;
    std::memcpy(a.path, path.c_str(), path.size() + 1);
    return free_slot;
}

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

int slot_of(int handle)
{
    uint32_t h = static_cast<uint32_t>(handle);
    if ((h & handle_tag) != handle_tag) return -1;
    uint32_t index = h & handle_index_mask;
    if (index >= static_cast<uint32_t>(max_open_files) || !open_file_table[index].used) return -1;
    return static_cast<int>(index);
}

void free_slot(int slot)
{
    OpenFileSlot& s = open_file_table[slot];
    std::memset(&s, 0, sizeof s);
    --open_file_count;
}

}  // namespace

void archive_layer_lock() { sys_lock_enter(&archive_lock); }
void archive_layer_unlock() { sys_lock_leave(&archive_lock); }

ArchiveState* archive_state_at(int index)
{
    if (index < 0 || index >= max_archives || !archive_table[index].used) return nullptr;
    return &archive_table[index].state;
}

void release_archive(int index)
{
    if (index >= 0 && index < max_archives && archive_table[index].used) --archive_table[index].ref_count;
}

int find_archive_for_path(const char* path, std::string* inner_path)
{
    char full_buffer[4096];
    if (probe_root.empty() || file_make_full_path(path, full_buffer, sizeof full_buffer) != 0) return -1;
    std::string full = full_buffer;
    int found = -1;
    std::string rest;

    const std::string& cached = last_archive_cache.directory;
    if (!cached.empty() && full.size() > cached.size() && full.compare(0, cached.size(), cached) == 0 &&
        full[cached.size()] == '/') {
        found = open_archive_cached(cached + ".DXA", last_archive_cache.archive);
        if (found >= 0) {
            last_archive_cache.archive = found;
            rest = full.substr(cached.size() + 1);
        }
    }
    if (found < 0) {
        // only folders inside the game's own: a parent's archive never takes over
        std::string prefix = probe_root == "/" ? "/" : probe_root + "/";
        if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) return -1;
        for (size_t at = full.find('/', prefix.size()); at != std::string::npos; at = full.find('/', at + 1)) {
            std::string directory = full.substr(0, at);
            // the file system is case-sensitive: the archive is opened by the path as written
            found = open_archive_cached(directory + ".DXA", -1);
            if (found >= 0) {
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

int open_file_archive_first(const char* path)
{
    if (!path || !*path) return 0;
    archive_layer_lock();
    if (open_file_count >= max_open_files) {
        sys_log_text("同時に開けるファイルの数が限界を超えました\n");
        archive_layer_unlock();
        return 0;
    }
    int slot = 0;
    while (open_file_table[slot].used) ++slot;
    OpenFileSlot& s = open_file_table[slot];
    std::memset(&s, 0, sizeof s);
    s.used = true;
    ++open_file_count;
    int handle = static_cast<int>(handle_tag | static_cast<uint32_t>(slot));

    std::string inner;
    int archive = find_archive_for_path(path, &inner);
    if (archive >= 0) {
        if (open_archived_file(&archive_table[archive].state, inner, &s.stream)) {
            s.archived = true;
            s.archive = archive;
            archive_layer_unlock();
            return handle;
        }
        // the archive lacks the file (or its entry is damaged): the loose file is read
        --archive_table[archive].ref_count;
    }
    s.disk_handle = file_disk_open(path);
    if (!s.disk_handle) {
        free_slot(slot);
        handle = 0;
    }
    archive_layer_unlock();
    return handle;
}

int archive_table_close(int handle)
{
    archive_layer_lock();
    int slot = slot_of(handle);
    if (slot < 0) {
        archive_layer_unlock();
        return -1;
    }
    OpenFileSlot& s = open_file_table[slot];
    if (s.archived) {
        close_archived_file(&s.stream);
        release_archive(s.archive);
    } else {
        file_disk_close(s.disk_handle);
    }
    free_slot(slot);
    archive_layer_unlock();
    return 0;
}

int64_t archive_table_tell(int handle)
{
    int slot = slot_of(handle);
    if (slot < 0) return -1;
    OpenFileSlot& s = open_file_table[slot];
    if (!s.archived) return file_disk_tell(s.disk_handle);
    return static_cast<int64_t>(s.stream.position);
}

int archive_table_seek(int handle, int64_t offset, int origin)
{
    int slot = slot_of(handle);
    if (slot < 0) return -1;
    OpenFileSlot& s = open_file_table[slot];
    if (!s.archived) return file_disk_seek(s.disk_handle, offset, origin);
    if (origin < 0 || origin > 2) return -1;
    int64_t full = static_cast<int64_t>(s.stream.entry.full_size);
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s.stream.position) : full;
    // saturate rather than wrap on an absurd offset
    int64_t target = offset > 0 && base > INT64_MAX - offset ? INT64_MAX : base + offset;
    if (target < 0) target = 0;
    if (target > full) target = full;
    s.stream.position = static_cast<uint64_t>(target);
    s.stream.at_end = false;
    return 0;
}

size_t archive_table_read(void* buffer, size_t element_size, size_t count, int handle)
{
    int slot = slot_of(handle);
    if (slot < 0 || !buffer || element_size == 0 || count == 0) return 0;
    OpenFileSlot& s = open_file_table[slot];
    if (!s.archived) return file_disk_read(buffer, element_size, count, s.disk_handle);
    if (count > SIZE_MAX / element_size) count = SIZE_MAX / element_size;
    // files of one archive share its disk handle, and the music may stream from another thread
    archive_layer_lock();
    size_t got = read_archived_file(&archive_table[s.archive].state, &s.stream, buffer, element_size * count);
    archive_layer_unlock();
    return got / element_size;
}

int archive_table_eof(int handle)
{
    int slot = slot_of(handle);
    if (slot < 0) return -1;
    OpenFileSlot& s = open_file_table[slot];
    if (!s.archived) return file_disk_eof(s.disk_handle);
    return s.stream.at_end ? -1 : 0;
}

int archive_table_idle_check(int handle) { return slot_of(handle) < 0 ? -1 : 1; }

int archive_table_is_archived(int handle)
{
    int slot = slot_of(handle);
    if (slot < 0) return -1;
    return open_file_table[slot].archived ? 1 : 0;
}

int archive_set_current_dir(const char* path) { return file_set_current_dir(path); }

// The unsized form assumes the Windows path limit its callers size their buffers for.
int archive_table_get_current_dir(char* buffer) { return file_get_current_dir(buffer, 260); }

int archive_table_get_current_dir_sized(char* buffer, int size) { return file_get_current_dir(buffer, size); }

const FileAccessTable* archive_access_table() { return &archive_table_ops; }

void install_archive_layer(const char* root)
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
    close_unused_archives();
    archive_layer_unlock();
    file_install_access_table(&archive_table_ops);
    snd_set_loop_region_reader(read_ogg_loop_region);
}

void end_archive_layer()
{
    file_install_access_table(nullptr);
    if (!archive_lock.impl) return;
    archive_layer_lock();
    close_unused_archives();
    last_archive_cache = {std::string(), -1};
    probe_root.clear();
    archive_layer_unlock();
    sys_lock_delete(&archive_lock);
}

const char* archive_cached_directory() { return last_archive_cache.directory.c_str(); }

int archive_count_open()
{
    int n = 0;
    for (const OpenArchive& a : archive_table) n += a.used ? 1 : 0;
    return n;
}
