// The archive's LZ coder: literals, an escape byte, and matches of 4 to
// 8195 bytes reaching back up to 16 MiB.
#include <cstring>

#include "archive/archive_format.h"

namespace {

// The header is the decoded size and the stored size, each a little-endian 32-bit word, then the
// escape byte. The stored size counts these nine bytes too.
constexpr size_t lz_head_size = 9;
constexpr size_t lz_min_match = 4;
// The match length less 4 is split into five low bits in the code byte and up to 255 in one extra
// byte, so the longest match is 31 + 255 * 32 + 4 = 8195.
constexpr size_t lz_max_match = 31 + (255 << 5) + lz_min_match;
// The distance less one is kept in one to three bytes, so a match reaches back at most 2^24 bytes.
constexpr size_t lz_max_distance = 1u << 24;
// far enough back for the game's files, short enough to pack quickly
constexpr size_t lz_window = 1u << 20;
constexpr int lz_chain_limit = 64;
constexpr int lz_hash_bits = 16;

uint32_t hash4(const uint8_t* p)
{
    uint32_t v = static_cast<uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    // Multiplies the four bytes, read little-endian, and keeps the top 16 bits as an index into
    // the 65536-entry head table.
    return (v * 2654435761u) >> (32 - lz_hash_bits);
}

}  // namespace

// Returns the decoded size, or -1 for a malformed or cut-off stream. With a null destination only
// the header is checked, so a caller can size its buffer first.
int64_t lz_decode(const uint8_t* source, size_t source_size, uint8_t* destination, size_t destination_capacity)
{
    if (!source || source_size < lz_head_size) return -1;
    uint32_t decoded_size = read_u32_le(source);
    uint32_t stored_size = read_u32_le(source + 4);
    uint8_t escape = source[8];
    if (stored_size < lz_head_size || stored_size > source_size) return -1;
    if (!destination) return decoded_size;
    if (decoded_size > destination_capacity) return -1;

    const uint8_t* in = source + lz_head_size;
    const uint8_t* in_end = source + stored_size;
    size_t out = 0;
    while (in < in_end) {
        // a run of literals goes up to the next escape byte in one copy
        const void* found = std::memchr(in, escape, static_cast<size_t>(in_end - in));
        const uint8_t* run_end = found ? static_cast<const uint8_t*>(found) : in_end;
        size_t run = static_cast<size_t>(run_end - in);
        // out never exceeds decoded_size, so this subtraction cannot wrap.
        if (run > decoded_size - out) return -1;
        std::memcpy(destination + out, in, run);
        out += run;
        in = run_end;
        if (in == in_end) break;
        ++in;
        // An escape as the very last byte is a cut-off token.
        if (in >= in_end) return -1;
        uint8_t c = *in++;
        if (c == escape) {
            if (out >= decoded_size) return -1;
            destination[out++] = c;
            continue;
        }
        // The encoder bumps code bytes at or above the escape by one, so that no code equals the
        // escape. With escape 0x10, code 0x10 is stored as 0x11 and read back here as 0x10.
        if (c > escape) --c;
        // Bits 3 to 7 hold the low length, bit 2 says an extra length byte follows, and bits 0 and
        // 1 give the distance byte count less one; a 3 there is rejected. Code 0x29 gives length 5
        // + 4 = 9 with two distance bytes.
        size_t length = c >> 3;
        if (c & 4) {
            if (in >= in_end) return -1;
            length += static_cast<size_t>(*in++) << 5;
        }
        length += lz_min_match;
        size_t distance_bytes = (c & 3) + 1;
        if (distance_bytes > 3 || static_cast<size_t>(in_end - in) < distance_bytes) return -1;
        size_t distance = 0;
        for (size_t i = 0; i < distance_bytes; ++i) distance |= static_cast<size_t>(in[i]) << (8 * i);
        in += distance_bytes;
        distance += 1;
        // a match may not reach before the output's start nor past its end
        if (distance > out || length > decoded_size - out) return -1;
        uint8_t* to = destination + out;
        const uint8_t* from = to - distance;
        out += length;
        if (distance >= length) {
            std::memcpy(to, from, length);
            continue;
        }
        // a near match repeats the bytes it is writing: each copy takes the
        // whole of the pattern written so far, a multiple of the distance
        // long, so source and target never overlap and the copies double
        size_t done = 0;
        while (done < length) {
            // With distance 2 and length 7, the chunks are 2, 4 and 1 bytes.
            size_t chunk = done + distance < length - done ? done + distance : length - done;
            std::memcpy(to + done, from, chunk);
            done += chunk;
        }
    }
    if (out != decoded_size) return -1;
    return decoded_size;
}

