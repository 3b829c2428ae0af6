// Finding names inside an archive, and reading a file to its end.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "sample_files.h"

namespace {

// The content of the file a path names, or "-" when none opens.
std::string content_at(ArchiveState* archive, std::string_view inner_path)
{
    // The buffer is sized from the entry's full size and then cut to what the read returned, so a
    // short read shows as a shorter string. "-" matches none of the contents used here.
    ArchivedFileStream stream;
    if (!open_archived_file(archive, inner_path, &stream)) return "-";
    std::string text(static_cast<size_t>(stream.entry.full_size), '\0');
    size_t n = read_archived_file(archive, &stream, text.data(), text.size());
    close_archived_file(&stream);
    text.resize(n);
    return text;
}

}  // namespace

TEST(ArchiveLookup, PathsInsideTheArchiveFindTheirFile)
{
    // "abdc" has the same byte sum as "abc", and "txt/abc" repeats a root name inside a folder.
    // Lookup must therefore compare whole names within the right folder, not just the sums.
    std::vector<ArchiveInputFile> files = {
        {"txt/setting.txt", bytes_of("setting")},
        {"txt/area07/staff.txt", bytes_of("staff")},
        {"abc", bytes_of("three")},
        {"abcd", bytes_of("four")},
        {"abcde", bytes_of("five")},
        {"abdc", bytes_of("same sum")},
        {"txt/abc", bytes_of("deeper three")},
    };
    // A folder with no files; opening it as a file must fail, as the "empty" case below expects.
    ArchiveInputFile folder;
    folder.path = "empty";
    folder.is_directory = true;
    files.push_back(folder);
    // The same images are built with the key and without it, and every case must give the same
    // result for both.
    for (bool keyed : {true, false}) {
        ArchiveWriteOptions options;
        options.keyed = keyed;
        std::vector<uint8_t> image;
        ASSERT_TRUE(build_archive(files, options, &image, nullptr));
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        // Lookup ignores case, takes '/' and '\\' alike, drops a leading slash, '.' and empty
        // parts, and resolves '..'. Names one character short or long, folders, and the root all
        // give "-".
        const struct {
            const char* path;
            const char* content;
        } cases[] = {
            {"txt/setting.txt", "setting"},
            {"TXT/Setting.TXT", "setting"},
            {"/txt/setting.txt", "setting"},
            {"\\txt\\setting.txt", "setting"},
            {"./txt/./setting.txt", "setting"},
            {"txt/../txt/setting.txt", "setting"},
            {"txt//setting.txt", "setting"},
            {"txt/area07/staff.txt", "staff"},
            {"txt/area07/../../txt/area07/staff.txt", "staff"},
            {"abc", "three"},
            {"ABCD", "four"},
            {"abcde", "five"},
            {"abdc", "same sum"},
            {"txt/abc", "deeper three"},
            {"txt/area07/../abc", "deeper three"},
            {"setting.txt", "-"},
            {"txt/setting.tx", "-"},
            {"txt/setting.txtx", "-"},
            {"ab", "-"},
            {"abcdef", "-"},
            {"txt", "-"},
            {"empty", "-"},
            {"txt/area07", "-"},
            {"setting.txt/txt", "-"},
            {"nothere/setting.txt", "-"},
            {"", "-"},
            {"/", "-"},
        };
        for (const auto& c : cases) EXPECT_EQ(content_at(&archive, c.path), c.content) << c.path << (keyed ? " keyed" : "");

        // folders are found as folders, files as files
        uint64_t entry = 0, record = 0;
        // Passing true asks for a folder. "abc" exists only as a file, so that search fails, while
        // "txt/abc" is found as a file in a record other than the root's.
        EXPECT_TRUE(find_archive_file_entry(archive, "txt/area07", true, &entry, &record));
        EXPECT_TRUE(find_archive_file_entry(archive, "EMPTY", true, &entry, &record));
        EXPECT_EQ(record, 0u) << "an entry of the root lies in record 0";
        EXPECT_FALSE(find_archive_file_entry(archive, "abc", true, &entry, &record));
        EXPECT_TRUE(find_archive_file_entry(archive, "txt/abc", false, &entry, &record));
        EXPECT_NE(record, 0u);
        close_archive_file(&archive);
    }
}

