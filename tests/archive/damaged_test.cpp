// Archives are outside input: a damaged one is refused or read as far as it
// goes, never followed out of its bounds (the sanitizer build checks that).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "archive/archive.h"
#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "platform/kit_file.h"
#include "sample_files.h"
#include "support/temp_folder.h"

namespace {

std::vector<uint8_t> small_archive(const ArchiveWriteOptions& options)
{
    std::vector<ArchiveInputFile> files = {
        {"txt/setting.txt", bytes_of("area=1\r\nlives=3\r\nlives=3\r\nlives=3\r\n")},
        {"a.bin", pseudo_random_bytes(300, 2)},
    };
    std::vector<uint8_t> image;
    EXPECT_TRUE(build_archive(files, options, &image, nullptr));
    return image;
}

// Opens the image and reads every file it names; the answer only counts the bytes.
size_t read_everything(const std::vector<uint8_t>& image)
{
    ArchiveState archive;
    if (!open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive)) return 0;
    size_t total = 0;
    for (const char* path : {"txt/setting.txt", "a.bin", "TXT\\..\\..\\a.bin"}) {
        ArchivedFileStream stream;
        if (!open_archived_file(&archive, path, &stream)) continue;
        uint8_t chunk[64];
        while (size_t n = read_archived_file(&archive, &stream, chunk, sizeof chunk)) total += n;
        close_archived_file(&stream);
    }
    close_archive_file(&archive);
    return total;
}

std::vector<ArchiveWriteOptions> some_modes()
{
    std::vector<ArchiveWriteOptions> modes;
    for (int m = 0; m < 4; ++m) {
        ArchiveWriteOptions o;
        o.keyed = m & 1;
        o.lz = m >= 2;
        o.huffman = m >= 1;
        o.huffman_span_kib = m == 3 ? 0 : archive_span_whole;
        o.compress_header = m != 1;
        modes.push_back(o);
    }
    return modes;
}

// The decoded header block of a keyed archive with a plain header, for editing.
struct EditableArchive {
    std::vector<uint8_t> image;
    ArchiveHeader header;     // may be forged
    ArchiveHeader original;   // where the block really lies
    ArchiveKey key = make_archive_key(default_archive_key_string);
    bool keyed;

    explicit EditableArchive(bool keyed_archive = true) : keyed(keyed_archive)
    {
        ArchiveWriteOptions o;
        o.compress_header = false;
        o.keyed = keyed;
        image = small_archive(o);
        parse_archive_header(image.data(), &header);
        original = header;
        if (keyed) xor_with_key(block(), header.header_block_size, key, 0);
    }
    uint8_t* block() { return image.data() + original.header_block_offset; }
    uint8_t* file_entry(uint64_t offset) { return block() + original.file_table_offset + offset; }
    uint8_t* dir_record(uint64_t offset) { return block() + original.dir_table_offset + offset; }
    std::vector<uint8_t> sealed()
    {
        std::vector<uint8_t> copy = image;
        if (keyed) xor_with_key(copy.data() + original.header_block_offset, original.header_block_size, key, 0);
        format_archive_header(header, copy.data());
        return copy;
    }
};

// The names a search of data/* lists ("name:size", folders with a '/'), with
// this image as the game's data archive.
std::vector<std::string> listing_of_archive_image(const std::vector<uint8_t>& image)
{
    std::ofstream("data.DXA", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    init_archive_layer();
    std::vector<std::string> listed;
    FileFindInfo info;
    intptr_t h = file_find_first("data/*", &info);
    if (h != -1) {
        do {
            listed.push_back(info.name + std::string(info.attributes & FILE_ATTRIBUTE_DIR ? "/" : "") +
                             (info.size ? ":" + std::to_string(info.size) : ""));
        } while (file_find_next(h, &info) == 0);
        EXPECT_EQ(file_find_close(h), 0);
    }
    end_archive_layer();
    return listed;
}

}  // namespace

