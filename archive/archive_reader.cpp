// Reading an archive: its header block, its tables and the files in it.
#include "archive/archive_reader.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit_sys.h"
#include "platform/kit_file.h"

namespace {

// LZ gives at most 8195 bytes for 4 stored ones, Huffman 8 for 1; a size
// beyond these bounds is a lie that would only make us allocate.
constexpr uint64_t lz_max_ratio = 2049;
constexpr uint64_t huffman_max_ratio = 8;

// True when a + b stays within limit, checked without overflow. With limit 10, a = 9 and b = 2
// fails because 2 > 10 - 9.
bool add_fits(uint64_t a, uint64_t b, uint64_t limit) { return a <= limit && b <= limit - a; }

// Reads exactly size bytes at offset, from the memory image or from the disk file. It fails for
// any range past the file's end.
bool read_at(ArchiveState* archive, uint64_t offset, void* buffer, uint64_t size)
{
    if (!add_fits(offset, size, archive->file_size)) return false;
    if (size == 0) return true;
    if (archive->memory) {
        std::memcpy(buffer, archive->memory + offset, size);
        return true;
    }
    // A read that continues where the last one stopped needs no seek.
    if (archive->disk_position != offset) {
        if (file_disk_seek(archive->disk_handle, static_cast<int64_t>(offset), 0) != 0) {
            archive->disk_position = archive_none;
            return false;
        }
    }
    size_t got = file_disk_read(buffer, 1, size, archive->disk_handle);
    // After a short read the position is unknown, so the next read seeks again.
    archive->disk_position = got == size ? offset + size : archive_none;
    return got == size;
}

// The bytes of a file entry, or nullptr when it lies outside the header block.
const uint8_t* file_entry_bytes(const ArchiveState& archive, uint64_t entry_offset)
{
    // Checked in two steps so that neither the sum nor the entry's end can overflow.
    if (!add_fits(archive.file_table_offset, entry_offset, archive.header_block_size)) return nullptr;
    uint64_t at = archive.file_table_offset + entry_offset;
    if (!add_fits(at, archive_file_entry_size, archive.header_block_size)) return nullptr;
    return archive.header_block + at;
}

// Zeroes what it frees, so a second call does nothing. A memory image is not freed here.
void release(ArchiveState* archive)
{
    if (archive->disk_handle) file_disk_close(archive->disk_handle);
    if (archive->header_block) sys_free(archive->header_block);
    archive->disk_handle = 0;
    archive->header_block = nullptr;
}

// A plain block is read as it is. Otherwise the block runs from its offset to the end of the file
// as Huffman over LZ. It is unscrambled from key position 0 first. Each decoder is then asked for
// its size with a null destination, that size is checked against the ratio bounds, and only then
// is a buffer allocated.
bool decode_header_block(ArchiveState* archive, const ArchiveHeader& header)
{
    uint64_t size = header.header_block_size;
    // This keeps the subtraction for stored_size from wrapping.
    if (header.header_block_offset > archive->file_size) return false;
    bool scrambled = !(archive->flags & archive_flag_no_key);
    if (archive->flags & archive_flag_header_plain) {
        // a block larger than the file would only make us allocate
        if (!add_fits(header.header_block_offset, size, archive->file_size)) return false;
        archive->header_block = static_cast<uint8_t*>(sys_alloc(size));
        if (!archive->header_block) return false;
        if (!read_at(archive, header.header_block_offset, archive->header_block, size)) return false;
        if (scrambled) xor_with_key(archive->header_block, size, archive->key, 0);
        return true;
    }
    uint64_t stored_size = archive->file_size - header.header_block_offset;
    std::vector<uint8_t> stored(stored_size);
    if (!read_at(archive, header.header_block_offset, stored.data(), stored_size)) return false;
    if (scrambled) xor_with_key(stored.data(), stored_size, archive->key, 0);
    int64_t lz_size = huffman_decode(stored.data(), stored_size, nullptr, 0);
    if (lz_size < 0 || static_cast<uint64_t>(lz_size) > stored_size * huffman_max_ratio) return false;
    std::vector<uint8_t> lz(static_cast<size_t>(lz_size));
    if (huffman_decode(stored.data(), stored_size, lz.data(), lz.size()) != lz_size) return false;
    // The LZ stream must decode to exactly the size the header gave.
    if (lz_decode(lz.data(), lz.size(), nullptr, 0) != static_cast<int64_t>(size)) return false;
    if (size > lz.size() * lz_max_ratio) return false;
    archive->header_block = static_cast<uint8_t*>(sys_alloc(size));
    if (!archive->header_block) return false;
    return lz_decode(lz.data(), lz.size(), archive->header_block, size) == static_cast<int64_t>(size);
}

// Returns false so that a caller can record the reason and fail in one statement.
bool refuse(ArchiveState* archive, const char* reason)
{
    archive->refusal = reason;
    return false;
}

// Fills archive from the header and decodes the header block; every later table, name and key
// lookup reads that block.
bool open_common(ArchiveState* archive, const char* key_string)
{
    uint8_t bytes[archive_header_size];
    if (!read_at(archive, 0, bytes, sizeof bytes)) {
        // Comparing the first two bytes with the magic, low byte first, tells a cut-off archive
        // from some other file.
        bool dx = read_at(archive, 0, bytes, 2) && bytes[0] == (archive_magic & 0xFF) && bytes[1] == archive_magic >> 8;
        return refuse(archive, dx ? "it is shorter than an archive's header" : "it is not a DXA archive");
    }
    ArchiveHeader header;
    parse_archive_header(bytes, &header);
    if (header.magic != archive_magic) return refuse(archive, "it is not a DXA archive");
    if (header.version != archive_version) return refuse(archive, "it is a DXA archive of a version other than 8");
    archive->code_page = fix_archive_code_page(header.code_page);
    archive->flags = header.flags;
    archive->huffman_span_kib = header.huffman_span_kib;
    archive->data_offset = header.data_offset;
    archive->header_block_size = header.header_block_size;
    archive->file_table_offset = header.file_table_offset;
    archive->dir_table_offset = header.dir_table_offset;
    size_t key_length = key_string ? std::strlen(key_string) : 0;
    // A longer key string is cut to the limit, which key_string's array holds along with its
    // terminator.
    if (key_length > archive_key_string_limit) key_length = archive_key_string_limit;
    std::memcpy(archive->key_string, key_string ? key_string : "", key_length);
    archive->key_string[key_length] = '\0';
    // The key is made even when the flags say the archive is not scrambled.
    archive->key = make_archive_key(std::string_view(archive->key_string, key_length));
    if (header.data_offset > archive->file_size) return refuse(archive, "its data lie beyond its end (a file cut short)");
    // the tables must lie in the block and the root's record must be there
    if (header.file_table_offset > header.header_block_size ||
        !add_fits(header.dir_table_offset, archive_dir_entry_size, header.header_block_size))
        return refuse(archive, "its header is damaged");
    // Record 0 of the directory table is the root.
    if (!decode_header_block(archive, header))
        return refuse(archive, "its table of files cannot be decoded (a damaged file, or one packed with another key)");
    archive->current_dir = 0;
    return true;
}

// Returns the bytes up to the first zero, or all capacity bytes when none is zero.
std::string_view name_part(const uint8_t* p, size_t capacity)
{
    const void* zero = std::memchr(p, 0, capacity);
    size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : capacity;
    return std::string_view(reinterpret_cast<const char*>(p), length);
}

struct NameSearchKey {
    std::string units;   // upper-case, zero-padded to whole units
    // The number of four-byte units in the upper-case name. It is compared, with the parity,
    // before any name bytes, so most entries are skipped cheaply.
    uint16_t unit_count;
    uint16_t parity;
};

bool make_name_search_key(std::string_view name, uint32_t code_page, NameSearchKey* key)
{
    std::string upper = archive_upper_name(name, code_page);
    size_t units = archive_name_units(upper.size());
    // The count must fit the 16-bit field of a name record.
    if (units > 0xFFFF) return false;
    key->unit_count = static_cast<uint16_t>(units);
    key->parity = archive_name_parity(upper);
    key->units = upper;
    // Padding with zeros matches the stored name, which fills whole four-byte units.
    key->units.resize(units * 4, '\0');
    return true;
}

uint64_t dir_record_count(const ArchiveState& archive)
{
    // open_common checked that a whole record fits after dir_table_offset, so this cannot wrap.
    // The result bounds the walk up a parent chain.
    return (archive.header_block_size - archive.dir_table_offset) / archive_dir_entry_size;
}

// The entry of `dir_record` whose name matches, as file or as folder.
bool find_in_directory(const ArchiveState& archive, uint64_t dir_record, const NameSearchKey& key, bool want_directory,
                       uint64_t* entry_offset)
{
    ArchiveDirectoryEntry dir;
    if (!read_archive_dir_entry(archive, dir_record, &dir)) return false;
    // more entries than the block could hold is a damaged count
    if (dir.entry_count > archive.header_block_size / archive_file_entry_size) return false;
    for (uint64_t i = 0; i < dir.entry_count; ++i) {
        uint64_t offset = dir.first_entry_offset + i * archive_file_entry_size;
        // An offset that wrapped past 2^64 ends the search with failure.
        if (offset < dir.first_entry_offset) return false;
        // only the name and the attributes until the name matches: most entries do not
        const uint8_t* entry = file_entry_bytes(archive, offset);
        if (!entry) return false;
        // A file entry starts with the offset of its name record, and its attributes follow at
        // byte 8.
        if (((read_u64_le(entry + 8) & archive_attr_dir) != 0) != want_directory) continue;
        uint64_t at = read_u64_le(entry);
        if (!add_fits(at, 4, archive.header_block_size)) continue;
        const uint8_t* p = archive.header_block + at;
        uint16_t units = read_u16_le(p);
        // A name record starts with the unit count and the parity, 16 bits each. The upper-case
        // and as-written names follow, each 4 * units bytes, hence the 8 * units checked next.
        if (units != key.unit_count || read_u16_le(p + 2) != key.parity) continue;
        if (!add_fits(at + 4, uint64_t{8} * units, archive.header_block_size)) continue;
        // Only the upper-case half is compared, which makes the match blind to case.
        if (std::memcmp(p + 4, key.units.data(), key.units.size()) != 0) continue;
        *entry_offset = offset;
        return true;
    }
    return false;
}

// The per-file key: the key string, the name, then each folder up to the root.
bool make_file_key(const ArchiveState& archive, const ArchiveFileEntry& entry, uint64_t dir_record, ArchiveKey* key)
{
    std::string_view upper, written;
    if (!read_archive_entry_names(archive, entry, &upper, &written)) return false;
    std::vector<std::string> folders;
    // Folder names are added only while the key text is under its limit.
    size_t text_length = std::strlen(archive.key_string) + upper.size();
    // One step more than there are records lets a chain visit every record once.
    uint64_t steps = dir_record_count(archive) + 1;
    for (uint64_t at = dir_record;;) {
        ArchiveDirectoryEntry dir;
        if (!read_archive_dir_entry(archive, at, &dir)) return false;
        // The root has no parent, so its own name never enters the key.
        if (dir.parent_offset == archive_none) break;
        // a parent chain that loops would walk for ever
        if (steps-- == 0) return false;
        if (text_length >= archive_key_text_limit) break;
        ArchiveFileEntry own;
        std::string_view folder_upper, folder_written;
        if (!read_archive_file_entry(archive, dir.file_entry_offset, &own)) return false;
        if (!read_archive_entry_names(archive, own, &folder_upper, &folder_written)) return false;
        // Folders go in from the nearest one up toward the root.
        folders.emplace_back(folder_upper);
        text_length += folder_upper.size();
        at = dir.parent_offset;
    }
    *key = make_archive_key(make_file_key_text(archive.key_string, upper, folders));
    return true;
}

// Decodes a compressed file whole into stream->decoded.
bool decode_file(ArchiveState* archive, ArchivedFileStream* stream, uint64_t data_start, bool scrambled)
{
    const ArchiveFileEntry& e = stream->entry;
    // archive_none as a size marks a stage that was not applied.
    bool lz = e.lz_size != archive_none;
    bool huffman = e.huffman_size != archive_none;
    uint64_t full = e.full_size;
    uint64_t span = static_cast<uint64_t>(archive->huffman_span_kib) * 1024;
    // bytes of the stream Huffman hands on (the LZ stream, or the file)
    uint64_t coded_size = lz ? e.lz_size : full;
    // In partial Huffman, only the first and last span bytes of the coded stream are
    // Huffman-coded. The middle is stored raw right after the Huffman data.
    bool partial = huffman && archive_huffman_is_partial(archive->huffman_span_kib, coded_size);
    uint64_t middle = partial ? coded_size - 2 * span : 0;
    uint64_t stored_size = huffman ? e.huffman_size : e.lz_size;
    // Two checks, so that neither sum can overflow.
    if (!add_fits(stored_size, middle, archive->file_size)) return false;
    if (!add_fits(data_start, stored_size + middle, archive->file_size)) return false;
    if (huffman && (partial ? 2 * span : coded_size) > e.huffman_size * huffman_max_ratio) return false;
    if (lz && full > e.lz_size * lz_max_ratio) return false;

    // every byte of these buffers is written before it is read: no zeroing
    auto stored = std::make_unique_for_overwrite<uint8_t[]>(stored_size + middle);
    if (!read_at(archive, data_start, stored.get(), stored_size + middle)) return false;
    // Here the key offset starts at full_size. read_archived_file passes full_size plus the read
    // position for stored files.
    if (scrambled) xor_with_key(stored.get(), stored_size + middle, stream->key, full);

    stream->decoded = static_cast<uint8_t*>(sys_alloc(full));
    if (!stream->decoded) return false;
    std::unique_ptr<uint8_t[]> lz_stream;
    // Without LZ, Huffman writes straight into the file's buffer.
    uint8_t* coded = stream->decoded;
    if (huffman) {
        if (lz) {
            lz_stream = std::make_unique_for_overwrite<uint8_t[]>(coded_size);
            coded = lz_stream.get();
        }
        uint64_t expect = partial ? 2 * span : coded_size;
        if (huffman_decode(stored.get(), e.huffman_size, coded, coded_size) != static_cast<int64_t>(expect)) {
            return false;
        }
        if (partial) {
            // Huffman gave the head span and then the tail span. The tail is moved to the end and
            // the raw middle is copied in between. With a 1 KiB span and 5000 coded bytes, bytes
            // 1024 to 2047 move to 3976 to 4999, and 2952 raw bytes fill 1024 to 3975. memmove is
            // needed because the ranges overlap when the middle is shorter than a span.
            std::memmove(coded + coded_size - span, coded + span, span);
            std::memcpy(coded + span, stored.get() + e.huffman_size, middle);
        }
    }
    if (lz) {
        const uint8_t* source = huffman ? lz_stream.get() : stored.get();
        if (lz_decode(source, coded_size, stream->decoded, full) != static_cast<int64_t>(full)) return false;
    }
    return true;
}

}  // namespace

