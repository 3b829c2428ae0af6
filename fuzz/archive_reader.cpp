// Arbitrary bytes as an archive: open it, list every folder and read every
// file it names; the raw decoders get the same bytes too.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"

namespace {

// Depth and visit limits make cyclic or huge folder tables finish.
constexpr int max_depth = 12;
constexpr int max_visits = 2000;

// Walks one folder, recursing into subfolders with the joined path; a failed entry read ends that
// folder.
void read_folder(ArchiveState* archive, uint64_t record, const std::string& prefix, int depth, int* visits)
{
    ArchiveDirectoryEntry dir;
    if (depth > max_depth || !read_archive_dir_entry(*archive, record, &dir)) return;
    // The visit count is shared across the whole recursion, not kept per folder.
    for (uint64_t i = 0; i < dir.entry_count && ++*visits < max_visits; ++i) {
        ArchiveFileEntry entry;
        std::string_view upper, written;
        if (!read_archive_file_entry(*archive, dir.first_entry_offset + i * archive_file_entry_size, &entry)) return;
        // Entries whose names cannot be read, or are empty, are skipped.
        if (!read_archive_entry_names(*archive, entry, &upper, &written) || written.empty()) continue;
        std::string path = prefix + std::string(written);
        if (entry.attributes & archive_attr_dir) {
            read_folder(archive, entry.data_offset, path + "/", depth + 1, visits);
            continue;
        }
        ArchivedFileStream stream;
        if (!open_archived_file(archive, path, &stream)) continue;
        uint8_t chunk[509];
        // Each file is read until a read returns 0 or less.
        while (read_archived_file(archive, &stream, chunk, sizeof chunk) > 0) {
        }
        close_archived_file(&stream);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ArchiveState archive;
    // Only an archive that opened is walked and closed.
    if (open_archive_memory(data, size, default_archive_key_string, &archive)) {
        int visits = 0;
        read_folder(&archive, 0, "", 0, &visits);
        close_archive_file(&archive);
    }
    // The decoders always run on the same input, into a 64 KiB output.
    std::vector<uint8_t> out(1 << 16);
    lz_decode(data, size, out.data(), out.size());
    huffman_decode(data, size, out.data(), out.size());
    return 0;
}