TEST(DamagedArchive, EveryTruncationAndByteFlipIsSurvived)
{
    for (const ArchiveWriteOptions& options : some_modes()) {
        std::vector<uint8_t> image = small_archive(options);
        size_t whole = read_everything(image);
        // the setting text once, a.bin twice (the second time by a path through ".." at the root)
        EXPECT_EQ(whole, std::string("area=1\r\nlives=3\r\nlives=3\r\nlives=3\r\n").size() + 2 * 300);
        for (size_t cut = 0; cut < image.size(); ++cut) {
            std::vector<uint8_t> part(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
            read_everything(part);
        }
        for (size_t at = 0; at < image.size(); ++at) {
            for (uint8_t flip : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
                std::vector<uint8_t> damaged = image;
                damaged[at] ^= flip;
                read_everything(damaged);
            }
        }
    }
}

TEST(DamagedArchive, ForgedTablesAreRefused)
{
    // the small archive's layout: root record 0, "txt" record 32; file entries:
    // root 0, a.bin 72, txt 144, setting.txt 216
    struct Case {
        const char* what;
        void (*forge)(EditableArchive*);
        const char* path;
    } cases[] = {
        {"a folder that is its own parent", [](EditableArchive* a) { write_u64_le(a->dir_record(32) + 8, 32); },
         "txt/setting.txt"},
        {"two folders that are each other's parent",
         [](EditableArchive* a) {
             write_u64_le(a->dir_record(0) + 8, 32);
             write_u64_le(a->dir_record(32) + 8, 0);
         },
         "txt/setting.txt"},
        {"an entry count beyond the block", [](EditableArchive* a) { write_u64_le(a->dir_record(0) + 16, ~0ull / 2); },
         "a.bin"},
        {"a first entry beyond the block", [](EditableArchive* a) { write_u64_le(a->dir_record(0) + 24, ~0ull - 8); },
         "a.bin"},
        {"a name beyond the block", [](EditableArchive* a) { write_u64_le(a->file_entry(72), 1u << 30); }, "a.bin"},
        {"a folder record beyond the block", [](EditableArchive* a) { write_u64_le(a->file_entry(144) + 40, ~0ull); },
         "txt/setting.txt"},
        {"data beyond the file", [](EditableArchive* a) { write_u64_le(a->file_entry(72) + 40, 1u << 20); }, "a.bin"},
        {"a size beyond the file", [](EditableArchive* a) { write_u64_le(a->file_entry(72) + 48, ~0ull); }, "a.bin"},
        {"an LZ size that lies", [](EditableArchive* a) { write_u64_le(a->file_entry(72) + 56, 5); }, "a.bin"},
        {"a Huffman size that lies", [](EditableArchive* a) { write_u64_le(a->file_entry(72) + 64, 1u << 30); },
         "a.bin"},
    };
    for (const Case& c : cases) {
        EditableArchive a;
        c.forge(&a);
        std::vector<uint8_t> image = a.sealed();
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive)) << c.what;
        ArchivedFileStream stream;
        EXPECT_FALSE(open_archived_file(&archive, c.path, &stream)) << c.what;
        close_archive_file(&archive);
    }
    // ".." at the root stays at the root, so it cannot walk out
    EditableArchive a;
    std::vector<uint8_t> image = a.sealed();
    ArchiveState archive;
    ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
    ArchivedFileStream stream;
    EXPECT_TRUE(open_archived_file(&archive, "../../txt/../a.bin", &stream));
    close_archived_file(&stream);
    close_archive_file(&archive);
}

