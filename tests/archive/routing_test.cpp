// Which archive a path reaches through the kit's file table, and what the
// table's operations answer for archived and loose files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "archive/archive.h"
#include "archive/archive_writer.h"
#include "sample_files.h"
#include "support/temp_folder.h"

namespace {

void write_archive(const std::string& path, const std::map<std::string, std::string>& contents,
                   ArchiveWriteOptions options = ArchiveWriteOptions{})
{
    std::vector<ArchiveInputFile> files;
    for (const auto& [name, text] : contents) files.push_back({name, bytes_of(text)});
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive(files, options, &image, nullptr));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                static_cast<std::streamsize>(image.size()));
}

// The kit's whole-file read is private to it; this is the same walk over the table.
bool file_load_bytes_through_table(const char* path, std::vector<uint8_t>* out)
{
    const FileAccessTable* table = file_get_access_table();
    int handle = table->open(path);
    if (handle == 0) return false;
    out->clear();
    uint8_t chunk[100];
    for (;;) {
        size_t got = table->read(chunk, 1, sizeof chunk, handle);
        out->insert(out->end(), chunk, chunk + got);
        if (got < sizeof chunk) break;
    }
    EXPECT_EQ(table->close(handle), 0);
    return true;
}

std::string read_through_table(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!file_load_bytes_through_table(path, &bytes)) return "<none>";
    return std::string(bytes.begin(), bytes.end());
}

class ArchiveRouting : public ::testing::Test {
protected:
    void TearDown() override { end_archive_layer(); }
    TempWorkFolder folder;
};

}  // namespace

TEST_F(ArchiveRouting, ArchiveBesideTheFolderComesFirstThenTheLooseFile)
{
    folder.write("data/txt/setting.txt", "LOOSE");
    folder.write("data/txt/only_loose.txt", "ONLY LOOSE");
    write_archive("data.DXA", {{"txt/setting.txt", "PACKED"}, {"txt/only_packed.txt", "ONLY PACKED"}});
    init_archive_layer();
    EXPECT_EQ(file_get_access_table(), archive_access_table());

    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"data/txt/setting.txt", "PACKED"},
        {"data\\txt\\setting.txt", "PACKED"},
        {"./data/../data/txt/setting.txt", "PACKED"},
        {"data/TXT/Setting.TXT", "PACKED"},          // names inside the archive match without case
        {"data/txt/only_packed.txt", "ONLY PACKED"},
        {"data/txt/only_loose.txt", "ONLY LOOSE"},   // missing from the archive: the loose file
        {"Data/txt/setting.txt", "<none>"},          // the archive file itself is found by its own case
        {"data/txt/missing.txt", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_through_table(c.path), c.expected) << c.path;
    EXPECT_EQ(std::string(archive_cached_directory()), folder.path() + "/data");

    end_archive_layer();
    EXPECT_EQ(file_get_access_table(), file_get_disk_access_table());
    EXPECT_EQ(read_through_table("data/txt/setting.txt"), "LOOSE");
}

TEST_F(ArchiveRouting, TextLinesReadFromTheArchive)
{
    write_archive("data.DXA", {{"txt_en/gameover.txt", "GAME OVER\r\nTRY AGAIN\r\n"}});
    init_archive_layer();
    int handle = file_open("data/txt_en/gameover.txt");
    ASSERT_NE(handle, 0);
    char line[64];
    ASSERT_GT(file_read_line(handle, line, sizeof line), 0);
    EXPECT_STREQ(line, "GAME OVER");
    ASSERT_GT(file_read_line(handle, line, sizeof line), 0);
    EXPECT_STREQ(line, "TRY AGAIN");
    file_close(handle);
}

TEST_F(ArchiveRouting, TheFirstArchiveAlongThePathIsTheOnlyOneAsked)
{
    write_archive("data.DXA", {{"a.txt", "OUTER"}});
    std::filesystem::create_directories("data");
    write_archive("data/txt.DXA", {{"b.txt", "INNER"}});
    folder.write("data/txt/b.txt", "LOOSE");
    init_archive_layer();
    // data.DXA is found first and lacks txt/b.txt, so the loose file is read, not txt.DXA
    EXPECT_EQ(read_through_table("data/txt/b.txt"), "LOOSE");
    EXPECT_EQ(read_through_table("data/a.txt"), "OUTER");
}