bool open_archive_file(const char* path, const char* key_string, ArchiveState* out)
{
    // Zeroing first leaves refusal null and disk_handle 0 for the early returns.
    std::memset(out, 0, sizeof *out);
    out->disk_handle = file_disk_open(path);
    if (!out->disk_handle) return false;
    // Seeking with origin 2 goes to the end, so tell gives the file's size.
    int64_t size = file_disk_seek(out->disk_handle, 0, 2) == 0 ? file_disk_tell(out->disk_handle) : -1;
    // The position is unknown after the size probe, so the first read seeks.
    out->disk_position = archive_none;
    if (size < 0) {
        release(out);
        return refuse(out, "it cannot be read");
    }
    out->file_size = static_cast<uint64_t>(size);
    if (!open_common(out, key_string)) {
        release(out);
        return false;
    }
    return true;
}

bool open_archive_memory(const uint8_t* image, size_t size, const char* key_string, ArchiveState* out)
{
    std::memset(out, 0, sizeof *out);
    if (!image) return false;
    // The image is not copied: read_at reads from it for as long as the archive is open.
    out->memory = image;
    out->file_size = size;
    if (!open_common(out, key_string)) {
        release(out);
        return false;
    }
    return true;
}

void close_archive_file(ArchiveState* archive) { release(archive); }

