/*
 * Tests the archive's codec pieces one at a time: CRC-32, deriving the 7-byte key from key text,
 * the position-keyed XOR scrambler, building a file's key text, upper-casing names by code page,
 * and the LZ and Huffman coders. Each test stands alone with no shared state. The hand-built LZ
 * streams share one layout: an 8-byte head of two little-endian 32-bit sizes (decoded, then the
 * whole stream), the escape byte at index 8, then literals and escape-led matches. The LZ and
 * Huffman tests check that malformed or cut streams are refused with -1.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "sample_files.h"

TEST(ArchiveCodec, Crc32IsTheStandardReflectedOne)
{
    const char* text = "123456789";
    // The nine digits give the usual CRC-32 check value. A null pointer with length 0 must give 0
    // without reading anything.
    EXPECT_EQ(archive_crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
    EXPECT_EQ(archive_crc32(nullptr, 0), 0u);
}

TEST(ArchiveCodec, KeyTakesCrcOfEvenAndOddBytes)
{
    ArchiveKey key = make_archive_key("ABCDEF");
    uint32_t even = archive_crc32(reinterpret_cast<const uint8_t*>("ACE"), 3);
    uint32_t odd = archive_crc32(reinterpret_cast<const uint8_t*>("BDF"), 3);
    // Key bytes 0-3 are the CRC of the even-indexed characters, low byte first. Bytes 4-6 are the
    // low three bytes of the CRC of the odd-indexed ones.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(key.bytes[i], static_cast<uint8_t>(even >> (8 * i)));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(key.bytes[4 + i], static_cast<uint8_t>(odd >> (8 * i)));
}

TEST(ArchiveCodec, ShortKeyTextIsExtendedWithTheBuiltInKey)
{
    ArchiveKey short_key = make_archive_key("AB");
    ArchiveKey extended = make_archive_key(std::string("AB") + default_archive_key_string);
    // Two characters of text are extended with the default key string, so "AB" derives the same
    // key as "AB" with that string appended.
    EXPECT_EQ(std::memcmp(short_key.bytes, extended.bytes, 7), 0);
    ArchiveKey four = make_archive_key("ABCD");
    ArchiveKey four_extended = make_archive_key(std::string("ABCD") + default_archive_key_string);
    // Four characters are not extended, so appending the string changes the key.
    EXPECT_NE(std::memcmp(four.bytes, four_extended.bytes, 7), 0);
}

TEST(ArchiveCodec, ScramblingFollowsTheStreamPosition)
{
    ArchiveKey key = make_archive_key("SOMEKEYTEXT");
    std::vector<uint8_t> whole = pseudo_random_bytes(50, 1);
    std::vector<uint8_t> original = whole;
    xor_with_key(whole.data(), whole.size(), key, 100);
    // Starting at position 100, the first byte takes key byte 100 % 7 = 2.
    EXPECT_EQ(whole[0], original[0] ^ key.bytes[100 % 7]);
    // scrambling a piece from its own position gives the same bytes as the whole
    std::vector<uint8_t> piece(original.begin() + 13, original.end());
    // The piece starts 13 bytes into the whole, so its position is 100 + 13 = 113.
    xor_with_key(piece.data(), piece.size(), key, 113);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), whole.begin() + 13));
    // XOR undoes itself, so a second pass from the same position restores the original.
    xor_with_key(whole.data(), whole.size(), key, 100);
    EXPECT_EQ(whole, original);
}

TEST(ArchiveCodec, ScramblingMatchesTheKeyCycleAtEveryOffsetAndLength)
{
    // the scrambler works a block of whole key cycles at a time: every start
    // in the cycle, and lengths around one and two blocks, against the cycle itself
    ArchiveKey key = make_archive_key("SOMEKEYTEXT");
    std::vector<uint8_t> original = pseudo_random_bytes(1000, 3);
    // Positions 0-6 start at each byte of the 7-byte cycle. 1 << 40 checks that a large position
    // still reduces to the right key byte.
    for (uint64_t position : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{4}, uint64_t{5},
                              uint64_t{6}, uint64_t{1} << 40}) {
        // 448 is 64 whole cycles of 7 bytes. The sizes sit on either side of one such block and at
        // two blocks.
        for (size_t size : {size_t{1}, size_t{7}, size_t{447}, size_t{448}, size_t{449}, size_t{896}, size_t{1000}}) {
            std::vector<uint8_t> got(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(size));
            xor_with_key(got.data(), got.size(), key, position);
            size_t wrong = 0;
            for (size_t i = 0; i < size; ++i) wrong += got[i] != (original[i] ^ key.bytes[(position + i) % 7]);
            EXPECT_EQ(wrong, 0u) << "position " << position << ", " << size << " bytes";
        }
    }
}

TEST(ArchiveCodec, FileKeyTextIsCutAtItsLimit)
{
    std::vector<std::string> folders(100, std::string(30, 'D'));
    std::string text = make_file_key_text(default_archive_key_string, "NAME.TXT", folders);
    // A hundred 30-character folders overflow the limit, so the text is cut to exactly
    // archive_key_text_limit.
    EXPECT_EQ(text.size(), archive_key_text_limit);
    EXPECT_EQ(text.substr(0, 16), std::string(default_archive_key_string) + "NAME.TXT");
    // Key, file name, then the folders in order, all joined with no separator.
    EXPECT_EQ(make_file_key_text("K", "A", {"B", "C"}), "KABC");
}

TEST(ArchiveCodec, UpperCasingLeavesDoubleByteCharactersAlone)
{
    EXPECT_EQ(archive_upper_name("data/Robot_a.png", 65001), "DATA/ROBOT_A.PNG");
    // 0x83 0x61 is one Shift-JIS character whose trail byte looks like 'a'
    EXPECT_EQ(archive_upper_name("\x83\x61x", 932), "\x83\x61X");
    // Under 65001 each byte is cased alone, so 0x61 becomes 0x41.
    EXPECT_EQ(archive_upper_name("\x83\x61x", 65001), "\x83\x41X");
    // Unit counts fit length / 4 + 1: lengths 0 and 3 give 1 unit, length 4 gives 2.
    EXPECT_EQ(archive_name_units(0), 1u);
    EXPECT_EQ(archive_name_units(3), 1u);
    EXPECT_EQ(archive_name_units(4), 2u);
    // Parity is the sum of the name's bytes.
    EXPECT_EQ(archive_name_parity("AB"), 'A' + 'B');
}

TEST(ArchiveCodec, LzAndHuffmanRoundTripEveryKindOfInput)
{
    std::vector<std::vector<uint8_t>> inputs;
    inputs.push_back({});
    inputs.push_back({42});
    inputs.push_back(std::vector<uint8_t>(10000, 7));
    inputs.push_back(pseudo_random_bytes(30000, 9));
    std::vector<uint8_t> text = bytes_of(std::string(3000, 'x') + "tail");
    for (int i = 0; i < 256; ++i) text.push_back(static_cast<uint8_t>(i));   // every byte, the escape too
    inputs.push_back(text);
    for (const auto& input : inputs) {
        std::vector<uint8_t> lz = lz_encode(input.data(), input.size());
        std::vector<uint8_t> out(input.size());
        // A null output with room 0 only asks for the decoded size.
        EXPECT_EQ(lz_decode(lz.data(), lz.size(), nullptr, 0), static_cast<int64_t>(input.size()));
        ASSERT_EQ(lz_decode(lz.data(), lz.size(), out.data(), out.size()), static_cast<int64_t>(input.size()));
        EXPECT_EQ(out, input);
        std::vector<uint8_t> huffman = huffman_encode(input.data(), input.size());
        // The buffer is cleared so that bytes left over from the LZ pass cannot hide a Huffman
        // fault.
        std::fill(out.begin(), out.end(), 0);
        ASSERT_EQ(huffman_decode(huffman.data(), huffman.size(), out.data(), out.size()),
                  static_cast<int64_t>(input.size()));
        EXPECT_EQ(out, input);
    }
}

TEST(ArchiveCodec, LzDistanceOneRepeatsThePreviousByte)
{
    // head, literal 'Q', then E + code (length 4 + 6, one distance byte) + distance 0
    uint8_t escape = 0xFF;
    // Bits 3-7 hold length minus 4, so 6 gives 10; bits 0-1 of 0 mean one distance byte. The
    // distance byte 0 means one byte back.
    uint8_t code = static_cast<uint8_t>(6 << 3);
    std::vector<uint8_t> stream = {0, 0, 0, 0, 0, 0, 0, 0, escape, 'Q', escape, code, 0};
    // The decoded size is 11: one literal plus ten copied. The stream size is all 13 bytes.
    write_u32_le(stream.data(), 11);
    write_u32_le(stream.data() + 4, static_cast<uint32_t>(stream.size()));
    std::vector<uint8_t> out(11);
    ASSERT_EQ(lz_decode(stream.data(), stream.size(), out.data(), out.size()), 11);
    // The copy overlaps itself, so each copied byte is the one just written, and 'Q' repeats.
    EXPECT_EQ(out, std::vector<uint8_t>(11, 'Q'));
}

TEST(ArchiveCodec, LzNearMatchesRepeatTheirPatternAtEveryDistance)
{
    // a pattern of `distance` literals, then one match of `length` bytes
    // reaching back `distance`: the pattern repeats to the end
    for (size_t distance : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}, size_t{8}, size_t{13}, size_t{64}}) {
        for (size_t length : {size_t{4}, size_t{9}, size_t{35}, size_t{36}, size_t{200}, size_t{8195}}) {
            std::vector<uint8_t> stream(9, 0);
            stream[8] = 0xFF;
            std::vector<uint8_t> expected;
            for (size_t i = 0; i < distance; ++i) expected.push_back(static_cast<uint8_t>(1 + i * 37 % 200));
            stream.insert(stream.end(), expected.begin(), expected.end());
            // Lengths 35 and 36 code as 31 and 32, the edge where a second length byte appears.
            // 8195 codes as 8191 = 255 × 32 + 31, the most the two bytes hold.
            size_t coded_length = length - 4;
            stream.push_back(0xFF);
            // For length 200 the coded length is 196: (196 & 31) << 3 | 4 = 36, then 196 >> 5 = 6.
            stream.push_back(static_cast<uint8_t>((coded_length & 31) << 3 | (coded_length >= 32 ? 4 : 0)));
            if (coded_length >= 32) stream.push_back(static_cast<uint8_t>(coded_length >> 5));
            stream.push_back(static_cast<uint8_t>(distance - 1));
            // Indexing the growing vector makes the expected bytes repeat the pattern, just as the
            // overlapping copy does.
            for (size_t i = 0; i < length; ++i) expected.push_back(expected[i]);
            write_u32_le(stream.data(), static_cast<uint32_t>(expected.size()));
            write_u32_le(stream.data() + 4, static_cast<uint32_t>(stream.size()));
            std::vector<uint8_t> out(expected.size());
            ASSERT_EQ(lz_decode(stream.data(), stream.size(), out.data(), out.size()),
                      static_cast<int64_t>(expected.size()))
                << "distance " << distance << ", length " << length;
            EXPECT_EQ(out, expected) << "distance " << distance << ", length " << length;
        }
    }
}

TEST(ArchiveCodec, LzRefusesStreamsThatReachOutside)
{
    // The head's stream size is taken after the body is added, so only the decoded size can be
    // forged here.
    auto make = [](std::vector<uint8_t> body, uint32_t decoded) {
        std::vector<uint8_t> s(9, 0);
        s[8] = 0xFF;
        s.insert(s.end(), body.begin(), body.end());
        write_u32_le(s.data(), decoded);
        write_u32_le(s.data() + 4, static_cast<uint32_t>(s.size()));
        return s;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"match before the start", make({'A', 0xFF, 0, 5}, 5)},
        {"match past the end", make({'A', 0xFF, 0, 0}, 3)},
        {"escape at the end", make({'A', 0xFF}, 1)},
        {"distance bytes cut", make({'A', 0xFF, 2, 0}, 9)},
        {"invalid distance width", make({'A', 0xFF, 3, 0, 0, 0, 0}, 9)},
        {"output short of its size", make({'A'}, 2)},
        {"literal past the end", make({'A', 'B'}, 1)},
    };
    // Code byte 0 means length 4 with one distance byte, 2 means three distance bytes, and 3 is no
    // valid width. A single 'A' cannot serve a match 6 bytes back, nor fit 5 decoded bytes into a
    // size of 3.
    for (const Case& c : cases) {
        std::vector<uint8_t> out(16);
        EXPECT_EQ(lz_decode(c.stream.data(), c.stream.size(), out.data(), out.size()), -1) << c.what;
    }
    // a stored size beyond the bytes given, and a head cut short
    std::vector<uint8_t> s = make({'A'}, 1);
    // The head claims 100 stream bytes while fewer are given.
    write_u32_le(s.data() + 4, 100);
    uint8_t out[4];
    EXPECT_EQ(lz_decode(s.data(), s.size(), out, sizeof out), -1);
    // Five bytes do not even hold the head.
    EXPECT_EQ(lz_decode(s.data(), 5, out, sizeof out), -1);
    // a decoded size beyond the room given
    s = make({'A'}, 1);
    // Unlike the null size query, a non-null buffer with room 0 is too small and is refused.
    EXPECT_EQ(lz_decode(s.data(), s.size(), out, 0), -1);
}

// A match may reach back to the output's first byte and no further: after n
// literals a distance field of n - 1 (n bytes back) copies from the start,
// one of n (a byte before it) is refused, in each width of the field (1 byte
// up to 255, 2 up to 65535, else 3: code bits 0-1 of 0, 1, 2).
TEST(ArchiveCodec, LzRefusesAMatchReachingOneByteBeforeTheStart)
{
    struct Case {
        size_t literals;
        uint8_t width_code;   // of both fields, n - 1 and n
    } cases[] = {{1, 0}, {2, 0}, {255, 0}, {257, 1}, {300, 1}, {65535, 1}, {65537, 2}, {70000, 2}};
    for (const Case& c : cases) {
        for (size_t back : {c.literals, c.literals + 1}) {
            SCOPED_TRACE(::testing::Message() << c.literals << " literals, " << back << " back");
            std::vector<uint8_t> stream(9, 0);
            stream[8] = 0xFF;
            std::vector<uint8_t> expected;
            // Literal values stay below 255, so none of them is the 0xFF escape.
            for (size_t i = 0; i < c.literals; ++i) expected.push_back(static_cast<uint8_t>(i % 255));
            stream.insert(stream.end(), expected.begin(), expected.end());
            stream.push_back(0xFF);
            stream.push_back(c.width_code);   // length 4 + 0
            size_t field = back - 1;
            // The field is written little-endian in width_code + 1 bytes.
            for (int i = 0; i <= c.width_code; ++i) stream.push_back(static_cast<uint8_t>(field >> (8 * i)));
            // A match reaching back exactly n bytes copies the first four outputs.
            for (size_t i = 0; i < 4; ++i) expected.push_back(expected[i]);
            write_u32_le(stream.data(), static_cast<uint32_t>(expected.size()));
            write_u32_le(stream.data() + 4, static_cast<uint32_t>(stream.size()));
            std::vector<uint8_t> out(expected.size());
            int64_t decoded = lz_decode(stream.data(), stream.size(), out.data(), out.size());
            if (back == c.literals) {
                ASSERT_EQ(decoded, static_cast<int64_t>(expected.size()));
                EXPECT_EQ(out, expected);
            } else {
                EXPECT_EQ(decoded, -1);
            }
        }
    }
}

TEST(ArchiveCodec, HuffmanRefusesStreamsCutShort)
{
    std::vector<uint8_t> input = pseudo_random_bytes(500, 5);
    std::vector<uint8_t> coded = huffman_encode(input.data(), input.size());
    std::vector<uint8_t> out(input.size());
    // An empty stream, one byte, part of the table, and all but the last byte are each refused.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{40}, coded.size() - 1}) {
        EXPECT_EQ(huffman_decode(coded.data(), cut, out.data(), out.size()), -1) << cut;
    }
    // A complete stream is also refused when the output room is one byte short.
    EXPECT_EQ(huffman_decode(coded.data(), coded.size(), out.data(), out.size() - 1), -1);
}

TEST(ArchiveCodec, PartialSpanStartsOneByteAboveTwiceTheSpan)
{
    // A span of 1 KiB is partial only above 2048 bytes. The whole-file span never is, and span 0
    // is partial for any size but 0.
    EXPECT_FALSE(archive_huffman_is_partial(1, 2048));
    EXPECT_TRUE(archive_huffman_is_partial(1, 2049));
    EXPECT_FALSE(archive_huffman_is_partial(archive_span_whole, 1u << 30));
    EXPECT_TRUE(archive_huffman_is_partial(0, 1));
    EXPECT_FALSE(archive_huffman_is_partial(0, 0));
}
