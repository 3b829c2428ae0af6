// Little-endian fields, keys and names of the DXA layout.
#include <array>
#include <cstring>

#include "archive/archive_format.h"
#include "archive/archive_key.h"

// Least significant byte first: 0x1234 written as u16 gives 0x34, 0x12.
void write_u64_le(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void write_u32_le(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void write_u16_le(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Fields sit at byte offsets 0, 2, 4, 8, 16, 24, 32, 40, 44 and 48; bytes 49 to 63 are not read.
void parse_archive_header(const uint8_t bytes[64], ArchiveHeader* out)
{
    out->magic = read_u16_le(bytes);
    out->version = read_u16_le(bytes + 2);
    out->header_block_size = read_u32_le(bytes + 4);
    out->data_offset = read_u64_le(bytes + 8);
    out->header_block_offset = read_u64_le(bytes + 16);
    out->file_table_offset = read_u64_le(bytes + 24);
    out->dir_table_offset = read_u64_le(bytes + 32);
    out->code_page = read_u32_le(bytes + 40);
    out->flags = read_u32_le(bytes + 44);
    out->huffman_span_kib = bytes[48];
}

void format_archive_header(const ArchiveHeader& header, uint8_t bytes[64])
{
    // Zeroing first leaves bytes 49 to 63 as zeros in every written header.
    std::memset(bytes, 0, 64);
    write_u16_le(bytes, header.magic);
    write_u16_le(bytes + 2, header.version);
    write_u32_le(bytes + 4, header.header_block_size);
    write_u64_le(bytes + 8, header.data_offset);
    write_u64_le(bytes + 16, header.header_block_offset);
    write_u64_le(bytes + 24, header.file_table_offset);
    write_u64_le(bytes + 32, header.dir_table_offset);
    write_u32_le(bytes + 40, header.code_page);
    write_u32_le(bytes + 44, header.flags);
    bytes[48] = header.huffman_span_kib;
}

// Nine 64-bit fields fill the 72-byte entry in the order of ArchiveFileEntry.
void parse_archive_file_entry(const uint8_t* bytes, ArchiveFileEntry* out)
{
    out->name_offset = read_u64_le(bytes);
    out->attributes = read_u64_le(bytes + 8);
    out->creation_time = read_u64_le(bytes + 16);
    out->last_access_time = read_u64_le(bytes + 24);
    out->last_write_time = read_u64_le(bytes + 32);
    out->data_offset = read_u64_le(bytes + 40);
    out->full_size = read_u64_le(bytes + 48);
    out->lz_size = read_u64_le(bytes + 56);
    out->huffman_size = read_u64_le(bytes + 64);
}

void format_archive_file_entry(const ArchiveFileEntry& entry, uint8_t* bytes)
{
    write_u64_le(bytes, entry.name_offset);
    write_u64_le(bytes + 8, entry.attributes);
    write_u64_le(bytes + 16, entry.creation_time);
    write_u64_le(bytes + 24, entry.last_access_time);
    write_u64_le(bytes + 32, entry.last_write_time);
    write_u64_le(bytes + 40, entry.data_offset);
    write_u64_le(bytes + 48, entry.full_size);
    write_u64_le(bytes + 56, entry.lz_size);
    write_u64_le(bytes + 64, entry.huffman_size);
}

// Four 64-bit fields fill the 32-byte directory entry.
void parse_archive_dir_entry(const uint8_t* bytes, ArchiveDirectoryEntry* out)
{
    out->file_entry_offset = read_u64_le(bytes);
    out->parent_offset = read_u64_le(bytes + 8);
    out->entry_count = read_u64_le(bytes + 16);
    out->first_entry_offset = read_u64_le(bytes + 24);
}

void format_archive_dir_entry(const ArchiveDirectoryEntry& entry, uint8_t* bytes)
{
    write_u64_le(bytes, entry.file_entry_offset);
    write_u64_le(bytes + 8, entry.parent_offset);
    write_u64_le(bytes + 16, entry.entry_count);
    write_u64_le(bytes + 24, entry.first_entry_offset);
}

// A value outside the list, such as 0, is replaced by 932, so later lead-byte and upper-casing
// rules always see a listed code page.
uint32_t fix_archive_code_page(uint32_t code_page)
{
    switch (code_page) {
    case 932: case 936: case 949: case 950: case 1200: case 1201: case 1252:
    case 32764: case 32766: case 32767: case 65001:
        return code_page;
    default:
        return 932;
    }
}

// The standard reflected CRC-32: a 256-entry table built once on the first call, a start of all
// ones and a final inversion. Empty input gives 0.
uint32_t archive_crc32(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Even-index and odd-index characters are hashed separately. "ABCDE" splits into "ACE" and "BD".
// Key bytes 0 to 3 are the first CRC, low byte first, and bytes 4 to 6 are the low three bytes of
// the second.
ArchiveKey make_archive_key(std::string_view key_text)
{
    std::string text(key_text);
    if (text.size() < 4) text += default_archive_key_string;
    std::string even, odd;
    for (size_t i = 0; i < text.size(); ++i) (i % 2 == 0 ? even : odd).push_back(text[i]);
    uint32_t c0 = archive_crc32(reinterpret_cast<const uint8_t*>(even.data()), even.size());
    uint32_t c1 = archive_crc32(reinterpret_cast<const uint8_t*>(odd.data()), odd.size());
    ArchiveKey key;
    for (int i = 0; i < 4; ++i) key.bytes[i] = static_cast<uint8_t>(c0 >> (8 * i));
    for (int i = 0; i < 3; ++i) key.bytes[4 + i] = static_cast<uint8_t>(c1 >> (8 * i));
    return key;
}

void xor_with_key(uint8_t* data, size_t size, const ArchiveKey& key, uint64_t position)
{
    // 448 bytes hold the 7-byte key a whole number of times and are a whole
    // number of 8-byte words, so one pattern rotated to the starting key
    // position serves every block after it, a word at a time
    constexpr size_t block = 7 * 64;
    uint8_t pattern[block];
    // The pattern starts at the key byte for `position`. With position 10, k is 3, so data byte 0
    // is XORed with key byte 3.
    size_t k = static_cast<size_t>(position % 7);
    for (size_t i = 0; i < 7; ++i) pattern[i] = key.bytes[(k + i) % 7];
    // The doubling copies 7, 14, 28 … bytes and stops exactly at 448, because 448 is 7 times 2 to
    // the 6th. Each copy reads only bytes already filled.
    for (size_t filled = 7; filled < block; filled *= 2) std::memcpy(pattern + filled, pattern, filled);
    size_t i = 0;
    for (; i + block <= size; i += block) {
        for (size_t j = 0; j < block; j += 8) {
            uint64_t word, mask;
            std::memcpy(&word, data + i + j, 8);
            std::memcpy(&mask, pattern + j, 8);
            word ^= mask;
            std::memcpy(data + i + j, &word, 8);
        }
    }
    // Here i is a multiple of 448, and 448 is a multiple of 7, so the tail can restart at pattern
    // byte 0 and stay in step with the key.
    for (size_t j = 0; i < size; ++i, ++j) data[i] ^= pattern[j];
}

std::string make_file_key_text(std::string_view key_string, std::string_view upper_name,
                               const std::vector<std::string>& upper_folders_innermost_first)
{
    // The key string counts at most 63 bytes.
    std::string text(key_string.substr(0, archive_key_string_limit));
    text += upper_name;
    // Folders are added while the text is under the limit. If the text is 2030 bytes and the next
    // folder is 20, the result is 2050 bytes, cut below to 2040, and any further folders are
    // skipped.
    for (const std::string& folder : upper_folders_innermost_first) {
        if (text.size() >= archive_key_text_limit) break;
        text += folder;
    }
    // a deep or long path would overrun the key text; both sides cut it the same way
    if (text.size() > archive_key_text_limit) text.resize(archive_key_text_limit);
    return text;
}

// Only the listed code pages have lead bytes; for all others every byte stands alone, so no byte
// is skipped.
bool archive_is_lead_byte(uint8_t c, uint32_t code_page)
{
    switch (code_page) {
    case 932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936: case 949: case 950: return c >= 0x81 && c <= 0xFE;
    default: return false;
    }
}

// A lead byte in the last position ends the loop, because the skip moves past the end.
std::string archive_upper_name(std::string_view name, uint32_t code_page)
{
    std::string upper(name);
    for (size_t i = 0; i < upper.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(upper[i]);
        if (archive_is_lead_byte(c, code_page)) {
            ++i;   // a trail byte may look like a-z; it is not a letter
            continue;
        }
        if (c >= 'a' && c <= 'z') upper[i] = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The byte sum wraps at 65536; "AB" gives 65 + 66 = 131.
uint16_t archive_name_parity(std::string_view upper_name)
{
    uint16_t sum = 0;
    for (char c : upper_name) sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
    return sum;
}

// A 7-byte name gets 2 units, 8 bytes with one zero; an 8-byte name gets 3 units, 12 bytes.
size_t archive_name_units(size_t name_length) { return name_length / 4 + 1; }

// The span 255 always means the whole stream. Otherwise a stream is partial when it is larger than
// two spans: with span 4, a 10000-byte file exceeds 8192 and is partial.
bool archive_huffman_is_partial(uint8_t span_kib, uint64_t size)
{
    return span_kib != archive_span_whole && size > static_cast<uint64_t>(span_kib) * 2048;
}
