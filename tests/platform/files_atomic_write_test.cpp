// Whole-file writes that a crash or a full disk can never leave empty or
// half-written: the old file stays whole until the new one is complete.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/kit_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int write_text_atomic(const std::string& path, const std::string& text)
{
    return file_write_whole_atomic(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace

TEST(AtomicWrite, ReplacesTheOldFileAndLeavesNoTemporaryBehind)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    std::string path = dir.file("score0.dat");
    EXPECT_EQ(write_text_atomic(path, "123\n"), 0) << "a new file";
    EXPECT_EQ(read_file_bytes(path), "123\n");
    EXPECT_EQ(write_text_atomic(path, "99999999\n"), 0) << "over an old one";
    EXPECT_EQ(read_file_bytes(path), "99999999\n");
    EXPECT_EQ(write_text_atomic(path, ""), 0) << "an empty file on purpose";
    EXPECT_EQ(read_file_bytes(path), "");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);

    // a temporary file left by a crash during an earlier write is no obstacle
    write_text(path + ".tmp", "half");
    EXPECT_EQ(write_text_atomic(path, "7\n"), 0);
    EXPECT_EQ(read_file_bytes(path), "7\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileWhole)
{
    TempWorkFolder dir{TempWorkFolder::no_cd};
    std::string path = dir.file("volumese.dat");
    write_text(path, "50\n");

    // a folder where the temporary file would go
    fs::create_directory(path + ".tmp");
    EXPECT_EQ(write_text_atomic(path, "80\n"), -1);
    EXPECT_EQ(read_file_bytes(path), "50\n");
    fs::remove(path + ".tmp");

    // the disk fills up halfway through the new content
    {
        FileSizeLimit limit(4);
        EXPECT_EQ(write_text_atomic(path, "1234567890\n"), -1);
    }
    EXPECT_EQ(read_file_bytes(path), "50\n");
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "the half-written temporary file is removed";

    // a folder in the way of the file itself, and a folder that does not exist
    std::string blocked = dir.file("screen.dat");
    fs::create_directory(blocked);
    fs::create_directory(blocked + "/inside");
    EXPECT_EQ(write_text_atomic(blocked, "10\n"), -1);
    EXPECT_TRUE(fs::is_directory(blocked + "/inside"));
    EXPECT_FALSE(fs::exists(blocked + ".tmp"));
    EXPECT_EQ(write_text_atomic(dir.file("missing/lang.dat"), "0\n"), -1);

    EXPECT_EQ(write_text_atomic(path, "80\n"), 0) << "once the way is clear the write succeeds";
    EXPECT_EQ(read_file_bytes(path), "80\n");
}