TEST_F(ArchiveRouting, ArchivesOutsideTheGameFolderAreNeverProbed)
{
    folder.write("game/data/txt/setting.txt", "LOOSE");
    write_archive("game.DXA", {{"data/txt/setting.txt", "PARENT'S ARCHIVE"}});
    struct Case {
        const char* root;
        const char* expected;
    } cases[] = {
        {"game", "LOOSE"},               // the game's folder: game.DXA lies beside it, outside
        {nullptr, "PARENT'S ARCHIVE"},   // the current folder holds game.DXA as its own
    };
    for (const Case& c : cases) {
        init_archive_layer(c.root);
        EXPECT_EQ(read_through_table("game/data/txt/setting.txt"), c.expected) << (c.root ? c.root : "current");
        end_archive_layer();
    }
}

// A path beside the game's folder, longer than the folder's own path, is
// not walked for archives either: its folders' archives are not the game's.
TEST_F(ArchiveRouting, APathBesideTheGameFolderIsReadLoose)
{
    std::filesystem::create_directories("game");
    folder.write("outside/data/x.txt", "LOOSE");
    write_archive("outside/data.DXA", {{"x.txt", "ARCHIVED"}});
    write_archive("outside.DXA", {{"data/x.txt", "ARCHIVED TOO"}});
    init_archive_layer("game");
    EXPECT_EQ(read_through_table("outside/data/x.txt"), "LOOSE");
    EXPECT_EQ(archive_count_open(), 0);
}

TEST_F(ArchiveRouting, TheLastArchiveFoundIsAskedFirst)
{
    std::filesystem::create_directories("pack");
    write_archive("pack/inner.DXA", {{"a.txt", "INNER"}});
    init_archive_layer();
    EXPECT_EQ(read_through_table("pack/inner/a.txt"), "INNER");
    EXPECT_EQ(std::string(archive_cached_directory()), folder.path() + "/pack/inner");

    // a nearer archive appears; the cache still sends the same folder to the old one
    write_archive("pack.DXA", {{"inner/a.txt", "OUTER"}, {"other.txt", "OTHER"}});
    EXPECT_EQ(read_through_table("pack/inner/a.txt"), "INNER");
    // a path outside the cached folder walks again and replaces the cache
    EXPECT_EQ(read_through_table("pack/other.txt"), "OTHER");
    EXPECT_EQ(std::string(archive_cached_directory()), folder.path() + "/pack");
    EXPECT_EQ(read_through_table("pack/inner/a.txt"), "OUTER");
    EXPECT_EQ(archive_count_open(), 2);
    end_archive_layer();
    EXPECT_EQ(archive_count_open(), 0);
}

TEST_F(ArchiveRouting, AUtf8NameInsideTheArchiveIsFound)
{
    write_archive("data.DXA", {{"txt_ja/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", "NIHONGO"}});
    init_archive_layer();
    EXPECT_EQ(read_through_table("data/txt_ja/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt"), "NIHONGO");
    EXPECT_EQ(read_through_table("data/txt_ja/\xE6\x97\xA5\xE6\x9C\xAC.txt"), "<none>");
}

