// The archive packer's command line: its refusals, the span's range, and
// what each option makes of the files it packs, read from the archive's
// bytes: stored unscrambled and uncompressed, a file's text is there as it
// was written; scrambled or Huffman-coded, it is not; compressed, a file of
// one repeated letter takes far less room than its 4000 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

const std::string usage_line = "usage: pack_archive [--no-key] [--lz] [--huffman] [--span KIB] [--plain-header] <folder> "
                               "<output.DXA> [name ...]\n";

}  // namespace

TEST(PackArchive, RefusesBadArgumentsWithItsUsage)
{
    for (const char* arguments : {"", "in", "--span", "--span 256 in out.DXA", "--span -1 in out.DXA",
                                  "--span x in out.DXA", "--span 8x in out.DXA", "--frobnicate in out.DXA",
                                  "in out.DXA --keyed"}) {
        TempWorkFolder folder;
        folder.write("in/a.txt", "alpha\n");
        ToolRun run = run_tool("pack_archive", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output.rfind(usage_line, 0), 0u) << arguments << ": " << run.output;
        EXPECT_FALSE(fs::exists(folder.path() + "/out.DXA")) << arguments;
    }
    TempWorkFolder folder;
    ToolRun missing = run_tool("pack_archive", "--no-key none.d out.DXA");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_EQ(missing.output.rfind("pack_archive: ", 0), 0u) << missing.output;
    EXPECT_EQ(missing.output.find("usage:"), std::string::npos) << missing.output;
}

TEST(PackArchive, PacksTheFilesAsEachOptionSays)
{
    const std::string plain = "Robots walk under a marlin grove's shade.\n";
    const std::string other = "Second file, kept only if named.\n";
    const std::string repeated(4000, 'm');
    struct Case {
        const char* options;      // before "in out.DXA"
        const char* names;        // after it
        bool plain_seen;          // in.txt's text in the archive as written
        bool other_seen;
        bool repeated_small;      // the archive under 2000 bytes
    };
    const Case cases[] = {
        {"--no-key --plain-header", "", true, true, false},
        {"--no-key", "", true, true, false},
        {"--plain-header", "", false, false, false},
        {"", "", false, false, false},
        {"--no-key --plain-header", "plain.txt repeated.txt", true, false, false},
        // LZ copies a run of literals as it is: the two short texts repeat nothing
        {"--no-key --lz", "", true, true, true},
        {"--no-key --huffman", "", false, false, true},
        {"--no-key --huffman --span 255", "", false, false, true},
        // a span of 0 KiB codes nothing; of 1 KiB the texts and the repeated
        // file's first and last KiB, its middle left as it is
        {"--no-key --huffman --span 0", "", true, true, false},
        {"--no-key --huffman --span 1", "", false, false, false},
        {"--no-key --lz --huffman --span 0", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " | " + c.names);
        TempWorkFolder folder;
        folder.write("in/plain.txt", plain);
        folder.write("in/other.txt", other);
        folder.write("in/repeated.txt", repeated);
        ToolRun run = run_tool("pack_archive", std::string(c.options) + " in out.DXA " + c.names);
        ASSERT_EQ(run.status, 0) << run.output;
        std::string archive = folder.read("out.DXA");
        ASSERT_FALSE(archive.empty());
        EXPECT_EQ(archive.find(plain) != std::string::npos, c.plain_seen);
        EXPECT_EQ(archive.find(other) != std::string::npos, c.other_seen);
        EXPECT_EQ(archive.size() < 2000, c.repeated_small) << archive.size();
    }
}

// Where the archive goes is checked before a file is read (a whole data set
// takes minutes to pack): an output in a missing folder, or one that is a
// folder, is refused even when a file named to be packed could not be read,
// and nothing is written.
TEST(PackArchive, RefusesAnOutputItCannotWriteBeforeReadingAFile)
{
    struct Case {
        const char* output;
        const char* said;
    };
    const Case cases[] = {
        {"no/such/out.DXA", "pack_archive: cannot write: no/such/out.DXA: no folder no/such\n"},
        {"taken", "pack_archive: cannot write: taken: a folder\n"},
        // a place it can write: the file that cannot be read is named
        {"out.DXA", "pack_archive: cannot read: missing.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        TempWorkFolder folder;
        folder.write("in/a.txt", "alpha\n");
        fs::create_directory(folder.path() + "/taken");
        ToolRun run = run_tool("pack_archive", std::string("in ") + c.output + " a.txt missing.txt");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(run.output, c.said);
        EXPECT_FALSE(fs::exists(folder.path() + "/no"));
        EXPECT_FALSE(fs::exists(folder.path() + "/out.DXA"));
        EXPECT_TRUE(fs::is_empty(folder.path() + "/taken"));
    }
}
