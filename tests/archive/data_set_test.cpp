// The whole generated data folder packed, then every file read through the
// kit's file table from the archive with the loose folder gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <cstring>

#include <vorbis/vorbisfile.h>

#include "archive/archive.h"
#include "archive/archive_writer.h"
#include "archive/ogg_loop_tags.h"
#include "support/generated_data.h"

namespace fs = std::filesystem;

namespace {

struct MemoryStream {
    std::string bytes;
    size_t at;
};

size_t memory_read(void* buffer, size_t size, size_t count, void* source)
{
    MemoryStream* m = static_cast<MemoryStream*>(source);
    size_t n = std::min(size * count, m->bytes.size() - m->at);
    std::memcpy(buffer, m->bytes.data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

int memory_seek(void* source, ogg_int64_t offset, int whence)
{
    MemoryStream* m = static_cast<MemoryStream*>(source);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->at)
                                                               : static_cast<int64_t>(m->bytes.size());
    int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(m->bytes.size())) return -1;
    m->at = static_cast<size_t>(target);
    return 0;
}

long memory_tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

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

    // the music keeps its loop tags: half a second in, to the end of its two seconds
    MemoryStream music{read_through_table(root + "/data/music/area01.ogg"), 0};
    ASSERT_FALSE(music.bytes.empty());
    OggVorbis_File vf;
    ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
    ASSERT_EQ(ov_open_callbacks(&music, &vf, nullptr, 0, callbacks), 0);
    int64_t rate = ov_info(&vf, -1)->rate;
    int64_t total = ov_pcm_total(&vf, -1);
    int64_t loop_start = -1, loop_length = -1;
    ASSERT_EQ(read_ogg_loop_region(&vf, &loop_start, &loop_length), 1);
    EXPECT_EQ(loop_start, rate / 2);
    EXPECT_EQ(loop_start + loop_length, std::min(total, 2 * rate));
    ov_clear(&vf);
    end_archive_layer();
    remove_folder(root);
}
