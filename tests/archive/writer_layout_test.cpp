// Where the packer puts each record of a small archive: names in the order
// the files come, entries folder by folder (breadth first, sorted by name),
// and the root's own entry and record first.
#include <gtest/gtest.h>

#include <cstring>

#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "sample_files.h"

namespace {

// Files come as b.txt, a/x.txt, a/y.txt, c/z.txt, so the name table keeps this order while entries
// are sorted, putting folder a before b.txt; sizes 1 to 4 make each data offset the sum of the
// sizes before it.
std::vector<ArchiveInputFile> small_tree()
{
    return {{"b.txt", bytes_of("B")}, {"a/x.txt", bytes_of("XX")}, {"a/y.txt", bytes_of("YYY")},
            {"c/z.txt", bytes_of("ZZZZ")}};
}

}  // namespace

TEST(ArchiveWriterLayout, HeaderSaysHowTheArchiveIsStored)
{
    // Each row expects bit 0 of the flags set when the archive is not keyed and bit 1 set when the
    // header is not compressed, so keyed with a plain header gives 2.
    const struct {
        bool keyed, compress_header;
        uint32_t flags;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 2}, {false, false, 3}};
    for (const auto& c : cases) {
        ArchiveWriteOptions options;
        options.keyed = c.keyed;
        options.compress_header = c.compress_header;
        options.code_page = 1252;
        options.huffman_span_kib = 3;
        std::vector<uint8_t> image;
        ASSERT_TRUE(build_archive(small_tree(), options, &image, nullptr));
        ArchiveHeader h{};
        parse_archive_header(image.data(), &h);
        EXPECT_EQ(h.magic, 0x5844);
        EXPECT_EQ(h.version, 8);
        EXPECT_EQ(h.flags, c.flags);
        EXPECT_EQ(h.code_page, 1252u);
        EXPECT_EQ(h.huffman_span_kib, 3);
        EXPECT_EQ(h.data_offset, 64u);
        EXPECT_EQ(h.header_block_offset, 64u + 10u) << "the data of 1 + 2 + 3 + 4 bytes lie between";
        // names 12 (root) + 20 + 12 + 20 + 20 + 12 + 20; 7 entries; 3 folder records
        EXPECT_EQ(h.file_table_offset, 116u);
        // Seven entries of 72 bytes each (root, a, b.txt, c, x.txt, y.txt, z.txt) put the folder
        // records at 620.
        EXPECT_EQ(h.dir_table_offset, 116u + 7 * 72);
        // Three folder records of 32 bytes (root, a, c) bring the block to 716 bytes.
        EXPECT_EQ(h.header_block_size, 116u + 7 * 72 + 3 * 32);
        if (!c.compress_header) {
            // Unpacked, the image is the 64-byte header, the 10 data bytes, then the header block.
            EXPECT_EQ(image.size(), 74u + h.header_block_size);
        }
    }
}