bool read_archive_file_entry(const ArchiveState& archive, uint64_t entry_offset, ArchiveFileEntry* out)
{
    const uint8_t* bytes = file_entry_bytes(archive, entry_offset);
    if (!bytes) return false;
    parse_archive_file_entry(bytes, out);
    return true;
}

bool read_archive_dir_entry(const ArchiveState& archive, uint64_t record_offset, ArchiveDirectoryEntry* out)
{
    // record_offset counts bytes from the start of the directory table.
    if (!add_fits(archive.dir_table_offset, record_offset, archive.header_block_size)) return false;
    uint64_t at = archive.dir_table_offset + record_offset;
    if (!add_fits(at, archive_dir_entry_size, archive.header_block_size)) return false;
    parse_archive_dir_entry(archive.header_block + at, out);
    return true;
}

bool read_archive_entry_names(const ArchiveState& archive, const ArchiveFileEntry& entry, std::string_view* upper,
                              std::string_view* written)
{
    uint64_t at = entry.name_offset;
    if (!add_fits(at, 4, archive.header_block_size)) return false;
    const uint8_t* p = archive.header_block + at;
    uint64_t unit_bytes = uint64_t{4} * read_u16_le(p);
    // Both names, the upper-case one and the as-written one, must lie inside the header block.
    if (!add_fits(at + 4, 2 * unit_bytes, archive.header_block_size)) return false;
    *upper = name_part(p + 4, unit_bytes);
    *written = name_part(p + 4 + unit_bytes, unit_bytes);
    return true;
}

