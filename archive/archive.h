// The data archive layer: a file named after a folder with the extension
// ".DXA", beside that folder, stands in for it. Installing the layer puts
// its operations in the kit's file-access table (archive first, then the
// loose file) and its loop-tag reader in the kit's Ogg Vorbis opener.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kit_file.h"

// Archives are looked for only inside `root` (nullptr: the current folder
// at the time of the call), so an archive in a parent folder can never take
// over the game's data. Closes the archives no longer in use.
void init_archive_layer(const char* root = nullptr);
// Closes every archive not in use and gives the kit back its disk table.
void end_archive_layer();

// The operations the layer installs, in table order.
int open_file_archive_first(const char* path);
int archive_table_close(int handle);
int64_t archive_table_tell(int handle);
int archive_table_seek(int handle, int64_t offset, int origin);
size_t archive_table_read(void* buffer, size_t element_size, size_t count, int handle);
int archive_table_eof(int handle);
int archive_table_idle_check(int handle);
int archive_table_is_archived(int handle);
int archive_set_current_dir(const char* path);
int archive_table_get_current_dir(char* buffer);
int archive_table_get_current_dir_sized(char* buffer, int size);
intptr_t archive_table_find_first(const char* pattern, FileFindInfo* info);
int archive_table_find_next(intptr_t find_handle, FileFindInfo* info);
int archive_table_find_close(intptr_t find_handle);
const FileAccessTable* archive_access_table();

// For tests: the folder (full path) of the archive found last, "" when none,
// and how many archives are held open.
const char* archive_cached_directory();
int archive_count_open();