TEST_F(ArchiveRouting, TableOperationsOnArchivedAndLooseFiles)
{
    folder.write("data/loose.bin", "0123456789ABCDEFG");
    for (bool lz : {false, true}) {
        ArchiveWriteOptions options;
        options.lz = lz;
        write_archive("data.DXA", {{"packed.bin", "0123456789ABCDEFG"}, {"empty.bin", ""}}, options);
        init_archive_layer();
        const FileAccessTable* t = file_get_access_table();
        for (const char* path : {"data/packed.bin", "data/loose.bin"}) {
            SCOPED_TRACE(std::string(path) + (lz ? " lz" : " plain"));
            bool archived = std::strstr(path, "packed") != nullptr;
            int h = t->open(path);
            ASSERT_NE(h, 0);
            EXPECT_EQ(t->is_archived(h), archived ? 1 : 0);
            EXPECT_EQ(t->idle_check(h), 1);
            char buffer[32] = {};
            EXPECT_EQ(t->read(buffer, 0, 10, h), 0u);       // element size 0 reads nothing
            EXPECT_EQ(t->read(buffer, 4, 10, h), 4u);       // whole elements only
            EXPECT_EQ(std::string(buffer, 16), "0123456789ABCDEF");
            EXPECT_EQ(t->tell(h), 17);
            // the flag means a read was tried at the end; a short read from the archive is not one
            EXPECT_EQ(t->eof(h), archived ? 0 : -1);
            EXPECT_EQ(t->read(buffer, 1, 1, h), 0u);
            EXPECT_EQ(t->eof(h), -1);
            EXPECT_EQ(t->seek(h, 3, 0), 0);
            EXPECT_EQ(t->eof(h), 0);
            EXPECT_EQ(t->read(buffer, 1, 2, h), 2u);
            EXPECT_EQ(std::string(buffer, 2), "34");
            EXPECT_EQ(t->seek(h, -2, 1), 0);
            EXPECT_EQ(t->tell(h), 3);
            EXPECT_EQ(t->seek(h, -1, 2), 0);
            EXPECT_EQ(t->read(buffer, 1, 5, h), 1u);
            EXPECT_EQ(buffer[0], 'G');
            if (archived) {
                // the archive clamps a seek into the file
                EXPECT_EQ(t->seek(h, -100, 0), 0);
                EXPECT_EQ(t->tell(h), 0);
                EXPECT_EQ(t->seek(h, 100, 2), 0);
                EXPECT_EQ(t->tell(h), 17);
            }
            EXPECT_EQ(t->close(h), 0);
            EXPECT_EQ(t->close(h), -1);
            EXPECT_EQ(t->is_archived(h), -1);
        }
        int h = t->open("data/empty.bin");
        ASSERT_NE(h, 0);
        char c;
        EXPECT_EQ(t->eof(h), 0);
        EXPECT_EQ(t->read(&c, 1, 1, h), 0u);
        EXPECT_EQ(t->eof(h), -1);
        t->close(h);
        end_archive_layer();
    }
    const FileAccessTable* t = archive_access_table();
    for (int bad : {0, -1, 1, 0x70000000, static_cast<int>(0xF0000000u | 0x7FFF), static_cast<int>(0xFFFFFFFFu)}) {
        char c;
        EXPECT_EQ(t->close(bad), -1);
        EXPECT_EQ(t->is_archived(bad), -1);
        EXPECT_EQ(t->read(&c, 1, 1, bad), 0u);
        EXPECT_EQ(t->tell(bad), -1);
        EXPECT_EQ(t->seek(bad, 0, 0), -1);
        EXPECT_EQ(t->eof(bad), -1);
    }
}

TEST_F(ArchiveRouting, SearchesListTheArchivesFolder)
{
    write_archive("data.DXA", {{"txt/a.txt", "A"}, {"txt/b.TXT", "BB"}, {"txt/c.png", "C"}, {"top.txt", "T"}});
    folder.write("loose/x.txt", "X");
    init_archive_layer();
    auto list = [](const char* pattern) {
        std::vector<std::string> names;
        FileFindInfo info;
        intptr_t h = file_find_first(pattern, &info);
        if (h == -1) return names;
        do {
            names.push_back(info.name + std::string(info.attributes & FILE_ATTRIBUTE_DIR ? "/" : "") +
                            (info.size ? ":" + std::to_string(info.size) : ""));
        } while (file_find_next(h, &info) == 0);
        EXPECT_EQ(file_find_close(h), 0);
        return names;
    };
    EXPECT_EQ(list("data/txt/*.txt"), (std::vector<std::string>{"a.txt:1", "b.TXT:2"}));
    EXPECT_EQ(list("data/txt/?.png"), (std::vector<std::string>{"c.png:1"}));
    EXPECT_EQ(list("data/txt/*"), (std::vector<std::string>{"a.txt:1", "b.TXT:2", "c.png:1", "./", "../"}));
    EXPECT_EQ(list("data/*"), (std::vector<std::string>{"top.txt:1", "txt/", "./"}));
    EXPECT_EQ(list("data/txt/*.wav"), std::vector<std::string>{});
    EXPECT_EQ(list("loose/*.txt"), (std::vector<std::string>{"x.txt:1"}));
    EXPECT_EQ(file_find_close(12345), -1);
}

