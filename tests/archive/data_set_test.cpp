// The whole generated data folder packed, then every file read through the
// kit's file table from the archive with the loose folder gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive.h"
#include "archive/archive_writer.h"
#include "archive/ogg_loop_tags.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string read_through_table(const std::string& path)
{
    const FileAccessTable* t = file_get_access_table();
    int h = t->open(path.c_str());
    if (!h) return std::string();
    std::string bytes;
    char chunk[4096];
    while (size_t n = t->read(chunk, 1, sizeof chunk, h)) bytes.append(chunk, n);
    t->close(h);
    return bytes;
}

}  // namespace

TEST(ArchiveDataSet, EveryFileOfTheDataFolderReadsTheSameFromTheArchive)
{
    const std::string& source = generated_data_folder();
    TempWorkFolder root_folder{TempWorkFolder::no_cd};
    const std::string& root = root_folder.path();
    // keyed, the ends of every file Huffman-coded and the middles plain: quick
    // to pack, and every file still goes through the decoder and the key
    ArchiveWriteOptions options;
    options.huffman = true;
    options.huffman_span_kib = 4;
    std::string error;
    ASSERT_TRUE(pack_archive_folder((source + "/data").c_str(), {}, options, (root + "/data.DXA").c_str(), &error))
        << error;

    init_archive_layer(root.c_str());
    const FileAccessTable* t = file_get_access_table();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source + "/data")) {
        if (!entry.is_regular_file()) continue;
        std::string loose = read_file_bytes(entry.path());
        std::string path = root + "/data/" + entry.path().lexically_relative(source + "/data").generic_string();
        int h = t->open(path.c_str());
        ASSERT_NE(h, 0) << path;
        EXPECT_EQ(t->is_archived(h), 1);
        std::string packed(loose.size() + 1, '\0');
        size_t got = t->read(packed.data(), 1, packed.size(), h);
        packed.resize(got);
        EXPECT_TRUE(packed == loose) << path;
        t->close(h);
        ++files;
    }
    EXPECT_GT(files, 100);

    // the music keeps its loop tags: half a second in, to the end of its two seconds
    std::string music = read_through_table(root + "/data/music/area01.ogg");
    ASSERT_FALSE(music.empty());
    int64_t loop_start = -1, loop_length = -1, total = -1;
    int rate = 0;
    ASSERT_EQ(read_loop_region_of_ogg_bytes(reinterpret_cast<const uint8_t*>(music.data()), music.size(), 1,
                                            &loop_start, &loop_length, &total, &rate),
              1);
    ASSERT_GT(rate, 0);
    EXPECT_EQ(loop_start, rate / 2);
    EXPECT_EQ(loop_start + loop_length, std::min<int64_t>(total, 2 * rate));
    end_archive_layer();
}
