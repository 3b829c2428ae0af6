// The DXA layout and its codecs, shared by the reader, the writer and the
// tests. Every decoder here treats its input as hostile: sizes are checked
// before each read and write, and a bad stream is refused, never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint16_t archive_magic = 0x5844;   // "DX"
inline constexpr uint16_t archive_version = 8;
inline constexpr uint32_t archive_header_size = 64;
inline constexpr uint32_t archive_file_entry_size = 72;
inline constexpr uint32_t archive_dir_entry_size = 32;
inline constexpr uint32_t archive_flag_no_key = 1;
inline constexpr uint32_t archive_flag_header_plain = 2;
inline constexpr uint8_t archive_span_whole = 255;
inline constexpr uint64_t archive_none = ~uint64_t{0};
inline constexpr uint64_t archive_attr_dir = 0x10;
// key text of a file: the archive's key, its name and its folders' names
inline constexpr size_t archive_key_text_limit = 2040;
inline constexpr size_t archive_key_string_limit = 63;

struct ArchiveHeader {
    uint16_t magic;
    uint16_t version;
    uint32_t header_block_size;
    uint64_t data_offset;
    uint64_t header_block_offset;
    uint64_t file_table_offset;
    uint64_t dir_table_offset;
    uint32_t code_page;
    uint32_t flags;
    uint8_t huffman_span_kib;
};

struct ArchiveFileEntry {
    uint64_t name_offset;
    uint64_t attributes;
    uint64_t creation_time;
    uint64_t last_access_time;
    uint64_t last_write_time;
    uint64_t data_offset;
    uint64_t full_size;
    uint64_t lz_size;        // archive_none = not LZ-compressed
    uint64_t huffman_size;   // archive_none = not Huffman-coded
};

struct ArchiveDirectoryEntry {
    uint64_t file_entry_offset;
    uint64_t parent_offset;   // archive_none for the root
    uint64_t entry_count;
    uint64_t first_entry_offset;
};

struct ArchiveKey {
    uint8_t bytes[7];
};

// Written out byte by byte so the compiler makes each one a single load;
// inline, since the decoders call them for every few bits.
inline uint64_t read_u64_le(const uint8_t* p)
{
    return static_cast<uint64_t>(p[0]) | static_cast<uint64_t>(p[1]) << 8 | static_cast<uint64_t>(p[2]) << 16 |
           static_cast<uint64_t>(p[3]) << 24 | static_cast<uint64_t>(p[4]) << 32 | static_cast<uint64_t>(p[5]) << 40 |
           static_cast<uint64_t>(p[6]) << 48 | static_cast<uint64_t>(p[7]) << 56;
}

inline uint32_t read_u32_le(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline uint16_t read_u16_le(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void write_u64_le(uint8_t* p, uint64_t v);
void write_u32_le(uint8_t* p, uint32_t v);
void write_u16_le(uint8_t* p, uint16_t v);

void parse_archive_header(const uint8_t bytes[64], ArchiveHeader* out);
void format_archive_header(const ArchiveHeader& header, uint8_t bytes[64]);
void parse_archive_file_entry(const uint8_t* bytes, ArchiveFileEntry* out);
void format_archive_file_entry(const ArchiveFileEntry& entry, uint8_t* bytes);
void parse_archive_dir_entry(const uint8_t* bytes, ArchiveDirectoryEntry* out);
void format_archive_dir_entry(const ArchiveDirectoryEntry& entry, uint8_t* bytes);

// Code pages the names may be in; anything else is read as Shift-JIS.
uint32_t fix_archive_code_page(uint32_t code_page);

uint32_t archive_crc32(const uint8_t* data, size_t size);
// Key text shorter than 4 bytes is extended with the built-in key string.
ArchiveKey make_archive_key(std::string_view key_text);
// Byte i of a stream that begins at key position `position` is XORed with
// key[(position + i) mod 7]; the same call scrambles and unscrambles.
void xor_with_key(uint8_t* data, size_t size, const ArchiveKey& key, uint64_t position);
// The archive's key string, the file's upper-case name, then its folders'
// upper-case names innermost first, cut at the key text limit.
std::string make_file_key_text(std::string_view key_string, std::string_view upper_name,
                               const std::vector<std::string>& upper_folders_innermost_first);

// Upper-cases ASCII a-z only, leaving the trail bytes of double-byte
// characters alone in the code pages that have them.
bool archive_is_lead_byte(uint8_t c, uint32_t code_page);
std::string archive_upper_name(std::string_view name, uint32_t code_page);
uint16_t archive_name_parity(std::string_view upper_name);
// Units of 4 bytes the name table gives a name (always room for one zero byte).
size_t archive_name_units(size_t name_length);

// LZ: returns the decoded size, or -1 for a stream that is damaged, does not
// fit `source_size` or would not fit `destination_capacity`. With no
// destination only the head is checked and the decoded size returned.
int64_t lz_decode(const uint8_t* source, size_t source_size, uint8_t* destination, size_t destination_capacity);
std::vector<uint8_t> lz_encode(const uint8_t* data, size_t size);

// Huffman: same conventions as lz_decode.
int64_t huffman_decode(const uint8_t* source, size_t source_size, uint8_t* destination,
                       size_t destination_capacity);
std::vector<uint8_t> huffman_encode(const uint8_t* data, size_t size);

// The bytes of a stored file that are Huffman-coded: all of a stream of
// `size` bytes, or with a partial span only its head and tail.
bool archive_huffman_is_partial(uint8_t span_kib, uint64_t size);
