// Lays out an archive: one name, file and directory table in a header block
// at the end, each folder's entries side by side, every stored file
// scrambled with its own key.
#include "archive/archive_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "archive/archive_key.h"

namespace {

// A node of the tree built from the input paths; node 0 is the root, with an empty name.
// entry_offset is the byte offset of the node's entry in the file table. dir_record is the byte
// offset of a folder's record in the directory table.
struct WriterNode {
    std::string name;
    bool is_directory = false;
    int input = -1;                    // index into the files, -1 for folders
    int parent = -1;
    std::vector<int> children;
    uint64_t entry_offset = 0;
    uint64_t dir_record = 0;
};

// Splits at every '/' and keeps empty parts: "a//b/" gives "a", "", "b", "". An empty input gives
// one empty part. The "<=" bound is what yields the trailing empty part, which
// archive_name_is_safe relies on to refuse a trailing slash.
std::vector<std::string> split_path(std::string_view path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Appends one name record: a 16-bit unit count, the parity of the upper-cased name, the
// upper-cased name, then the name as given, each name in a zero-padded field of units * 4 bytes.
// Returns the record's offset within the name table, which becomes the entry's name_offset.
uint64_t append_name(std::vector<uint8_t>* table, const std::string& name, uint32_t code_page)
{
    uint64_t offset = table->size();
    std::string upper = archive_upper_name(name, code_page);
    size_t units = archive_name_units(name.size());
    table->resize(offset + 4 + 8 * units, 0);
    uint8_t* p = table->data() + offset;
    write_u16_le(p, static_cast<uint16_t>(units));
    write_u16_le(p + 2, archive_name_parity(upper));
    std::memcpy(p + 4, upper.data(), upper.size());
    std::memcpy(p + 4 + 4 * units, name.data(), name.size());
    return offset;
}

// What a file's bytes become in the data area, before scrambling.
std::vector<uint8_t> encode_file(const std::vector<uint8_t>& bytes, const ArchiveWriteOptions& options,
                                 ArchiveFileEntry* entry)
{
    // archive_none marks a stage that was not applied; the caller may overwrite the sizes again
    // before this runs.
    entry->lz_size = archive_none;
    entry->huffman_size = archive_none;
    std::vector<uint8_t> stream = bytes;
    if (options.lz) {
        stream = lz_encode(bytes.data(), bytes.size());
        entry->lz_size = stream.size();
    }
    if (!options.huffman) return stream;
    // Partial coding Huffman-codes only the first and last span bytes and appends the middle
    // uncompressed. Example: a 1 KiB span over a 10000-byte stream codes bytes 0..1023 and
    // 8976..9999 together, then appends the 7952 bytes between them as they are. huffman_size
    // counts only the coded part.
    if (!archive_huffman_is_partial(options.huffman_span_kib, stream.size())) {
        std::vector<uint8_t> coded = huffman_encode(stream.data(), stream.size());
        entry->huffman_size = coded.size();
        return coded;
    }
    size_t span = static_cast<size_t>(options.huffman_span_kib) * 1024;
    std::vector<uint8_t> ends(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(span));
    ends.insert(ends.end(), stream.end() - static_cast<std::ptrdiff_t>(span), stream.end());
    std::vector<uint8_t> coded = huffman_encode(ends.data(), ends.size());
    entry->huffman_size = coded.size();
    coded.insert(coded.end(), stream.begin() + static_cast<std::ptrdiff_t>(span),
                 stream.end() - static_cast<std::ptrdiff_t>(span));
    return coded;
}

}  // namespace

// The lead-byte test skips the second byte of a double-byte character, so a trail byte equal to
// '\\' is not refused. The part check also catches "a//b" and a trailing '/', because split_path
// keeps empty parts.
bool archive_name_is_safe(std::string_view relative_path, uint32_t code_page)
{
    if (relative_path.empty() || relative_path.front() == '/') return false;
    for (size_t i = 0; i < relative_path.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(relative_path[i]);
        if (i + 1 < relative_path.size() && archive_is_lead_byte(c, code_page)) {
            ++i;
            continue;
        }
        if (c == '\\' || c == ':' || c == '\0') return false;
    }
    for (const std::string& part : split_path(relative_path)) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

bool build_archive(const std::vector<ArchiveInputFile>& files, const ArchiveWriteOptions& options,
                   std::vector<uint8_t>* out, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<WriterNode> nodes(1);
    nodes[0].is_directory = true;
    // Keys are "/" plus each upper-cased part, joined. Two paths differing only in case meet on
    // one key, so they merge as folders or fail as duplicates.
    std::map<std::string, int> by_upper_path;   // the reader finds names without case
    for (size_t i = 0; i < files.size(); ++i) {
        const ArchiveInputFile& file = files[i];
        if (!archive_name_is_safe(file.path, options.code_page)) return fail("unsafe name: " + file.path);
        if (file.bytes.size() > 0xFFFFFFF0u && options.lz) return fail("too large to compress: " + file.path);
        std::vector<std::string> parts = split_path(file.path);
        int at = 0;
        std::string upper_path;
        for (size_t k = 0; k < parts.size(); ++k) {
            bool last = k + 1 == parts.size();
            // Every part before the last is a folder; the last is a folder only for an
            // empty-folder input.
            bool want_dir = !last || file.is_directory;
            if (parts[k].size() > 0xFFFF * 4 - 1) return fail("name too long: " + file.path);
            upper_path += "/" + archive_upper_name(parts[k], options.code_page);
            auto found = by_upper_path.find(upper_path);
            if (found != by_upper_path.end()) {
                WriterNode& existing = nodes[static_cast<size_t>(found->second)];
                // A folder met again is reused for the deeper parts, and a repeated empty-folder
                // input merges silently. A file that meets any existing name, or a folder that
                // meets a file, fails.
                if (!existing.is_directory || !want_dir) return fail("duplicate name: " + file.path);
                at = found->second;
                continue;
            }
            WriterNode node;
            node.name = parts[k];
            node.is_directory = want_dir;
            node.input = want_dir ? -1 : static_cast<int>(i);
            node.parent = at;
            int index = static_cast<int>(nodes.size());
            nodes.push_back(node);
            nodes[static_cast<size_t>(at)].children.push_back(index);
            by_upper_path[upper_path] = index;
            at = index;
        }
    }
    // Children are sorted by the names as given, compared bytewise, not by their upper-cased form.
    for (WriterNode& node : nodes) {
        std::sort(node.children.begin(), node.children.end(),
                  [&](int a, int b) { return nodes[static_cast<size_t>(a)].name < nodes[static_cast<size_t>(b)].name; });
    }

    // folders breadth first; each folder's entries follow one another
    std::vector<int> folders{0};
    // folders grows while it is read, so the loop runs on an index; push_back would invalidate
    // range iterators.
    for (size_t k = 0; k < folders.size(); ++k) {
        for (int child : nodes[static_cast<size_t>(folders[k])].children) {
            if (nodes[static_cast<size_t>(child)].is_directory) folders.push_back(child);
        }
    }
    // Directory records follow breadth-first order, so the root's record is at offset 0.
    for (size_t k = 0; k < folders.size(); ++k) nodes[static_cast<size_t>(folders[k])].dir_record = k * archive_dir_entry_size;
    // The root keeps entry offset 0. Every folder's children then get consecutive entries, which
    // is what first_entry_offset plus entry_count describe. Example: a root holding A, B and c
    // puts their entries at 1, 2 and 3 entry sizes, followed by A's children and then B's.
    uint64_t next_entry = archive_file_entry_size;   // the root's own entry is the first
    for (int folder : folders) {
        for (int child : nodes[static_cast<size_t>(folder)].children) {
            nodes[static_cast<size_t>(child)].entry_offset = next_entry;
            next_entry += archive_file_entry_size;
        }
    }

    ArchiveKey archive_key = make_archive_key(default_archive_key_string);
    std::vector<uint8_t> names;
    std::vector<uint8_t> file_table(next_entry, 0);
    std::vector<uint8_t> dir_table(folders.size() * archive_dir_entry_size, 0);
    std::vector<uint8_t> data;
    // Offsets are already fixed, so visiting in creation order is enough. That order only decides
    // where names and file data land.
    for (size_t n = 0; n < nodes.size(); ++n) {
        const WriterNode& node = nodes[n];
        ArchiveFileEntry entry{};
        entry.name_offset = append_name(&names, node.name, options.code_page);
        entry.lz_size = archive_none;
        entry.huffman_size = archive_none;
        if (node.is_directory) {
            entry.attributes = archive_attr_dir;
            // A folder's data offset points at its directory record, not at file bytes.
            entry.data_offset = node.dir_record;
        } else {
            const ArchiveInputFile& file = files[static_cast<size_t>(node.input)];
            entry.attributes = 0x20;   // archive bit, as Windows sets it on a written file
            entry.creation_time = entry.last_access_time = entry.last_write_time = file.write_time;
            entry.full_size = file.bytes.size();
            // Relative to the start of the data area, which header.data_offset places.
            entry.data_offset = data.size();
            std::vector<uint8_t> stored = encode_file(file.bytes, options, &entry);
            if (options.keyed) {
                std::vector<std::string> folder_names;
                // Collects the enclosing folders up to, but not including, the root, innermost
                // first.
                for (int up = node.parent; up > 0; up = nodes[static_cast<size_t>(up)].parent) {
                    folder_names.push_back(archive_upper_name(nodes[static_cast<size_t>(up)].name, options.code_page));
                }
                std::string key_text = make_file_key_text(default_archive_key_string,
                                                          archive_upper_name(node.name, options.code_page), folder_names);
                // Each file is scrambled with a key made from the built-in key string, its
                // upper-cased name and its folders, so identical files in different places store
                // different bytes.
                xor_with_key(stored.data(), stored.size(), make_archive_key(key_text), entry.full_size);
            }
            data.insert(data.end(), stored.begin(), stored.end());
        }
        format_archive_file_entry(entry, file_table.data() + node.entry_offset);
        if (node.is_directory) {
            ArchiveDirectoryEntry record{};
            record.file_entry_offset = node.entry_offset;
            // The root has no parent record.
            record.parent_offset = node.parent < 0 ? archive_none : nodes[static_cast<size_t>(node.parent)].dir_record;
            record.entry_count = node.children.size();
            // An empty folder records 0 as its first entry.
            record.first_entry_offset =
                node.children.empty() ? 0 : nodes[static_cast<size_t>(node.children.front())].entry_offset;
            format_archive_dir_entry(record, dir_table.data() + node.dir_record);
        }
    }

    // The header block is the name table, then the file table, then the directory table; the table
    // offsets written into the header count from the block's start.
    std::vector<uint8_t> block = names;
    block.insert(block.end(), file_table.begin(), file_table.end());
    block.insert(block.end(), dir_table.begin(), dir_table.end());
    // header_block_size is a 32-bit field.
    if (block.size() > 0xFFFFFFFFu) return fail("too many names for one archive");
    std::vector<uint8_t> stored_block = block;
    // header_block_size keeps the size before compression; the stored bytes are LZ-coded and then
    // Huffman-coded.
    if (options.compress_header) {
        std::vector<uint8_t> lz = lz_encode(block.data(), block.size());
        stored_block = huffman_encode(lz.data(), lz.size());
    }
    // The header block uses the archive key itself, starting at position 0, not a per-file key.
    if (options.keyed) xor_with_key(stored_block.data(), stored_block.size(), archive_key, 0);

    ArchiveHeader header{};
    header.magic = archive_magic;
    header.version = archive_version;
    header.header_block_size = static_cast<uint32_t>(block.size());
    header.data_offset = archive_header_size;
    header.header_block_offset = archive_header_size + data.size();
    header.file_table_offset = names.size();
    header.dir_table_offset = names.size() + file_table.size();
    header.code_page = options.code_page;
    // A flag is set for each feature that is off.
    header.flags = (options.keyed ? 0 : archive_flag_no_key) | (options.compress_header ? 0 : archive_flag_header_plain);
    header.huffman_span_kib = options.huffman_span_kib;

    // Final layout: the fixed-size header, the file data, then the stored header block.
    out->assign(archive_header_size, 0);
    format_archive_header(header, out->data());
    out->insert(out->end(), data.begin(), data.end());
    out->insert(out->end(), stored_block.begin(), stored_block.end());
    return true;
}

namespace {

namespace fs = std::filesystem;

// Converts a file's last write time into ticks of 100 nanoseconds counted from the 1601 epoch:
// seconds since 1970 plus the gap between the epochs, times 10^7. Example: 10 seconds after 1970
// gives (10 + 11644473600) * 10^7. Sub-second precision is dropped, and an error or a time before
// 1601 gives 0.
uint64_t file_time_of(const fs::path& path)
{
    std::error_code ec;
    auto stamp = fs::last_write_time(path, ec);
    if (ec) return 0;
    auto since_1970 = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(stamp).time_since_epoch());
    constexpr int64_t seconds_1601_to_1970 = 11644473600LL;
    int64_t seconds = since_1970.count() + seconds_1601_to_1970;
    return seconds < 0 ? 0 : static_cast<uint64_t>(seconds) * 10000000ULL;
}

// Reads the whole file. Only a failed open or a stream error counts as failure; reaching the end
// does not.
bool read_input(const fs::path& path, std::vector<uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Compares path components, so "/game/data2" is not inside "/game/data". The path is resolved
// first, so a link pointing out of root fails. root must already be canonical, as
// pack_archive_folder makes it.
bool is_inside(const fs::path& root, const fs::path& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = root.begin();
    auto p = canonical.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == canonical.end() || *r != *p) return false;
    }
    return true;
}

}  // namespace

