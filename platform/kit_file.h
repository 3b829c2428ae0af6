// The kit's file access: text lines, whole files, folders, searches, and the
// access table an archive layer installs over the plain disk.
#pragma once

#include <cstddef>
#include <cstdint>

// Text files, read line by line through the file-access table (so an
// archive can stand in for a folder). The encoding comes from a byte-order
// mark or is detected (UTF-8 or Shift-JIS); lines reach the game as UTF-8.
int file_open(const char* path);                 // 0 on failure
// A line ends only at CR LF (a lone LF stays in the line) or at a NUL. A
// line longer than capacity - 1 continues in the next read. Returns the
// length, or -1 at the end with the buffer unchanged.
int file_read_line(int handle, char* buffer, int capacity);
int file_close(int handle);

// Whole binary file, always from the loose file (never an archive).
// Returns the file size (even when larger than capacity; only capacity
// bytes are copied), or -1 when it cannot be read.
int64_t file_read_whole(const char* path, void* buffer, int64_t capacity);
int64_t file_get_size(const char* path);         // -1 when missing
// Writes a whole file so that it is either the old one or the new one, never
// empty or half-written: the bytes go to a temporary file beside it, are
// flushed to the disk and only then renamed over the old file. 0 ok, -1 when
// any step failed (the old file is then untouched).
int file_write_whole_atomic(const char* path, const void* bytes, int64_t size);
int file_delete(const char* path);               // 0 ok
int file_is_link(const char* path);              // 1 a symbolic link, 0 anything else or missing
int file_make_dir(const char* path);             // 0 ok or already there
int file_make_dirs(const char* path);            // every missing folder of the path; 0 ok

struct FileFindInfo {
    char name[260];
    uint32_t attributes;           // 0x10 directory
    int64_t size;
    int64_t creation_time;         // Windows FILETIME ticks
    int64_t last_access_time;
    int64_t last_write_time;
};
enum : uint32_t { FILE_ATTRIBUTE_DIR = 0x10, FILE_ATTRIBUTE_LINK = 0x400 };   // 0x400: a link (reparse point)

// The 14 operations every kit file read goes through. The archive layer
// installs its own at start; the plain-disk operations stay underneath.
struct FileAccessTable {
    int (*open)(const char* path);               // 0 on failure
    int (*close)(int handle);                    // 0, -1 bad handle
    int64_t (*tell)(int handle);
    int (*seek)(int handle, int64_t offset, int origin);   // origin 0 start, 1 current, 2 end
    size_t (*read)(void* buffer, size_t element_size, size_t count, int handle);   // whole elements
    int (*eof)(int handle);                      // -1 after a read at the end, else 0
    int (*idle_check)(int handle);
    int (*is_archived)(int handle);
    int (*set_current_dir)(const char* path);
    int (*get_current_dir)(char* buffer);
    int (*get_current_dir_sized)(char* buffer, int size);
    intptr_t (*find_first)(const char* pattern, FileFindInfo* info);   // -1 failure
    int (*find_next)(intptr_t find_handle, FileFindInfo* info);        // 0 ok, -1 no more
    int (*find_close)(intptr_t find_handle);
};
void file_install_access_table(const FileAccessTable* table);   // nullptr restores the disk table
const FileAccessTable* file_get_access_table();
const FileAccessTable* file_get_disk_access_table();

int file_disk_open(const char* path);
int file_disk_close(int handle);
int64_t file_disk_tell(int handle);
int file_disk_seek(int handle, int64_t offset, int origin);
size_t file_disk_read(void* buffer, size_t element_size, size_t count, int handle);
int file_disk_eof(int handle);
int file_set_current_dir(const char* path);
int file_get_current_dir(char* buffer, int size);
int file_make_full_path(const char* path, char* out, int capacity);   // 0 ok
// "*" any run, "?" any one character, in the last path component only.
intptr_t file_disk_find_first(const char* pattern, FileFindInfo* info);
int file_disk_find_next(intptr_t find_handle, FileFindInfo* info);
int file_disk_find_close(intptr_t find_handle);

// The one name matcher of every search, on disk and in an archive: "*" any
// run, "?" any one character, and the Windows rule that "name.*" also
// matches "name" without an extension (so "*.*" matches everything).
bool file_name_matches(const char* pattern, const char* name);

// Through the installed table (so archived folders are searched too).
intptr_t file_find_first(const char* pattern, FileFindInfo* info);
int file_find_next(intptr_t find_handle, FileFindInfo* info);
int file_find_close(intptr_t find_handle);
