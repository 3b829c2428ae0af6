// The DXA records' field positions, and what the packer's LZ coder must find.
#include <gtest/gtest.h>

#include <set>

#include "archive/archive_format.h"
#include "archive/archive_writer.h"
#include "sample_files.h"

namespace {

// Assembles width bytes starting at offset as a little-endian value, byte offset+i going to bits
// 8i..8i+7; for example bytes 08 07 at offset 0 with width 2 give 0x0708. A width above 8 would
// shift past 64 bits.
uint64_t field_at(const uint8_t* bytes, size_t offset, size_t width)
{
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return v;
}

// One expected field of a record. The name labels failures; offset and width say where the field
// sits; value is what the test writes into it.
struct Field {
    const char* name;
    size_t offset;
    size_t width;
    uint64_t value;
};

}  // namespace

TEST(ArchiveLayout, HeaderFieldsSitAtTheirOffsets)
{
    // Each value uses distinct bytes, so a field read from a wrong offset or at a wrong width
    // shows up as a mismatch. The order must match parsed below, because the round trip pairs the
    // two by index.
    const Field fields[] = {
        {"magic", 0, 2, 0x5844},
        {"version", 2, 2, 8},
        {"header block size", 4, 4, 0x11223344},
        {"data offset", 8, 8, 0x0102030405060708ull},
        {"header block offset", 16, 8, 0x1112131415161718ull},
        {"file table offset", 24, 8, 0x2122232425262728ull},
        {"directory table offset", 32, 8, 0x3132333435363738ull},
        {"code page", 40, 4, 932},
        {"flags", 44, 4, 0x41424344},
        {"huffman span", 48, 1, 0x7F},
    };
    ArchiveHeader header{};
    header.magic = 0x5844;
    header.version = 8;
    header.header_block_size = 0x11223344;
    header.data_offset = 0x0102030405060708ull;
    header.header_block_offset = 0x1112131415161718ull;
    header.file_table_offset = 0x2122232425262728ull;
    header.dir_table_offset = 0x3132333435363738ull;
    header.code_page = 932;
    header.flags = 0x41424344;
    header.huffman_span_kib = 0x7F;
    uint8_t bytes[64];
    // The 0xEE fill shows whether formatting writes every byte: anything the formatter skipped
    // would still read 0xEE.
    std::fill(bytes, bytes + 64, uint8_t{0xEE});
    format_archive_header(header, bytes);
    for (const Field& f : fields) EXPECT_EQ(field_at(bytes, f.offset, f.width), f.value) << f.name;
    // The last field, the one-byte Huffman span, sits at byte 48, so bytes 49 to 63 are expected
    // to come back as zeros.
    for (size_t i = 49; i < 64; ++i) EXPECT_EQ(bytes[i], 0) << "unused byte " << i;

    ArchiveHeader back{};
    parse_archive_header(bytes, &back);
    // This list follows the order of fields[], which the loop below relies on when it compares by
    // position.
    const uint64_t parsed[] = {back.magic, back.version, back.header_block_size, back.data_offset,
                               back.header_block_offset, back.file_table_offset, back.dir_table_offset,
                               back.code_page, back.flags, back.huffman_span_kib};
    for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(parsed[i], fields[i].value) << fields[i].name;
}

