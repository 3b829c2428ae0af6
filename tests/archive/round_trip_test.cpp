// Every way the packer stores files, read back byte for byte through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "archive/archive_reader.h"
#include "archive/archive_key.h"
#include "sample_files.h"

namespace {

// One storage choice for the writer. span is passed on as huffman_span_kib, and mode_name labels
// the value archive_span_whole as "Whole".
struct Mode {
    bool keyed;
    bool lz;
    bool huffman;
    uint8_t span;
    bool compress_header;
};

// Builds the parameter's test name, for example "KeyedBothSpan1PackedHeader" for a keyed archive
// with lz and huffman, a span of 1 and a compressed header. The span appears in the name only when
// huffman is on.
std::string mode_name(const Mode& m)
{
    std::string name = m.keyed ? "Keyed" : "Unkeyed";
    name += m.lz ? (m.huffman ? "Both" : "Lz") : (m.huffman ? "Huffman" : "Plain");
    if (m.huffman) name += m.span == archive_span_whole ? "Whole" : "Span" + std::to_string(m.span);
    name += m.compress_header ? "PackedHeader" : "PlainHeader";
    return name;
}

// Bit 0 of kind turns on lz and bit 1 turns on huffman. Each keyed and header pair gives 1 + 1 + 3
// + 3 = 8 modes, so 32 in all.
std::vector<Mode> every_mode()
{
    std::vector<Mode> modes;
    for (bool keyed : {true, false})
        for (bool header : {true, false})
            for (int kind = 0; kind < 4; ++kind)
                for (uint8_t span : {archive_span_whole, uint8_t{1}, uint8_t{0}}) {
                    bool huffman = kind & 2;
                    // Modes without huffman keep only the whole span. mode_name leaves the span
                    // out for them, so keeping the other spans would repeat names, which gtest
                    // does not allow for parameters.
                    if (!huffman && span != archive_span_whole) continue;
                    modes.push_back({keyed, (kind & 1) != 0, huffman, span, header});
                }
    return modes;
}

class ArchiveRoundTrip : public ::testing::TestWithParam<Mode> {};

}  // namespace

TEST_P(ArchiveRoundTrip, EveryFileReadsBackByteForByte)
{
    const Mode& m = GetParam();
    ArchiveWriteOptions options;
    options.keyed = m.keyed;
    options.lz = m.lz;
    options.huffman = m.huffman;
    options.huffman_span_kib = m.span;
    options.compress_header = m.compress_header;
    std::vector<ArchiveInputFile> files = sample_archive_files();
    std::vector<uint8_t> image;
    std::string error;
    ASSERT_TRUE(build_archive(files, options, &image, &error)) << error;

    ArchiveState archive;
    // The image is opened from memory with the default key, the same one the writer used.
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
    for (const ArchiveInputFile& file : files) {
        if (file.is_directory) continue;
        ArchivedFileStream stream;
        ASSERT_TRUE(open_archived_file(&archive, file.path, &stream)) << file.path;
        EXPECT_EQ(stream.entry.full_size, file.bytes.size());
        // odd-sized reads cross the key's 7-byte cycle at every offset
        std::vector<uint8_t> got;
        uint8_t chunk[333];
        // Reads until a call returns 0. The stream must then report at_end, and the collected
        // bytes must equal the input.
        for (;;) {
            size_t n = read_archived_file(&archive, &stream, chunk, sizeof chunk);
            if (n == 0) break;
            got.insert(got.end(), chunk, chunk + n);
        }
        EXPECT_TRUE(stream.at_end);
        EXPECT_EQ(got, file.bytes) << file.path;
        close_archived_file(&stream);
    }
    // the names are found without case, and the wrong key reads nothing sensible
    ArchivedFileStream stream;
    EXPECT_TRUE(open_archived_file(&archive, "TXT/Setting.TXT", &stream));
    close_archived_file(&stream);
    EXPECT_FALSE(open_archived_file(&archive, "txt/missing.txt", &stream));
    EXPECT_FALSE(open_archived_file(&archive, "snd/unused", &stream));
    close_archive_file(&archive);
    // A keyed image is also opened with another key. Either the open fails, or the first sample
    // file's bytes must come back different.
    if (m.keyed) {
        bool opened = open_archive_memory(image.data(), image.size(), "SOMEOTHERKEY", &archive);
        if (opened) {
            if (open_archived_file(&archive, "txt/setting.txt", &stream)) {
                std::vector<uint8_t> got(files[0].bytes.size());
                read_archived_file(&archive, &stream, got.data(), got.size());
                EXPECT_NE(got, files[0].bytes);
                close_archived_file(&stream);
            }
            close_archive_file(&archive);
        }
    }
}

// Each mode runs as its own test, named by mode_name.
INSTANTIATE_TEST_SUITE_P(EveryStorage, ArchiveRoundTrip, ::testing::ValuesIn(every_mode()),
                         [](const ::testing::TestParamInfo<Mode>& info) { return mode_name(info.param); });