bool pack_archive_folder(const char* root, const std::vector<std::string>& names, const ArchiveWriteOptions& options,
                         const char* output_path, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    // A canonical root lets is_inside compare resolved forms.
    fs::path root_path = fs::canonical(root, ec);
    if (ec || !fs::is_directory(root_path)) return fail(std::string("not a folder: ") + root);
    // where the archive goes is known before the files are read: a whole data
    // set takes minutes to pack
    fs::path output_folder = fs::path(output_path).parent_path();
    // An output given as a bare file name goes in the current folder.
    if (output_folder.empty()) output_folder = ".";
    if (!fs::is_directory(output_folder, ec))
        return fail(std::string("cannot write: ") + output_path + ": no folder " + output_folder.string());
    if (fs::is_directory(output_path, ec)) return fail(std::string("cannot write: ") + output_path + ": a folder");

    std::vector<ArchiveInputFile> files;
    auto add = [&](const std::string& name) {
        if (!archive_name_is_safe(name, options.code_page)) return fail("refusing a name that leaves the folder: " + name);
        fs::path path = root_path / name;
        // a link may still point out of the packed folder
        if (!is_inside(root_path, path)) return fail("refusing a file outside the folder: " + name);
        ArchiveInputFile file;
        file.path = name;
        // A folder input becomes an empty-folder entry with no bytes.
        if (fs::is_directory(path, ec)) {
            file.is_directory = true;
        } else if (!read_input(path, &file.bytes)) {
            return fail("cannot read: " + name);
        }
        file.write_time = file_time_of(path);
        files.push_back(std::move(file));
        return true;
    };
    // With no names given, the whole tree is packed. Regular files are listed, plus folders that
    // are empty; folders holding files get their entries from the file paths.
    if (names.empty()) {
        fs::recursive_directory_iterator walk(root_path, ec), end;
        if (ec) return fail(std::string("cannot list: ") + root);
        for (; walk != end; walk.increment(ec)) {
            if (ec) return fail(std::string("cannot list: ") + root);
            const fs::path& path = walk->path();
            bool empty_dir = walk->is_directory() && fs::is_empty(path, ec);
            if (!walk->is_regular_file() && !empty_dir) continue;
            // generic_string gives '/' separators, as build_archive expects.
            if (!add(path.lexically_relative(root_path).generic_string())) return false;
        }
    } else {
        for (const std::string& name : names) {
            if (!add(name)) return false;
        }
    }

    std::vector<uint8_t> archive;
    if (!build_archive(files, options, &archive, error)) return false;
    // The output is opened, and truncated, only after the archive built without error.
    std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::string("cannot write: ") + output_path);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    out.close();
    // Checking after close also catches a write that failed while flushing.
    if (!out) return fail(std::string("cannot write: ") + output_path);
    return true;
}