TEST(DamagedArchive, ForgedHeadersAreRefused)
{
    struct Case {
        const char* what;
        void (*forge)(ArchiveHeader*);
    } cases[] = {
        {"wrong magic", [](ArchiveHeader* h) { h->magic = 0x4B50; }},
        {"wrong version", [](ArchiveHeader* h) { h->version = 6; }},
        {"data area beyond the file", [](ArchiveHeader* h) { h->data_offset = 1ull << 40; }},
        {"header block beyond the file", [](ArchiveHeader* h) { h->header_block_offset = ~0ull - 4; }},
        {"header block larger than the file", [](ArchiveHeader* h) { h->header_block_size = 0xFFFFFFF0u; }},
        {"file table beyond the block", [](ArchiveHeader* h) { h->file_table_offset = h->header_block_size + 1; }},
        {"directory table beyond the block", [](ArchiveHeader* h) { h->dir_table_offset = ~0ull - 16; }},
    };
    for (const Case& c : cases) {
        EditableArchive a;
        c.forge(&a.header);
        std::vector<uint8_t> image = a.sealed();
        ArchiveState archive;
        EXPECT_FALSE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive)) << c.what;
    }
}

TEST(DamagedArchive, TheLooseFileIsReadInsteadOfADamagedArchive)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "LOOSE");
    std::vector<uint8_t> image = small_archive(ArchiveWriteOptions{});
    image.resize(image.size() - 10);   // the header block loses its end
    std::ofstream("data.DXA", std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                      static_cast<std::streamsize>(image.size()));
    init_archive_layer();
    const FileAccessTable* t = file_get_access_table();
    int h = t->open("data/txt/setting.txt");
    ASSERT_NE(h, 0);
    EXPECT_EQ(t->is_archived(h), 0);
    char text[8] = {};
    EXPECT_EQ(t->read(text, 1, sizeof text, h), 5u);
    EXPECT_STREQ(text, "LOOSE");
    t->close(h);
    EXPECT_EQ(archive_count_open(), 0);
    end_archive_layer();
}

TEST(DamagedArchive, ARefusedArchiveIsNamedOnceWithWhyAndAMissingOneSaysNothing)
{
    std::vector<uint8_t> other_version = [] {
        EditableArchive a;
        a.header.version = 6;
        return a.sealed();
    }();
    std::vector<uint8_t> cut = small_archive(ArchiveWriteOptions{});
    cut.resize(cut.size() - 10);   // the header block loses its end
    const std::string text = "this is no archive\r\n";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "it is not a DXA archive"},
        {"empty", {}, "it is not a DXA archive"},
        {"one byte of the mark", {0x44}, "it is not a DXA archive"},
        {"the mark alone", {0x44, 0x58}, "it is shorter than an archive's header"},
        {"too short", {0x44, 0x58, 8}, "it is shorter than an archive's header"},
        {"short, first byte wrong", {0x45, 0x58, 8}, "it is not a DXA archive"},
        {"short, second byte wrong", {0x44, 0x59, 8}, "it is not a DXA archive"},
        {"short, bytes swapped", {0x58, 0x44, 8}, "it is not a DXA archive"},
        {"short, both bytes the first", {0x44, 0x44, 8}, "it is not a DXA archive"},
        {"another version", other_version, "it is a DXA archive of a version other than 8"},
        {"cut short", cut, "its table of files cannot be decoded"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        folder.write("data/txt/setting.txt", "LOOSE");
        std::ofstream("data.DXA", std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                          static_cast<std::streamsize>(c.bytes.size()));
        testing::internal::CaptureStderr();
        init_archive_layer();
        const FileAccessTable* t = file_get_access_table();
        for (int i = 0; i < 3; ++i) {
            int h = t->open("data/txt/setting.txt");
            EXPECT_NE(h, 0) << c.what << ": the loose file is read";
            t->close(h);
            EXPECT_EQ(t->open("data/txt/missing.txt"), 0);
        }
        end_archive_layer();
        std::string err = testing::internal::GetCapturedStderr();
        std::string expected =
            "MARLINGROVE: " + folder.path() + "/data.DXA was found but not read: " + c.reason;
        EXPECT_EQ(err.find(expected), 0u) << c.what << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": once only: " << err;
    }

    // no archive at all is the normal case of a loose data folder
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "LOOSE");
    testing::internal::CaptureStderr();
    init_archive_layer();
    int h = file_get_access_table()->open("data/txt/setting.txt");
    EXPECT_NE(h, 0);
    file_get_access_table()->close(h);
    end_archive_layer();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A name's table entry is its unit count and parity, then the upper-case and
