// Plain-disk files under a handle table: what every file read ends in when
// no archive holds the file, and what the archive layer itself reads through.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"
#include "platform/kit_file.h"

namespace {

constexpr int max_disk_files = 4096;

struct DiskFile {
    FILE* stream;
    bool at_end;   // a read was attempted at the end
};

DiskFile disk_files[max_disk_files];
std::mutex disk_files_lock;   // the sound stream may open files from its own thread

// Handles are the slot index + 1, so 0 stays the failure value.
DiskFile* disk_file_of(int handle)
{
    if (handle <= 0 || handle > max_disk_files) return nullptr;
    DiskFile* f = &disk_files[handle - 1];
    return f->stream ? f : nullptr;
}

}  // namespace

std::string file_native_path(const char* path)
{
    // the game's data paths may be written with Windows separators
    std::string native = path ? path : "";
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return native;
}

int file_disk_open(const char* path)
{
    if (!path || !*path) return 0;
    FILE* stream = std::fopen(file_native_path(path).c_str(), "rb");
    if (!stream) return 0;
    // Linux opens a folder for reading too; it would read as an empty file
    struct stat st;
    if (fstat(fileno(stream), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(stream);
        return 0;
    }
    std::lock_guard<std::mutex> guard(disk_files_lock);
    for (int i = 0; i < max_disk_files; ++i) {
        if (!disk_files[i].stream) {
            disk_files[i] = {stream, false};
            return i + 1;
        }
    }
    std::fclose(stream);
    return 0;
}

int file_disk_close(int handle)
{
    std::lock_guard<std::mutex> guard(disk_files_lock);
    DiskFile* f = disk_file_of(handle);
    if (!f) return -1;
    std::fclose(f->stream);
    *f = {nullptr, false};
    return 0;
}

int64_t file_disk_tell(int handle)
{
    DiskFile* f = disk_file_of(handle);
    if (!f) return -1;
    return static_cast<int64_t>(ftello(f->stream));
}

int file_disk_seek(int handle, int64_t offset, int origin)
{
    DiskFile* f = disk_file_of(handle);
    if (!f) return -1;
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    if (origin < 0 || origin > 2) return -1;
    if (fseeko(f->stream, static_cast<off_t>(offset), whence) != 0) return -1;
    f->at_end = false;
    return 0;
}

size_t file_disk_read(void* buffer, size_t element_size, size_t count, int handle)
{
    DiskFile* f = disk_file_of(handle);
    if (!f || !buffer || element_size == 0 || count == 0) return 0;
    size_t got = std::fread(buffer, element_size, count, f->stream);
    if (got < count && std::feof(f->stream)) {
        f->at_end = true;
        std::clearerr(f->stream);
    }
    return got;
}

int file_disk_eof(int handle)
{
    DiskFile* f = disk_file_of(handle);
    if (!f) return -1;
    return f->at_end ? -1 : 0;
}

int file_set_current_dir(const char* path)
{
    if (!path || !*path) return -1;
    return chdir(file_native_path(path).c_str()) == 0 ? 0 : -1;
}

int file_get_current_dir(char* buffer, int size)
{
    if (!buffer || size <= 0) return -1;
    if (!getcwd(buffer, static_cast<size_t>(size))) {
        buffer[0] = '\0';
        return -1;
    }
    return 0;
}

int file_make_full_path(const char* path, char* out, int capacity)
{
    if (!path || !out || capacity <= 0) return -1;
    std::string joined = file_native_path(path);
    if (joined.empty() || joined[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd)) return -1;
        std::string base = cwd;
        base += '/';
        base += joined;
        joined = base;
    }
    // collapse "//", "." and ".." so the archive layer can compare prefixes
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : parts) {
        full += '/';
        full += part;
    }
    if (full.empty()) full.push_back('/');
    if (static_cast<int>(full.size()) + 1 > capacity) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, full.c_str(), full.size() + 1);
    return 0;
}
