// The file-access table every kit file read goes through. The disk
// operations are the default; the archive layer installs its own on top and
// calls the disk ones itself for loose files.
#include <algorithm>
#include <atomic>

#include "platform/internal.h"
#include "platform/kit_file.h"

namespace {

int disk_close(int handle) { return file_disk_close(handle); }

int disk_idle_check(int handle) { return file_disk_tell(handle) < 0 ? -1 : 1; }

int disk_is_archived(int handle) { return file_disk_tell(handle) < 0 ? -1 : 0; }

// The table's unsized form assumes the Windows path limit the callers size their buffers for.
int disk_get_current_dir(char* buffer) { return file_get_current_dir(buffer, 260); }

const FileAccessTable disk_table = {
    file_disk_open,        disk_close,           file_disk_tell,        file_disk_seek,
    file_disk_read,        file_disk_eof,        disk_idle_check,       disk_is_archived,
    file_set_current_dir,  disk_get_current_dir, file_get_current_dir,  file_disk_find_first,
    file_disk_find_next,   file_disk_find_close,
};

std::atomic<const FileAccessTable*> installed_table{&disk_table};

}  // namespace

void file_install_access_table(const FileAccessTable* table)
{
    installed_table.store(table ? table : &disk_table);
}

const FileAccessTable* file_get_access_table() { return installed_table.load(); }

const FileAccessTable* file_get_disk_access_table() { return &disk_table; }

intptr_t file_find_first(const char* pattern, FileFindInfo* info)
{
    return file_get_access_table()->find_first(pattern, info);
}

int file_find_next(intptr_t find_handle, FileFindInfo* info)
{
    return file_get_access_table()->find_next(find_handle, info);
}

int file_find_close(intptr_t find_handle) { return file_get_access_table()->find_close(find_handle); }

namespace {

// What the file says its size is, to take its bytes in one block: grown a
// chunk at a time, a picture of a few megabytes was copied and mapped afresh
// at every doubling, and the stage starts load dozens. Only a hint (an
// archive's entry states its own size, and a file may change while it is
// read), and capped, so a size no file has costs no memory. -1: the read
// position could not be put back.
constexpr int64_t max_size_hint = int64_t{64} << 20;

int64_t read_size_hint(const FileAccessTable* table, int handle)
{
    if (table->seek(handle, 0, 2) != 0) return 0;
    int64_t end = table->tell(handle);
    if (table->seek(handle, 0, 0) != 0) return -1;
    return end > 0 ? std::min(end, max_size_hint) : 0;
}

}  // namespace

bool file_load_bytes(const char* path, std::vector<uint8_t>* out)
{
    if (!path || !out) return false;
    const FileAccessTable* table = file_get_access_table();
    int handle = table->open(path);
    if (handle == 0) return false;
    out->clear();
    int64_t hint = read_size_hint(table, handle);
    if (hint < 0) {
        table->close(handle);
        return false;
    }
    out->reserve(static_cast<size_t>(hint));
    uint8_t chunk[65536];
    for (;;) {
        size_t got = table->read(chunk, 1, sizeof chunk, handle);
        out->insert(out->end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    table->close(handle);
    return true;
}
