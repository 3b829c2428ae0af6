// Making archives the reader reads: used by the packer tool and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_format.h"

struct ArchiveWriteOptions {
    bool keyed = true;                 // scrambled with the built-in key
    bool lz = false;
    bool huffman = false;
    uint8_t huffman_span_kib = archive_span_whole;
    bool compress_header = true;
    uint32_t code_page = 65001;        // the names' bytes are taken as they are
};

struct ArchiveInputFile {
    std::string path;                  // relative, '/' between folders
    std::vector<uint8_t> bytes;
    bool is_directory = false;         // an empty folder; folders of files need no entry
    uint64_t write_time = 0;           // Windows FILETIME ticks
};

// Relative, without "..", "." or empty parts, with no backslash or drive: a
// name that cannot reach outside the packed folder. The code page tells a
// backslash from the second byte of a Shift-JIS character.
bool archive_name_is_safe(std::string_view relative_path, uint32_t code_page = 65001);

// false with a reason for duplicate or unsafe names and files too large
// for the format.
bool build_archive(const std::vector<ArchiveInputFile>& files, const ArchiveWriteOptions& options,
                   std::vector<uint8_t>* out, std::string* error);

// Packs the files under `root` (or only `names`, relative to it) into
// `output_path`; an output in a missing folder, or that is a folder, is
// refused before any file is read.
bool pack_archive_folder(const char* root, const std::vector<std::string>& names,
                         const ArchiveWriteOptions& options, const char* output_path, std::string* error);