// A Shift-JIS character whose second byte is 0x5C ('\') is no separator; a
// lead byte as the path's last byte has no second byte and ends the name.
TEST(ArchiveLookup, ATrailByteLikeABackslashIsNoSeparator)
{
    ArchiveWriteOptions options;
    // Under 932, the bytes 0x83 0x5C form one character, so "\x83\x5C" is a folder name and not a
    // name followed by a separator.
    options.code_page = 932;
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive({{"\x83\x5C/f.txt", bytes_of("so")},
                               {"\x83\x5C\x83\x5C.txt", bytes_of("two")},
                               {"\x83\x5C/end\x83", bytes_of("cut")}},
                              options, &image, nullptr));
    ArchiveState archive;
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
    EXPECT_EQ(content_at(&archive, "\x83\x5C/f.txt"), "so");
    // A backslash after a complete character is a separator again, so this path reaches the same
    // file.
    EXPECT_EQ(content_at(&archive, "\x83\x5C\\f.txt"), "so");
    EXPECT_EQ(content_at(&archive, "\x83\x5C\x83\x5C.txt"), "two");
    EXPECT_EQ(content_at(&archive, "/\x83\x5C\x83\x5C.txt"), "two");
    // The file sits inside the "\x83\x5C" folder, so its bare name alone finds nothing.
    EXPECT_EQ(content_at(&archive, "f.txt"), "-");
    EXPECT_EQ(content_at(&archive, "\x83\x5C/end\x83"), "cut");
    close_archive_file(&archive);
}

TEST(ArchiveLookup, ReadsStopAtTheEndAndThenReportIt)
{
    std::vector<uint8_t> bytes = bytes_of("0123456789");
    // The plain and the LZ-packed forms must both follow the same steps.
    for (bool lz : {false, true}) {
        ArchiveWriteOptions options;
        options.lz = lz;
        std::vector<uint8_t> image;
        ASSERT_TRUE(build_archive({{"f.bin", bytes}, {"zero.bin", {}}}, options, &image, nullptr));
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        ArchivedFileStream stream;
        ASSERT_TRUE(open_archived_file(&archive, "f.bin", &stream));
        EXPECT_EQ(stream.entry.full_size, 10u);
        char got[16] = {};
        // Tracing f.bin: 4 bytes bring the position to 4; an ask of 0 changes nothing; 5 more
        // reach 9; asking 5 there gives the single last byte without setting the flag; only the
        // next read, which returns 0, sets at_end, and later reads stay at 0.
        const struct {
            size_t ask, given;
            const char* text;
            uint64_t position;
            bool at_end;
        } steps[] = {
            {4, 4, "0123", 4, false}, {0, 0, "", 4, false},       {5, 5, "45678", 9, false},
            {5, 1, "9", 10, false},   {1, 0, "", 10, true},        {1, 0, "", 10, true},
        };
        for (const auto& s : steps) {
            size_t n = read_archived_file(&archive, &stream, got, s.ask);
            EXPECT_EQ(n, s.given);
            EXPECT_EQ(std::string(got, n), s.text);
            EXPECT_EQ(stream.position, s.position);
            EXPECT_EQ(stream.at_end, s.at_end);
        }
        // a position moved back clears nothing by itself: the flag holds until a read succeeds
        stream.position = 9;
        EXPECT_EQ(read_archived_file(&archive, &stream, got, 4), 0u);
        stream.at_end = false;
        EXPECT_EQ(read_archived_file(&archive, &stream, got, 4), 1u);
        EXPECT_EQ(got[0], '9');
        close_archived_file(&stream);
        // a closed stream holds nothing, so a second close is harmless
        EXPECT_EQ(stream.decoded, nullptr);
        close_archived_file(&stream);

        // An empty file starts without the end flag, like any file; the flag is set only when a
        // read returns nothing.
        ASSERT_TRUE(open_archived_file(&archive, "zero.bin", &stream));
        EXPECT_EQ(stream.entry.full_size, 0u);
        EXPECT_FALSE(stream.at_end);
        EXPECT_EQ(read_archived_file(&archive, &stream, got, 4), 0u);
        EXPECT_TRUE(stream.at_end) << "the first read of an empty file sets the flag";
        close_archived_file(&stream);
        close_archive_file(&archive);
    }
}