TEST_F(ArchiveRouting, AShiftJisNameInsideTheArchiveIsFoundByItsUtf8Path)
{
    // ソ ends in 0x5C (a backslash) and ヂ in 0x61 ('a'): neither may split or change case
    ArchiveWriteOptions options;
    options.code_page = 932;
    write_archive("data.DXA",
                  {{"txt_ja/\x93\xFA\x96\x7B.txt", "NIHON"},   // 日本
                   {"\x83\x5C/\x83\x41.txt", "A"},              // ソ/ア
                   {"\x83\x5C/\x83\x61.txt", "DI"}},            // ソ/ヂ
                  options);
    init_archive_layer();
    EXPECT_EQ(read_through_table("data/txt_ja/\xE6\x97\xA5\xE6\x9C\xAC.txt"), "NIHON");
    EXPECT_EQ(read_through_table("data/\xE3\x82\xBD/\xE3\x82\xA2.txt"), "A");
    EXPECT_EQ(read_through_table("data/\xE3\x82\xBD/\xE3\x83\x82.txt"), "DI");
    FileFindInfo info;
    intptr_t h = file_find_first("data/\xE3\x82\xBD/*", &info);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(info.name, "\x83\x41.txt");   // reported as written, in the archive's code page
    file_find_close(h);
}

TEST_F(ArchiveRouting, TheOpenFileTableHolds32768Files)
{
    write_archive("data.DXA", {{"a.txt", "A"}});
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    std::vector<int> handles;
    for (;;) {
        int h = t->open("data/a.txt");
        if (h == 0) break;
        handles.push_back(h);
        ASSERT_LE(handles.size(), 40000u);
    }
    EXPECT_EQ(handles.size(), 0x8000u);
    EXPECT_EQ(t->close(handles[100]), 0);
    int again = t->open("data/a.txt");
    EXPECT_EQ(again, handles[100]);   // the freed slot is taken again
    handles[100] = again;
    char c = 0;
    EXPECT_EQ(t->read(&c, 1, 1, again), 1u);
    EXPECT_EQ(c, 'A');
    for (int h : handles) EXPECT_EQ(t->close(h), 0);
}

// A seek inside an archived file lands between 0 and its size, whatever the
// origin and offset; an unknown origin is refused and moves nothing.
TEST_F(ArchiveRouting, SeeksInAnArchivedFileAreClampedToIt)
{
    write_archive("data.DXA", {{"packed.bin", "0123456789ABCDEFG"}});
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    int h = t->open("data/packed.bin");
    ASSERT_NE(h, 0);
    ASSERT_EQ(t->is_archived(h), 1);
    const struct {
        int64_t from;
        int64_t offset;
        int origin;
        int result;
        int64_t at;
    } cases[] = {
        {5, 0, 0, 0, 0},   {5, 17, 0, 0, 17},  {5, 18, 0, 0, 17},  {5, -1, 0, 0, 0},   {5, 16, 0, 0, 16},
        {5, 3, 1, 0, 8},   {5, -5, 1, 0, 0},   {5, -6, 1, 0, 0},   {5, -4, 1, 0, 1},   {5, 12, 1, 0, 17},
        {5, 11, 1, 0, 16}, {5, 13, 1, 0, 17},  {5, INT64_MAX, 1, 0, 17},               {5, INT64_MIN, 1, 0, 0},
        {5, 0, 2, 0, 17},  {5, -17, 2, 0, 0},  {5, -18, 2, 0, 0},  {5, -16, 2, 0, 1},  {5, 1, 2, 0, 17},
        {5, INT64_MAX, 2, 0, 17},               {5, 2, 3, -1, 5},  {5, 2, -1, -1, 5},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(t->seek(h, c.from, 0), 0);
        EXPECT_EQ(t->seek(h, c.offset, c.origin), c.result) << c.offset << " from origin " << c.origin;
        EXPECT_EQ(t->tell(h), c.at) << c.offset << " from origin " << c.origin;
    }
    EXPECT_EQ(t->close(h), 0);
}