TEST(ArchiveWriterLayout, EntriesAndRecordsSitWhereTheTreeSays)
{
    ArchiveWriteOptions options;
    options.keyed = false;
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive(small_tree(), options, &image, nullptr));
    ArchiveState archive;
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));

    const struct {
        uint64_t record, own_entry, parent, count, first;
    } records[] = {{0, 0, archive_none, 3, 72}, {32, 72, 0, 2, 288}, {64, 216, 0, 1, 432}};
    for (const auto& r : records) {
        ArchiveDirectoryEntry d{};
        ASSERT_TRUE(read_archive_dir_entry(archive, r.record, &d)) << r.record;
        EXPECT_EQ(d.file_entry_offset, r.own_entry) << r.record;
        EXPECT_EQ(d.parent_offset, r.parent) << r.record;
        EXPECT_EQ(d.entry_count, r.count) << r.record;
        EXPECT_EQ(d.first_entry_offset, r.first) << r.record;
    }
    ArchiveDirectoryEntry past{};
    // Three records end at 96, so a record there is refused while the last one at 64 still reads.
    EXPECT_FALSE(read_archive_dir_entry(archive, 96, &past)) << "no fourth record";
    EXPECT_TRUE(read_archive_dir_entry(archive, 64, &past));

    // Folders (0x10) carry their record offset as data offset (root 0, a 32, c 64); files (0x20)
    // carry offsets into the data in input order (b.txt 0, x.txt 1, y.txt 3, z.txt 6).
    const struct {
        uint64_t entry;
        const char* name;
        uint64_t name_offset, attributes, data_offset, full_size;
    } entries[] = {
        {0, "", 0, 0x10, 0, 0},          {72, "a", 32, 0x10, 32, 0},     {144, "b.txt", 12, 0x20, 0, 1},
        {216, "c", 84, 0x10, 64, 0},     {288, "x.txt", 44, 0x20, 1, 2}, {360, "y.txt", 64, 0x20, 3, 3},
        {432, "z.txt", 96, 0x20, 6, 4},
    };
    for (const auto& e : entries) {
        ArchiveFileEntry f{};
        ASSERT_TRUE(read_archive_file_entry(archive, e.entry, &f)) << e.name;
        EXPECT_EQ(f.name_offset, e.name_offset) << e.name;
        EXPECT_EQ(f.attributes, e.attributes) << e.name;
        EXPECT_EQ(f.data_offset, e.data_offset) << e.name;
        EXPECT_EQ(f.full_size, e.full_size) << e.name;
        // The test expects no compressed size for any of these tiny files.
        EXPECT_EQ(f.lz_size, archive_none) << e.name;
        EXPECT_EQ(f.huffman_size, archive_none) << e.name;
        std::string_view upper, written;
        ASSERT_TRUE(read_archive_entry_names(archive, f, &upper, &written)) << e.name;
        EXPECT_EQ(written, e.name);
        EXPECT_EQ(upper, archive_upper_name(e.name, 65001));
    }
    // an entry is read while its 72 bytes lie inside the 716-byte block
    ArchiveFileEntry beyond{};
    // Entry offsets count from the file table at 116: 528 + 72 ends exactly at 716, inside the
    // folder records, and is accepted; 529 would run one byte over.
    EXPECT_TRUE(read_archive_file_entry(archive, 716 - 116 - 72, &beyond));
    EXPECT_FALSE(read_archive_file_entry(archive, 716 - 116 - 71, &beyond));

    // a name entry: units, parity of the upper-case name, then both names zero-padded
    const uint8_t* b = archive.header_block + 12;
    // Five characters plus zero padding fill 2 units of 4 bytes, so each name takes 8 bytes.
    EXPECT_EQ(read_u16_le(b), 2);
    EXPECT_EQ(read_u16_le(b + 2), 'B' + '.' + 'T' + 'X' + 'T');
    EXPECT_EQ(std::memcmp(b + 4, "B.TXT\0\0\0b.txt\0\0\0", 16), 0);
    close_archive_file(&archive);
}

TEST(ArchiveWriterLayout, AFolderAndAFileMayNotShareAName)
{
    ArchiveInputFile folder;
    folder.path = "a";
    folder.is_directory = true;
    const struct {
        const char* what;
        std::vector<ArchiveInputFile> files;
        bool built;
    } cases[] = {
        {"two files in one folder", {{"a/x", bytes_of("1")}, {"a/y", bytes_of("2")}}, true},
        {"a file, then a folder of its name", {{"a", bytes_of("1")}, {"a/x", bytes_of("2")}}, false},
        {"a folder, then a file of its name", {{"a/x", bytes_of("1")}, {"a", bytes_of("2")}}, false},
        {"an empty folder, then a file in it", {folder, {"a/x", bytes_of("2")}}, true},
        {"a file in a folder, then the folder", {{"a/x", bytes_of("2")}, folder}, true},
        {"one file twice", {{"a/x", bytes_of("1")}, {"a/x", bytes_of("1")}}, false},
        {"one folder twice", {folder, folder}, true},
    };
    // Building fails only when a file's path equals another file's or a folder's; a folder named
    // twice, or named both as an input and as a file's parent, is accepted.
    for (const auto& c : cases) {
        std::vector<uint8_t> image;
        std::string error;
        EXPECT_EQ(build_archive(c.files, ArchiveWriteOptions{}, &image, &error), c.built) << c.what;
        if (!c.built) {
            // rfind from position 0 is a prefix test on the error text.
            EXPECT_EQ(error.rfind("duplicate name: ", 0), 0u) << c.what << ": " << error;
        }
    }
}