// the written name, 4 bytes a unit each: "A.BIN" takes 2 units, so 4 + 8 + 8
// bytes. A name whose written half runs past the block is not matched, even
// though its upper-case half alone would fit. (Unkeyed, so the lookup alone
// decides: a keyed file would also need the names for its key.)
TEST(DamagedArchive, ANameMustEndInsideTheBlockToMatch)
{
    struct Case {
        uint64_t bytes_before_block_end;
        bool found;
    } cases[] = {
        {20, true},    // the written name ends on the block's last byte
        {19, false},   // one byte of it past the block
        {12, false},   // the upper-case name ends on the last byte, the written one is all outside
    };
    for (const Case& c : cases) {
        EditableArchive a(false);
        const uint64_t a_bin = 72;
        uint64_t name_at = read_u64_le(a.file_entry(a_bin));
        uint8_t* names = a.block();
        ASSERT_EQ(read_u16_le(names + name_at), 2);
        // the copy lands over the last folder record ("txt"), which the lookup of a.bin does not use
        uint64_t moved_to = a.original.header_block_size - c.bytes_before_block_end;
        std::vector<uint8_t> entry(names + name_at, names + name_at + 20);
        std::copy(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(c.bytes_before_block_end),
                  names + moved_to);
        write_u64_le(a.file_entry(a_bin), moved_to);
        std::vector<uint8_t> image = a.sealed();
        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        ArchivedFileStream stream;
        EXPECT_EQ(open_archived_file(&archive, "a.bin", &stream), c.found) << c.bytes_before_block_end;
        if (c.found) close_archived_file(&stream);
        close_archive_file(&archive);
    }
}

// A name's head (unit count and parity) is 4 bytes: a name of no units whose
// head ends on the block's last byte is an empty name, listed by a search;
// one whose head runs past the block is no name, and its entry is left out.
TEST(DamagedArchive, ANameHeadEndingOnTheBlocksLastByteIsStillRead)
{
    struct Case {
        uint64_t bytes_before_block_end;
        std::vector<std::string> listed;
    } cases[] = {
        {4, {":300", "txt/", "./"}},
        {3, {"txt/", "./"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes_before_block_end);
        TempWorkFolder folder;
        EditableArchive a;
        uint64_t at = a.original.header_block_size - c.bytes_before_block_end;
        std::fill(a.block() + at, a.block() + a.original.header_block_size, uint8_t{0});
        write_u64_le(a.file_entry(72), at);   // a.bin's name
        std::vector<uint8_t> image = a.sealed();
        EXPECT_EQ(listing_of_archive_image(image), c.listed);
    }
}

// Reading a name takes its head and both halves: "A.BIN" and "a.bin", 2 units
// each, so 4 + 8 + 8 bytes. A name whose written half runs past the block is
// no name, even when its upper-case half fits: the reader refuses it and a
// search leaves its entry out.
TEST(DamagedArchive, ANamesWrittenHalfMustEndInsideTheBlockToBeRead)
{
    struct Case {
        uint64_t bytes_before_block_end;
        bool read;
        std::vector<std::string> listed;
    } cases[] = {
        {20, true, {"a.bin:300", "txt/", "./"}},   // the written name ends on the block's last byte
        {19, false, {"txt/", "./"}},                // one byte of it past the block
        {16, false, {"txt/", "./"}},                // half of it past the block
        {12, false, {"txt/", "./"}},                // the upper-case name ends on the last byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes_before_block_end);
        TempWorkFolder folder;
        EditableArchive a;
        const uint64_t a_bin = 72;
        uint64_t name_at = read_u64_le(a.file_entry(a_bin));
        uint8_t* names = a.block();
        ASSERT_EQ(read_u16_le(names + name_at), 2);
        // the copy lands over the last folder record ("txt"), which neither the
        // root's listing nor a.bin's entry uses
        uint64_t moved_to = a.original.header_block_size - c.bytes_before_block_end;
        std::vector<uint8_t> entry(names + name_at, names + name_at + 20);
        std::copy(entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(c.bytes_before_block_end),
                  names + moved_to);
        write_u64_le(a.file_entry(a_bin), moved_to);
        std::vector<uint8_t> image = a.sealed();

        ArchiveState archive;
        ASSERT_TRUE(open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive));
        ArchiveFileEntry file;
        ASSERT_TRUE(read_archive_file_entry(archive, a_bin, &file));
        EXPECT_EQ(file.name_offset, moved_to);
        std::string_view upper, written;
        EXPECT_EQ(read_archive_entry_names(archive, file, &upper, &written), c.read);
        if (c.read) {
            EXPECT_EQ(upper, "A.BIN");
            EXPECT_EQ(written, "a.bin");
        }
        close_archive_file(&archive);

        EXPECT_EQ(listing_of_archive_image(image), c.listed);
    }
}