// A handle is the slot with the top four bits set; the lowest free slot is taken.
TEST_F(ArchiveRouting, HandlesNameTheLowestFreeSlot)
{
    write_archive("data.DXA", {{"a.txt", "A"}});
    folder.write("data/loose.txt", "L");
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    auto handle = [](uint32_t slot) { return static_cast<int>(0xF0000000u | slot); };
    int a = t->open("data/a.txt");
    int b = t->open("data/loose.txt");
    int c = t->open("data/a.txt");
    EXPECT_EQ(a, handle(0));
    EXPECT_EQ(b, handle(1));
    EXPECT_EQ(c, handle(2));
    EXPECT_EQ(t->is_archived(b), 0);
    EXPECT_EQ(t->close(b), 0);
    EXPECT_EQ(t->open("data/missing.txt"), 0) << "neither in the archive nor loose";
    int d = t->open("data/loose.txt");
    EXPECT_EQ(d, handle(1));
    int e = t->open("data/a.txt");
    EXPECT_EQ(e, handle(3));
    EXPECT_EQ(t->close(a), 0);
    EXPECT_EQ(t->close(c), 0);
    int f = t->open("data/a.txt");
    EXPECT_EQ(f, handle(0));
    int g = t->open("data/a.txt");
    EXPECT_EQ(g, handle(2));
    for (int h : {d, e, f, g}) EXPECT_EQ(t->close(h), 0);
    EXPECT_EQ(t->open(""), 0);
    EXPECT_EQ(t->open(nullptr), 0);
}

// A search reports each entry's name as written, its attributes, size and
// three times, then "." and ".."; searches are numbered from 1 by slot.
TEST_F(ArchiveRouting, SearchesReportEachEntrysRecord)
{
    constexpr int64_t written = 0x01D0000012345678LL;
    std::vector<ArchiveInputFile> files = {{"txt/a.txt", bytes_of("AAA")}};
    files[0].write_time = written;
    ArchiveInputFile sub;
    sub.path = "txt/Sub";
    sub.is_directory = true;
    files.push_back(sub);
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive(files, ArchiveWriteOptions{}, &image, nullptr));
    folder.write("data.DXA", std::string(image.begin(), image.end()));
    init_archive_layer();

    struct Row {
        std::string name;
        uint32_t attributes;
        int64_t size, time;
    };
    const Row expected[] = {
        {"Sub", 0x10, 0, 0}, {"a.txt", 0x20, 3, written}, {".", 0x10, 0, 0}, {"..", 0x10, 0, 0}};   // by byte order
    FileFindInfo info;
    intptr_t h = archive_table_find_first("data/txt/*", &info);
    ASSERT_EQ(h, 1);
    FileFindInfo other;
    EXPECT_EQ(archive_table_find_first("data/txt/a.*", &other), 2);
    EXPECT_STREQ(other.name, "a.txt");
    for (size_t i = 0; i < std::size(expected); ++i) {
        if (i > 0) {
            ASSERT_EQ(archive_table_find_next(h, &info), 0) << i;
        }
        const Row& r = expected[i];
        EXPECT_EQ(info.name, r.name);
        EXPECT_EQ(info.attributes, r.attributes) << r.name;
        EXPECT_EQ(info.size, r.size) << r.name;
        EXPECT_EQ(info.creation_time, r.time) << r.name;
        EXPECT_EQ(info.last_access_time, r.time) << r.name;
        EXPECT_EQ(info.last_write_time, r.time) << r.name;
    }
    EXPECT_EQ(archive_table_find_next(h, &info), -1);
    EXPECT_EQ(archive_table_find_next(h, &info), -1);
    EXPECT_EQ(archive_table_find_next(h, nullptr), -1);
    EXPECT_EQ(archive_table_find_close(h), 0);
    EXPECT_EQ(archive_table_find_close(h), -1);
    EXPECT_EQ(archive_table_find_next(h, &info), -1);
    EXPECT_EQ(archive_table_find_first("data/txt/*", &info), 1) << "the freed slot is taken again";
    EXPECT_EQ(archive_table_find_close(1), 0);
    EXPECT_EQ(archive_table_find_close(2), 0);
    for (intptr_t bad : {intptr_t{0}, intptr_t{-1}, intptr_t{3}, intptr_t{256}, intptr_t{257}}) {
        EXPECT_EQ(archive_table_find_close(bad), -1) << bad;
        EXPECT_EQ(archive_table_find_next(bad, &info), -1) << bad;
    }
    // no match, and a folder the archive lacks: nothing found, nothing held
    EXPECT_EQ(archive_table_find_first("data/txt/*.wav", &info), -1);
    EXPECT_EQ(archive_table_find_first("data/nothere/*", &info), -1);
    EXPECT_EQ(archive_table_find_first("", &info), -1);
    EXPECT_EQ(archive_table_find_first("data/txt/*", nullptr), -1);
    EXPECT_EQ(archive_count_open(), 1);
    end_archive_layer();
    EXPECT_EQ(archive_count_open(), 0) << "every search gave its archive back";
}