TEST(ArchiveLayout, FileAndDirectoryEntryFieldsSitAtTheirOffsets)
{
    const Field file_fields[] = {
        {"name offset", 0, 8, 0x0102030405060708ull},   {"attributes", 8, 8, 0x1112131415161718ull},
        {"creation time", 16, 8, 0x2122232425262728ull}, {"last access time", 24, 8, 0x3132333435363738ull},
        {"last write time", 32, 8, 0x4142434445464748ull}, {"data offset", 40, 8, 0x5152535455565758ull},
        {"full size", 48, 8, 0x6162636465666768ull},     {"lz size", 56, 8, 0x7172737475767778ull},
        {"huffman size", 64, 8, 0x8182838485868788ull},
    };
    // Filling byte i with 0xA0 + i makes every byte distinct, so each parsed field must equal the
    // little-endian read at its own offset; the name offset, for example, reads A0..A7 as
    // 0xA7A6A5A4A3A2A1A0.
    uint8_t bytes[archive_file_entry_size];
    for (size_t i = 0; i < archive_file_entry_size; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
    ArchiveFileEntry entry{};
    parse_archive_file_entry(bytes, &entry);
    const uint64_t parsed[] = {entry.name_offset,   entry.attributes, entry.creation_time,
                               entry.last_access_time, entry.last_write_time, entry.data_offset,
                               entry.full_size,     entry.lz_size,    entry.huffman_size};
    for (size_t i = 0; i < std::size(file_fields); ++i) {
        // The bytes hold the fill pattern, not the table's values, so each parsed field is
        // compared with field_at at that field's offset.
        EXPECT_EQ(parsed[i], field_at(bytes, file_fields[i].offset, 8)) << file_fields[i].name;
    }
    // The entry is built in aggregate order from the table, so its member order must match
    // file_fields. Formatting it overwrites the fill pattern, and every field must then read back
    // its value.
    ArchiveFileEntry made{file_fields[0].value, file_fields[1].value, file_fields[2].value,
                          file_fields[3].value, file_fields[4].value, file_fields[5].value,
                          file_fields[6].value, file_fields[7].value, file_fields[8].value};
    format_archive_file_entry(made, bytes);
    for (const Field& f : file_fields) EXPECT_EQ(field_at(bytes, f.offset, f.width), f.value) << f.name;

    const Field dir_fields[] = {
        {"own file entry", 0, 8, 0x0102030405060708ull},
        {"parent record", 8, 8, 0x1112131415161718ull},
        {"entry count", 16, 8, 0x2122232425262728ull},
        {"first entry", 24, 8, 0x3132333435363738ull},
    };
    uint8_t dir_bytes[archive_dir_entry_size];
    ArchiveDirectoryEntry dir{dir_fields[0].value, dir_fields[1].value, dir_fields[2].value, dir_fields[3].value};
    format_archive_dir_entry(dir, dir_bytes);
    for (const Field& f : dir_fields) EXPECT_EQ(field_at(dir_bytes, f.offset, f.width), f.value) << f.name;
    // A fresh distinct fill checks parsing on its own, apart from the bytes the formatter just
    // wrote.
    for (size_t i = 0; i < archive_dir_entry_size; ++i) dir_bytes[i] = static_cast<uint8_t>(0x30 + i);
    ArchiveDirectoryEntry dir_back{};
    parse_archive_dir_entry(dir_bytes, &dir_back);
    const uint64_t dir_parsed[] = {dir_back.file_entry_offset, dir_back.parent_offset, dir_back.entry_count,
                                   dir_back.first_entry_offset};
    for (size_t i = 0; i < std::size(dir_fields); ++i) {
        EXPECT_EQ(dir_parsed[i], field_at(dir_bytes, dir_fields[i].offset, 8)) << dir_fields[i].name;
    }
}

TEST(ArchiveLayout, UnknownCodePagesAreReadAsShiftJis)
{
    // The neighbours of each kept value (931, 933, 1251, 1253, 32765, 65000, 65002) become 932,
    // which shows the kept values are matched exactly and not as ranges.
    const struct {
        uint32_t given, taken;
    } cases[] = {{932, 932},     {936, 936},     {949, 949},     {950, 950},     {1200, 1200},   {1201, 1201},
                 {1252, 1252},   {32764, 32764}, {32766, 32766}, {32767, 32767}, {65001, 65001}, {0, 932},
                 {931, 932},     {933, 932},     {1251, 932},    {1253, 932},    {32765, 932},   {65000, 932},
                 {65002, 932},   {437, 932}};
    for (const auto& c : cases) EXPECT_EQ(fix_archive_code_page(c.given), c.taken) << c.given;
}

// The packer's LZ coder takes, at each byte, the longest match its chains
// reach (4 to 8195 bytes, the nearest on a tie), else a literal; the escape
// is the least frequent byte, the lowest on a tie. So a known input packs to
// a known stream.
TEST(ArchiveLayout, LzCoderPacksKnownInputsToKnownStreams)
{
    // Builds an expected stream from a 9-byte header and the body: the decoded size as u32 at 0,
    // the whole stream size including the header as u32 at 4, and the escape byte at 8. The size
    // is written after the body is appended so that it counts the body; "abc" gives 3, 12, 0.
    auto packed = [](std::vector<uint8_t> body, uint32_t decoded, uint8_t escape) {
        std::vector<uint8_t> s(9, 0);
        s[8] = escape;
        s.insert(s.end(), body.begin(), body.end());
        write_u32_le(s.data(), decoded);
        write_u32_le(s.data() + 4, static_cast<uint32_t>(s.size()));
        return s;
    };
    std::vector<uint8_t> every_byte;
    for (int i = 0; i < 256; ++i) every_byte.push_back(static_cast<uint8_t>(i));
    // Every byte occurs once, so the tie goes to the lowest byte and 0 becomes the escape.
    std::vector<uint8_t> every_byte_packed = {0, 0};   // byte 0 is the escape: doubled
    for (int i = 1; i < 256; ++i) every_byte_packed.push_back(static_cast<uint8_t>(i));
    std::vector<uint8_t> every_byte_then_5_0 = every_byte;
    every_byte_then_5_0.insert(every_byte_then_5_0.end(), {5, 0});
    // Here 0 and 5 occur twice, so 1 is the escape. Literal 0 lies below the escape and stays
    // plain, the escape byte 1 is written doubled, and the final 5, 0 are too short to form a
    // match.
    std::vector<uint8_t> every_byte_then_5_0_packed = {0, 1, 1};
    for (int i = 2; i < 256; ++i) every_byte_then_5_0_packed.push_back(static_cast<uint8_t>(i));
    every_byte_then_5_0_packed.insert(every_byte_then_5_0_packed.end(), {5, 0});
    // 255 once, every other byte twice (the second time backwards, so no
    // group of 4 repeats): 255 escapes, and is written doubled
    std::vector<uint8_t> rare_255 = every_byte;
    for (int i = 254; i >= 0; --i) rare_255.push_back(static_cast<uint8_t>(i));
    std::vector<uint8_t> rare_255_packed(every_byte.begin(), every_byte.end() - 1);
    rare_255_packed.insert(rare_255_packed.end(), {255, 255});
    // The backward half starts at index 256 and is copied as plain literals, because none of its
    // 4-byte groups occurs earlier.
    rare_255_packed.insert(rare_255_packed.end(), rare_255.begin() + 256, rare_255.end());
    // 70 groups X abc between two Z abc: only the byte before "abc" tells
    // them apart, and the coder still finds the first Z abc
    std::vector<uint8_t> seventy = bytes_of("Zabc");
    for (int x = 100; x < 170; ++x) seventy.insert(seventy.end(), {static_cast<uint8_t>(x), 'a', 'b', 'c'});
    // The expected stream is copied before the final Zabc is appended, so all 284 earlier bytes
    // appear as literals. The repeat lies 284 back and is stored as distance minus one, 283, which
    // is 0x11B and takes two bytes.
    std::vector<uint8_t> seventy_packed = seventy;
    seventy.insert(seventy.end(), {'Z', 'a', 'b', 'c'});
    seventy_packed.insert(seventy_packed.end(), {0, 2, 283 & 0xFF, 283 >> 8});   // code 1: two distance bytes
    struct Case {
        const char* what;
        std::vector<uint8_t> input;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"three literals", bytes_of("abc"), packed({'a', 'b', 'c'}, 3, 0)},
        {"a repeat of three bytes is no match", bytes_of("abcXabc"), packed(bytes_of("abcXabc"), 7, 0)},
        // code 0 (length 4, one distance byte) is raised past escape 0
        {"a repeat of four bytes", bytes_of("abcdabcd"), packed({'a', 'b', 'c', 'd', 0, 1, 3}, 8, 0)},
        {"the longest of two matches", bytes_of("abcdeXabcdYabcde"),
         packed({'a', 'b', 'c', 'd', 'e', 'X', 0, 1, 5, 'Y', 0, 1 + (1 << 3), 10}, 16, 0)},
        {"the nearer of two equal matches", bytes_of("abcdXabcdYabcd"),
         packed({'a', 'b', 'c', 'd', 'X', 0, 1, 4, 'Y', 0, 1, 4}, 14, 0)},
        // 35 of one byte: literal, then 34 from one back (length field 30)
        {"a run without a length byte", std::vector<uint8_t>(35, 7), packed({7, 0, 1 + (30 << 3), 0}, 35, 0)},
        {"the longest run without a length byte", std::vector<uint8_t>(36, 7), packed({7, 0, 1 + (31 << 3), 0}, 36, 0)},
        {"a run with a length byte", std::vector<uint8_t>(37, 7), packed({7, 0, 1 + 4, 1, 0}, 37, 0)},
        // byte 0 is common here: escape 1, and the match code 0 stays below it
        {"a match code below the escape", std::vector<uint8_t>(5, 0), packed({0, 1, 0, 0}, 5, 1)},
        // 8195 at most at once: 1 + 8195 + 1804
        {"a long run", std::vector<uint8_t>(10000, 7),
         packed({7, 0, 0xFD, 0xFF, 0, 0, 1 + (8 << 3 | 4), 1800 >> 5, 0}, 10000, 0)},
        {"every byte once", every_byte, packed(every_byte_packed, 256, 0)},
        // 0 and 5 come twice: 1 is the least frequent, lowest, so the escape
        {"255 as the escape", rare_255, packed(rare_255_packed, 511, 255)},
        {"a match behind 70 groups alike but for one byte", seventy, packed(seventy_packed, 288, 0)},
        {"the rarest byte escapes", every_byte_then_5_0, packed(every_byte_then_5_0_packed, 258, 1)},
    };
    // A match is written as the escape, then a code byte, then an optional length byte, then the
    // distance bytes. In the code byte, bits 0-1 choose 1, 2 or 3 distance bytes, bit 2 means a
    // length byte follows, and bits 3-7 hold the low 5 bits of length - 4. The code byte is raised
    // by one unless it is below the escape. The distance is stored minus one, so "abcdabcd" gives
    // 0, 1, 3. In the long run, 8195 - 4 = 8191 splits into 31 in the code byte and 255 in the
    // length byte.
    for (const Case& c : cases) {
        EXPECT_EQ(lz_encode(c.input.data(), c.input.size()), c.expected) << c.what;
    }
}