// Each bound of the header at its edge: the last value that still opens,
// and the next one, which is refused.
TEST(DamagedArchive, HeaderBoundsHoldAtTheirEdges)
{
    struct Case {
        const char* what;
        void (*forge)(ArchiveHeader*, uint64_t image_size);
        bool opens;
    } cases[] = {
        {"data area at the file's end", [](ArchiveHeader* h, uint64_t size) { h->data_offset = size; }, true},
        {"data area one past the end", [](ArchiveHeader* h, uint64_t size) { h->data_offset = size + 1; }, false},
        {"an empty file table at the block's end",
         [](ArchiveHeader* h, uint64_t) { h->file_table_offset = h->header_block_size; }, true},
        {"the root record last in the block",
         [](ArchiveHeader* h, uint64_t) { h->dir_table_offset = h->header_block_size - 32; }, true},
        {"the root record one past the block",
         [](ArchiveHeader* h, uint64_t) { h->dir_table_offset = h->header_block_size - 31; }, false},
        {"a smaller block", [](ArchiveHeader* h, uint64_t) { --h->header_block_size; }, true},
        {"a block one byte past the file's end", [](ArchiveHeader* h, uint64_t) { ++h->header_block_size; }, false},
        {"a block offset one later", [](ArchiveHeader* h, uint64_t) { ++h->header_block_offset; }, false},
        {"a block offset at the file's end, empty",
         [](ArchiveHeader* h, uint64_t size) {
             h->header_block_offset = size;
             h->header_block_size = 0;
             h->file_table_offset = 0;
             h->dir_table_offset = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        EditableArchive a;
        c.forge(&a.header, a.image.size());
        std::vector<uint8_t> image = a.sealed();
        ArchiveState archive;
        bool opened = open_archive_memory(image.data(), image.size(), default_archive_key_string, &archive);
        EXPECT_EQ(opened, c.opens) << c.what;
        if (opened) close_archive_file(&archive);
    }
}

// Closing an archive gives its disk file back once: a second close must not
// close a file opened since, which may have been handed the same handle.
TEST(DamagedArchive, ClosingAnArchiveTwiceLeavesOtherFilesOpen)
{
    TempWorkFolder folder;
    std::vector<uint8_t> image = small_archive(ArchiveWriteOptions{});
    folder.write("data.DXA", std::string(image.begin(), image.end()));
    folder.write("loose.txt", "LOOSE");
    ArchiveState archive;
    ASSERT_TRUE(open_archive_file("data.DXA", default_archive_key_string, &archive));
    close_archive_file(&archive);
    int loose = file_disk_open("loose.txt");
    ASSERT_NE(loose, 0);
    close_archive_file(&archive);
    char text[8] = {};
    EXPECT_EQ(file_disk_read(text, 1, 5, loose), 5u);
    EXPECT_STREQ(text, "LOOSE");
    file_disk_close(loose);
}
