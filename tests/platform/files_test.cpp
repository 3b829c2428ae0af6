#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder()
    {
        path = fs::temp_directory_path() /
               ("mg_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        fs::path p = path / name;
        fs::create_directories(p.parent_path());
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p.string();
    }
};

}  // namespace

TEST(FileLoadBytes, ReadsEveryByteThroughTheDiskTable)
{
    TempFolder dir;
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    std::string path = dir.write("big.bin", bytes);
    std::vector<uint8_t> got;
    ASSERT_TRUE(file_load_bytes(path.c_str(), &got));
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
    EXPECT_FALSE(file_load_bytes((dir.path / "missing.bin").c_str(), &got));
}