// The cached folder stands only for paths that continue it with a '/'.
TEST_F(ArchiveRouting, TheCachedFolderIsNoPrefixOfALongerName)
{
    std::filesystem::create_directories("pack");
    write_archive("pack/inner.DXA", {{"a.txt", "INNER"}, {"X/a.txt", "INNER X"}});
    folder.write("pack/innerX/a.txt", "LOOSE X");
    folder.write("pack/inner", "");   // no folder of that name: only its archive
    init_archive_layer();
    EXPECT_EQ(read_through_table("pack/inner/a.txt"), "INNER");
    EXPECT_EQ(std::string(archive_cached_directory()), folder.path() + "/pack/inner");
    EXPECT_EQ(read_through_table("pack/innerX/a.txt"), "LOOSE X");
    EXPECT_EQ(read_through_table("pack/inner/X/a.txt"), "INNER X");
    EXPECT_EQ(read_through_table("pack/inner"), "") << "the folder's own name is a loose file";
}

// With the file system's root as the game's folder every folder may hold one.
TEST_F(ArchiveRouting, TheRootFolderAsTheGamesFolder)
{
    write_archive("data.DXA", {{"a.txt", "PACKED"}});
    init_archive_layer("/");
    EXPECT_EQ(read_through_table((folder.path() + "/data/a.txt").c_str()), "PACKED");
    EXPECT_EQ(std::string(archive_cached_directory()), folder.path() + "/data");
}

// A search reports at most 259 bytes of a name, with its terminating zero.
TEST_F(ArchiveRouting, SearchesCutLongNamesToTheInfosRoom)
{
    const struct {
        size_t length, reported;
    } cases[] = {{258, 258}, {259, 259}, {260, 259}, {300, 259}};
    for (const auto& c : cases) {
        std::string name(c.length, 'n');
        write_archive("data.DXA", {{"d/" + name, "x"}});
        init_archive_layer();
        FileFindInfo info;
        std::memset(&info, 0x55, sizeof info);
        intptr_t h = archive_table_find_first("data/d/n*", &info);
        ASSERT_NE(h, -1) << c.length;
        EXPECT_EQ(std::strlen(info.name), c.reported) << c.length;
        EXPECT_EQ(info.size, 1) << c.length;
        EXPECT_EQ(archive_table_find_close(h), 0);
        end_archive_layer();
    }
}