TEST(ArchiveReader, ReadsFromEveryKeyOffsetGiveThePackersBytes)
{
    // reads that start anywhere in the key's 7-byte cycle and run across
    // several of the unscrambler's blocks, stored plain and compressed
    std::vector<uint8_t> bytes = pseudo_random_bytes(5000, 11);
    // The same noise is checked stored plain and stored with lz.
    for (bool lz : {false, true}) {
        ArchiveWriteOptions options;
        options.lz = lz;
        std::vector<uint8_t> image;
        ASSERT_TRUE(build_archive({{"a/noise.bin", bytes}}, options, &image, nullptr));
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        ArchivedFileStream stream;
        ASSERT_TRUE(open_archived_file(&archive, "a/noise.bin", &stream));
        // Starts 0 to 13 cover two full 7-byte cycles. Setting stream.position directly moves the
        // read point without a seek call.
        for (uint64_t start = 0; start < 14; ++start) {
            for (size_t size : {size_t{1}, size_t{448}, size_t{449}, size_t{1500}, size_t{4990}}) {
                stream.position = start;
                std::vector<uint8_t> got(size);
                size_t n = read_archived_file(&archive, &stream, got.data(), got.size());
                // A read stops at the end of the file. For example, starting at 13 with a size of
                // 4990 gives 5000 - 13 = 4987 bytes.
                size_t expect = std::min<size_t>(size, bytes.size() - start);
                ASSERT_EQ(n, expect);
                EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(n),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(start)))
                    << (lz ? "lz" : "plain") << " from " << start << ", " << size << " bytes";
            }
        }
        close_archived_file(&stream);
        close_archive_file(&archive);
    }
}

// The reader's key string: none is the empty one, and a longer one is cut
// to its first 63 characters; the key is made from what is kept.
TEST(ArchiveReader, TheKeyStringIsKeptUpTo63Characters)
{
    // The rows expect that null and "" both keep "", and that 70 K's keep 63. The suffix from
    // offset 6 has 64 characters and is cut to 63. The suffix from offset 8 has 62 characters and
    // is kept whole.
    const std::string long_key(70, 'K');
    const std::string kept(63, 'K');
    struct Row {
        const char* given;
        std::string kept;
    } rows[] = {
        {nullptr, ""}, {"", ""}, {"ABC", "ABC"}, {default_archive_key_string, default_archive_key_string},
        {kept.c_str(), kept}, {long_key.c_str(), kept}, {long_key.c_str() + 6, kept},
        {long_key.c_str() + 8, long_key.substr(8)},
    };
    ArchiveWriteOptions options;
    options.keyed = false;   // opens with any key
    std::vector<uint8_t> image;
    ASSERT_TRUE(build_archive({{"a.txt", bytes_of("x")}}, options, &image, nullptr));
    for (const Row& r : rows) {
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), r.given, &archive));
        EXPECT_EQ(std::string(archive.key_string), r.kept) << r.kept.size() << " kept";
        // The stored key must match one made from the kept string, so the cut applies to the key
        // as well as to the stored text.
        ArchiveKey want = make_archive_key(r.kept);
        EXPECT_EQ(std::memcmp(archive.key.bytes, want.bytes, sizeof want.bytes), 0) << r.kept.size() << " kept";
        close_archive_file(&archive);
    }
}

// One byte value over and over codes to a bit a byte: close to the eight
// times Huffman can shrink by at most, and still read back.
TEST(ArchiveReader, AFileHuffmanShrankNearlyEightTimesReadsBack)
{
    // 200000 equal bytes. The full size above 7 × huffman_size means at most 28571 bytes of
    // huffman data.
    const std::vector<uint8_t> bytes(200000, 0x41);
    for (bool keyed : {false, true}) {
        ArchiveWriteOptions options;
        options.keyed = keyed;
        options.huffman = true;
        std::vector<uint8_t> image;
        ASSERT_TRUE(build_archive({{"run.bin", bytes}}, options, &image, nullptr));
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        ArchivedFileStream stream;
        ASSERT_TRUE(open_archived_file(&archive, "run.bin", &stream)) << "keyed " << keyed;
        EXPECT_GT(stream.entry.full_size, 7 * stream.entry.huffman_size) << "keyed " << keyed;
        std::vector<uint8_t> got(bytes.size());
        EXPECT_EQ(read_archived_file(&archive, &stream, got.data(), got.size()), bytes.size());
        EXPECT_EQ(got, bytes);
        close_archived_file(&stream);
        close_archive_file(&archive);
    }
}

TEST(ArchiveWriter, RefusesNamesThatLeaveTheFolder)
{
    // Names are refused for a parent component, an absolute or drive path, a backslash path, an
    // empty component, a leading "./", an empty name, or a trailing slash. The writer refuses them
    // as well.
    const char* bad[] = {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\..\\b", "C:/x", "a//b", "./a", "", "a/"};
    for (const char* name : bad) {
        EXPECT_FALSE(archive_name_is_safe(name)) << name;
        std::vector<uint8_t> image;
        EXPECT_FALSE(build_archive({{name, bytes_of("x")}}, ArchiveWriteOptions{}, &image, nullptr)) << name;
    }
    // ".." inside a component is allowed. Only a whole ".." component is refused.
    EXPECT_TRUE(archive_name_is_safe("data/txt/a..b.txt"));
}

TEST(ArchiveWriter, RefusesNamesThatDifferOnlyInCase)
{
    std::vector<uint8_t> image;
    std::string error;
    // Two names that differ only in case would collide for the reader, which matches names without
    // case. The error text is expected to mention "duplicate".
    EXPECT_FALSE(build_archive({{"a/B.txt", bytes_of("1")}, {"A/b.TXT", bytes_of("2")}}, ArchiveWriteOptions{},
                               &image, &error));
    EXPECT_NE(error.find("duplicate"), std::string::npos);
}