bool find_archive_file_entry(const ArchiveState& archive, std::string_view inner_path, bool want_directory,
                             uint64_t* entry_offset, uint64_t* dir_record)
{
    // A relative path starts at current_dir; a leading separator starts at the root, record 0.
    uint64_t dir = archive.current_dir;
    size_t start = 0;
    if (!inner_path.empty() && (inner_path[0] == '/' || inner_path[0] == '\\')) {
        dir = 0;
        start = 1;
    }
    // a Shift-JIS trail byte may be 0x5C; it is not a separator
    std::vector<std::string_view> parts;
    size_t part_start = start;
    // Running to i == size treats the end as a last separator. Empty parts from doubled separators
    // are dropped.
    for (size_t i = start; i <= inner_path.size(); ++i) {
        bool end = i == inner_path.size();
        uint8_t c = end ? 0 : static_cast<uint8_t>(inner_path[i]);
        // The byte after a lead byte is skipped, so a 0x5C there does not split the path.
        if (!end && i + 1 < inner_path.size() && archive_is_lead_byte(c, archive.code_page)) {
            ++i;
            continue;
        }
        if (end || c == '/' || c == '\\') {
            if (i > part_start) parts.push_back(inner_path.substr(part_start, i - part_start));
            part_start = i + 1;
        }
    }
    // A path made only of separators names nothing.
    if (parts.empty()) return false;
    // Every part but the last must be a folder. "." and ".." are handled only here; a last part is
    // looked up as a plain name.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        std::string_view part = parts[k];
        if (part == ".") continue;
        if (part == "..") {
            ArchiveDirectoryEntry record;
            if (!read_archive_dir_entry(archive, dir, &record)) return false;
            // ".." at the root stays at the root
            if (record.parent_offset != archive_none) dir = record.parent_offset;
            continue;
        }
        NameSearchKey key;
        uint64_t found;
        if (!make_name_search_key(part, archive.code_page, &key)) return false;
        if (!find_in_directory(archive, dir, key, true, &found)) return false;
        ArchiveFileEntry entry;
        if (!read_archive_file_entry(archive, found, &entry)) return false;
        // A folder's file entry keeps its directory record offset in data_offset.
        dir = entry.data_offset;
    }
    NameSearchKey key;
    if (!make_name_search_key(parts.back(), archive.code_page, &key)) return false;
    if (!find_in_directory(archive, dir, key, want_directory, entry_offset)) return false;
    *dir_record = dir;
    return true;
}