// A count whose bytes would pass the size type's range reads what the file has.
TEST_F(ArchiveRouting, AHugeCountReadsTheRestOfAnArchivedFile)
{
    write_archive("data.DXA", {{"packed.bin", "0123456789ABCDEFG"}});
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    int h = t->open("data/packed.bin");
    ASSERT_NE(h, 0);
    char buffer[32] = {};
    EXPECT_EQ(t->read(buffer, 4, size_t{1} << 62, h), 4u) << "4 x 2^62 bytes would wrap to 0";
    EXPECT_EQ(std::string(buffer, 17), "0123456789ABCDEFG");
    EXPECT_EQ(t->seek(h, 0, 0), 0);
    EXPECT_EQ(t->read(buffer, 1, SIZE_MAX, h), 17u);
    EXPECT_EQ(t->read(nullptr, 1, 1, h), 0u);
    EXPECT_EQ(t->close(h), 0);
}

// 256 searches may be open at once; the next is refused until one closes.
TEST_F(ArchiveRouting, AtMost256SearchesAreOpenAtOnce)
{
    write_archive("data.DXA", {{"a.txt", "A"}});
    init_archive_layer();
    FileFindInfo info;
    std::vector<intptr_t> handles;
    for (int i = 0; i < 256; ++i) handles.push_back(archive_table_find_first("data/*", &info));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(handles[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(archive_table_find_first("data/*", &info), -1);
    EXPECT_EQ(archive_table_find_close(handles[200]), 0);
    EXPECT_EQ(archive_table_find_first("data/*", &info), 201);
    for (intptr_t h : handles) EXPECT_EQ(archive_table_find_close(h), 0);
    EXPECT_EQ(archive_table_find_close(256), -1);
}

// With a place freed below the last archive in use, the table's end stays
// past that archive: reading its file again finds it open.
TEST_F(ArchiveRouting, TheTableEndStaysPastTheLastArchiveInUse)
{
    write_archive("a.DXA", {{"f.txt", "A"}});
    write_archive("b.DXA", {{"f.txt", "B"}});
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    int a = t->open("a/f.txt");
    int b = t->open("b/f.txt");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(t->close(a), 0);
    // starting the layer again closes the archives no file holds: a.DXA
    init_archive_layer();
    EXPECT_EQ(archive_count_open(), 1);
    EXPECT_EQ(read_through_table("b/f.txt"), "B");
    EXPECT_EQ(archive_count_open(), 1);
    EXPECT_EQ(read_through_table("a/f.txt"), "A");
    EXPECT_EQ(archive_count_open(), 2);
    EXPECT_EQ(t->close(b), 0);
}

// The table of open archives has 4096 places. An archive stays open after its
// files are closed until the table is full; the next archive then closes all
// that hold no open file and takes the lowest free place, and the table's end
// falls back to the last archive still in use, so an archive in use is found
// there and not opened twice.
TEST_F(ArchiveRouting, AFullTableClosesTheArchivesNoFileHolds)
{
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive({{"f.txt", bytes_of("F")}}, ArchiveWriteOptions{}, &image, nullptr));
    auto name = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "a%04d", i);
        return std::string(text);
    };
    for (int i = 0; i <= 4096; ++i)
        std::ofstream(name(i) + ".DXA", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    struct Step {
        int archive;     // whose f.txt is read (opened and closed again)
        int open_after;  // archives open after it
    };
    // a0000's file stays open throughout; a0001-a4095 fill the table
    int held = t->open((name(0) + "/f.txt").c_str());
    ASSERT_NE(held, 0);
    for (int i = 1; i < 4096; ++i) ASSERT_EQ(read_through_table((name(i) + "/f.txt").c_str()), "F") << i;
    EXPECT_EQ(archive_count_open(), 4096);
    const Step steps[] = {
        {4096, 2},   // the full table closes a0001-a4095; a4096 takes place 1
        {0, 2},      // a0000 is found in place 0, not opened again
        {4096, 2},
        {1, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(read_through_table((name(s.archive) + "/f.txt").c_str()), "F") << s.archive;
        EXPECT_EQ(archive_count_open(), s.open_after) << s.archive;
    }
    EXPECT_EQ(t->close(held), 0);
}