// The distance field takes 1 byte up to 256 bytes back, 2 above; a pattern
// of 4 bytes, filler without a repeat of 4 bytes, and the pattern again.
TEST(ArchiveLayout, LzCoderWidensTheDistanceFieldAt256Back)
{
    // The pattern lies filler + 4 back. Filler 251 and 252 leave stored distances 254 and 255,
    // which take one byte; 253 gives 256, which takes two bytes (00 01); 1000 gives 1003.
    for (size_t filler : {size_t{251}, size_t{252}, size_t{253}, size_t{1000}}) {
        std::vector<uint8_t> input = {'W', 'X', 'Y', 'Z'};
        // filler: bytes 1..250, never 0, so 0 is the escape
        for (uint8_t b : pseudo_random_bytes(filler, 11)) input.push_back(static_cast<uint8_t>(1 + b % 250));
        // Each 4-byte window is read as a u32 key. A duplicate means the seeded filler holds an
        // accidental match, so the only match must be the final pattern.
        std::set<uint32_t> groups;
        for (size_t i = 0; i + 4 <= input.size(); ++i) {
            ASSERT_TRUE(groups.insert(read_u32_le(input.data() + i)).second) << "filler repeats at " << i;
        }
        input.insert(input.end(), {'W', 'X', 'Y', 'Z'});
        size_t d = filler + 3;   // the pattern lies filler + 4 back
        // The header starts as zeros and every byte before the repeated pattern is a literal; the
        // escape 0 follows, and then the code byte and distance.
        std::vector<uint8_t> expected(9, 0);
        expected.insert(expected.end(), input.begin(), input.end() - 4);
        expected.push_back(0);
        if (d < 256) {
            expected.push_back(1);   // code 0, raised past escape 0
            expected.push_back(static_cast<uint8_t>(d));
        } else {
            expected.push_back(2);   // code 1
            expected.push_back(static_cast<uint8_t>(d));
            expected.push_back(static_cast<uint8_t>(d >> 8));
        }
        // The sizes are filled in last, because the total length depends on which distance branch
        // was taken.
        write_u32_le(expected.data(), static_cast<uint32_t>(input.size()));
        write_u32_le(expected.data() + 4, static_cast<uint32_t>(expected.size()));
        EXPECT_EQ(lz_encode(input.data(), input.size()), expected) << filler << " bytes of filler";
    }
}

