// Packing a folder on disk, as the packer tool does.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "archive/archive.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "support/build_paths.h"
#include "support/temp_folder.h"

namespace {

std::string read_packed(const char* path)
{
    const FileAccessTable* t = file_get_access_table();
    int h = t->open(path);
    if (!h) return "<none>";
    std::string text;
    char chunk[64];
    while (size_t n = t->read(chunk, 1, sizeof chunk, h)) text.append(chunk, n);
    EXPECT_EQ(t->is_archived(h), 1) << path;
    t->close(h);
    return text;
}

}  // namespace

TEST(ArchivePacker, PacksAWholeFolderOrTheNamedFiles)
{
    TempWorkFolder folder;
    folder.write("src/txt/a.txt", "AAA");
    folder.write("src/b.bin", std::string(5000, 'b'));
    std::filesystem::create_directories("src/empty");
    ArchiveWriteOptions options;
    options.lz = true;
    std::string error;
    // An empty name list packs the whole folder, including the empty directory. Naming the output
    // data.DXA makes paths under "data/" reach it once init_archive_layer runs.
    ASSERT_TRUE(pack_archive_folder("src", {}, options, "data.DXA", &error)) << error;
    std::filesystem::create_directories("other");
    // Only txt/a.txt goes into other.DXA, so reading other/b.bin afterwards finds nothing.
    ASSERT_TRUE(pack_archive_folder("src", {"txt/a.txt"}, options, "other.DXA", &error)) << error;

    init_archive_layer();
    EXPECT_EQ(read_packed("data/txt/a.txt"), "AAA");
    EXPECT_EQ(read_packed("data/b.bin"), std::string(5000, 'b'));
    EXPECT_EQ(read_packed("other/txt/a.txt"), "AAA");
    EXPECT_EQ(read_packed("other/b.bin"), "<none>");
    FileFindInfo info;
    // The empty folder survives as a directory entry that a search can find.
    intptr_t h = file_find_first("data/empty", &info);
    ASSERT_NE(h, -1);
    EXPECT_EQ(info.attributes & FILE_ATTRIBUTE_DIR, FILE_ATTRIBUTE_DIR);
    file_find_close(h);
    end_archive_layer();
}

TEST(ArchivePacker, RefusesNamesAndLinksThatLeaveTheFolder)
{
    TempWorkFolder folder;
    folder.write("secret.txt", "SECRET");
    folder.write("src/ok.txt", "OK");
    // A link inside src that points at a file outside it.
    std::filesystem::create_symlink(folder.path() + "/secret.txt", "src/link.txt");
    std::string error;
    // Each name leaves src in its own way: by a leading "..", by an absolute path, by ".." after a
    // real component, or by following the link. Every one must be refused.
    for (const char* name : {"../secret.txt", "/etc/hostname", "ok.txt/../../secret.txt", "link.txt"}) {
        EXPECT_FALSE(pack_archive_folder("src", {name}, ArchiveWriteOptions{}, "out.DXA", &error)) << name;
    }
    // Packing the whole folder meets the same link and fails too. Once the link is removed,
    // packing succeeds.
    EXPECT_FALSE(pack_archive_folder("src", {}, ArchiveWriteOptions{}, "out.DXA", &error));   // the link again
    EXPECT_FALSE(pack_archive_folder("missing", {}, ArchiveWriteOptions{}, "out.DXA", &error));
    std::filesystem::remove("src/link.txt");
    EXPECT_TRUE(pack_archive_folder("src", {}, ArchiveWriteOptions{}, "out.DXA", &error)) << error;
}

TEST(ArchivePacker, ToolPrintsUsageAndFailsOnBadArguments)
{
    std::string tool = std::string(tools_folder()) + "/pack_archive";
    if (access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "pack_archive is not built";
    TempWorkFolder folder;
    folder.write("src/a.txt", "A");
    auto run = [&](const std::string& args) {
        // Runs the tool through the shell with all output sent to out.txt. A run that did not exit
        // normally maps to -1.
        int status = std::system(("'" + tool + "' " + args + " >out.txt 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The expected exit codes are 2 for usage errors (no arguments, a span of 300, an unknown
    // option), 1 for packing failures (a name outside the folder, a missing folder), and 0 for
    // success.
    EXPECT_EQ(run(""), 2);
    EXPECT_NE(folder.read("out.txt").find("usage: pack_archive"), std::string::npos);
    EXPECT_EQ(run("--span 300 src x.DXA"), 2);
    EXPECT_EQ(run("--bogus src x.DXA"), 2);
    EXPECT_EQ(run("src x.DXA ../a.txt"), 1);
    EXPECT_EQ(run("missing x.DXA"), 1);
    EXPECT_EQ(run("--lz --huffman --span 1 --plain-header --no-key src data.DXA"), 0);
    init_archive_layer();
    EXPECT_EQ(read_packed("data/a.txt"), "A");
    end_archive_layer();
}

// A packed file keeps its last write time as Windows FILETIME ticks: 100 ns
// steps since 1601, which lies 11644473600 seconds before 1970.
TEST(ArchivePacker, KeepsEachFilesWriteTimeInWindowsTicks)
{
    TempWorkFolder folder;
    const struct {
        const char* name;
        int64_t unix_seconds;
    } cases[] = {{"src/epoch.txt", 0}, {"src/later.txt", 1000000000}, {"src/one.txt", 1}};
    for (const auto& c : cases) {
        folder.write(c.name, "x");
        auto when = std::chrono::system_clock::time_point(std::chrono::seconds(c.unix_seconds));
        std::filesystem::last_write_time(c.name, std::chrono::file_clock::from_sys(when));
    }
    ASSERT_TRUE(pack_archive_folder("src", {}, ArchiveWriteOptions{}, "packed.DXA", nullptr));
    ArchiveState archive;
    ASSERT_TRUE(open_archive_file("packed.DXA", default_archive_key_string, &archive));
    for (const auto& c : cases) {
        uint64_t entry_offset = 0, record = 0;
        // Drops the "src/" prefix, because names inside the archive are relative to the packed
        // folder.
        std::string inner = std::string(c.name).substr(4);
        ASSERT_TRUE(find_archive_file_entry(archive, inner, false, &entry_offset, &record)) << inner;
        ArchiveFileEntry entry{};
        ASSERT_TRUE(read_archive_file_entry(archive, entry_offset, &entry));
        // For example, a Unix time of 1 second gives (1 + 11644473600) × 10000000 =
        // 116444736010000000 ticks. All three stored times are expected to equal the write time.
        uint64_t ticks = static_cast<uint64_t>(c.unix_seconds + 11644473600LL) * 10000000ULL;
        EXPECT_EQ(entry.last_write_time, ticks) << inner;
        EXPECT_EQ(entry.creation_time, ticks) << inner;
        EXPECT_EQ(entry.last_access_time, ticks) << inner;
        // 0x20 is the Windows archive attribute, the only one expected on a plain packed file.
        EXPECT_EQ(entry.attributes, 0x20u) << inner;
    }
    close_archive_file(&archive);
}
