// The archive-first file operations: a path is looked for in the first
// archive found along it, and read from the loose file when no archive is
// there or the archive lacks the file.
#include "archive/archive.h"

#include <cstring>
#include <string>

#include "archive/archive_layer_internal.h"
#include "archive/ogg_loop_tags.h"
#include "platform/kit_snd.h"
#include "platform/kit_sys.h"

namespace {

// 32768 slots. Each index fits under handle_index_mask.
constexpr int max_open_files = 0x8000;
// A handle is handle_tag | slot, so it is never 0, the value open returns on failure. Slot 5
// becomes 0xF0000005.
constexpr uint32_t handle_tag = 0xF0000000u;
constexpr uint32_t handle_index_mask = 0x0FFFFFFFu;

struct OpenFileSlot {
    bool used;
    bool archived;
    int disk_handle;
    int archive;
    // Holds position, at_end and the entry, which tell, seek and eof use directly.
    ArchivedFileStream stream;
};

OpenFileSlot open_file_table[max_open_files];
// Open refuses once this reaches max_open_files, so the free-slot scan always stops inside the
// table.
int open_file_count = 0;
int first_free_slot = 0;   // no slot below this one is free

// The order must match the fields of FileAccessTable.
const FileAccessTable archive_table_ops = {
    open_file_archive_first,
    archive_table_close,
    archive_table_tell,
    archive_table_seek,
    archive_table_read,
    archive_table_eof,
    archive_table_idle_check,
    archive_table_is_archived,
    archive_set_current_dir,
    archive_table_get_current_dir,
    archive_table_get_current_dir_sized,
    archive_table_find_first,
    archive_table_find_next,
    archive_table_find_close,
};

// A value without the tag, such as a plain disk handle 3, is refused. 0xF0000005 gives slot 5 only
// if that slot is taken.
int slot_of(int handle)
{
    uint32_t h = static_cast<uint32_t>(handle);
    if ((h & handle_tag) != handle_tag) return -1;
    uint32_t index = h & handle_index_mask;
    if (index >= static_cast<uint32_t>(max_open_files) || !open_file_table[index].used) return -1;
    return static_cast<int>(index);
}

// Zeroing clears used. Moving first_free_slot down keeps every free slot at or above it.
void free_slot(int slot)
{
    OpenFileSlot& s = open_file_table[slot];
    std::memset(&s, 0, sizeof s);
    --open_file_count;
    if (slot < first_free_slot) first_free_slot = slot;
}

}  // namespace

// Returns a tagged handle, or 0 for an empty path, a full table or a file found nowhere.
int open_file_archive_first(const char* path)
{
    if (!path || !*path) return 0;
    archive_layer_lock();
    if (open_file_count >= max_open_files) {
        sys_log_text("同時に開けるファイルの数が限界を超えました\n");
        archive_layer_unlock();
        return 0;
    }
    // The scan starts at the lowest slot that may be free, and the next open starts just past the
    // one taken.
    int slot = first_free_slot;
    while (open_file_table[slot].used) ++slot;
    first_free_slot = slot + 1;
    OpenFileSlot& s = open_file_table[slot];
    std::memset(&s, 0, sizeof s);
    s.used = true;
    ++open_file_count;
    int handle = static_cast<int>(handle_tag | static_cast<uint32_t>(slot));

    std::string inner;
    int archive = find_archive_for_path(path, &inner);
    if (archive >= 0) {
        // If the archive cannot open the file, the reference is dropped and the loose file is
        // tried.
        if (open_archived_file(archive_state_at(archive), inner, &s.stream)) {
            s.archived = true;
            s.archive = archive;
            archive_layer_unlock();
            return handle;
        }
        // the archive lacks the file (or its entry is damaged): the loose file is read
        release_archive(archive);
    }
    s.disk_handle = file_disk_open(path);
    // The disk layer reports failure as 0, and the reserved slot is given back.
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
        // Drops the reference that open took through find_archive_for_path.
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
    // Origin 0 counts from the start, 1 from the current position and 2 from the end. With full
    // size 100, (-30, 2) lands on 70, while (50, 2) and (-5, 0) are clamped to 100 and 0.
    if (origin < 0 || origin > 2) return -1;
    int64_t full = static_cast<int64_t>(s.stream.entry.full_size);
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s.stream.position) : full;
    // saturate rather than wrap on an absurd offset
    int64_t target = offset > 0 && base > INT64_MAX - offset ? INT64_MAX : base + offset;
    if (target < 0) target = 0;
    if (target > full) target = full;
    s.stream.position = static_cast<uint64_t>(target);
    // Any seek clears the end flag, even one to the end.
    s.stream.at_end = false;
    return 0;
}

size_t archive_table_read(void* buffer, size_t element_size, size_t count, int handle)
{
    int slot = slot_of(handle);
    if (slot < 0 || !buffer || element_size == 0 || count == 0) return 0;
    OpenFileSlot& s = open_file_table[slot];
    if (!s.archived) return file_disk_read(buffer, element_size, count, s.disk_handle);
    // Caps count so the byte total cannot overflow; with element_size 4, count SIZE_MAX becomes
    // SIZE_MAX / 4.
    if (count > SIZE_MAX / element_size) count = SIZE_MAX / element_size;
    // files of one archive share its disk handle, and the music may stream from another thread
    archive_layer_lock();
    size_t got = read_archived_file(archive_state_at(s.archive), &s.stream, buffer, element_size * count);
    archive_layer_unlock();
    // Only whole elements are counted: 10 bytes read with element_size 4 give 2.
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

// Returns 1 for any handle slot_of accepts and -1 otherwise; the handle's file is not consulted.
int archive_table_idle_check(int handle) { return slot_of(handle) < 0 ? -1 : 1; }

// 1 for a file read from an archive, 0 for a loose file, -1 for an unknown handle.
int archive_table_is_archived(int handle)
{
    int slot = slot_of(handle);
    if (slot < 0) return -1;
    return open_file_table[slot].archived ? 1 : 0;
}

// Passed straight to the disk layer; the archive lookup does not use it.
int archive_set_current_dir(const char* path) { return file_set_current_dir(path); }

// The unsized form assumes the Windows path limit its callers size their buffers for.
int archive_table_get_current_dir(char* buffer) { return file_get_current_dir(buffer, 260); }

int archive_table_get_current_dir_sized(char* buffer, int size) { return file_get_current_dir(buffer, size); }

const FileAccessTable* archive_access_table() { return &archive_table_ops; }

// Routing starts before the table is installed, so the first call through the table finds the
// archive root already set.
void init_archive_layer(const char* root)
{
    start_archive_routing(root);
    file_install_access_table(&archive_table_ops);
    snd_set_loop_region_reader(read_ogg_loop_region);
}

void end_archive_layer()
{
    // The table is taken out before routing ends, so the kit stops calling into the layer before
    // its archives are closed.
    file_install_access_table(nullptr);
    end_archive_routing();
}