// Shift-JIS leads 0x81-0x9F and 0xE0-0xFC; GBK, UHC and Big5 lead 0x81-0xFE;
// other code pages have no double-byte characters.
TEST(ArchiveLayout, LeadBytesOfEachCodePage)
{
    // The bytes sit on each side of the range edges (0x80/0x81, 0x9F/0xA0, 0xDF/0xE0, 0xFC/0xFD,
    // 0xFE/0xFF), and 0x5C is included as the backslash.
    const uint8_t bytes[] = {0x00, 0x5C, 0x80, 0x81, 0x9F, 0xA0, 0xDF, 0xE0, 0xFC, 0xFD, 0xFE, 0xFF};
    const struct {
        uint32_t code_page;
        const char* leads;   // one mark per byte above: 'L' lead, '.' not
    } cases[] = {
        {932, "...LL..LL..."}, {936, "...LLLLLLLL."}, {949, "...LLLLLLLL."},
        {950, "...LLLLLLLL."}, {65001, "............"}, {1252, "............"},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < std::size(bytes); ++i) {
            EXPECT_EQ(archive_is_lead_byte(bytes[i], c.code_page), c.leads[i] == 'L')
                << "code page " << c.code_page << ", byte " << int{bytes[i]};
        }
    }
}

TEST(ArchiveLayout, UpperCasingTouchesOnlyAsciiLettersOutsideCharacters)
{
    // A trail byte that is a lowercase letter stays as it is only when the byte before it is a
    // lead in that code page: 0xFE leads in 936 but not in 932, and 0xFC leads in 932 but 0xFD
    // does not. In the first case, '`' and '{' just outside a-z are unchanged, and in the last a
    // lone final 0x81 is kept while 'a' is upcased.
    const struct {
        const char* name;
        uint32_t code_page;
        const char* upper;
    } cases[] = {
        {"`az{@AZ[", 65001, "`AZ{@AZ["},
        {"\xFE\x61x", 936, "\xFE\x61X"},   {"\xFE\x61x", 932, "\xFE\x41X"},
        {"\xFC\x61x", 932, "\xFC\x61X"},   {"\xFD\x61x", 932, "\xFD\x41X"},
        {"\x81\x7A", 950, "\x81\x7A"},     {"\x80\x7A", 950, "\x80\x5A"},
        {"\x9F\x61\xE0\x61", 932, "\x9F\x61\xE0\x61"}, {"\xA0\x61\xDF\x61", 932, "\xA0\x41\xDF\x41"},
        {"a\x81", 949, "A\x81"},
    };
    for (const auto& c : cases) EXPECT_EQ(archive_upper_name(c.name, c.code_page), c.upper) << c.name;
    // The parity is the sum of the bytes taken as unsigned, kept to 16 bits: 300 x 255 = 76500,
    // and 76500 & 0xFFFF = 10964.
    EXPECT_EQ(archive_name_parity("\xFF\xFF\x02"), 0xFF + 0xFF + 2);
    EXPECT_EQ(archive_name_parity(std::string(300, '\xFF')), (300 * 0xFF) & 0xFFFF);
}