bool open_archived_file(ArchiveState* archive, std::string_view inner_path, ArchivedFileStream* out)
{
    std::memset(out, 0, sizeof *out);
    uint64_t entry_offset, dir_record;
    if (!find_archive_file_entry(*archive, inner_path, false, &entry_offset, &dir_record)) return false;
    if (!read_archive_file_entry(*archive, entry_offset, &out->entry)) return false;
    bool scrambled = !(archive->flags & archive_flag_no_key);
    if (scrambled && !make_file_key(*archive, out->entry, dir_record, &out->key)) return false;
    const ArchiveFileEntry& e = out->entry;
    // The offsets in entries are relative to the archive's data area.
    if (!add_fits(archive->data_offset, e.data_offset, archive->file_size)) return false;
    uint64_t data_start = archive->data_offset + e.data_offset;
    // An uncompressed file is only bounds-checked here and is read from the archive on demand.
    if (e.lz_size == archive_none && e.huffman_size == archive_none) {
        return add_fits(data_start, e.full_size, archive->file_size);
    }
    if (!decode_file(archive, out, data_start, scrambled)) {
        // Frees whatever decode_file allocated before it failed.
        close_archived_file(out);
        return false;
    }
    return true;
}

size_t read_archived_file(ArchiveState* archive, ArchivedFileStream* stream, void* buffer, size_t size)
{
    if (stream->at_end) return 0;
    const ArchiveFileEntry& e = stream->entry;
    // Reading at or past the end returns 0 and sets at_end.
    if (stream->position >= e.full_size) {
        stream->at_end = true;
        return 0;
    }
    uint64_t rest = e.full_size - stream->position;
    if (size > rest) size = static_cast<size_t>(rest);
    if (stream->decoded) {
        std::memcpy(buffer, stream->decoded + stream->position, size);
    } else {
        uint64_t at = archive->data_offset + e.data_offset + stream->position;
        // A failed read returns 0 without moving position or setting at_end.
        if (!read_at(archive, at, buffer, size)) return 0;
        if (!(archive->flags & archive_flag_no_key)) {
            xor_with_key(static_cast<uint8_t*>(buffer), size, stream->key, e.full_size + stream->position);
        }
    }
    stream->position += size;
    stream->at_end = false;
    return size;
}

void close_archived_file(ArchivedFileStream* stream)
{
    // The pointer is cleared, so closing twice frees only once.
    if (stream->decoded) sys_free(stream->decoded);
    stream->decoded = nullptr;
}