std::vector<uint8_t> lz_encode(const uint8_t* data, size_t size)
{
    // the least frequent byte escapes, so literal escapes cost the least
    size_t counts[256] = {};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    uint8_t escape = 0;
    for (int b = 1; b < 256; ++b) {
        // Ties go to the lowest byte value; empty input leaves the escape at 0.
        if (counts[b] < counts[escape]) escape = static_cast<uint8_t>(b);
    }

    std::vector<uint8_t> out(lz_head_size);
    out.reserve(size + size / 8 + 16);
    // head holds the newest position for each hash, and previous links each position to the one
    // before it with the same hash. Chains therefore run from nearest to farthest, and -1 ends
    // them.
    std::vector<int64_t> head(size_t{1} << lz_hash_bits, -1);
    std::vector<int64_t> previous(size, -1);
    auto insert = [&](size_t pos) {
        // hash4 reads four bytes, so the last three positions are never chained.
        if (pos + lz_min_match > size) return;
        uint32_t h = hash4(data + pos);
        previous[pos] = head[h];
        head[h] = static_cast<int64_t>(pos);
    };

    size_t pos = 0;
    while (pos < size) {
        size_t best_length = 0;
        size_t best_distance = 0;
        if (pos + lz_min_match <= size) {
            size_t limit = size - pos < lz_max_match ? size - pos : lz_max_match;
            int64_t candidate = head[hash4(data + pos)];
            for (int chain = 0; candidate >= 0 && chain < lz_chain_limit; ++chain) {
                size_t distance = pos - static_cast<size_t>(candidate);
                // Chains run nearest first, so the first candidate past the window ends the
                // search.
                if (distance > lz_window || distance > lz_max_distance) break;
                const uint8_t* a = data + candidate;
                const uint8_t* b = data + pos;
                size_t length = 0;
                while (length < limit && a[length] == b[length]) ++length;
                // Only a strictly longer match replaces the best, so among equal lengths the
                // nearest, with the fewest distance bytes, wins.
                if (length > best_length) {
                    best_length = length;
                    best_distance = distance;
                    if (length == limit) break;
                }
                candidate = previous[static_cast<size_t>(candidate)];
            }
        }
        if (best_length >= lz_min_match) {
            size_t length = best_length - lz_min_match;
            size_t d = best_distance - 1;
            uint32_t distance_code = d < 0x100 ? 0 : d < 0x10000 ? 1 : 2;
            // For length 100 at distance 300, 96 has low bits 0 and high part 3, so the code is 0
            // | 4 | 1 = 5. It is followed by 3 and then 299 low byte first. The largest code is
            // 254, so the bump below still fits a byte.
            uint32_t code = static_cast<uint32_t>(length & 31) << 3 | distance_code;
            if (length >= 32) code |= 4;
            if (code >= escape) ++code;
            out.push_back(escape);
            out.push_back(static_cast<uint8_t>(code));
            if (length >= 32) out.push_back(static_cast<uint8_t>(length >> 5));
            for (uint32_t i = 0; i <= distance_code; ++i) out.push_back(static_cast<uint8_t>(d >> (8 * i)));
            // Every covered position is hashed so that later matches can start inside this one.
            for (size_t i = 0; i < best_length; ++i) insert(pos + i);
            pos += best_length;
        } else {
            out.push_back(data[pos]);
            if (data[pos] == escape) out.push_back(escape);
            insert(pos);
            ++pos;
        }
    }
    write_u32_le(out.data(), static_cast<uint32_t>(size));
    write_u32_le(out.data() + 4, static_cast<uint32_t>(out.size()));
    out[8] = escape;
    return out;
}