// A name's length in 4-byte units is a 16-bit field: names up to 65535 x 4 - 1 bytes.
TEST(ArchiveWriterLayout, NamesUpToTheLongestTheFieldHolds)
{
    // 262139 bytes: 65535 units hold 262140, and the longest accepted name is one byte short of
    // that.
    std::string longest(0xFFFF * 4 - 1, 'n');
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive({{"d/" + longest, bytes_of("LONG")}}, ArchiveWriteOptions{}, &image, nullptr));
    ArchiveState archive;
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
    ArchivedFileStream stream;
    // The lookup matches the upper-case form, so the path in capitals finds the file.
    ASSERT_TRUE(open_archived_file(&archive, "D/" + std::string(longest.size(), 'N'), &stream));
    char text[8] = {};
    EXPECT_EQ(read_archived_file(&archive, &stream, text, sizeof text), 4u);
    EXPECT_STREQ(text, "LONG");
    close_archived_file(&stream);
    // One more byte gives a name no entry can hold.
    EXPECT_FALSE(open_archived_file(&archive, "d/" + longest + "n", &stream));
    close_archive_file(&archive);

    std::string error;
    // The same overlong name is refused at build time with a "name too long: " message.
    EXPECT_FALSE(build_archive({{"d/" + longest + "n", bytes_of("x")}}, ArchiveWriteOptions{}, &image, &error));
    EXPECT_EQ(error.rfind("name too long: ", 0), 0u) << error;
}

TEST(ArchiveWriterLayout, AnEmptyFolderHasARecordWithNoEntries)
{
    ArchiveInputFile empty;
    empty.path = "e";
    empty.is_directory = true;
    std::vector<uint8_t> image;
    // The folder comes after the file in the input, yet sorts first among the root's entries.
    ASSERT_TRUE(build_archive({{"f.txt", bytes_of("F")}, empty}, ArchiveWriteOptions{}, &image, nullptr));
    ArchiveState archive;
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
    // root entries sorted: "e" at 72, "f.txt" at 144; "e" is the second record
    const struct {
        uint64_t record, own_entry, parent, count, first;
    } records[] = {{0, 0, archive_none, 2, 72}, {32, 72, 0, 0, 0}};
    for (const auto& r : records) {
        ArchiveDirectoryEntry d{};
        ASSERT_TRUE(read_archive_dir_entry(archive, r.record, &d)) << r.record;
        EXPECT_EQ(d.file_entry_offset, r.own_entry) << r.record;
        EXPECT_EQ(d.parent_offset, r.parent) << r.record;
        EXPECT_EQ(d.entry_count, r.count) << r.record;
        EXPECT_EQ(d.first_entry_offset, r.first) << r.record;
    }
    uint64_t entry = 0, record = 0;
    EXPECT_TRUE(find_archive_file_entry(archive, "e", true, &entry, &record));
    EXPECT_EQ(entry, 72u);
    // Nothing lies in e, so e/f.txt is not found; with .. the path climbs back to the root and
    // reaches f.txt at 144.
    EXPECT_FALSE(find_archive_file_entry(archive, "e/f.txt", false, &entry, &record));
    EXPECT_TRUE(find_archive_file_entry(archive, "e/../f.txt", false, &entry, &record));
    EXPECT_EQ(entry, 144u);
    close_archive_file(&archive);
}
