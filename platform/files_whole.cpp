// Whole files and folders on disk: the saves, options, replays and
// screenshots the game writes next to itself. Never through an archive.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/internal.h"
#include "platform/kit_file.h"

// The return value is the file's full size even when only the first capacity bytes fit and are
// read, so a null buffer or a capacity of 0 reads nothing and just asks for the size. A 10-byte
// file read with capacity 4 fills 4 bytes and returns 10.
int64_t file_read_whole(const char* path, void* buffer, int64_t capacity)
{
    if (!path || !*path) return -1;
    std::string native = file_native_path(path);
    struct stat st;
    // Only a regular file passes, so a folder or a device fails here before any open.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    FILE* stream = std::fopen(native.c_str(), "rb");
    if (!stream) return -1;
    int64_t size = static_cast<int64_t>(st.st_size);
    int64_t wanted = (buffer && capacity > 0) ? (capacity < size ? capacity : size) : 0;
    size_t got = wanted > 0 ? std::fread(buffer, 1, static_cast<size_t>(wanted), stream) : 0;
    std::fclose(stream);
    // A short read, such as from a file cut down since the stat, fails the call rather than
    // returning a size over a partly filled buffer.
    if (static_cast<int64_t>(got) != wanted) return -1;
    return size;
}

int64_t file_get_size(const char* path)
{
    if (!path || !*path) return -1;
    struct stat st;
    if (stat(file_native_path(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int file_delete(const char* path)
{
    if (!path || !*path) return -1;
    return unlink(file_native_path(path).c_str()) == 0 ? 0 : -1;
}

int file_is_link(const char* path)
{
    if (!path || !*path) return 0;
    struct stat st;
    return lstat(file_native_path(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? 1 : 0;
}

int file_make_dir(const char* path)
{
    if (!path || !*path) return -1;
    std::string native = file_native_path(path);
    // A folder already standing at the path counts as made, so repeated calls succeed; a file of
    // that name still fails.
    if (mkdir(native.c_str(), 0777) == 0) return 0;
    struct stat st;
    return (errno == EEXIST && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : -1;
}

int file_make_dirs(const char* path)
{
    if (!path || !*path) return -1;
    std::string native = file_native_path(path);
    // Each prefix ending before a '/' is made in turn, from index 1 so a leading '/' never asks
    // for "", and skipping a slash that follows another: "a/b//c" makes "a", then "a/b", then
    // "a/b//c".
    for (size_t i = 1; i < native.size(); ++i) {
        if (native[i] != '/' || native[i - 1] == '/') continue;
        if (file_make_dir(native.substr(0, i).c_str()) != 0) return -1;
    }
    return file_make_dir(native.c_str());
}

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped, retries after
// a signal and fails on an error or a write of nothing.
bool write_all(int fd, const uint8_t* bytes, int64_t size)
{
    while (size > 0) {
        ssize_t wrote = write(fd, bytes, static_cast<size_t>(size));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        size -= wrote;
    }
    return true;
}

// The rename itself lives in the folder's entry, which a crash can lose too.
void sync_folder_of(const std::string& native)
{
    size_t cut = native.rfind('/');
    // "save.dat" syncs ".", "/save.dat" syncs "/", and "saves/opt.ini" syncs "saves".
    std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : native.substr(0, cut);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is passed over, as the rename has already succeeded.
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

int file_write_whole_atomic(const char* path, const void* bytes, int64_t size)
{
    // A null buffer is accepted only for an empty write.
    if (!path || !*path || size < 0 || (size > 0 && !bytes)) return -1;
    record_kit_call("write", path);
    std::string native = file_native_path(path);
    // The temporary sits in the target's folder, so the rename replaces the target in one step and
    // a reader sees either the old contents or the new ones.
    std::string temporary = native + ".tmp";
    // one left by a crash during an earlier write is stale; never write through
    // whatever stands at that name
    unlink(temporary.c_str());
    // O_EXCL fails if anything appeared at that name after the unlink instead of opening it.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // The data reaches the disk before the rename lets the real name point to it.
    bool ok = write_all(fd, static_cast<const uint8_t*>(bytes), size) && fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failing close also fails the call.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), native.c_str()) == 0;
    // On any failure the target keeps its old contents and the temporary is removed.
    if (!ok) {
        unlink(temporary.c_str());
        return -1;
    }
    sync_folder_of(native);
    return 0;
}