TEST(ArchiveLayout, ABackslashInsideADoubleByteCharacterIsNoSeparator)
{
    // A backslash or colon counts only when it is not the second byte of a character. With 0x83
    // leading in 932 the name is accepted, but the same bytes under 65001 or 1252, or after a
    // non-lead such as 0x80 or 0xFF, are not; a leading backslash is refused as well.
    const struct {
        const char* name;
        uint32_t code_page;
        bool safe;
    } cases[] = {
        {"a/\x83\\.txt", 932, true},  {"a/\x83\\.txt", 65001, false}, {"a/\x83\\.txt", 1252, false},
        {"a/\xFE\\.txt", 936, true},  {"a/\xFE\\.txt", 932, false},   {"a/\xFF\\.txt", 936, false},
        {"\\a", 932, false},          {"a/\x83:", 932, true},         {"a/\x80:", 932, false},
    };
    for (const auto& c : cases) EXPECT_EQ(archive_name_is_safe(c.name, c.code_page), c.safe) << c.name;
}

// The coder looks back at most 1 MiB: a repeat exactly that far is a match
// (a 3-byte distance field of 2^20 - 1), one byte farther is 4 literals.
TEST(ArchiveLayout, LzCoderLooksBackOneMebibyte)
{
    // At exactly 2^20 back the stored distance is 2^20 - 1 = 0x0FFFFF, so code 2 with three
    // distance bytes is used. One byte farther, nothing is within reach and the pattern stays four
    // literals.
    const struct {
        size_t back;
        std::vector<uint8_t> tail;
    } cases[] = {
        {size_t{1} << 20, {0, 3, 0xFF, 0xFF, 0x0F}},   // escape 0, code 2 raised past it
        {(size_t{1} << 20) + 1, {'W', 'X', 'Y', 'Z'}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> input = {'W', 'X', 'Y', 'Z'};
        // The filler is back - 4 bytes long, so the repeated pattern starts exactly back bytes
        // after the first one.
        for (uint8_t b : pseudo_random_bytes(c.back - 4, 21)) input.push_back(static_cast<uint8_t>(1 + b % 250));
        // Only the pattern is checked against the filler, not every 4-byte group. The pattern
        // bytes W to Z fall inside the filler's range 1..250, so an accidental copy is possible.
        for (size_t i = 0; i + 4 <= input.size(); i += 1) {
            if (i > 0 && std::equal(input.begin(), input.begin() + 4, input.begin() + static_cast<std::ptrdiff_t>(i))) {
                FAIL() << "the filler holds the pattern at " << i;
            }
        }
        input.insert(input.end(), {'W', 'X', 'Y', 'Z'});
        std::vector<uint8_t> packed = lz_encode(input.data(), input.size());
        ASSERT_GE(packed.size(), c.tail.size());
        EXPECT_TRUE(std::equal(c.tail.begin(), c.tail.end(), packed.end() - static_cast<std::ptrdiff_t>(c.tail.size())))
            << c.back << " back";
        std::vector<uint8_t> out(input.size());
        // The round trip shows that lz_decode returns the decoded length and rebuilds the input
        // from either kind of tail.
        ASSERT_EQ(lz_decode(packed.data(), packed.size(), out.data(), out.size()), static_cast<int64_t>(input.size()));
        EXPECT_EQ(out, input);
    }
}
