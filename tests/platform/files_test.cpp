/*
 * Tests the kit's file layer: text handles that read line by line and convert each line to UTF-8,
 * raw disk handles with read, seek and tell, wildcard searches, path helpers, whole-file reads and
 * folder creation. The last part installs an access table of function pointers that serves files
 * from memory. It checks that text reading, searches and file_load_bytes go through whichever
 * table is installed, until installing null restores the disk table. Text and disk opens return 0
 * on failure; most other calls return -1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/internal.h"
#include "platform/kit_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Every line of a text file at one capacity; checks that the end leaves the buffer alone.
std::vector<std::string> read_all_lines(const std::string& path, int capacity)
{
    std::vector<std::string> lines;
    int handle = file_open(path.c_str());
    EXPECT_GT(handle, 0) << path;
    if (handle <= 0) return lines;
    std::vector<char> buffer(static_cast<size_t>(capacity));
    // The guard stops the loop after 1000 reads in case the end is never reported.
    for (int guard = 0; guard < 1000; ++guard) {
        // Refilled before each read, so the terminator check and the untouched-buffer check see
        // only this read's writes.
        std::fill(buffer.begin(), buffer.end(), '#');
        int n = file_read_line(handle, buffer.data(), capacity);
        if (n < 0) {
            EXPECT_EQ(n, -1);
            EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == '#'; }))
                << "the end must leave the buffer unchanged";
            break;
        }
        // The returned count equals the terminated string's length, so a returned line never holds
        // a NUL of its own.
        EXPECT_EQ(static_cast<int>(std::strlen(buffer.data())), n);
        lines.emplace_back(buffer.data(), static_cast<size_t>(n));
    }
    EXPECT_EQ(file_close(handle), 0);
    return lines;
}

// Builds a byte string from ints, so embedded zeros and high bytes need no escapes.
std::string bytes_of(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace

TEST(TextLines, FollowTheLineRules)
{
    using Lines = std::vector<std::string>;
    // Only CR LF and NUL end a line. A longer line comes back in pieces, cut before a multi-byte
    // character that would not fit. Each line is converted to UTF-8 after the file's code page is
    // detected and any byte-order mark is dropped.
    struct Case {
        const char* what;
        std::string bytes;
        // Buffer size including the terminator. At 4, "abcdefg\r\nh" reads as abc, def, g and h.
        // At 5, a 3-byte character fills 3 of the 4 usable bytes, so the next character starts a
        // new read.
        int capacity;
        Lines lines;
    } cases[] = {
        {"CR LF ends a line", "ab\r\ncd\r\n", 64, {"ab", "cd"}},
        {"a lone LF stays in the line", "a\nb\r\nc", 64, {"a\nb", "c"}},
        {"a lone CR stays in the line", "a\rb\r\n", 64, {"a\rb"}},
        {"a CR at the very end stays", "a\r", 64, {"a\r"}},
        {"LF CR is no line end", "a\n\rb", 64, {"a\n\rb"}},
        {"NUL ends a line", std::string("a\0b\r\n", 5), 64, {"a", "b"}},
        {"empty lines", "\r\n\r\nx", 64, {"", "", "x"}},
        {"a last line without CR LF", "one\r\nlast", 64, {"one", "last"}},
        {"an empty file has no line", "", 64, {}},
        {"a long line continues in the next read", "abcdefg\r\nh", 4, {"abc", "def", "g", "h"}},
        {"a line of capacity - 1 is whole", "abc\r\nd", 4, {"abc", "d"}},
        {"a cut never splits a character", "\xE3\x81\x82\xE3\x81\x84", 5, {"\xE3\x81\x82", "\xE3\x81\x84"}},
        {"a character wider than the buffer is cut", "\xE3\x81\x82", 2, {"\xE3", "\x81", "\x82"}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF\xE3\x81\x82\r\nb", 64, {"\xE3\x81\x82", "b"}},
        {"UTF-8 detected", "caf\xC3\xA9", 64, {"caf\xC3\xA9"}},
        {"UTF-16 LE mark", bytes_of({0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, 0x42, 0x30}), 64, {"a", "\xE3\x81\x82"}},
        {"UTF-16 BE mark", bytes_of({0xFE, 0xFF, 0, 'a', 0, '\n', 0, 'b', 0x30, 0x42}), 64, {"a\nb\xE3\x81\x82"}},
        {"UTF-16 surrogate pair", bytes_of({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), 64, {"\xF0\x9F\x98\x80"}},
        {"Shift-JIS detected", "\x82\xA0\x82\xA2\r\n\xB1", 64, {"\xE3\x81\x82\xE3\x81\x84", "\xEF\xBD\xB1"}},
        {"Shift-JIS with a CR LF inside the text", "x\x82\xA0\r\n\r\n", 64, {"x\xE3\x81\x82", ""}},
    };
    TempWorkFolder dir{TempWorkFolder::no_cd};
    int index = 0;
    for (const Case& c : cases) {
        std::string path = dir.write("case" + std::to_string(index++) + ".txt", c.bytes);
        EXPECT_EQ(read_all_lines(path, c.capacity), c.lines) << c.what;
    }
}

TEST(TextLines, BadHandlesAndMissingFilesFailCleanly)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    // A failed open returns 0, never a negative value.
    EXPECT_EQ(file_open(dir.file("missing.txt").c_str()), 0);
    EXPECT_EQ(file_open(nullptr), 0);
    char buffer[8] = "keep";
    // Zero, negative, past-the-table (257 is beyond the 256 slots counted below) and oversized
    // values are all refused by both read and close.
    for (int handle : {0, -1, 257, 1 << 30, -268435455}) {
        EXPECT_EQ(file_read_line(handle, buffer, sizeof buffer), -1) << handle;
        EXPECT_EQ(file_close(handle), -1) << handle;
    }
    int handle = file_open(dir.write("a.txt", "x").c_str());
    ASSERT_GT(handle, 0);
    // A capacity of 0 leaves no room for the terminator and fails.
    EXPECT_EQ(file_read_line(handle, buffer, 0), -1);
    EXPECT_EQ(file_close(handle), 0);
    EXPECT_EQ(file_read_line(handle, buffer, sizeof buffer), -1) << "a closed handle";
    EXPECT_EQ(file_close(handle), -1);
    // None of the failed reads wrote to the buffer.
    EXPECT_STREQ(buffer, "keep");

    // the table of open texts is finite; a full table refuses instead of overrunning
    std::string path = dir.write("b.txt", "y");
    std::vector<int> handles;
    // Opens until refused; the size check ends the loop if the table never fills.
    for (int h; (h = file_open(path.c_str())) != 0 && handles.size() < 1000;) handles.push_back(h);
    EXPECT_EQ(handles.size(), 256u);
    for (int h : handles) EXPECT_EQ(file_close(h), 0);
    handle = file_open(path.c_str());
    EXPECT_GT(handle, 0) << "closing frees the slots";
    file_close(handle);
}

TEST(DiskFiles, ReadTellSeekAndEndOfFile)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    int handle = file_disk_open(dir.write("d.bin", "0123456789").c_str());
    ASSERT_GT(handle, 0);
    char buffer[16] = {};
    // Arguments follow fread's order of element size, count and handle; the result counts whole
    // elements, so 2 elements of 4 read 8 bytes.
    EXPECT_EQ(file_disk_read(buffer, 4, 2, handle), 2u);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(file_disk_tell(handle), 8);
    EXPECT_EQ(file_disk_eof(handle), 0);
    // Two bytes remain, less than one 4-byte element, so nothing is returned and the end is
    // reached; eof answers -1 at the end and 0 otherwise.
    EXPECT_EQ(file_disk_read(buffer, 4, 1, handle), 0u) << "only whole elements";
    EXPECT_EQ(file_disk_eof(handle), -1);
    // Origin 2 is the end: -3 from the end of ten bytes lands at 7, which the read returning "789"
    // confirms.
    EXPECT_EQ(file_disk_seek(handle, -3, 2), 0);
    EXPECT_EQ(file_disk_eof(handle), 0) << "a seek clears the end";
    EXPECT_EQ(file_disk_read(buffer, 1, 16, handle), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Origin 0 is the start and origin 1 the current position: 2, then 1 further on, gives 3.
    EXPECT_EQ(file_disk_seek(handle, 2, 0), 0);
    EXPECT_EQ(file_disk_seek(handle, 1, 1), 0);
    EXPECT_EQ(file_disk_tell(handle), 3);
    EXPECT_EQ(file_disk_close(handle), 0);
    // The just-closed handle joins the invalid values; read reports failure as 0 elements, the
    // other calls as -1.
    for (int bad : {handle, 0, -1, 4097, -268435455}) {
        EXPECT_EQ(file_disk_close(bad), -1) << bad;
        EXPECT_EQ(file_disk_tell(bad), -1) << bad;
        EXPECT_EQ(file_disk_seek(bad, 0, 0), -1) << bad;
        EXPECT_EQ(file_disk_read(buffer, 1, 1, bad), 0u) << bad;
        EXPECT_EQ(file_disk_eof(bad), -1) << bad;
    }
    EXPECT_EQ(file_disk_open(dir.file("missing").c_str()), 0);
    // Both the disk open and the text open refuse a folder.
    EXPECT_EQ(file_disk_open(dir.path().c_str()), 0) << "a folder is no file";
    EXPECT_EQ(file_open(dir.path().c_str()), 0);
}

TEST(DiskFiles, FindMatchesWildcardsOnTheLastComponent)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    dir.write("a.txt", "12345");
    dir.write("b.TXT", "");
    dir.write("noext", "");
    dir.write("ab.dat", "");
    fs::create_directories(dir.file("sub"));
    using Names = std::set<std::string>;
    // Matching ignores case, so "*.txt" finds b.TXT. "*.*" also matches dotless names and folders,
    // and "noext.*" matches noext.
    struct Case {
        const char* pattern;
        Names names;
    } cases[] = {
        {"*.*", {"a.txt", "b.TXT", "noext", "ab.dat", "sub"}},
        {"*", {"a.txt", "b.TXT", "noext", "ab.dat", "sub"}},
        {"*.txt", {"a.txt", "b.TXT"}},
        {"?.txt", {"a.txt", "b.TXT"}},
        {"??.*", {"ab.dat"}},
        {"no*", {"noext"}},
        {"noext.*", {"noext"}},
        {"a*t", {"a.txt", "ab.dat"}},
        {"a.txt", {"a.txt"}},
        {"zzz*", {}},
    };
    for (const Case& c : cases) {
        Names found;
        FileFindInfo info;
        std::string pattern = dir.file(c.pattern);
        intptr_t h = file_disk_find_first(pattern.c_str(), &info);
        // No match makes find_first return -1, leaving found empty as the "zzz*" case expects.
        if (h != -1) {
            do found.insert(info.name);
            while (file_disk_find_next(h, &info) == 0);
            // Once the names run out, further next calls keep returning -1.
            EXPECT_EQ(file_disk_find_next(h, &info), -1);
            EXPECT_EQ(file_disk_find_close(h), 0);
        }
        EXPECT_EQ(found, c.names) << c.pattern;
    }
    EXPECT_EQ(file_disk_find_close(-1), -1);
    // Unknown search handles are refused.
    EXPECT_EQ(file_disk_find_next(12345, nullptr), -1);
}

TEST(DiskFiles, FindListsNamesInUpperCasedByteOrder)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    // skip.txt must be left out by the *.rpy pattern.
    for (const char* name : {"c.rpy", "_x.rpy", "B1.rpy", "a2.rpy", "b.rpy", "A.rpy", "skip.txt"}) dir.write(name, "");
    // '.' (2E) sorts before the digits, and '_' (5F) after the upper-cased letters
    const std::vector<std::string> expected = {"A.rpy", "a2.rpy", "b.rpy", "B1.rpy", "c.rpy", "_x.rpy"};
    std::vector<std::string> listed;
    FileFindInfo info;
    intptr_t h = file_disk_find_first(dir.file("*.rpy").c_str(), &info);
    ASSERT_NE(h, -1);
    do listed.emplace_back(info.name);
    while (file_disk_find_next(h, &info) == 0);
    EXPECT_EQ(file_disk_find_close(h), 0);
    // Names keep their own case; upper-casing only decides the order, so A.rpy and a2.rpy compare
    // as A.RPY and A2.RPY.
    EXPECT_EQ(listed, expected);
}

TEST(DiskFiles, FindSkipsANameRemovedDuringTheSearch)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    dir.write("a.dat", "");
    dir.write("b.dat", "");
    dir.write("c.dat", "");
    FileFindInfo info;
    intptr_t h = file_disk_find_first(dir.file("*.dat").c_str(), &info);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(info.name, "a.dat");
    // b.dat is deleted after the search has started; find_next skips it instead of returning a
    // name that no longer exists.
    fs::remove(dir.file("b.dat"));
    ASSERT_EQ(file_disk_find_next(h, &info), 0);
    EXPECT_STREQ(info.name, "c.dat");
    EXPECT_EQ(file_disk_find_next(h, &info), -1);
    EXPECT_EQ(file_disk_find_close(h), 0);
}

TEST(DiskFiles, FindReportsSizeDirectoryBitAndFileTimes)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    dir.write("sub/a.txt", "12345");
    std::string pattern = dir.path() + "/sub\\*.*";   // Windows separators work too
    FileFindInfo info;
    // file_find_first goes through the installed access table, here the disk one, as the
    // fake-table test below shows.
    intptr_t h = file_find_first(pattern.c_str(), &info);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(info.name, "a.txt");
    EXPECT_EQ(info.size, 5);
    EXPECT_EQ(info.attributes & FILE_ATTRIBUTE_DIR, 0u);
    // 100 ns ticks since 1601: the file was written within the last day
    int64_t now_ticks = (static_cast<int64_t>(time(nullptr)) + 11644473600LL) * 10000000LL;
    // 864000000000 ticks is 86400 seconds at 10^7 ticks per second.
    EXPECT_LT(std::llabs(info.last_write_time - now_ticks), 864000000000LL);
    EXPECT_EQ(file_find_next(h, &info), -1);
    EXPECT_EQ(file_find_close(h), 0);

    // A folder comes back with FILE_ATTRIBUTE_DIR set.
    h = file_find_first(dir.file("*").c_str(), &info);
    ASSERT_NE(h, -1);
    EXPECT_STREQ(info.name, "sub");
    EXPECT_EQ(info.attributes & FILE_ATTRIBUTE_DIR, FILE_ATTRIBUTE_DIR);
    file_find_close(h);
}

TEST(DiskFiles, FullPathsAreAbsoluteAndNormalised)
{
    char cwd[4096];
    ASSERT_EQ(file_get_current_dir(cwd, sizeof cwd), 0);
    std::string here = cwd;
    // ".." at the root stays at the root, relative paths are joined to the current folder,
    // backslashes become slashes, and letter case is kept.
    struct Case {
        const char* path;
        std::string full;
    } cases[] = {
        {"/a//b/../c/./d", "/a/c/d"},
        {"/..", "/"},
        {"x/../y/./z", here + "/y/z"},
        {"data\\txt\\a.txt", here + "/data/txt/a.txt"},
        {"/Data/TXT", "/Data/TXT"},
    };
    for (const Case& c : cases) {
        char out[4096];
        EXPECT_EQ(file_make_full_path(c.path, out, sizeof out), 0) << c.path;
        EXPECT_EQ(std::string(out), c.full) << c.path;
    }
    char small[4];
    // "/abcdef" needs 8 bytes with its terminator; 4 is too few, so the call fails and leaves an
    // empty string.
    EXPECT_EQ(file_make_full_path("/abcdef", small, sizeof small), -1);
    EXPECT_STREQ(small, "");
}

TEST(DiskFiles, CurrentDirectoryChangesWhereRelativePathsGo)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    char before[4096];
    ASSERT_EQ(file_get_current_dir(before, sizeof before), 0);
    dir.write("rel.txt", "hello");
    ASSERT_EQ(file_set_current_dir(dir.path().c_str()), 0);
    EXPECT_EQ(file_get_size("rel.txt"), 5);
    char tiny[2];
    // Two bytes cannot hold the folder's path and its terminator.
    EXPECT_EQ(file_get_current_dir(tiny, sizeof tiny), -1);
    EXPECT_EQ(file_set_current_dir(dir.file("missing").c_str()), -1);
    // Restores the process-wide working folder for the tests that follow.
    ASSERT_EQ(file_set_current_dir(before), 0);
}

TEST(WholeFiles, ReadSizeDeleteAndMakeFolders)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    std::string path = dir.write("w.bin", "abcdef");
    // Zero-filled, so the partial 4-byte read still forms a terminated string.
    char buffer[16] = {};
    EXPECT_EQ(file_read_whole(path.c_str(), buffer, 4), 6) << "the size even when it does not fit";
    EXPECT_EQ(std::string(buffer), "abcd");
    EXPECT_EQ(file_read_whole(path.c_str(), buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "abcdef");
    // A null buffer with capacity 0 turns the call into a size query.
    EXPECT_EQ(file_read_whole(path.c_str(), nullptr, 0), 6);
    EXPECT_EQ(file_read_whole(dir.file("missing").c_str(), buffer, 4), -1);
    EXPECT_EQ(file_read_whole(dir.path().c_str(), buffer, 4), -1) << "a folder is no file";

    EXPECT_EQ(file_get_size(path.c_str()), 6);
    EXPECT_EQ(file_get_size(dir.file("missing").c_str()), -1);
    EXPECT_EQ(file_delete(path.c_str()), 0);
    EXPECT_EQ(file_get_size(path.c_str()), -1);
    EXPECT_EQ(file_delete(path.c_str()), -1);

    std::string one = dir.file("one");
    EXPECT_EQ(file_make_dir(one.c_str()), 0);
    EXPECT_EQ(file_make_dir(one.c_str()), 0) << "already there";
    EXPECT_EQ(file_make_dir(dir.file("x/y").c_str()), -1) << "one level only";
    // file_make_dirs creates every missing level, unlike file_make_dir.
    EXPECT_EQ(file_make_dirs(dir.file("x/y/z").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(dir.file("x/y/z")));
    std::string file = dir.write("plain", "");
    EXPECT_EQ(file_make_dir(file.c_str()), -1) << "a file is in the way";
}

namespace {

// An access table serving files from memory, with handles shaped like the
// archive layer's (top bits set, so negative as ints).
std::map<std::string, std::string> fake_files;
// One open in-memory file: a copy of its bytes, the read position and whether the slot is taken.
struct FakeOpen {
    std::string bytes;
    size_t at;
    bool used;
};
FakeOpen fake_open_files[4];
int fake_opens;

// Accepts only handles with all four top bits set and a slot below 4 that is in use. Anything else
// gives null, which each fake call turns into its failure value.
FakeOpen* fake_of(int handle)
{
    unsigned slot = static_cast<unsigned>(handle) & 0x0FFFFFFFu;
    if ((static_cast<unsigned>(handle) & 0xF0000000u) != 0xF0000000u || slot >= 4) return nullptr;
    return fake_open_files[slot].used ? &fake_open_files[slot] : nullptr;
}
// Copies the file into the first free slot and returns the slot number with the top bits set, so
// slot 1 gives 0xF0000001. It returns 0 for an unknown path or when all four slots are taken, and
// fake_opens counts only successful opens.
int fake_open(const char* path)
{
    auto it = fake_files.find(path);
    if (it == fake_files.end()) return 0;
    for (int i = 0; i < 4; ++i) {
        if (!fake_open_files[i].used) {
            fake_open_files[i] = {it->second, 0, true};
            ++fake_opens;
            return static_cast<int>(0xF0000000u | static_cast<unsigned>(i));
        }
    }
    return 0;
}
int fake_close(int handle)
{
    FakeOpen* f = fake_of(handle);
    if (!f) return -1;
    f->used = false;
    return 0;
}
// Copies whole elements only: with 3 bytes left and size 2, one element is copied and the position
// moves by 2.
size_t fake_read(void* buffer, size_t size, size_t count, int handle)
{
    FakeOpen* f = fake_of(handle);
    if (!f || size == 0) return 0;
    size_t n = std::min(count, (f->bytes.size() - f->at) / size);
    std::memcpy(buffer, f->bytes.data() + f->at, n * size);
    f->at += n * size;
    return n;
}
// Ignores the pattern and reports one name under the marker handle 77.
intptr_t fake_find_first(const char*, FileFindInfo* info)
{
    std::memset(info, 0, sizeof *info);
    std::strcpy(info->name, "from-fake");
    return 77;
}

// The table's seek and tell as an archive entry answers them: its end where
// the entry says it is, which need not be where its bytes end.
int64_t claimed_size;
bool refuse_seek_to_end, refuse_seek_back;
// Reports 0 at the start and claimed_size anywhere else, so after a seek to the end the told size
// is the claimed one, not the real one.
int64_t claiming_tell(int handle)
{
    FakeOpen* f = fake_of(handle);
    return f ? (f->at == 0 ? 0 : claimed_size) : -1;
}
// Supports only offset 0 from the start or the end, each of which its flag can refuse; every other
// request fails.
int claiming_seek(int handle, int64_t offset, int origin)
{
    FakeOpen* f = fake_of(handle);
    if (!f || offset != 0) return -1;
    if (origin == 2 && !refuse_seek_to_end) f->at = f->bytes.size();
    else if (origin == 0 && !refuse_seek_back) f->at = 0;
    else return -1;
    return 0;
}

}  // namespace

TEST(AccessTable, AnInstalledTableServesTextLinesAndBytes)
{
    fake_files = {{"data/t.txt", "one\r\ntwo"}, {"data/b.bin", std::string("\0\1\2", 3)}};
    // Starts from a copy of the disk table, so the entries not replaced, such as seek and tell,
    // stay filled.
    FileAccessTable fake = *file_get_disk_access_table();
    fake.open = fake_open;
    fake.close = fake_close;
    fake.read = fake_read;
    fake.find_first = fake_find_first;
    // The kit keeps this pointer, as the next check shows, so the table must be uninstalled before
    // fake leaves scope.
    file_install_access_table(&fake);
    EXPECT_EQ(file_get_access_table(), &fake);

    int handle = file_open("data/t.txt");
    // file_open hands out a positive handle of its own even though the table's handle is negative
    // as an int.
    ASSERT_GT(handle, 0) << "the kit's own handle, whatever the table's looks like";
    char line[16];
    EXPECT_EQ(file_read_line(handle, line, sizeof line), 3);
    EXPECT_STREQ(line, "one");
    EXPECT_EQ(file_read_line(handle, line, sizeof line), 3);
    EXPECT_STREQ(line, "two");
    EXPECT_EQ(file_read_line(handle, line, sizeof line), -1);
    EXPECT_EQ(file_close(handle), 0);

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(file_load_bytes("data/b.bin", &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_FALSE(file_load_bytes("data/none", &bytes));
    // Only successful opens count, here the text file and data/b.bin; the failed lookup of
    // data/none adds none.
    EXPECT_EQ(fake_opens, 2);
    for (const FakeOpen& f : fake_open_files) EXPECT_FALSE(f.used) << "every open is closed";

    FileFindInfo info;
    EXPECT_EQ(file_find_first("anything", &info), 77);
    EXPECT_STREQ(info.name, "from-fake");

    // Null restores the disk table.
    file_install_access_table(nullptr);
    EXPECT_EQ(file_get_access_table(), file_get_disk_access_table());
    EXPECT_EQ(file_open("data/t.txt"), 0) << "the disk has no such file";
}

TEST(FileLoadBytes, ReadsEveryByteThroughTheDiskTable)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    std::string bytes(200000, '\0');
    // i * 7 truncated to char gives a varying pattern, so a chunk read to the wrong place would
    // not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::string path = dir.write("big.bin", bytes);
    std::vector<uint8_t> got;
    ASSERT_TRUE(file_load_bytes(path.c_str(), &got));
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
    // An empty file loads successfully as an empty vector.
    EXPECT_TRUE(file_load_bytes(dir.write("empty", "").c_str(), &got));
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(file_load_bytes(dir.file("missing.bin").c_str(), &got));
}

TEST(FileLoadBytes, TakesTheBytesThereAreWhateverSizeTheTableClaims)
{
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 + 5);
    fake_files = {{"data/big.bin", bytes}};
    FileAccessTable fake = *file_get_disk_access_table();
    fake.open = fake_open;
    fake.close = fake_close;
    fake.read = fake_read;
    fake.tell = claiming_tell;
    fake.seek = claiming_seek;
    // The loaded bytes must be exactly the bytes read, whatever tell claims: fewer, more,
    // impossible or negative, or nothing because the end cannot be sought. Only a refused seek
    // back to the start makes the load fail.
    struct Case {
        const char* name;
        int64_t claimed;
        bool refuse_to_end, refuse_back;
        bool loads;
    } cases[] = {
        {"its true size", 200000, false, false, true},
        {"fewer bytes than it has", 10, false, false, true},
        {"ten times the bytes it has", 2000000, false, false, true},
        {"a size no file has", int64_t{1} << 62, false, false, true},
        {"a negative size", -5, false, false, true},
        {"no size: its end cannot be sought", 0, true, false, true},
        {"its start cannot be sought again", 200000, false, true, false},
    };
    file_install_access_table(&fake);
    for (const Case& c : cases) {
        claimed_size = c.claimed;
        refuse_seek_to_end = c.refuse_to_end;
        refuse_seek_back = c.refuse_back;
        // Pre-filled so that a successful load is seen to replace the contents, not append to
        // them.
        std::vector<uint8_t> got = {1, 2, 3};
        EXPECT_EQ(file_load_bytes("data/big.bin", &got), c.loads) << c.name;
        if (c.loads) {
            EXPECT_TRUE(std::string(got.begin(), got.end()) == bytes) << c.name;
        }
        // This holds for the failing case too.
        for (const FakeOpen& f : fake_open_files) EXPECT_FALSE(f.used) << c.name << ": every open is closed";
    }
    // Uninstalled before the local table leaves scope.
    file_install_access_table(nullptr);
}
