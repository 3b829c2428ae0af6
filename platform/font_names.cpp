// Reads the 'name' table of an sfnt font by hand: SDL_ttf reports only the
// first family name, usually the English one.
#include "platform/font_faces.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A name table larger than 1 MiB is not read, and its font gives no names.
constexpr uint32_t max_name_table_size = 1 << 20;
// Bounds the table directory scan, so a damaged count cannot make it read thousands of records.
constexpr int max_table_count = 1024;

bool read_at(FILE* f, long offset, void* buffer, size_t size)
{
    return offset >= 0 && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(buffer, 1, size, f) == size;
}

// sfnt fields are big-endian.
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

uint32_t be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Appends code point c as UTF-8 when it fits whole in the 63 bytes.
bool append_utf8(char* out, int* used, uint32_t c)
{
    char bytes[4];
    int n;
    // 0xE9 takes the two-byte form: 0xC0 | 0xE9 >> 6 gives 0xC3, 0x80 | 0x29 gives 0xA9.
    if (c < 0x80) {
        bytes[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | c >> 6);
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | c >> 12);
        bytes[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | c >> 18);
        bytes[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    // 63 bytes plus the NUL fill the 64-byte buffer; a character that would not fit ends the name
    // there, so a cut name ends between characters.
    if (*used + n > font_name_capacity - 1) return false;
    std::memcpy(out + *used, bytes, static_cast<size_t>(n));
    *used += n;
    out[*used] = '\0';
    return true;
}

// Platform 0 and 3 names are stored as UTF-16BE. Decoding stops at a NUL or when the buffer is
// full, keeping what was written; a last odd byte is ignored.
void decode_utf16be(const uint8_t* p, uint32_t length, char* out)
{
    int used = 0;
    out[0] = '\0';
    for (uint32_t i = 0; i + 1 < length; i += 2) {
        uint32_t c = be16(p + i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < length) {
            uint32_t low = be16(p + i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c == 0 || !append_utf8(out, &used, c)) return;
    }
}

void decode_ascii(const uint8_t* p, uint32_t length, char* out)
{
    int used = 0;
    out[0] = '\0';
    for (uint32_t i = 0; i < length; ++i) {
        // Mac Roman beyond ASCII is not worth a table; such a name is dropped
        if (p[i] == 0 || p[i] >= 0x80) {
            out[0] = '\0';
            return;
        }
        // A name longer than 63 bytes keeps its first 63.
        if (!append_utf8(out, &used, p[i])) return;
    }
}

// Returns where face face_index's table directory starts. A collection header starts with 'ttcf',
// holds the face count at byte 8 and 4-byte face offsets from byte 12; a single-font file has only
// face 0, at offset 0.
long face_offset(FILE* f, int face_index)
{
    uint8_t header[12];
    if (!read_at(f, 0, header, sizeof header)) return -1;
    if (std::memcmp(header, "ttcf", 4) != 0) return face_index == 0 ? 0 : -1;
    uint32_t count = be32(header + 8);
    if (face_index < 0 || static_cast<uint32_t>(face_index) >= count) return -1;
    uint8_t offset[4];
    if (!read_at(f, 12 + 4L * face_index, offset, 4)) return -1;
    return static_cast<long>(be32(offset));
}

// The directory holds its table count at byte 4, then 16-byte records after its 12-byte header:
// tag, checksum, offset at 8, length at 12. The offsets count from the file's start.
bool find_name_table(FILE* f, long face, uint32_t* offset, uint32_t* length)
{
    uint8_t header[12];
    if (!read_at(f, face, header, sizeof header)) return false;
    int tables = be16(header + 4);
    if (tables > max_table_count) return false;
    for (int i = 0; i < tables; ++i) {
        uint8_t record[16];
        if (!read_at(f, face + 12 + 16L * i, record, sizeof record)) return false;
        if (std::memcmp(record, "name", 4) == 0) {
            *offset = be32(record + 8);
            *length = be32(record + 12);
            return true;
        }
    }
    return false;
}

}  // namespace

int font_read_family_names(const char* path, int face_index, char (*names)[font_name_capacity], int max_names)
{
    if (!path || !names || max_names <= 0) return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    std::vector<uint8_t> table;
    long face = face_offset(f, face_index);
    uint32_t offset = 0, length = 0;
    // At least 6 bytes, so the record count at 2 and the string offset at 4 can be read below.
    bool found = face >= 0 && find_name_table(f, face, &offset, &length) && length >= 6 &&
                 length <= max_name_table_size;
    if (found) {
        table.resize(length);
        found = read_at(f, static_cast<long>(offset), table.data(), length);
    }
    std::fclose(f);
    if (!found) return 0;

    int count = 0;
    uint32_t records = be16(&table[2]);
    uint32_t strings = be16(&table[4]);
    for (uint32_t r = 0; r < records && count < max_names; ++r) {
        // Records are 12 bytes from byte 6: the third record starts at 6 + 24 = 30.
        uint32_t at = 6 + 12 * r;
        if (at + 12 > length) break;
        const uint8_t* rec = &table[at];
        int platform = be16(rec), name_id = be16(rec + 6);
        uint32_t size = be16(rec + 8), start = strings + be16(rec + 10);
        // start and size come from 16-bit fields, so their sum cannot wrap before it is checked
        // against length.
        if ((name_id != 1 && name_id != 16) || start + size > length) continue;
        char name[font_name_capacity];
        // Platforms 0 and 3 store UTF-16BE, platform 1 single bytes; names from any other platform
        // are skipped.
        if (platform == 0 || platform == 3) decode_utf16be(&table[start], size, name);
        else if (platform == 1) decode_ascii(&table[start], size, name);
        else continue;
        if (name[0] == '\0') continue;
        bool seen = false;
        // The same name from several languages or both name ids is kept once; names differing only
        // in case are both kept.
        for (int i = 0; i < count && !seen; ++i) seen = std::strcmp(names[i], name) == 0;
        if (!seen) std::memcpy(names[count++], name, sizeof name);
    }
    return count;
}
