// One open archive and the streams of the files inside it. The archive is
// outside input: every offset, count and size it gives is checked against
// its header block and its file size before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/archive_format.h"

struct ArchiveState {
    int disk_handle;                 // 0 when read from memory
    const uint8_t* memory;           // a memory image, or nullptr
    uint64_t file_size;
    uint64_t disk_position;          // where the disk file stands, to skip needless seeks
    uint8_t* header_block;           // decoded
    uint64_t header_block_size;
    uint64_t file_table_offset;
    uint64_t dir_table_offset;
    uint64_t data_offset;
    uint32_t code_page;
    uint32_t flags;
    uint8_t huffman_span_kib;
    char key_string[archive_key_string_limit + 1];
    ArchiveKey key;
    uint64_t current_dir;            // directory record lookups start from
    const char* refusal;             // why an archive that was there did not open; nullptr otherwise
};

struct ArchivedFileStream {
    ArchiveFileEntry entry;
    uint64_t position;
    bool at_end;                     // a read was attempted at the end
    uint8_t* decoded;                // the whole file when it was compressed
    ArchiveKey key;
};

// false (and nothing left open) for a file that is no archive or a damaged one;
// `refusal` then says why, unless there was no file to open.
bool open_archive_file(const char* path, const char* key_string, ArchiveState* out);
bool open_archive_memory(const uint8_t* image, size_t size, const char* key_string, ArchiveState* out);
void close_archive_file(ArchiveState* archive);

// The file entry a path inside the archive names ('/' or '\\' between
// folders, "." and ".." allowed), matched without case.
bool find_archive_file_entry(const ArchiveState& archive, std::string_view inner_path, bool want_directory,
                             uint64_t* entry_offset, uint64_t* dir_record);
bool read_archive_file_entry(const ArchiveState& archive, uint64_t entry_offset, ArchiveFileEntry* out);
bool read_archive_dir_entry(const ArchiveState& archive, uint64_t record_offset, ArchiveDirectoryEntry* out);
// The upper-case and as-written names of an entry; false when the entry's name lies outside the table.
bool read_archive_entry_names(const ArchiveState& archive, const ArchiveFileEntry& entry, std::string_view* upper,
                              std::string_view* written);

bool open_archived_file(ArchiveState* archive, std::string_view inner_path, ArchivedFileStream* out);
size_t read_archived_file(ArchiveState* archive, ArchivedFileStream* stream, void* buffer, size_t size);
void close_archived_file(ArchivedFileStream* stream);
