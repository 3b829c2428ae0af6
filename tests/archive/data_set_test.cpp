// The whole generated data folder packed, then every file read through the
// kit's file table from the archive with the loose folder gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/archive.h"
#include "archive/archive_writer.h"
#include "support/generated_data.h"

namespace fs = std::filesystem;

TEST(ArchiveDataSet, EveryFileOfTheDataFolderReadsTheSameFromTheArchive)
{
    const std::string& source = generated_data_folder();
    std::string root = make_temp_folder();
    // keyed, the ends of every file Huffman-coded and the middles plain: quick
    // to pack, and every file still goes through the decoder and the key
    ArchiveWriteOptions options;
    options.huffman = true;
    options.huffman_span_kib = 4;
    std::string error;
    ASSERT_TRUE(pack_archive_folder((source + "/data").c_str(), {}, options, (root + "/data.DXA").c_str(), &error))
        << error;

    install_archive_layer(root.c_str());
    const FileAccessTable* t = file_get_access_table();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source + "/data")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string loose((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    end_archive_layer();
    remove_folder(root);
}
